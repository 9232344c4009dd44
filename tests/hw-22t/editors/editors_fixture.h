#pragma once
// A main window with the real editor windows, message boxes recorded, file
// dialogs answered from a script and a private settings file.
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

#include "hw-22t/editors/channel_form.h"
#include "hw-22t/ui/ini_settings.h"
#include "hw-22t/ui/mdi_form.h"
#include "platform/message_box.h"
#include "tests/support/after_input.h"
#include "tests/support/grid_announcements.h"

class QComboBox;
class QWidget;

namespace edtest {

class Dialogs : public hw::FileDialogs {
 public:
  std::deque<QString> answers;
  std::optional<QString> openFile(QWidget*, const QString&) override { return next(); }
  std::optional<QString> saveFile(QWidget*, const QString&, const QString&) override { return next(); }

 private:
  std::optional<QString> next() {
    if (answers.empty()) return std::nullopt;
    QString a = answers.front();
    answers.pop_front();
    return a;
  }
};

struct EditorsFixture : ::testing::Test {
  QTemporaryDir dir;
  platform::RecordingMessages messages;
  Dialogs dialogs;
  std::unique_ptr<hw::MDIForm1> main;
  hw::ChannelForm* channel = nullptr;
  std::deque<int> draws;  // the batch window's random tones, front first (0 when empty)
  // After every event the test gives, the grid must show its model.
  std::unique_ptr<testsupport::AfterInput> viewCheck;
  testsupport::GridAnnouncements announcements;
  bool viewFaultSeen = false;

  void SetUp() override;
  void TearDown() override;

  hw::HwCore& core() { return main->core; }
  bool mark(const QString& key) { return main->programMark(key); }
  // The widget that shows the cells of column `col`: the fixed column of
  // channel numbers, or the grid's viewport.
  QWidget* cellArea(int col);
  // Where the user clicks grid cell (row, col), in its cellArea(); a cell
  // out of sight is scrolled to first.
  QPoint pointOnCell(int row, int col);
  // Clicks grid cell (row, col) as the user does.
  void clickCell(int row, int col);
  // Double-clicks grid cell (row, col) through the window system, so the
  // second click goes to whatever the first one opened over the cell.
  void doubleClickCell(int row, int col);
  // The rows a list's popup shows at once, and whether it scrolls.
  static int popupRows(QComboBox* list, bool* scrolls);
  // Chooses the entry `text` of an open list through its popup: Alt+Down,
  // the entry highlighted, Enter.
  void choose(QComboBox* list, const QString& text);
  // Clicks the receive cell of `row`, types `rx` and commits it with Enter.
  void enterReceive(int row, const QString& rx);
  // Types text into the widget with the focus.
  void type(const QString& text);
  void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier);
  QString cell(int row, int col) { return QString::fromStdString(channel->cellText(row, col)); }
  std::vector<int> record(int n);
  // Fails the test (once) when the grid's current cell or the open editor
  // differs from the model's, a cell changed without the grid being told, an
  // editor stands anywhere but over its own cell in view (the channel grid's
  // or the memory map's), the current cell shows without the fixed cell of
  // its row beside it, or the focus rests on a control the user cannot see.
  void expectViewShowsModel();
  QString channelViewFault();
  QString memoryMapFault();
  // Lets the window system catch up.
  static void settle();
};

}  // namespace edtest
