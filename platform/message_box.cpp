#include "platform/message_box.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QMessageBox>

namespace platform {
namespace {

QMessageBox::StandardButtons qtButtons(MsgButtons b) {
  switch (b) {
    case MsgButtons::Ok: return QMessageBox::Ok;
    case MsgButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case MsgButtons::AbortRetryIgnore: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
  }
  return QMessageBox::Ok;
}

QMessageBox::Icon qtIcon(MsgIcon i) {
  switch (i) {
    case MsgIcon::None: return QMessageBox::NoIcon;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

MsgResult fromQt(int button) {
  switch (button) {
    case QMessageBox::Cancel: return MsgResult::Cancel;
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    case QMessageBox::Retry: return MsgResult::Retry;
    case QMessageBox::Abort: return MsgResult::Abort;
    case QMessageBox::Ignore: return MsgResult::Ignore;
    default: return MsgResult::Ok;
  }
}

MsgResult firstButton(MsgButtons b) {
  switch (b) {
    case MsgButtons::Ok:
    case MsgButtons::OkCancel: return MsgResult::Ok;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel: return MsgResult::Yes;
    case MsgButtons::RetryCancel: return MsgResult::Retry;
    case MsgButtons::AbortRetryIgnore: return MsgResult::Abort;
  }
  return MsgResult::Ok;
}

// The access key the desktop's message boxes give a button: Retry, Yes, No,
// Abort and Ignore have one, OK and Cancel none.
QChar accessKey(QMessageBox::StandardButton button) {
  switch (button) {
    case QMessageBox::Retry: return u'R';
    case QMessageBox::Yes: return u'Y';
    case QMessageBox::No: return u'N';
    case QMessageBox::Abort: return u'A';
    case QMessageBox::Ignore: return u'I';
    default: return {};
  }
}

// Each button of `box` with an access key answers Alt and that key. A text
// from Qt's translation that marks a key of its own keeps it; Qt's English
// texts mark none for Retry, Abort and Ignore, nor do some translations.
void giveAccessKeys(QMessageBox& box) {
  for (QAbstractButton* button : box.buttons()) {
    const QChar key = accessKey(box.standardButton(button));
    if (!key.isNull()) button->setText(withAccessKey(button->text(), key));
  }
}

class QtMessages : public MessageService {
 public:
  MsgResult show(QWidget* parent, const Message& m) override {
    QMessageBox box(qtIcon(m.icon), m.title, m.text, qtButtons(m.buttons), parent);
    giveAccessKeys(box);
    return fromQt(box.exec());
  }
};

QtMessages& qtMessages() {
  static QtMessages service;
  return service;
}

MessageService* current = nullptr;

}  // namespace

QString withAccessKey(const QString& text, QChar key) {
  if (!QKeySequence::mnemonic(text).isEmpty()) return text;
  QString marked = text;
  // Any "&" left in the text is a doubled, shown one; a mark before a letter
  // that follows it still marks that letter.
  const qsizetype letter = text.indexOf(key, 0, Qt::CaseInsensitive);
  if (letter >= 0) return marked.insert(letter, u'&');
  return marked + u'(' + u'&' + key.toUpper() + u')';
}

MessageService& messages() { return current ? *current : qtMessages(); }

void setMessageService(MessageService* service) { current = service; }

MsgResult showMessage(QWidget* parent, MsgIcon icon, const QString& title, const QString& text, MsgButtons buttons) {
  return messages().show(parent, Message{icon, title, text, buttons});
}

RecordingMessages::RecordingMessages() : previous_(current) { setMessageService(this); }

RecordingMessages::~RecordingMessages() { setMessageService(previous_); }

MsgResult RecordingMessages::show(QWidget*, const Message& message) {
  shown.push_back(message);
  if (!answers.empty()) {
    MsgResult r = answers.front();
    answers.erase(answers.begin());
    return r;
  }
  return firstButton(message.buttons);
}

}  // namespace platform
