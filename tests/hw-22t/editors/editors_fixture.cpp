/*
 * Builds a main window holding the real editor windows, with a private settings file, scripted
 * file dialogs and a stored pointer to the channel form, then checks that the windows show what
 * their models hold. SetUp registers the window factories before startUp and hands
 * expectViewShowsModel to an AfterInput object, and TearDown runs the check once more. That check
 * looks at the channel grid first, then the memory map, then the focus, and fails the test at most
 * once. The remaining helpers act as the user does: they scroll a cell into view before clicking
 * it, send keys to the focused widget and let events settle after each action.
 */
#include "editors_fixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QWindow>
#include <cstdlib>

#include "hw-22t/core/freq_codec.h"
#include "hw-22t/editors/editor_windows.h"
#include "hw-22t/editors/frm_batch.h"
#include "hw-22t/editors/frm_memory_map.h"
#include "platform/twips.h"
#include "tests/support/view_checks.h"

namespace edtest {

void EditorsFixture::SetUp() {
  // The settings file lives in this temporary directory, so nothing can start without it.
  ASSERT_TRUE(dir.isValid());
  main = std::make_unique<hw::MDIForm1>(
      std::make_unique<hw::IniSettingsStore>(dir.filePath(QStringLiteral("settings.ini"))));
  hw::MDIForm1* app = main.get();
  hw::registerEditorWindows(*app);
  // The factory stores the form it creates in channel, which most helpers use. Until it runs,
  // channel stays null and expectViewShowsModel returns early.
  app->windows().registerKept(hw::kinds::Channel, [this](hw::HwApp& owner) -> hw::ChannelWindowBase* {
    channel = new hw::ChannelForm(owner);
    return channel;
  });
  app->windows().registerChild(hw::kinds::Batch, [this, app] {
    // The batch window's random draws come from draws, front first, and are 0 once it is empty.
    // For example, {3, 7} yields 3, 7, 0, 0.
    return new hw::FrmBatch(*app, [this] {
      if (draws.empty()) return 0;
      const int v = draws.front();
      draws.pop_front();
      return v;
    });
  });
  // Clone and TestMode are registered with empty handlers.
  app->windows().registerModal(hw::kinds::Clone, [](hw::HwApp&) {});
  app->windows().registerModal(hw::kinds::TestMode, [](hw::HwApp&) {});
  // The scripted dialogs are installed before startUp, so every file dialog from then on takes its
  // answer from dialogs.answers.
  main->setFileDialogs(&dialogs);
  main->startUp();
  main->activateWindow();
  settle();
  // The view check is created last, once the started window has settled.
  viewCheck = std::make_unique<testsupport::AfterInput>([this] { expectViewShowsModel(); });
}

void EditorsFixture::TearDown() {
  // This final check runs before viewCheck is reset and the main window is closed and destroyed.
  expectViewShowsModel();
  viewCheck.reset();
  if (main) main->close();
  main.reset();
}

void EditorsFixture::expectViewShowsModel() {
  // viewFaultSeen keeps this to a single failure for the test, and every later call returns here.
  if (!channel || viewFaultSeen) return;
  // Each check runs only while no earlier one has found a fault, so only the first fault is
  // reported.
  QString fault = channelViewFault();
  if (fault.isEmpty()) fault = memoryMapFault();
  if (fault.isEmpty()) fault = testsupport::focusFault();
  if (!fault.isEmpty()) {
    viewFaultSeen = true;
    ADD_FAILURE() << "the windows do not show what they hold: " << fault.toStdString();
  }
}

QString EditorsFixture::channelViewFault() {
  const hw::ChannelGridModel& model = channel->model();
  hw::ChannelTable* grid = channel->ChannelGrid;
  const hw::GridCell at = model.CurCell();
  // Grid rows count from 0 and model rows from 1, while columns match. Model cell (3,2) is grid
  // row 2, column 2, and the message adds 1 so both sides read in model numbering.
  if (grid->currentRow() != at.row - 1 || grid->currentColumn() != at.col) {
    return QStringLiteral("the grid's current cell is %1,%2, the model's %3,%4")
        .arg(grid->currentRow() + 1)
        .arg(grid->currentColumn())
        .arg(at.row)
        .arg(at.col);
  }
  if (channel->isShown()) {
    if (QString fixed = testsupport::fixedCellFault(grid); !fixed.isEmpty())
      return QStringLiteral("in the channel grid ") + fixed;
  }
  QWidget* open = nullptr;
  const QWidget* editors[] = {channel->txtChannel, channel->CboChannel[0], channel->CboChannel[1],
                              channel->CboChannel[2]};
  for (const QWidget* w : editors) {
    // The last of the four editors that is not hidden counts as the open one.
    if (!w->isHidden()) open = const_cast<QWidget*>(w);
  }
  QWidget* expected = channel->widgetFor(model.editor());
  // When no editor is open and widgetFor names none, both sides are null and this check passes.
  if (open != expected) {
    return QStringLiteral("the editor shown is %1, the model's %2")
        .arg(open ? open->objectName() : QStringLiteral("none"),
             expected ? expected->objectName() : QStringLiteral("none"));
  }
  if (open && channel->isShown()) {
    // The editor stands over its own cell, and that cell shows whole: the
    // text editor on the cell, a little smaller; a list across the cell's
    // width, level with it, inside the grid.
    const QModelIndex index = grid->model()->index(model.editorCell().row - 1, model.editorCell().col);
    if (QString out = testsupport::cellOutOfView(grid, index); !out.isEmpty()) {
      return QStringLiteral("the open editor's ") + out;
    }
    const QRect cellRect = grid->visualRect(index);
    const QRect box = open->geometry();
    // The text editor is expected to be the cell's rectangle made at least one pixel shorter on
    // its right and bottom, even where twipsToPx(20) rounds to zero.
    const int shrink = std::max(1, platform::twipsToPx(20));
    // A list only has to lie inside the viewport, span the cell's width and keep its vertical
    // centre within 2 pixels of the cell's centre.
    const bool placed = open == channel->txtChannel
                            ? box == cellRect.adjusted(0, 0, -shrink, -shrink)
                            : grid->viewport()->rect().contains(box) && box.left() <= cellRect.left() &&
                                  box.right() >= cellRect.right() &&
                                  std::abs(box.center().y() - cellRect.center().y()) <= 2;
    if (!placed) return testsupport::misplacedEditor(open, index, cellRect);
  }
  if (model.editor() == hw::ChannelGridModel::Editor::Text &&
      channel->txtChannel->text() != QString::fromStdString(model.editText())) {
    return QStringLiteral("the text editor shows \"%1\", the model holds \"%2\"")
        .arg(channel->txtChannel->text(), QString::fromStdString(model.editText()));
  }
  if (auto* list = qobject_cast<QComboBox*>(expected)) {
    if (list->currentIndex() != model.listIndex()) {
      return QStringLiteral("the list shows entry %1, the model's choice is %2")
          .arg(list->currentIndex())
          .arg(model.listIndex());
    }
    const std::vector<std::string>& items = model.listItems();
    // Only entries present in both the widget and the model are compared, so a length difference
    // alone passes.
    for (int k = 0; k < list->count() && k < static_cast<int>(items.size()); ++k) {
      if (list->itemText(k) != QString::fromStdString(items[static_cast<size_t>(k)])) {
        return QStringLiteral("list entry %1 shows \"%2\"").arg(k).arg(list->itemText(k));
      }
    }
  }
  // Once every editor check passes, the result is whatever the announcements report for the grid's
  // model.
  return announcements.fault(grid->model());
}

QString EditorsFixture::memoryMapFault() {
  auto* map = qobject_cast<hw::frmMemoryMap*>(main->host().window(QStringLiteral("frmMemoryMap")));
  if (!map) return {};
  if (map->isVisible()) {
    if (QString fixed = testsupport::fixedCellFault(map->msgMemory); !fixed.isEmpty())
      return QStringLiteral("in the memory map ") + fixed;
  }
  // While the byte editor is hidden there is nothing more to check. When it is open, its geometry
  // must equal the current cell's visual rectangle exactly.
  if (map->txtMemory->isHidden()) return {};
  // The byte editor is open on the current cell, covering it exactly.
  const QModelIndex index = map->msgMemory->currentIndex();
  if (QString out = testsupport::cellOutOfView(map->msgMemory, index); !out.isEmpty()) {
    return QStringLiteral("the byte editor's ") + out;
  }
  if (map->txtMemory->geometry() != map->msgMemory->visualRect(index)) {
    return QStringLiteral("the byte editor does not cover cell %1,%2").arg(index.row() + 1).arg(index.column() + 1);
  }
  return {};
}

void EditorsFixture::settle() {
  // Three passes also handle events posted while the earlier ones were being processed.
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

QWidget* EditorsFixture::cellArea(int col) {
  hw::ChannelTable* grid = channel->ChannelGrid;
  // Column 0, the channel numbers, is drawn in the separate number area, and every other column is
  // drawn in the viewport.
  return col == 0 ? grid->numberArea() : grid->viewport();
}

QPoint EditorsFixture::pointOnCell(int row, int col) {
  hw::ChannelTable* grid = channel->ChannelGrid;
  const QWidget* area = cellArea(col);
  const auto place = [&] {
    return col == 0 ? grid->numberRect(row - 1) : grid->visualRect(grid->model()->index(row - 1, col));
  };
  // A cell out of sight is scrolled to first, as the user would (a channel
  // number only up or down); one that shows in part is clicked where it
  // shows.
  if (!place().intersects(area->rect())) {
    // For a channel number, the scroll targets the leftmost visible column, or column 1 when
    // columnAt(0) is 0 or -1. That scrolls only vertically and never onto the number column.
    grid->scrollTo(grid->model()->index(row - 1, col == 0 ? std::max(grid->columnAt(0), 1) : col));
  }
  // The click goes to the centre of the part of the cell that shows, so a half-hidden cell is
  // still hit.
  return place().intersected(area->rect()).center();
}

void EditorsFixture::clickCell(int row, int col) {
  const QPoint at = pointOnCell(row, col);
  QTest::mouseClick(cellArea(col), Qt::LeftButton, Qt::NoModifier, at);
  settle();
}

void EditorsFixture::doubleClickCell(int row, int col) {
  hw::ChannelTable* grid = channel->ChannelGrid;
  const QPoint at = pointOnCell(row, col);
  QWidget* top = grid->window();
  ASSERT_NE(top->windowHandle(), nullptr);
  // Sending the double click to the top-level window, at coordinates mapped into it, lets the
  // window system route the second click to whatever now covers the cell.
  QTest::mouseDClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, cellArea(col)->mapTo(top, at));
  settle();
}

int EditorsFixture::popupRows(QComboBox* list, bool* scrolls) {
  list->showPopup();
  settle();
  QAbstractItemView* view = list->view();
  // The divisor is kept at least 1 so that an empty list cannot divide by zero. A 160-pixel
  // viewport with 16-pixel rows gives 10.
  const int rows = view->viewport()->height() / std::max(1, view->sizeHintForRow(0));
  *scrolls = view->verticalScrollBar()->maximum() > 0;
  list->hidePopup();
  settle();
  return rows;
}

void EditorsFixture::choose(QComboBox* list, const QString& text) {
  const int index = list->findText(text);
  ASSERT_GE(index, 0) << text.toStdString();
  // Alt+Down opens the popup, the entry is made current in the popup's own model column and root,
  // and Return commits it.
  QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
  settle();
  QAbstractItemView* view = list->view();
  ASSERT_TRUE(view->isVisible());
  view->setCurrentIndex(view->model()->index(index, list->modelColumn(), view->rootIndex()));
  QTest::keyClick(view, Qt::Key_Return);
  settle();
}

void EditorsFixture::enterReceive(int row, const QString& rx) {
  clickCell(row, 1);
  type(rx);
  key(Qt::Key_Return);
}

void EditorsFixture::type(const QString& text) {
  QWidget* w = QApplication::focusWidget();
  ASSERT_NE(w, nullptr);
  QTest::keyClicks(w, text);
}

void EditorsFixture::key(Qt::Key k, Qt::KeyboardModifiers m) {
  QWidget* w = QApplication::focusWidget();
  // Keys go to the widget that has the focus, and the test stops if nothing has it.
  ASSERT_NE(w, nullptr);
  QTest::keyClick(w, k, m);
  settle();
}

std::vector<int> EditorsFixture::record(int n) {
  std::vector<int> out;
  const int a = hw::ChannelAddress(n);
  // Gives the kRecordBytes bytes of channel n, starting at ChannelAddress(n), as ints.
  for (int k = 0; k < hw::kRecordBytes; ++k) out.push_back(core().RadioMemory[static_cast<size_t>(a + k)]);
  return out;
}

}  // namespace edtest
