/*
 * The port dialog offers one radio button per port in a group box. Each button is probed through a
 * single probe port made by the app and is enabled only if CheckPort reports success. The button
 * for app.core.ComPort starts checked. OK passes the checked states, together with the current
 * port, to ComPortFromSelection, stores the result, shows the port panel and accepts.
 */
#include "hw-22t/ui/frm_port.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "hw-22t/core/string_table.h"
#include "hw-22t/core/text_ids.h"
#include "hw-22t/ui/dialog_frame.h"
#include "platform/named_widget.h"

namespace hw {

frmPort::frmPort(HwApp& app, QWidget* owner)
    : QDialog(owner, fixedDialogFlags()), app_(app), group_(new QButtonGroup(this)) {
  setObjectName(QStringLiteral("frmPort"));
  setWindowTitle(app.resText(kText1248CommunicationPort));
  clearDialogIcon(this);

  Frame1 = platform::named<QGroupBox>(this, "Frame1");
  auto* grid = new QGridLayout(Frame1);
  grid->setHorizontalSpacing(18);
  grid->setVerticalSpacing(8);
  // Exclusive: at most one option is checked at a time.
  group_->setExclusive(true);

  CmdOK = new QPushButton(app.resText(kText1156Ok), this);
  CmdOK->setObjectName(QStringLiteral("CmdOK"));
  CmdCancel = new QPushButton(app.resText(kText1157Cancel), this);
  CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
  for (QPushButton* b : {CmdOK, CmdCancel}) b->setMinimumWidth(90);
  connect(CmdOK, &QPushButton::clicked, this, &frmPort::onOK);
  connect(CmdCancel, &QPushButton::clicked, this, &QDialog::reject);

  // Every port is probed before the dialog shows; each one that opens takes
  // a moment.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The same probe port object serves every port in the loop.
  const std::unique_ptr<ProbeSerialPort> port = app.makeProbePort();
  const ProbeWait wait = app.probeWait();
  for (int i = 0; i < kComPorts; ++i) {
    auto* option = new QRadioButton(QString::fromStdString(PortText(i + 1, app.core.LangCode)), Frame1);
    option->setObjectName(QStringLiteral("OptComPort%1").arg(i));
    OptComPort[static_cast<size_t>(i)] = option;
    group_->addButton(option, i);
    // Four options per row: option 5 goes to row 1, column 1.
    grid->addWidget(option, i / 4, i % 4);
    // Option i stands for port number i + 1, so the probe gets 1-based numbers.
    option->setEnabled(CheckPort(*port, i + 1, wait));
    // ComPort is 1-based: a value of 3 checks option 2, and a value with no matching option checks
    // none. A disabled option can still be checked here.
    if (i == app.core.ComPort - 1) option->setChecked(true);
  }
  // Every override cursor pushed must be popped; this undoes the wait cursor set before the loop.
  QApplication::restoreOverrideCursor();

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(CmdOK);
  buttons->addWidget(CmdCancel);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 12, 12, 12);
  layout->setSpacing(12);
  layout->addWidget(Frame1);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmPort::onOK() {
  std::array<bool, kComPorts> selected{};
  for (int i = 0; i < kComPorts; ++i)
    selected[static_cast<size_t>(i)] = OptComPort[static_cast<size_t>(i)]->isChecked();
  app_.core.ComPort = ComPortFromSelection(selected, app_.core.ComPort);
  app_.showPortPanel();
  accept();
}

}  // namespace hw
