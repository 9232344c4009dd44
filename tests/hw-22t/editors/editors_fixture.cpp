#include "editors_fixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QWindow>

#include "hw-22t/core/freq_codec.h"
#include "hw-22t/editors/editor_windows.h"
#include "hw-22t/editors/frm_batch.h"

namespace edtest {

void EditorsFixture::SetUp() {
  ASSERT_TRUE(dir.isValid());
  main = std::make_unique<hw::MDIForm1>(
      std::make_unique<hw::IniSettingsStore>(dir.filePath(QStringLiteral("settings.ini"))));
  hw::MDIForm1* app = main.get();
  hw::registerEditorWindows(*app);
  app->windows().registerKept(hw::kinds::Channel, [this](hw::HwApp& owner) -> hw::ChannelWindowBase* {
    channel = new hw::ChannelForm(owner);
    return channel;
  });
  app->windows().registerChild(hw::kinds::Batch, [this, app] {
    return new hw::FrmBatch(*app, [this] {
      if (draws.empty()) return 0;
      const int v = draws.front();
      draws.pop_front();
      return v;
    });
  });
  app->windows().registerModal(hw::kinds::Clone, [](hw::HwApp&) {});
  app->windows().registerModal(hw::kinds::TestMode, [](hw::HwApp&) {});
  main->setFileDialogs(&dialogs);
  main->startUp();
  main->activateWindow();
  settle();
  viewCheck = std::make_unique<testsupport::AfterInput>([this] { expectViewShowsModel(); });
}

void EditorsFixture::TearDown() {
  expectViewShowsModel();
  viewCheck.reset();
  if (main) main->close();
  main.reset();
}

void EditorsFixture::expectViewShowsModel() {
  if (!channel || viewFaultSeen) return;
  using Editor = hw::ChannelGridModel::Editor;
  const hw::ChannelGridModel& model = channel->model();
  hw::ChannelTable* grid = channel->ChannelGrid;
  QString fault;
  for (int r = 1; r <= model.rowCount() && fault.isEmpty(); ++r) {
    for (int c = 1; c < hw::kGridCols; ++c) {
      const QString shown = grid->model()->index(r - 1, c).data().toString();
      if (shown != QString::fromStdString(model.cellText(r, c))) {
        fault = QStringLiteral("cell %1,%2 shows \"%3\", the model holds \"%4\"")
                    .arg(r)
                    .arg(c)
                    .arg(shown, QString::fromStdString(model.cellText(r, c)));
        break;
      }
    }
  }
  const hw::GridCell at = model.CurCell();
  if (fault.isEmpty() && (grid->currentRow() != at.row - 1 || grid->currentColumn() != at.col)) {
    fault = QStringLiteral("the grid's current cell is %1,%2, the model's %3,%4")
                .arg(grid->currentRow() + 1)
                .arg(grid->currentColumn())
                .arg(at.row)
                .arg(at.col);
  }
  QWidget* open = nullptr;
  const QWidget* editors[] = {channel->txtChannel, channel->CboChannel[0], channel->CboChannel[1],
                              channel->CboChannel[2]};
  for (const QWidget* w : editors) {
    if (!w->isHidden()) open = const_cast<QWidget*>(w);
  }
  QWidget* expected = channel->widgetFor(model.editor());
  if (fault.isEmpty() && open != expected) {
    fault = QStringLiteral("the editor shown is %1, the model's %2")
                .arg(open ? open->objectName() : QStringLiteral("none"),
                     expected ? expected->objectName() : QStringLiteral("none"));
  }
  if (fault.isEmpty() && model.editor() == Editor::Text &&
      channel->txtChannel->text() != QString::fromStdString(model.editText())) {
    fault = QStringLiteral("the text editor shows \"%1\", the model holds \"%2\"")
                .arg(channel->txtChannel->text(), QString::fromStdString(model.editText()));
  }
  if (auto* list = qobject_cast<QComboBox*>(expected); fault.isEmpty() && list) {
    if (list->currentIndex() != model.listIndex()) {
      fault = QStringLiteral("the list shows entry %1, the model's choice is %2")
                  .arg(list->currentIndex())
                  .arg(model.listIndex());
    }
    const std::vector<std::string>& items = model.listItems();
    for (int k = 0; fault.isEmpty() && k < list->count() && k < static_cast<int>(items.size()); ++k) {
      if (list->itemText(k) != QString::fromStdString(items[static_cast<size_t>(k)])) {
        fault = QStringLiteral("list entry %1 shows \"%2\"").arg(k).arg(list->itemText(k));
      }
    }
  }
  if (fault.isEmpty()) fault = announcements.fault(grid->model());
  if (!fault.isEmpty()) {
    viewFaultSeen = true;
    ADD_FAILURE() << "the channel window does not show its model: " << fault.toStdString();
  }
}

void EditorsFixture::settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

void EditorsFixture::clickCell(int row, int col) {
  hw::ChannelTable* grid = channel->ChannelGrid;
  grid->scrollTo(grid->model()->index(row - 1, col));
  const QPoint at = grid->visualRect(grid->model()->index(row - 1, col)).center();
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  settle();
}

void EditorsFixture::doubleClickCell(int row, int col) {
  hw::ChannelTable* grid = channel->ChannelGrid;
  grid->scrollTo(grid->model()->index(row - 1, col));
  QWidget* top = grid->window();
  ASSERT_NE(top->windowHandle(), nullptr);
  const QPoint at = grid->viewport()->mapTo(top, grid->visualRect(grid->model()->index(row - 1, col)).center());
  QTest::mouseDClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
  settle();
}

int EditorsFixture::popupRows(QComboBox* list, bool* scrolls) {
  list->showPopup();
  settle();
  QAbstractItemView* view = list->view();
  const int rows = view->viewport()->height() / std::max(1, view->sizeHintForRow(0));
  *scrolls = view->verticalScrollBar()->maximum() > 0;
  list->hidePopup();
  settle();
  return rows;
}

void EditorsFixture::choose(QComboBox* list, const QString& text) {
  const int index = list->findText(text);
  ASSERT_GE(index, 0) << text.toStdString();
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
  ASSERT_NE(w, nullptr);
  QTest::keyClick(w, k, m);
  settle();
}

std::vector<int> EditorsFixture::record(int n) {
  std::vector<int> out;
  const int a = hw::ChannelAddress(n);
  for (int k = 0; k < hw::kRecordBytes; ++k) out.push_back(core().RadioMemory[static_cast<size_t>(a + k)]);
  return out;
}

}  // namespace edtest
