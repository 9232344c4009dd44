#include "editors_fixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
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
  app->registerChannelWindow([this](hw::HwApp& owner) -> hw::ChannelWindowBase* {
    channel = new hw::ChannelForm(owner);
    return channel;
  });
  app->host().registerKind(hw::kinds::Batch, [this, app] {
    return new hw::FrmBatch(*app, [this] {
      if (draws.empty()) return 0;
      const int v = draws.front();
      draws.pop_front();
      return v;
    });
  });
  app->registerModal(hw::kinds::Clone, [](hw::HwApp&) {});
  app->registerModal(hw::kinds::TestMode, [](hw::HwApp&) {});
  main->setFileDialogs(&dialogs);
  main->startUp();
  main->activateWindow();
  settle();
}

void EditorsFixture::TearDown() {
  if (main) main->close();
  main.reset();
}

void EditorsFixture::settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

void EditorsFixture::clickCell(int row, int col) {
  QTableWidget* grid = channel->ChannelGrid;
  grid->scrollToItem(grid->item(row - 1, col));
  const QPoint at = grid->visualItemRect(grid->item(row - 1, col)).center();
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  settle();
}

void EditorsFixture::doubleClickCell(int row, int col) {
  QTableWidget* grid = channel->ChannelGrid;
  grid->scrollToItem(grid->item(row - 1, col));
  QWidget* top = grid->window();
  ASSERT_NE(top->windowHandle(), nullptr);
  const QPoint at = grid->viewport()->mapTo(top, grid->visualItemRect(grid->item(row - 1, col)).center());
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
