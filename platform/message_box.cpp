#include "platform/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeySequence>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionTitleBar>

#include "platform/drawn_text.h"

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

// Whether a desktop's title bar `width` pixels wide over `window` shows its
// title whole, as the window's style draws one: the title at the title-bar
// font, bold as X desktops draw it, beside the icon and the minimise,
// maximise and close buttons.
bool titleShows(const QWidget& window, int width) {
  QFont font = QApplication::font("QMdiSubWindowTitleBar");
  font.setBold(true);
  QStyleOptionTitleBar bar;
  bar.initFrom(&window);
  bar.text = window.windowTitle();
  bar.icon = window.windowIcon();
  bar.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                      Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
  bar.titleBarState = Qt::WindowActive;
  bar.state |= QStyle::State_Active;
  bar.subControls = QStyle::SC_All;
  bar.fontMetrics = QFontMetrics(font);
  QStyle* style = window.style();
  bar.rect = QRect(0, 0, width, style->pixelMetric(QStyle::PM_TitleBarHeight, &bar, &window));
  const std::vector<DrawnRun> runs = drawnText(bar.rect.size(), window, [&](QPainter& painter) {
    painter.setFont(font);
    style->drawComplexControl(QStyle::CC_TitleBar, &bar, &painter, &window);
  });
  return showsWhole(runs, bar.text, bar.rect);
}

// The width, at least `width`, at which the title bar shows the title of
// `window` whole; `width` itself where none up to the screen's does. A
// desktop's own title bar pads its buttons and title more than the style's
// does (openbox spends some 120 px beside the title where the style spends
// about 90), and the program cannot read the desktop's theme: the title gets
// two title-bar heights more.
int widthForTitle(const QWidget& window, int width) {
  QStyleOptionTitleBar bar;
  bar.initFrom(&window);
  const int padding = 2 * window.style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, &window);
  return leastWholeWidth(width, window.screen()->availableGeometry().width(),
                         [&](int w) { return titleShows(window, w - padding); });
}

// QMessageBox sizes itself for its text and buttons whenever it is shown,
// lays out again or changes its font or style; this box then widens to its
// title's need.
class TitledMessageBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    // Placed for its own width already; placed again for the new one.
    if (widenForTitle()) adjustPosition(parentWidget());
  }
  bool event(QEvent* event) override {
    const bool done = QMessageBox::event(event);
    const QEvent::Type type = event->type();
    if (isVisible() && (type == QEvent::LayoutRequest || type == QEvent::FontChange || type == QEvent::StyleChange ||
                        type == QEvent::WindowTitleChange || type == QEvent::LanguageChange))
      widenForTitle();
    return done;
  }

 private:
  bool widenForTitle() {
    const int need = widthForTitle(*this, width());
    if (need <= width()) return false;
    setFixedWidth(need);
    return true;
  }
};

class QtMessages : public MessageService {
 public:
  MsgResult show(QWidget* parent, const Message& m) override {
    const std::unique_ptr<QMessageBox> box = messageBox(parent, m);
    return fromQt(box->exec());
  }
};

QtMessages& qtMessages() {
  static QtMessages service;
  return service;
}

MessageService* current = nullptr;

}  // namespace

std::unique_ptr<QMessageBox> messageBox(QWidget* parent, const Message& m) {
  const QString title = m.title.isEmpty() ? QGuiApplication::applicationDisplayName() : m.title;
  auto box = std::make_unique<TitledMessageBox>(qtIcon(m.icon), title, m.text, qtButtons(m.buttons), parent);
  giveAccessKeys(*box);
  return box;
}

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
