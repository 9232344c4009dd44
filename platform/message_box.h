#pragma once
// Modal message boxes behind a replaceable service, so tests can record
// them instead of blocking.
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

class QMessageBox;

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

// The service in use (a QMessageBox one unless replaced, whose Retry, Yes,
// No, Abort and Ignore buttons answer Alt+R, Y, N, A and I in the language of
// Qt's own texts; OK and Cancel carry no access key).
MessageService& messages();
// Replaces the service; nullptr restores the QMessageBox one. The caller
// keeps ownership.
void setMessageService(MessageService* service);

// The box the QMessageBox service shows for `message`, made but not shown.
// It is at least as wide as a desktop's title bar needs to show its title
// whole: the title at the title-bar font, in bold as X desktops draw it,
// beside the window's icon and its minimise, maximise and close buttons. A
// message without a title of its own carries the program's name, as the
// desktop shows it.
std::unique_ptr<QMessageBox> messageBox(QWidget* parent, const Message& message);

// Shorthand for messages().show(...).
MsgResult showMessage(QWidget* parent, MsgIcon icon, const QString& title, const QString& text,
                      MsgButtons buttons = MsgButtons::Ok);

// `text`, the caption of a message-box button, carrying the access key `key`
// the way its language shows one: a text that marks a key already keeps it;
// one that holds the letter marks its first occurrence ("Retry" gives
// "&Retry"); one without it, as in Chinese, takes the key in parentheses
// after it ("重试" gives "重试(&R)").
QString withAccessKey(const QString& text, QChar key);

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
