/*
 * Implements the fixture's scripted file dialogs, the modal-window watchers and the main window's
 * start-up and tear-down. Each dialog call records what it was asked, then takes the front of
 * `answers`, where a nullopt entry or an empty script both answer as a cancel. whenModal polls
 * every 5 ms from a timer owned by qApp, which is kept in a file-level list so TearDown can delete
 * any that never fired. start() builds the main window, then registers the fixture's windows and a
 * test's own before startUp().
 */
#include "ui_fixture.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <vector>

#include "hw-22t/editors/editor_windows.h"

namespace hwtest {

// The answer is taken out as a plain QString: GCC's optimiser cannot follow a
// copy of an optional<QString> and warns of uninitialised members.
std::optional<QString> ScriptedDialogs::next() {
  // An empty script answers as the user's cancel would, so a test that scripts too few answers
  // sees nullopt.
  if (answers.empty()) return std::nullopt;
  const bool cancel = !answers.front().has_value();
  // The cancel flag is read before pop_front, which destroys the front entry.
  QString path = cancel ? QString() : std::move(*answers.front());
  answers.pop_front();
  if (cancel) return std::nullopt;
  return path;
}

std::optional<QString> ScriptedDialogs::openFile(QWidget*, const QString& filter) {
  asked << QStringLiteral("open ") + filter;
  return next();
}

std::optional<QString> ScriptedDialogs::saveFile(QWidget*, const QString& filter, const QString& fileName) {
  asked << QStringLiteral("save ") + filter + QStringLiteral(" ") + fileName;
  return next();
}

namespace {
// QPointer turns null once a timer has deleted itself, so cancelModalWatchers never deletes a
// timer twice.
std::vector<QPointer<QTimer>> watchers;
}

void whenModal(std::function<void(QWidget*)> act) {
  // Parented to qApp so it outlives this call and ticks from the event loop, for example while a
  // dialog's exec() runs.
  auto* timer = new QTimer(qApp);
  timer->setInterval(5);
  auto started = std::make_shared<QElapsedTimer>();
  started->start();
  QObject::connect(timer, &QTimer::timeout, timer, [timer, act, started] {
    QWidget* w = QApplication::activeModalWidget();
    // Until a visible modal appears, each tick only checks the 2000 ms limit; past it the watcher
    // deletes itself without running act.
    if (!w || !w->isVisible()) {
      if (started->elapsed() > 2000) timer->deleteLater();
      return;
    }
    // Stopped before act runs, so a tick that arrives while act runs, for example inside a nested
    // event loop, cannot call it again.
    timer->stop();
    timer->deleteLater();
    act(w);
  });
  timer->start();
  watchers.emplace_back(timer);
}

void cancelModalWatchers() {
  // data() of a QPointer whose timer is gone is null, and deleting null does nothing.
  for (const QPointer<QTimer>& t : watchers) delete t.data();
  watchers.clear();
}

void MainFixture::SetUp() {
  ASSERT_TRUE(dir.isValid());
  start();
}

void MainFixture::start() {
  main = std::make_unique<hw::MDIForm1>(std::make_unique<hw::IniSettingsStore>(settingsPath()));
  hw::registerEditorWindows(*main);
  main->windows().registerKept(hw::kinds::Channel, [this](hw::HwApp& app) -> hw::ChannelWindowBase* {
    channel = new RecordingChannel(app, log);
    return channel;
  });
  main->windows().registerModal(hw::kinds::Clone, [this](hw::HwApp& app) {
    modalRuns << QStringLiteral("clone %1").arg(app.core.CloneDirection);
  });
  main->windows().registerModal(hw::kinds::TestMode, [this](hw::HwApp&) { modalRuns << QStringLiteral("testMode"); });
  // A test's registrations come after the fixture's and before startUp(), so they are in place
  // when the window starts.
  if (moreWindows) moreWindows(*main);
  main->setFileDialogs(&dialogs);
  main->startUp();
  // Cleared so the log holds only the service calls a test causes, not those made during start-up.
  log.clear();
}

void MainFixture::exitProgram() { main->close(); }

void MainFixture::TearDown() {
  // Pending watchers go first so none fires while the window is closing.
  cancelModalWatchers();
  if (main) main->close();
  main.reset();
}

void MainFixture::click(const char* band, const char* key) {
  QAction* a = action(band, key);
  ASSERT_NE(a, nullptr) << band << " " << key;
  a->trigger();
}

QStringList MainFixture::messageTexts() const {
  QStringList texts;
  for (const platform::Message& m : messages.shown) texts << m.text;
  return texts;
}

}  // namespace hwtest
