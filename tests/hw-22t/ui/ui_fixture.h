#pragma once
// A main window as a user meets it, with the editors' function-settings and
// batch windows, its channel window replaced by one that records the services
// called, the clone and tuning windows' runs recorded, message boxes recorded
// and answered from a script, file dialogs answered from a script, and a
// private settings file.
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

#include "hw-22t/ui/ini_settings.h"
#include "hw-22t/ui/mdi_form.h"
#include "hw-22t/ui/tool_layer.h"
#include "platform/message_box.h"

namespace hwtest {

// The channel window's services, recorded.
class RecordingChannel : public hw::ChannelWindowBase {
 public:
  RecordingChannel(hw::HwApp& app, QStringList& log) : ChannelWindowBase(app), log_(log) {}
  void RefreshChannel() override { log_ << QStringLiteral("RefreshChannel"); }
  void SaveCHData() override { log_ << QStringLiteral("SaveCHData"); }
  void TransferFocus() override { log_ << QStringLiteral("TransferFocus"); }
  void writeRow(int, const hw::RowTexts&) override { log_ << QStringLiteral("writeRow"); }
  const hw::ChannelGridCells& cells() const override { return cells_; }
  // The user's close (close box or Close button).
  void userClose() { closeByUser(); }

 private:
  struct NoCells : hw::ChannelGridCells {
    std::string cellText(int, int) const override { return {}; }
  };
  QStringList& log_;
  NoCells cells_;
};

// File dialogs that answer from a script and record what they were asked.
class ScriptedDialogs : public hw::FileDialogs {
 public:
  std::deque<std::optional<QString>> answers;  // nullopt: the user cancels
  QStringList asked;                           // "open <filter>" / "save <filter> <name>"
  std::optional<QString> openFile(QWidget*, const QString& filter) override;
  std::optional<QString> saveFile(QWidget*, const QString& filter, const QString& fileName) override;

 private:
  std::optional<QString> next();
};

// Runs `act` on the next modal window once its exec() has shown it. A
// watcher that finds none within two seconds gives up.
void whenModal(std::function<void(QWidget*)> act);
// Drops every watcher that has not run.
void cancelModalWatchers();

struct MainFixture : ::testing::Test {
  QTemporaryDir dir;
  QStringList log;
  platform::RecordingMessages messages;
  ScriptedDialogs dialogs;
  std::unique_ptr<hw::MDIForm1> main;
  RecordingChannel* channel = nullptr;
  QStringList modalRuns;  // "clone 0", "clone 1", "testMode"
  // Windows a test registers over the fixture's before start() starts up.
  std::function<void(hw::MDIForm1&)> moreWindows;

  void SetUp() override;
  void TearDown() override;

  QString settingsPath() const { return dir.filePath(QStringLiteral("settings.ini")); }
  // A new main window on the same settings file, started up.
  void start();
  // Closes the window as the user does (exit).
  void exitProgram();

  hw::ToolLayer& tools() { return main->tools(); }
  hw::HwCore& core() { return main->core; }
  QAction* action(const char* band, const char* key) {
    return tools().tool(QString::fromLatin1(band), QString::fromLatin1(key));
  }
  void click(const char* band, const char* key);
  bool mark(const char* key) { return tools().isChecked(QStringLiteral("miProgram"), QString::fromLatin1(key)); }
  QString title() const { return main->windowTitle(); }
  // The texts of the recorded message boxes.
  QStringList messageTexts() const;
};

}  // namespace hwtest
