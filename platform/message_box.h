#pragma once
// Modal message boxes behind a replaceable service, so tests can record
// them instead of blocking.
#include <QString>
#include <QWidget>
#include <vector>

namespace platform {

enum class MsgIcon { None, Information, Exclamation, Critical, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MsgResult { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

struct Message {
  MsgIcon icon = MsgIcon::None;
  QString title;
  QString text;
  MsgButtons buttons = MsgButtons::Ok;
};

class MessageService {
 public:
  virtual ~MessageService() = default;
  virtual MsgResult show(QWidget* parent, const Message& message) = 0;
};

// The service in use (a QMessageBox one unless replaced).
MessageService& messages();
// Replaces the service; nullptr restores the QMessageBox one. The caller
// keeps ownership.
void setMessageService(MessageService* service);

// Shorthand for messages().show(...).
MsgResult showMessage(QWidget* parent, MsgIcon icon, const QString& title, const QString& text,
                      MsgButtons buttons = MsgButtons::Ok);

// Records every box and answers from a script (Ok, or the first button,
// when the script is empty). Installs itself while it lives.
class RecordingMessages : public MessageService {
 public:
  RecordingMessages();
  ~RecordingMessages() override;
  MsgResult show(QWidget* parent, const Message& message) override;

  std::vector<Message> shown;
  std::vector<MsgResult> answers;  // consumed front to back

  const Message* last() const { return shown.empty() ? nullptr : &shown.back(); }
  void clear() { shown.clear(); }

 private:
  MessageService* previous_;
};

}  // namespace platform
