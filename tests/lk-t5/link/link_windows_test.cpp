// The read, write and test-mode windows driven as a user would, through the
// main window's menu and the windows' buttons and bars, on the virtual clock
// with the simulated radio on COM1.
#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

#include "lk-t5/app_windows.h"
#include "lk-t5/channels/frm_chann.h"
#include "lk-t5/link/form_adjust_txp.h"
#include "lk-t5/link/form_comm.h"
#include "lk-t5/link/link_frames.h"
#include "lk-t5/link/link_windows.h"
#include "lk-t5/ui/mdi_main.h"
#include "platform/message_box.h"
#include "platform/timer_service.h"
#include "platform/twips.h"
#include "tests/lk-t5/link/linked_main.h"
#include "tests/support/user_input.h"
#include "tools/lk5_sim/radio_core.h"
#include "tools/lk5_sim/sim_line.h"

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

namespace kinds = lk5::kinds;
using lk5::CommWindow;
using lk5::FormAdjustTxp;
using lk5::FormCommRead;
using lk5::FormCommWrite;
using lk5sim::Bytes;
using lk5sim::Fault;
using lk5sim::Stage;
using lk5sim::TokenKind;

constexpr std::int64_t kMs = 1000;

struct LinkWindows : ::testing::Test, lk5test::LinkedMain {
  void SetUp() override { main.command(QStringLiteral("Language_eng")); }

  template <class W>
  W* win(const QString& kind) {
    return dynamic_cast<W*>(main.host().window(kind));
  }
  template <class W>
  W* openByMenu(const char* command, const QString& kind) {
    main.command(QString::fromLatin1(command));
    QApplication::processEvents();
    return win<W>(kind);
  }

  void runFor(std::int64_t us) {
    const std::int64_t end = clock.nowUs() + us;
    runUntil([] { return false; }, us);
    clock.advanceTo(end);
    QApplication::processEvents();
  }

  int entries() const { return radio.count(TokenKind::Entry); }
  QStringList texts() const {
    QStringList t;
    for (const auto& m : messages.shown) t << m.text;
    return t;
  }
  lk::Block block(int b) const { return main.core.Radio_Data.block(b); }
  void fillImage() {
    for (int b = 0; b < 64; ++b)
      for (int i = 0; i < 16; ++i) main.core.Radio_Data.set(b, i, static_cast<std::uint8_t>((b * 16 + i) * 7 + 3));
  }
  bool radioHoldsImage(int first, int last) const {
    for (int b = first; b <= last; ++b)
      if (radio.block(b) != block(b)) return false;
    return true;
  }
};

// ---- read ----------------------------------------------------------------------

TEST_F(LinkWindows, ReadWindowOpensIdleWithItsTextsGeometryAndFocus) {
  auto* w = openByMenu<FormCommRead>("Prog_read", kinds::Read);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->frame()->windowTitle(), "Read Data From Radio");
  EXPECT_EQ(w->Command_read->text(), "Read");
  EXPECT_EQ(w->Command_Cancel->text(), "Cancel");
  EXPECT_EQ(w->Command_Help->text(), "Help");
  EXPECT_EQ(w->Label_tr_count->text(), "");
  EXPECT_EQ(w->ProgressBar1->value(), 0);
  EXPECT_EQ(w->ProgressBar1->minimum(), 0);
  EXPECT_EQ(w->ProgressBar1->maximum(), 100);
  EXPECT_EQ(w->focusWidget(), w->Command_read);

  const QSize outer = main.outerSize();
  const int width = static_cast<int>(outer.width() / 1.6);
  const int height = outer.height() / 3;
  EXPECT_EQ(w->frame()->geometry(),
            QRect((outer.width() - width) / 2, static_cast<int>((outer.height() - height) / 1.45), width, height));
  using platform::twipsToPx;
  EXPECT_EQ(w->ProgressBar1->geometry(), QRect(twipsToPx(120), twipsToPx(240), twipsToPx(5775), twipsToPx(495)));
  EXPECT_EQ(w->Label_tr_count->geometry(), QRect(twipsToPx(120), twipsToPx(840), twipsToPx(5775), twipsToPx(375)));
  EXPECT_EQ(w->Command_Help->geometry(), QRect(twipsToPx(4200), twipsToPx(1320), twipsToPx(975), twipsToPx(495)));

  // Nothing goes out until Read is pressed.
  runFor(3000 * kMs);
  EXPECT_TRUE(line.programBytes().empty());
  EXPECT_FALSE(line.held());
}

TEST_F(LinkWindows, EnterKeypadEnterAndSpacePressTheFocusedReadButton) {
  QApplication::setActiveWindow(&main);
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
  } keys[] = {{Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier}, {Qt::Key_Space, Qt::NoModifier}};
  for (const auto& k : keys) {
    SCOPED_TRACE(k.key);
    auto* w = openByMenu<FormCommRead>("Prog_read", kinds::Read);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->Command_read->hasFocus());
    const int before = entries();
    QTest::keyClick(QApplication::focusWidget(), k.key, k.mods);
    EXPECT_TRUE(runUntil([&] { return entries() == before + 1; }));
    runUntil([this] { return !main.host().isOpen(kinds::Read); });
  }
}

TEST_F(LinkWindows, ReadReplacesBlocks0To63AndTheGridShowsTheRadiosChannels) {
  // Channel 1 of the radio: 446.00625 MHz both ways.
  radio.setBlock(1, {0x25, 0x06, 0x60, 0x44, 0x25, 0x06, 0x60, 0x44, 0, 0, 0, 0, 0x60, 0xFF, 0xFF, 0xFF});
  main.core.Radio_Data.set(253, 3, 0x42);
  const lk::RadioImage before = main.core.Radio_Data;

  auto* w = openByMenu<FormCommRead>("Prog_read", kinds::Read);
  ASSERT_NE(w, nullptr);
  QTest::mouseClick(w->Command_read, Qt::LeftButton);
  EXPECT_EQ(w->Label_tr_count->text(), "Connecting with transceiver. ");
  ASSERT_TRUE(runUntil([&] { return w->engine()->blockCount() == 2; }));
  EXPECT_EQ(w->ProgressBar1->value(), 3);
  EXPECT_EQ(w->Label_tr_count->text(), "Reading 2 Data Block");
  EXPECT_EQ(block(1), before.block(1));  // nothing stored before the 64th reply

  ASSERT_TRUE(runUntil([&] { return w->engine()->linkDone(); }));
  EXPECT_EQ(w->ProgressBar1->value(), 100);
  EXPECT_EQ(w->Label_tr_count->text(), "Read Data in gear. ");
  ASSERT_TRUE(runUntil([&] { return !main.host().isOpen(kinds::Read); }, 200 * kMs));
  EXPECT_TRUE(messages.shown.empty());

  for (int b = 0; b < 64; ++b) EXPECT_EQ(block(b), radio.block(b)) << b;
  for (int b = 64; b < 256; ++b) EXPECT_EQ(block(b), before.block(b)) << b;
  EXPECT_EQ(line.programBytes().back(), 0x06);
  EXPECT_FALSE(line.held());

  auto* grid = openByMenu<lk5::FrmChann>("Channel_edit", kinds::Chann);
  ASSERT_NE(grid, nullptr);
  ASSERT_TRUE(grid->MSF_Chann->model()->index(0, 1).isValid());
  EXPECT_EQ(grid->MSF_Chann->model()->index(0, 1).data().toString().trimmed(), "446.00625");
}

// A read that ends while the grid's Clear button holds its focus: the grid
// takes the focus back, and Space there leaves the channels just read.
TEST_F(LinkWindows, AfterAReadSpaceInTheGridLeavesTheChannels) {
  QApplication::setActiveWindow(&main);
  radio.setBlock(1, {0x25, 0x06, 0x60, 0x44, 0x25, 0x06, 0x60, 0x44, 0, 0, 0, 0, 0x60, 0xFF, 0xFF, 0xFF});
  auto* grid = openByMenu<lk5::FrmChann>("Channel_edit", kinds::Chann);
  ASSERT_NE(grid, nullptr);
  grid->Command_Clear->setFocus(Qt::TabFocusReason);
  auto* w = openByMenu<FormCommRead>("Prog_read", kinds::Read);
  ASSERT_NE(w, nullptr);
  QTest::mouseClick(w->Command_read, Qt::LeftButton);
  ASSERT_TRUE(runUntil([&] { return !main.host().isOpen(kinds::Read); }));
  main.host().area()->setActiveSubWindow(grid->frame());
  EXPECT_EQ(grid->MSF_Chann->model()->index(0, 1).data().toString().trimmed(), "446.00625");
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  EXPECT_EQ(focus, grid->MSF_Chann) << focus->objectName().toStdString();
  QTest::keyClick(focus, Qt::Key_Space);
  EXPECT_EQ(block(1), radio.block(1));
}

// A read while an editor is open over channel 1: when the grid is active
// again the editor is closed without writing its text over the radio's
// channel.
TEST_F(LinkWindows, AReadClosesTheGridsOpenEditorWithoutACommit) {
  QApplication::setActiveWindow(&main);
  // The radio's channel 1: 446.00625 MHz, decode 85.4.
  radio.setBlock(1, {0x25, 0x06, 0x60, 0x44, 0x25, 0x06, 0x60, 0x44, 0, 8, 0, 0, 0x60, 0xFF, 0xFF, 0xFF});
  struct Route {
    const char* name;
    int col;
    const char* typed;
  };
  for (const Route& route : {Route{"text box, typed", 1, "447"}, Route{"text box, nothing typed", 1, nullptr},
                             Route{"decode list", 3, nullptr}}) {
    SCOPED_TRACE(route.name);
    // 400.51250 MHz, decode off, in the image before the read.
    main.core.Radio_Data.setBlock(1,
                                  {0x50, 0x12, 0x05, 0x40, 0x50, 0x12, 0x05, 0x40, 0, 0, 0, 0, 0x60, 0xFF, 0xFF, 0xFF});
    auto* grid = openByMenu<lk5::FrmChann>("Channel_edit", kinds::Chann);
    ASSERT_NE(grid, nullptr);
    const QRect cell = grid->MSF_Chann->visualRect(grid->MSF_Chann->model()->index(0, route.col));
    QTest::mouseClick(grid->MSF_Chann->viewport(), Qt::LeftButton, {}, cell.center());
    if (route.typed) {
      grid->Text_Edit->selectAll();
      QTest::keyClicks(grid->Text_Edit, QString::fromLatin1(route.typed));
    }
    auto* w = openByMenu<FormCommRead>("Prog_read", kinds::Read);
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->Command_read, Qt::LeftButton);
    ASSERT_TRUE(runUntil([&] { return !main.host().isOpen(kinds::Read); }));
    QApplication::processEvents();
    ASSERT_EQ(main.host().area()->activeSubWindow(), grid->frame());
    EXPECT_FALSE(grid->Text_Edit->isVisible());
    EXPECT_FALSE(grid->Combo_edit->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), grid->MSF_Chann);
    EXPECT_EQ(grid->MSF_Chann->model()->index(0, 1).data().toString(), "446.00625");
    EXPECT_EQ(grid->MSF_Chann->model()->index(0, 3).data().toString(), "   85.4    ");
    const QRect other = grid->MSF_Chann->visualRect(grid->MSF_Chann->model()->index(1, 0));
    QTest::mouseClick(grid->MSF_Chann->viewport(), Qt::LeftButton, {}, other.center());
    EXPECT_EQ(block(1), radio.block(1));
    EXPECT_EQ(grid->MSF_Chann->model()->index(0, 1).data().toString(), "446.00625");
    EXPECT_EQ(grid->MSF_Chann->model()->index(0, 3).data().toString(), "   85.4    ");
    main.host().closeAll();
  }
  EXPECT_TRUE(messages.shown.empty());
}

// ---- write ---------------------------------------------------------------------

class LinkWindowsWrite : public LinkWindows, public ::testing::WithParamInterface<int> {};

TEST_P(LinkWindowsWrite, WritesBlocksAndClosesHalfASecondAfterTheEndByte) {
  const int blocks = GetParam();
  fillImage();
  main.core.Txp_Block_Changed = blocks == 64 ? 1 : 0;
  const auto radioBlock63 = radio.block(63);

  auto* w = openByMenu<FormCommWrite>("Prog_write", kinds::Write);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->frame()->windowTitle(), "Write Data to Radio");
  EXPECT_EQ(w->Command_Write->text(), "Write");
  EXPECT_EQ(w->focusWidget(), w->Command_Write);
  QTest::mouseClick(w->Command_Write, Qt::LeftButton);
  // The preparation is in the image at once.
  EXPECT_EQ(block(61)[0], 0x4C);
  EXPECT_EQ(block(61)[5], main.core.Band_Index);
  ASSERT_TRUE(runUntil([&] { return w->engine()->blockCount() == 2 && w->ProgressBar1->value() > 0; }));
  EXPECT_EQ(w->ProgressBar1->value(), 100 / blocks);
  EXPECT_EQ(w->Label_tr_count->text(), "Writing  0  Data Block");

  ASSERT_TRUE(runUntil([&] { return w->engine()->linkDone(); }));
  const std::int64_t doneAt = clock.nowUs();
  EXPECT_EQ(w->ProgressBar1->value(), 98);
  EXPECT_EQ(w->Label_tr_count->text(), "Complete writing Data ");
  EXPECT_EQ(line.programBytes().back(), 0x45);
  EXPECT_EQ(main.core.Txp_Block_Changed, 0);
  ASSERT_TRUE(runUntil([&] { return !main.host().isOpen(kinds::Write); }, 1000 * kMs));
  EXPECT_EQ(clock.nowUs() - doneAt, 500 * kMs);

  EXPECT_TRUE(radioHoldsImage(0, 62));
  if (blocks == 64) {
    EXPECT_EQ(radio.block(63), block(63));
  } else {
    EXPECT_EQ(radio.block(63), radioBlock63);
  }
  EXPECT_EQ(static_cast<int>(radio.writtenBlocks().size()), blocks);
  EXPECT_TRUE(radio.violations().empty());
  EXPECT_TRUE(messages.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Blocks, LinkWindowsWrite, ::testing::Values(63, 64));

// ---- test mode -----------------------------------------------------------------

TEST_F(LinkWindows, TestModeLinksShowsTheTuningSendsBarChangesAndClosesWith62) {
  auto* w = openByMenu<FormAdjustTxp>("Prog_test", kinds::Txp);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->frame()->windowTitle(), "Power Adjust");
  EXPECT_EQ(w->Label_Low->text(), "Low Power");
  EXPECT_EQ(w->Label_High->text(), "High Power");
  EXPECT_EQ(w->Command_Close->text(), "Close");
  EXPECT_EQ(w->Command_Help->text(), "Help");
  EXPECT_FALSE(w->ProgressBar1->isVisible());
  EXPECT_EQ(w->HScroll_L->maximum(), 255);
  // The image was never read: both bars at 255 before any reply.
  EXPECT_EQ(w->HScroll_L->value(), 255);
  EXPECT_EQ(w->Label_H->text(), "255");
  const QSize outer = main.outerSize();
  const int width = static_cast<int>(outer.width() / 1.8);
  const int height = outer.height() / 2;
  EXPECT_EQ(w->frame()->geometry(), QRect((outer.width() - width) / 2, (outer.height() - height) / 3, width, height));

  ASSERT_TRUE(runUntil([&] { return w->engine()->linked() && !w->engine()->busy(); }, 1000 * kMs));
  EXPECT_EQ(w->HScroll_L->value(), 0x50);
  EXPECT_EQ(w->Label_L->text(), "80");
  EXPECT_EQ(w->HScroll_H->value(), 0x9A);
  EXPECT_EQ(w->Label_H->text(), "154");
  EXPECT_EQ(main.core.Txp_Block_Changed, 0);

  // One step right on the low bar, as a click on its arrow does.
  w->HScroll_L->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(w->Label_L->text(), "81");
  runFor(100 * kMs);
  const Bytes frame = line.programWrites().back();
  ASSERT_EQ(frame.size(), 21u);
  EXPECT_EQ(Bytes(frame.begin(), frame.begin() + 8), (Bytes{0x06, 0x67, 0x03, 0xF0, 0x10, 0x51, 0x9A, 0x00}));
  EXPECT_EQ(radio.memory(0x3F0), 0x51);
  w->HScroll_H->triggerAction(QAbstractSlider::SliderSingleStepSub);
  runFor(100 * kMs);
  EXPECT_EQ(line.programWrites().back()[6], 0x99);
  EXPECT_EQ(line.programWrites().back()[7], 0x01);
  runFor(3000 * kMs);
  EXPECT_TRUE(main.host().isOpen(kinds::Txp));  // stays while every frame is acknowledged

  QTest::mouseClick(w->Command_Close, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_FALSE(main.host().isOpen(kinds::Txp));
  EXPECT_EQ(line.programBytes().back(), 0x62);
  EXPECT_FALSE(line.held());
  EXPECT_TRUE(radio.violations().empty());
  EXPECT_TRUE(messages.shown.empty());
}

// Tab reaches both bars; keys step by one and send one frame each; Home and
// End do nothing; a slow drag sends one frame, when the thumb is released.
TEST_F(LinkWindows, TestModeBarsByKeyboardAndByASlowDrag) {
  QApplication::setActiveWindow(&main);
  auto* w = openByMenu<FormAdjustTxp>("Prog_test", kinds::Txp);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(runUntil([&] { return w->engine()->linked() && !w->engine()->busy(); }, 1000 * kMs));
  auto frames = [&] { return line.programWrites().size(); };

  QSet<QWidget*> reached;
  w->Command_Close->setFocus(Qt::TabFocusReason);
  for (int i = 0; i < 6; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    reached.insert(QApplication::focusWidget());
  }
  EXPECT_TRUE(reached.contains(w->HScroll_L));
  EXPECT_TRUE(reached.contains(w->HScroll_H));

  struct Press {
    QScrollBar* bar;
    Qt::Key key;
    int step;
    int frameByte;  // 5 low value, 6 high value
  };
  const Press presses[] = {{w->HScroll_L, Qt::Key_Right, +1, 5},  {w->HScroll_L, Qt::Key_Left, -1, 5},
                           {w->HScroll_L, Qt::Key_PageUp, -1, 5}, {w->HScroll_L, Qt::Key_PageDown, +1, 5},
                           {w->HScroll_H, Qt::Key_Right, +1, 6},  {w->HScroll_H, Qt::Key_PageUp, -1, 6},
                           {w->HScroll_L, Qt::Key_Home, 0, 5},    {w->HScroll_L, Qt::Key_End, 0, 5},
                           {w->HScroll_H, Qt::Key_Home, 0, 6},    {w->HScroll_H, Qt::Key_End, 0, 6}};
  for (const Press& p : presses) {
    SCOPED_TRACE(QTest::toString(p.key));
    p.bar->setFocus(Qt::TabFocusReason);
    const int before = p.bar->value();
    const std::size_t sent = frames();
    QTest::keyClick(p.bar, p.key);
    runFor(100 * kMs);
    EXPECT_EQ(p.bar->value(), before + p.step);
    ASSERT_EQ(frames(), sent + (p.step != 0 ? 1 : 0));
    if (p.step != 0) {
      EXPECT_EQ(line.programWrites().back()[static_cast<std::size_t>(p.frameByte)], before + p.step);
    }
  }

  // The thumb of the low bar dragged to the right in four moves, with pauses.
  QScrollBar* bar = w->HScroll_L;
  QStyleOptionSlider opt;
  opt.initFrom(bar);
  opt.subControls = QStyle::SC_All;
  opt.orientation = Qt::Horizontal;
  opt.state |= QStyle::State_Horizontal;
  opt.minimum = bar->minimum();
  opt.maximum = bar->maximum();
  opt.sliderPosition = opt.sliderValue = bar->value();
  opt.singleStep = bar->singleStep();
  opt.pageStep = bar->pageStep();
  const QPoint thumb =
      bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, bar).center();
  const int before = bar->value();
  const std::size_t sent = frames();
  QTest::mousePress(bar, Qt::LeftButton, {}, thumb);
  for (int dx = 8; dx <= 32; dx += 8) {
    QTest::mouseMove(bar, thumb + QPoint(dx, 0));
    runFor(300 * kMs);
    EXPECT_EQ(frames(), sent) << dx;
  }
  QTest::mouseRelease(bar, Qt::LeftButton, {}, thumb + QPoint(32, 0));
  runFor(100 * kMs);
  EXPECT_GT(bar->value(), before);
  ASSERT_EQ(frames(), sent + 1);
  EXPECT_EQ(line.programWrites().back()[5], bar->value());
  EXPECT_EQ(w->Label_L->text(), QString::number(bar->value()));
  EXPECT_TRUE(main.host().isOpen(kinds::Txp));
}

// The wheel retunes only the bar with the focus, and that bar is framed, so
// the user sees which one the arrow keys and the wheel act on.
TEST_F(LinkWindows, TestModeWheelMovesOnlyTheFocusedBarWhichIsFramed) {
  QApplication::setActiveWindow(&main);
  auto* w = openByMenu<FormAdjustTxp>("Prog_test", kinds::Txp);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(runUntil([&] { return w->engine()->linked() && !w->engine()->busy(); }, 1000 * kMs));
  const std::size_t sent = line.programWrites().size();
  w->Command_Close->setFocus();
  for (QScrollBar* bar : {w->HScroll_L, w->HScroll_H}) {
    const int value = bar->value();
    testsupport::turnWheel(bar, -1);
    runFor(100 * kMs);
    EXPECT_EQ(bar->value(), value) << bar->objectName().toStdString();
    EXPECT_FALSE(bar->hasFocus());
  }
  EXPECT_EQ(line.programWrites().size(), sent);

  // Both bars at one value look alike but for the focus frame, however the
  // focus came: by a click, or by Tab.
  w->showHighPower(w->HScroll_L->value());
  const auto look = [](QWidget* bar) { return bar->grab().toImage(); };
  const QImage plain = look(w->HScroll_L);
  EXPECT_EQ(look(w->HScroll_H), plain);
  const std::pair<QScrollBar*, Qt::FocusReason> focused[] = {{w->HScroll_L, Qt::MouseFocusReason},
                                                             {w->HScroll_H, Qt::TabFocusReason}};
  for (const auto& [bar, reason] : focused) {
    bar->setFocus(reason);
    ASSERT_TRUE(bar->hasFocus());
    EXPECT_NE(look(bar), plain) << bar->objectName().toStdString();
    EXPECT_EQ(look(bar == w->HScroll_L ? w->HScroll_H : w->HScroll_L), plain) << bar->objectName().toStdString();
  }

  const std::size_t before = line.programWrites().size();
  const int value = w->HScroll_H->value();
  testsupport::turnWheel(w->HScroll_H, -1);
  runFor(100 * kMs);
  EXPECT_NE(w->HScroll_H->value(), value);
  EXPECT_EQ(line.programWrites().size(), before + 1);
}

TEST_F(LinkWindows, TestModeClosedByItsCloseBoxSendsNothing) {
  auto* w = openByMenu<FormAdjustTxp>("Prog_test", kinds::Txp);
  ASSERT_TRUE(runUntil([&] { return w->engine()->linked(); }, 1000 * kMs));
  const std::size_t sent = line.programBytes().size();
  w->frame()->close();
  QApplication::processEvents();
  EXPECT_FALSE(main.host().isOpen(kinds::Txp));
  runFor(2000 * kMs);
  EXPECT_EQ(line.programBytes().size(), sent);
  EXPECT_FALSE(line.held());
}

// ---- faults --------------------------------------------------------------------

struct WindowFault {
  const char* name;
  QString kind;
  std::function<void(LinkWindows&)> setup;
  QStringList messages;  // texts of the boxes, in order
  QString title;         // of the last box, when there is one
  bool closed;           // the window has closed itself
  int progress;          // -1: not checked (window closed)
  QString label;         // read/write windows, when open
  int entries;           // entry frames the radio saw
  int lastByte;          // the program's last byte on the line, -1 none
};

std::ostream& operator<<(std::ostream& os, const WindowFault& f) { return os << f.name; }

const char* kPortError = "Communication port is error, please setting right communication port . ！";

// clang-format off
const WindowFault kFaults[] = {
    {"read_no_radio", kinds::Read,
     [](LinkWindows& t) { t.radio.addFault([] { auto f = Fault::silence(Stage::Handshake); f.times = -1; return f; }()); },
     {"Fail connect with transceiver."}, "Operate prompt", false, 0, "Communication fault.", 4, 0x02},
    {"write_no_radio", kinds::Write,
     [](LinkWindows& t) { t.radio.addFault([] { auto f = Fault::silence(Stage::Handshake); f.times = -1; return f; }()); },
     {"Fail connect with transceiver."}, "Operate prompt", false, 0, "Communication fault.", 4, 0x02},
    {"read_wrong_ident", kinds::Read,
     [](LinkWindows& t) { t.radio.handshakeOverride = Bytes{0x4C, 0x4B, 0x35, 0x30, 0x39, 0x03, 0x50, 0x9A, 0x00}; },
     {"Fail connect with transceiver."}, "Operate prompt", false, 0, "Communication fault.", 4, 0x02},
    {"read_password_refused", kinds::Read,
     [](LinkWindows& t) { t.radio.setPassword({1, 2, 3, 4, 5, 6}); },
     {"PassWord Error, Reading Stop"}, "Operate Prompt", false, 0, "Connecting with transceiver. ", 1, 0x03},
    {"read_password_matches", kinds::Read,
     [](LinkWindows& t) {
       t.radio.setPassword({1, 2, 3, 4, 5, 6});
       for (int i = 0; i < 6; ++i) t.main.core.Radio_Data.set(61, 6 + i, static_cast<std::uint8_t>(i + 1));
     },
     {}, "", true, -1, "", 1, 0x06},
    {"read_short_block_40_once", kinds::Read,
     [](LinkWindows& t) { t.radio.addFault(Fault::shortReply(Stage::Read, 20, 40)); }, {}, "", true, -1, "", 2, 0x06},
    {"write_nak_block_10_once", kinds::Write,
     [](LinkWindows& t) { t.radio.addFault(Fault::replaceWith(Stage::Write, {0x15}, 10)); }, {}, "", true, -1, "", 2,
     0x45},
    {"write_last_ack_missing_always", kinds::Write,
     [](LinkWindows& t) { t.radio.addFault([] { auto f = Fault::silence(Stage::Write, 62); f.times = -1; return f; }()); },
     {"Fail connect with transceiver."}, "Operate prompt", false, 0, "Communication fault.", 4, -1},
    {"read_port_missing", kinds::Read, [](LinkWindows& t) { t.main.core.Com_Port = 2; }, {kPortError},
     "Operate prompt", false, 0, "", 0, -1},
    {"read_disconnect_at_block_20", kinds::Read,
     [](LinkWindows& t) { t.radio.addFault(Fault::cable(Stage::Read, 20)); }, {kPortError}, "Operate prompt", false, 32,
     "Reading 21 Data Block", 1, -1},
    {"test_no_radio", kinds::Txp,
     [](LinkWindows& t) { t.radio.addFault([] { auto f = Fault::silence(Stage::Handshake); f.times = -1; return f; }()); },
     {}, "", true, -1, "", 1, 0x62},
    {"test_ident_at_offset_2", kinds::Txp,
     [](LinkWindows& t) { t.radio.handshakeOverride = Bytes{0, 0, 0x4C, 0x4B, 0x35, 0x30, 0x38, 0x03, 0x50}; }, {}, "",
     true, -1, "", 1, 0x62},
    {"test_power_frame_unacknowledged", kinds::Txp,
     [](LinkWindows& t) { t.radio.addFault(Fault::silence(Stage::Power)); }, {}, "", true, -1, "", 1, -1},
    {"test_port_missing", kinds::Txp, [](LinkWindows& t) { t.main.core.Com_Port = 2; }, {kPortError}, "Operate prompt",
     true, -1, "", 0, -1},
};
// clang-format on

class LinkWindowFaults : public LinkWindows, public ::testing::WithParamInterface<WindowFault> {};

TEST_P(LinkWindowFaults, EndAsTheWindowsShouldTell) {
  const WindowFault& c = GetParam();
  fillImage();
  c.setup(*this);
  const lk::RadioImage before = main.core.Radio_Data;
  main.host().openFresh(c.kind);
  QApplication::processEvents();
  auto* w = win<lk5::LinkWindow>(c.kind);
  ASSERT_NE(w, nullptr);
  if (auto* comm = dynamic_cast<CommWindow*>(w)) QTest::mouseClick(comm->startButton(), Qt::LeftButton);

  runUntil([&] { return !main.host().isOpen(c.kind); }, 40'000 * kMs);
  runFor(10'000 * kMs);  // nothing more happens

  EXPECT_EQ(texts(), c.messages);
  if (!c.messages.isEmpty()) {
    EXPECT_EQ(messages.last()->title, c.title);
    EXPECT_EQ(messages.last()->icon, platform::MsgIcon::Exclamation);
  }
  EXPECT_EQ(!main.host().isOpen(c.kind), c.closed);
  if (!c.closed) {
    EXPECT_EQ(w->ProgressBar1->value(), c.progress);
    if (auto* comm = dynamic_cast<CommWindow*>(w)) {
      EXPECT_EQ(comm->Label_tr_count->text(), c.label);
    }
    EXPECT_FALSE(w->engine()->busy());
  }
  EXPECT_EQ(entries(), c.entries);
  const Bytes sent = line.programBytes();
  if (c.lastByte >= 0) {
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), c.lastByte);
  }
  EXPECT_FALSE(line.held());
  // A read changes the image only when it completed.
  if (c.kind == kinds::Read) {
    const bool completed = c.closed;
    for (int b = 0; b < 64; ++b) EXPECT_EQ(block(b), completed ? radio.block(b) : before.block(b)) << b;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, LinkWindowFaults, ::testing::ValuesIn(kFaults),
                         [](const auto& p) { return std::string(p.param.name); });

// ---- window events -------------------------------------------------------------

TEST_F(LinkWindows, StartAndCancelWhileBusyAreRefusedAndTheTransferGoesOn) {
  fillImage();
  auto* w = openByMenu<FormCommWrite>("Prog_write", kinds::Write);
  QTest::mouseClick(w->Command_Write, Qt::LeftButton);
  runFor(800 * kMs);
  QTest::mouseClick(w->Command_Cancel, Qt::LeftButton);
  QTest::mouseClick(w->Command_Write, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(texts(), (QStringList{"Read-write operating，don't close the window. ,",
                                  "Read-write operating with transceiver ."}));
  EXPECT_TRUE(main.host().isOpen(kinds::Write));
  ASSERT_TRUE(runUntil([&] { return !main.host().isOpen(kinds::Write); }));
  EXPECT_EQ(entries(), 1);
  EXPECT_TRUE(radioHoldsImage(0, 62));
}

TEST_F(LinkWindows, CancelWhenIdleClosesTheWindow) {
  auto* w = openByMenu<FormCommRead>("Prog_read", kinds::Read);
  QTest::mouseClick(w->Command_Cancel, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_FALSE(main.host().isOpen(kinds::Read));
  EXPECT_TRUE(messages.shown.empty());
}

// A close asked for while a box is up waits for the box: the read ends and
// closes its window while the busy box of a second press is still showing.
TEST_F(LinkWindows, WindowClosesOnlyAfterTheBoxThatWasShowingWhenItsTransferEnded) {
  auto* w = openByMenu<FormCommRead>("Prog_read", kinds::Read);
  QPointer<FormCommRead> guard = w;
  QTest::mouseClick(w->Command_read, Qt::LeftButton);
  runFor(500 * kMs);
  struct RunsTheClock : platform::MessageService {
    LinkWindows& t;
    bool openAtReturn = false;
    explicit RunsTheClock(LinkWindows& f) : t(f) {}
    platform::MsgResult show(QWidget*, const platform::Message&) override {
      t.runFor(5000 * kMs);  // the box stays up while the read finishes
      openAtReturn = t.main.host().isOpen(kinds::Read);
      return platform::MsgResult::Ok;
    }
  } box(*this);
  platform::setMessageService(&box);
  QTest::mouseClick(w->Command_read, Qt::LeftButton);
  platform::setMessageService(&messages);
  EXPECT_TRUE(box.openAtReturn);
  EXPECT_TRUE(main.core.Radio_Data.block(0) == radio.block(0));
  QApplication::processEvents();
  EXPECT_FALSE(main.host().isOpen(kinds::Read));
}

// The read and the write window on one port: the second start gets the port
// error box and stays idle; the first transfer is not disturbed.
TEST_F(LinkWindows, TwoWindowsOnOnePort) {
  auto* r = openByMenu<FormCommRead>("Prog_read", kinds::Read);
  auto* w = openByMenu<FormCommWrite>("Prog_write", kinds::Write);
  QTest::mouseClick(r->Command_read, Qt::LeftButton);
  runFor(300 * kMs);
  QTest::mouseClick(w->Command_Write, Qt::LeftButton);
  EXPECT_EQ(texts(), QStringList{kPortError});
  EXPECT_EQ(main.core.Port_Error, -1);
  EXPECT_EQ(w->Label_tr_count->text(), "");
  EXPECT_FALSE(w->engine()->busy());
  ASSERT_TRUE(runUntil([&] { return !main.host().isOpen(kinds::Read); }));
  EXPECT_EQ(block(7), radio.block(7));
  EXPECT_EQ(radio.count(TokenKind::Write), 0);
  EXPECT_TRUE(main.host().isOpen(kinds::Write));
}

TEST_F(LinkWindows, ReopeningFromTheMenuCutsTheTransfer) {
  fillImage();
  const lk::RadioImage before = main.core.Radio_Data;
  for (const char* command : {"Prog_read", "Prog_write"}) {
    const QString kind = QString::fromLatin1(command) == "Prog_read" ? kinds::Read : kinds::Write;
    auto* w = openByMenu<CommWindow>(command, kind);
    QTest::mouseClick(w->startButton(), Qt::LeftButton);
    ASSERT_TRUE(runUntil([&] { return w->engine()->blockCount() >= 10; }));
    auto* again = openByMenu<CommWindow>(command, kind);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, w);
    const std::size_t sent = line.programBytes().size();
    runFor(10'000 * kMs);
    EXPECT_EQ(line.programBytes().size(), sent) << command;  // no more blocks, no end byte
    EXPECT_FALSE(line.held());
    EXPECT_EQ(again->Label_tr_count->text(), "");
    EXPECT_EQ(again->ProgressBar1->value(), 0);
    EXPECT_TRUE(main.host().isOpen(kind));
    main.host().closeIfOpen(kind);
  }
  EXPECT_EQ(radio.count(TokenKind::End), 0);
  // The read stored nothing; the write's preparation stays.
  for (int b = 0; b < 64; ++b) {
    if (b >= 1 && b <= 16) continue;  // byte 13: the frequency-window flags
    if (b == 61) continue;            // ident and band
    EXPECT_EQ(block(b), before.block(b)) << b;
  }
  // The reopened window starts at once.
  auto* w = openByMenu<FormCommRead>("Prog_read", kinds::Read);
  QTest::mouseClick(w->Command_read, Qt::LeftButton);
  ASSERT_TRUE(runUntil([&] { return !main.host().isOpen(kinds::Read); }));
  EXPECT_EQ(block(5), radio.block(5));
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(LinkWindows, LanguageSwitchReopensTheWindowsAndEndsTheirTransfers) {
  auto* r = openByMenu<FormCommRead>("Prog_read", kinds::Read);
  QTest::mouseClick(r->Command_read, Qt::LeftButton);
  ASSERT_TRUE(runUntil([&] { return r->engine()->blockCount() >= 5; }));
  const lk::Block block0 = block(0);
  main.command(QStringLiteral("Language_chn"));
  QApplication::processEvents();
  auto* r2 = win<FormCommRead>(kinds::Read);
  ASSERT_NE(r2, nullptr);
  EXPECT_NE(r2, r);
  EXPECT_EQ(r2->frame()->windowTitle(), "从对讲机读取数据");
  EXPECT_EQ(r2->Command_read->text(), "读取");
  EXPECT_EQ(r2->Command_Cancel->text(), "取消");
  EXPECT_EQ(r2->Command_Help->text(), "帮助");
  const std::size_t sent = line.programBytes().size();
  runFor(5000 * kMs);
  EXPECT_EQ(line.programBytes().size(), sent);
  EXPECT_EQ(block(0), block0);

  // The test window links again when the switch reopens it.
  auto* t = openByMenu<FormAdjustTxp>("Prog_test", kinds::Txp);
  ASSERT_TRUE(runUntil([&] { return t->engine()->linked(); }, 1000 * kMs));
  EXPECT_EQ(t->Label_Low->text(), "低功率");
  main.command(QStringLiteral("Language_eng"));
  QApplication::processEvents();
  auto* t2 = win<FormAdjustTxp>(kinds::Txp);
  ASSERT_NE(t2, nullptr);
  EXPECT_EQ(t2->frame()->windowTitle(), "Power Adjust");
  EXPECT_EQ(win<FormCommWrite>(kinds::Write), nullptr);
  EXPECT_EQ(win<FormCommRead>(kinds::Read)->Command_read->text(), "Read");
  ASSERT_TRUE(runUntil([&] { return t2->engine()->linked() && !t2->engine()->busy(); }, 1000 * kMs));
  EXPECT_EQ(radio.count(TokenKind::Entry), 3);  // read, test window, test window again
  EXPECT_TRUE(messages.shown.empty());
}

// The language switch reopens the open windows in its fixed order, so the
// last of them in that order ends on top and active, with the keyboard in it,
// whatever order they were opened in and whatever each one does with the
// focus when it loads.
TEST_F(LinkWindows, LanguageSwitchLeavesTheLastReopenedWindowOnTopAndActive) {
  QApplication::setActiveWindow(&main);
  // The order in which the switch reopens them.
  const QStringList switchOrder = {kinds::About,     kinds::Option,    kinds::Chann, kinds::Setup, kinds::Type,
                                   kinds::SaveChann, kinds::OpenChann, kinds::Read,  kinds::Write, kinds::EditTest,
                                   kinds::Key,       kinds::Dtmf,      kinds::Txp};
  QStringList all;  // every one of them, opened last to first
  for (const QString& k : switchOrder) all.prepend(k);
  const std::vector<QStringList> opened = {
      all,
      {kinds::OpenChann, kinds::Key, kinds::Txp},
      {kinds::Txp, kinds::Key, kinds::OpenChann},
      {kinds::Key, kinds::OpenChann},
      {kinds::SaveChann, kinds::Chann},
      {kinds::OpenChann, kinds::SaveChann, kinds::About},
      {kinds::Dtmf, kinds::Read, kinds::Option, kinds::Setup},
      {kinds::Write, kinds::Type, kinds::EditTest},
      {kinds::Chann},
  };
  for (const QStringList& windows : opened) {
    SCOPED_TRACE(windows.join(QStringLiteral(", ")).toStdString());
    for (const QString& k : windows) main.host().openFresh(k);
    QApplication::processEvents();
    QStringList order;  // the switch's order, reduced to the open windows
    for (const QString& k : switchOrder) {
      if (windows.contains(k)) order << k;
    }
    main.command(main.core.chinese() ? QStringLiteral("Language_eng") : QStringLiteral("Language_chn"));
    QApplication::processEvents();

    QStringList stacked;  // bottom first
    for (QMdiSubWindow* sub : main.host().area()->subWindowList(QMdiArea::StackingOrder)) {
      if (!sub->isHidden()) stacked << sub->widget()->objectName();
    }
    EXPECT_EQ(stacked, order);
    QMdiSubWindow* active = main.host().area()->activeSubWindow();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->widget()->objectName(), order.back());
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(active->isAncestorOf(focus)) << focus->objectName().toStdString();
    main.host().closeAll();
    QApplication::processEvents();
  }
}

}  // namespace
