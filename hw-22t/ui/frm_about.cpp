/*
 * Builds the About box: the program icon at 48 pixels beside the caption and text for the language
 * code in app.core, a sunken line, and an OK button that accepts the dialog. A fixed-size grid
 * lays these out, and the box is centred on its screen each time it is shown.
 */
#include "hw-22t/ui/frm_about.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "hw-22t/core/string_table.h"
#include "hw-22t/core/text_ids.h"
#include "hw-22t/ui/dialog_frame.h"
#include "hw-22t/ui/program_icon.h"
#include "platform/named_widget.h"

namespace hw {

frmAbout::frmAbout(HwApp& app, QWidget* owner) : QDialog(owner, fixedDialogFlags()) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(QString::fromStdString(AboutCaption(app.core.LangCode)));
  setWindowIcon(programIcon());

  auto* picture = platform::named<QLabel>(this, "Picture1");
  picture->setPixmap(programIcon().pixmap(48, 48));
  picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

  LblAbout = platform::named<QLabel>(this, "LblAbout");
  LblAbout->setTextFormat(Qt::PlainText);
  LblAbout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Each CR LF pair in the text becomes a single LF, the line break a plain-text label lays out.
  LblAbout->setText(
      QString::fromStdString(AboutText(app.core.LangCode)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

  auto* line = platform::named<QFrame>(this, "Line1");
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);

  CmdClose = new QPushButton(app.resText(kText1156Ok), this);
  CmdClose->setObjectName(QStringLiteral("CmdClose"));
  CmdClose->setMinimumWidth(90);
  connect(CmdClose, &QPushButton::clicked, this, &QDialog::accept);

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(16, 16, 16, 12);
  grid->setHorizontalSpacing(16);
  grid->setVerticalSpacing(12);
  grid->addWidget(picture, 0, 0);
  grid->addWidget(LblAbout, 0, 1);
  grid->addWidget(line, 1, 0, 1, 2);
  grid->addWidget(CmdClose, 2, 1, Qt::AlignRight);
  grid->setColumnStretch(1, 1);
  // SetFixedSize keeps the dialog at the layout's size hint, so the user cannot resize it.
  grid->setSizeConstraint(QLayout::SetFixedSize);
  LblAbout->setMinimumWidth(260);
}

void frmAbout::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The base class handles the show first; centring then uses the frame size at that moment and is
  // redone on every show.
  centreOnScreen(this);
}

}  // namespace hw
