// The whole program as a user meets it: open a channel file, edit a channel
// in the grid, save, in both languages.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "lk-t5/app_windows.h"
#include "lk-t5/channels/frm_chann.h"
#include "lk-t5/core/chann_file.h"
#include "lk-t5/ui/chann_file_dialog.h"
#include "lk-t5/ui/mdi_main.h"
#include "platform/message_box.h"
#include "tests/support/scroll_ways.h"
#include "tests/support/user_input.h"

namespace {

namespace kinds = lk5::kinds;

std::string readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

bool writeImage(const QString& path, const lk::RadioImage& image) {
  QFile f(path);
  const std::string text = lk::writeChannFile(image);
  return f.open(QIODevice::WriteOnly) &&
         f.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
}

// The program with every window, started up and active.
struct Program {
  platform::RecordingMessages messages;
  lk5::MDImain main;
  Program() {
    lk5::registerAllWindows(main);
    main.startUp();
    QApplication::setActiveWindow(&main);
  }
};

void confirmIn(lk5::MDImain& main, const QString& kind, const QString& name) {
  auto* d = dynamic_cast<lk5::ChannFileDialog*>(main.host().window(kind));
  ASSERT_NE(d, nullptr) << kind.toStdString();
  d->Text1->setText(name);
  QTest::mouseClick(d->Command_enter, Qt::LeftButton);
}

TEST(AppFlow, OpenEditAndSaveAChannelFileFromTheMenus) {
  for (const char* language : {"Language_chn", "Language_eng"}) {
    SCOPED_TRACE(language);
    QTemporaryDir dir;
    const QString old = QDir::currentPath();
    QDir::setCurrent(dir.path());

    // A file with channel 1 at 446.00625 MHz and FM data in block 253.
    lk::RadioImage image;
    image.setBlock(1, {0x25, 0x06, 0x60, 0x44, 0x25, 0x06, 0x60, 0x44, 0, 0, 0, 0, 0x40, 0, 0xFF, 0xFF});
    image.set(253, 0, 42);
    ASSERT_TRUE(writeImage(dir.filePath("radio.chann"), image));

    Program program;
    lk5::MDImain& main = program.main;
    platform::RecordingMessages& messages = program.messages;
    main.command(language);

    main.action("File_Open")->trigger();
    confirmIn(main, kinds::OpenChann, "radio.chann");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_FALSE(main.host().isOpen(kinds::OpenChann));

    main.action("Channel_edit")->trigger();
    auto* grid = dynamic_cast<lk5::FrmChann*>(main.host().window(kinds::Chann));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->MSF_Chann->model()->index(0, 1).data().toString(), QStringLiteral("446.00625"));

    // Type a new receive frequency into channel 1 and press Enter.
    const QRect cell = grid->MSF_Chann->visualRect(grid->MSF_Chann->model()->index(0, 1));
    QTest::mouseClick(grid->MSF_Chann->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_TRUE(grid->Text_Edit->isVisible());
    grid->Text_Edit->selectAll();
    QTest::keyClick(grid->Text_Edit, Qt::Key_Backspace);
    QTest::keyClicks(grid->Text_Edit, "446.5");
    QTest::keyClick(grid->Text_Edit, Qt::Key_Return);
    EXPECT_EQ(grid->MSF_Chann->model()->index(0, 1).data().toString(), QStringLiteral("446.50000"));

    main.action("File_save")->trigger();
    confirmIn(main, kinds::SaveChann, "edited.chann");
    EXPECT_FALSE(main.host().isOpen(kinds::SaveChann));

    const std::optional<lk::RadioImage> saved = lk::parseChannFile(readFile(dir.filePath("edited.chann")));
    ASSERT_TRUE(saved.has_value());
    const lk::Block ch1 = saved->block(1);
    EXPECT_EQ(ch1[0], 0x00);
    EXPECT_EQ(ch1[1], 0x00);
    EXPECT_EQ(ch1[2], 0x65);
    EXPECT_EQ(ch1[3], 0x44);
    EXPECT_EQ(ch1[4], 0x25);  // the transmit side keeps its own frequency
    EXPECT_EQ(saved->get(253, 0), 42);
    QDir::setCurrent(old);
  }
}

TEST(AppFlow, AfterTheOpenDialogClosesTheGridIsActiveAgainAndShowsTheFile) {
  QTemporaryDir dir;
  const QString old = QDir::currentPath();
  QDir::setCurrent(dir.path());
  lk::RadioImage image;
  image.setBlock(2, {0x25, 0x06, 0x60, 0x44, 0x25, 0x06, 0x60, 0x44, 0, 0, 0, 0, 0x40, 0, 0xFF, 0xFF});
  ASSERT_TRUE(writeImage(dir.filePath("radio.chann"), image));

  Program program;
  lk5::MDImain& main = program.main;
  main.action("Optional_edit")->trigger();  // created first
  main.action("Channel_edit")->trigger();
  auto* grid = dynamic_cast<lk5::FrmChann*>(main.host().window(kinds::Chann));
  ASSERT_NE(grid, nullptr);

  main.action("File_Open")->trigger();
  confirmIn(main, kinds::OpenChann, "radio.chann");
  EXPECT_FALSE(main.host().isOpen(kinds::OpenChann));
  QApplication::processEvents();
  EXPECT_EQ(main.findChild<QMdiArea*>()->activeSubWindow(), grid->frame());
  EXPECT_EQ(grid->MSF_Chann->model()->index(1, 1).data().toString(), QStringLiteral("446.00625"));
  QDir::setCurrent(old);
}

// The wheel past a grid's end and a key that moves nothing in the grid
// leave the client area and the child window where they stood.
TEST(AppFlow, AGridAtItsEndMovesNothingAroundIt) {
  struct Grid {
    const char* command;
    QString kind;
    const char* grid;
  };
  const Grid grids[] = {{"Channel_edit", kinds::Chann, "MSF_Chann"}, {"Test_edit", kinds::EditTest, "MSF_chann"}};
  for (const Grid& g : grids) {
    SCOPED_TRACE(g.command);
    Program program;
    lk5::MDImain& main = program.main;
    main.command(g.command);
    platform::ChildWindow* w = main.host().window(g.kind);
    ASSERT_NE(w, nullptr);
    auto* grid = w->findChild<QTableView*>(QString::fromLatin1(g.grid));
    ASSERT_NE(grid, nullptr);
    testsupport::checkGridAtItsEndMovesNothingAroundIt(&main, main.mdiArea(), grid, 0);
  }
}

}  // namespace

// However a child window is closed, what is typed afterwards reaches none of
// its controls: digits, Enter and Space change no byte and open nothing.
TEST(AppFlow, KeysTypedAfterAChildWindowClosesReachNothingOfIt) {
  Program p;
  const QString windows[] = {kinds::Option,   kinds::Dtmf,      kinds::Key,       kinds::Message, kinds::Scan,
                             kinds::EditTest, kinds::Chann,     kinds::ChannEdit, kinds::About,   kinds::Setup,
                             kinds::Type,     kinds::OpenChann, kinds::SaveChann, kinds::Read,    kinds::Write};
  enum Route { CloseBox, CtrlF4, CloseButtonClick, CloseButtonSpace };
  const char* const routeNames[] = {"close box", "Ctrl+F4", "Close clicked", "Space on Close"};
  // Channel 1 programmed, so that a grid key or a button that reached a
  // closed window would show in the image.
  lk::RadioImage image;
  image.setBlock(1, lk::Block{0x25, 0x60, 0x44, 0x00, 0x25, 0x60, 0x44, 0x00, 0, 0, 0, 0, 0x08, 0xFF, 0xFF, 0xFF});
  p.main.core.Radio_Data = image;
  for (const QString& kind : windows) {
    for (int route = CloseBox; route <= CloseButtonSpace; ++route) {
      if (route >= CloseButtonClick && kind != kinds::Chann) continue;
      SCOPED_TRACE(kind.toStdString() + " by " + routeNames[route]);
      platform::ChildWindow* w = p.main.host().openFresh(kind);
      ASSERT_NE(w, nullptr);
      // No other child window is open, so the keys have nowhere else to go.
      for (const QString& other : windows) {
        if (other != kind) p.main.host().closeIfOpen(other);
      }
      QApplication::processEvents();
      ASSERT_TRUE(p.main.host().isOpen(kind));
      // The user works in the window: its first control that takes the focus.
      for (QWidget* c = w->nextInFocusChain(); c && c != w; c = c->nextInFocusChain()) {
        if (w->isAncestorOf(c) && c->isVisible() && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus)) {
          c->setFocus(Qt::TabFocusReason);
          break;
        }
      }
      auto* grid = dynamic_cast<lk5::FrmChann*>(w);
      const QPointer<QMdiSubWindow> frame = w->frame();
      switch (route) {
        case CloseBox: testsupport::clickCloseBox(frame); break;
        case CtrlF4: QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier); break;
        case CloseButtonClick: QTest::mouseClick(grid->Command_Close, Qt::LeftButton); break;
        case CloseButtonSpace:
          grid->Command_Close->setFocus(Qt::TabFocusReason);
          QTest::keyClick(grid->Command_Close, Qt::Key_Space);
          break;
      }
      ASSERT_FALSE(p.main.host().isOpen(kind));
      // Closing the single-channel window captions the grid, which opens
      // it: the keys are the grid's now.
      QMdiSubWindow* active = p.main.mdiArea()->activeSubWindow();
      if (active && active->isVisible()) {
        EXPECT_TRUE(active->isAncestorOf(p.main.focusWidget()));
        continue;
      }
      const lk::RadioImage before = p.main.core.Radio_Data;
      // Typed at once, before the window's widgets are gone.
      testsupport::typeIntoWindow(
          &p.main, {Qt::Key_1, Qt::Key_5, Qt::Key_0, Qt::Key_Return, Qt::Key_Space, Qt::Key_Return, Qt::Key_Space});
      QWidget* focus = p.main.focusWidget();
      EXPECT_TRUE(focus == nullptr || focus == &p.main || focus->isVisible())
          << "the focus rests on the hidden " << focus->metaObject()->className();
      for (const QString& other : windows) EXPECT_FALSE(p.main.host().isOpen(other)) << other.toStdString();
      EXPECT_TRUE(p.main.core.Radio_Data == before);
      EXPECT_TRUE(p.messages.shown.empty());
      if (::testing::Test::HasFailure()) return;
    }
  }
}
