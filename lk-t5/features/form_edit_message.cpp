#include "lk-t5/features/form_edit_message.h"

#include "lk-t5/features/feature_widgets.h"
#include "lk-t5/features/message_bytes.h"
#include "platform/fonts.h"
#include "platform/named_widget.h"
#include "platform/twips_layout.h"

namespace lk5 {

namespace ft = lk::features;

namespace {

QString latin1(const std::string& s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

FormEditMessage::FormEditMessage(AppContext& ctx) : ctx_(ctx) {
  setObjectName(kinds::Message);
  Text_MS1 = platform::named<QLineEdit>(this, "Text_MS1");
  Text_MS2 = platform::named<QLineEdit>(this, "Text_MS2");
  Command_Close = platform::named<QPushButton>(this, "Command_Close");
  Command_help = platform::named<QPushButton>(this, "Command_help");

  const QFont font = platform::cjkFont(QStringLiteral("MS Sans Serif"), 12);
  for (QLineEdit* box : {Text_MS1, Text_MS2}) box->setFont(font);
  platform::placeTwips(Text_MS1, 240, 360, 4575, 375);
  platform::placeTwips(Text_MS2, 240, 960, 4575, 375);
  platform::placeTwips(Command_Close, 1440, 1560, 975, 495);
  platform::placeTwips(Command_help, 3000, 1560, 975, 495);

  for (int line = 0; line < ft::kMessageLines; ++line) {
    QLineEdit* box = line == 0 ? Text_MS1 : Text_MS2;
    featureui::installKeyFilter(
        box, [](const QString& current, char32_t key) { return ft::messageKey(current.toStdString(), key); });
    // Only the user's changes store: showing the image stores nothing.
    connect(box, &QLineEdit::textEdited, this, [this, line] { storeLine(line); });
  }
  connect(Command_Close, &QPushButton::clicked, this, &FormEditMessage::closeWindow);
}

void FormEditMessage::load() {
  featureui::placeWindow(*this, ctx_, ft::FeatureWindow::Message);
  setCaption(ctx_.tx("嵌入信息", "Embedded Message"));
  Command_Close->setText(ctx_.tx("关闭", "Close"));
  Command_help->setText(ctx_.tx("帮助", "Help"));
  Load_Messages();
  platform::fitTwips(this);
}

void FormEditMessage::activated() { Load_Messages(); }

void FormEditMessage::Load_Messages() {
  Text_MS1->setText(latin1(ft::messageLine(ctx_.core.Radio_Data, 0)));
  Text_MS2->setText(latin1(ft::messageLine(ctx_.core.Radio_Data, 1)));
}

void FormEditMessage::storeLine(int line) {
  QLineEdit* box = line == 0 ? Text_MS1 : Text_MS2;
  const QString text = box->text();
  // What a line can hold: pasted text is filtered and cut like typing.
  std::string kept;
  for (const uint c : text.toUcs4()) {
    if (ft::isMessageChar(c)) kept.push_back(static_cast<char>(c));
  }
  const std::string filtered = ft::filterMessage(kept);
  const QString shown = latin1(filtered);
  if (shown != text) {
    const int cursor = box->cursorPosition();
    box->setText(shown);
    box->setCursorPosition(std::min(cursor, static_cast<int>(shown.size())));
  }
  ft::storeMessage(ctx_.core.Radio_Data, line, filtered);
}

}  // namespace lk5
