#include "platform/message_box.h"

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

class QtMessages : public MessageService {
 public:
  MsgResult show(QWidget* parent, const Message& m) override {
    QMessageBox box(qtIcon(m.icon), m.title, m.text, qtButtons(m.buttons), parent);
    return fromQt(box.exec());
  }
};

QtMessages& qtMessages() {
  static QtMessages service;
  return service;
}

MessageService* current = nullptr;

}  // namespace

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
