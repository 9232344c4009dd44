// The tuning window as a user drives it, over the in-process radio on the
// virtual clock.
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QTreeWidget>

#include "../ui/ui_fixture.h"
#include "hw-22t/link/frm_test_mode.h"
#include "platform/twips.h"
#include "tools/hw22_sim/sim_line.h"

namespace {

using hw::Bytes;
using hw22sim::Cmd;

struct TestModeWindowTest : hwtest::MainFixture {
  platform::VirtualClock clock;
  hw22sim::RadioCore radio;
  hw22sim::SimLine line{clock, radio};
  hw::LinkServices services{[this] { return line.makePort(); }, &clock};
  std::unique_ptr<hw::frmTestMode> w;

  void SetUp() override {
    MainFixture::SetUp();
    w = std::make_unique<hw::frmTestMode>(*main, services, main.get());
    w->show();
  }
  void TearDown() override {
    w.reset();
    MainFixture::TearDown();
  }
  void run(std::int64_t ms = 2000) { clock.advanceBy(ms * 1000); }
  void selectNode(int index) {
    QTreeWidgetItem* root = w->TreeTest->topLevelItem(0);
    QTreeWidgetItem* node = index < 0 ? root : root->child(index);
    w->TreeTest->setCurrentItem(node);
    emit w->TreeTest->itemClicked(node, 0);
  }
};

TEST_F(TestModeWindowTest, OpensIdleOnTheFirstItem) {
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Test Mode"));
  EXPECT_EQ(w->TreeTest->topLevelItem(0)->text(0), QStringLiteral("Tuning Items"));
  EXPECT_EQ(w->TreeTest->topLevelItem(0)->child(4)->text(0), QStringLiteral("QTDeviation"));
  EXPECT_EQ(w->TestItem(), 1);
  EXPECT_EQ(w->FraDev->title(), QStringLiteral("RF High Power"));
  EXPECT_EQ(w->CmdDev[0]->text(), QStringLiteral("&Run"));
  EXPECT_EQ(w->CmdDev[1]->text(), QStringLiteral("&Close"));
  EXPECT_TRUE(w->Optdev1[0]->isChecked());
  EXPECT_TRUE(w->Optdev2[0]->isChecked());
  EXPECT_EQ(w->TxtDev->text(), QStringLiteral("0"));
  EXPECT_EQ(w->SldDev->maximum(), 255);
  // The value frame shows all four of its edges inside the window.
  const QRect frame(w->FraDev->mapTo(w.get(), QPoint(0, 0)), w->FraDev->size());
  EXPECT_TRUE(w->rect().contains(frame)) << frame.right() << " " << frame.bottom() << " in " << w->width() << "x"
                                         << w->height();
}

TEST_F(TestModeWindowTest, NodesRangesAndTyping) {
  selectNode(-1);  // the root selects the first item
  EXPECT_EQ(w->TestItem(), 1);
  selectNode(3);
  EXPECT_EQ(w->SldDev->maximum(), 511);
  EXPECT_EQ(w->UdDev->maximum(), 511);
  w->TxtDev->setFocus();
  w->TxtDev->setText(QString());
  QTest::keyClicks(w->TxtDev, QStringLiteral("9x9;9"));
  EXPECT_EQ(w->TxtDev->text(), QStringLiteral("999"));
  QTest::keyClick(w->TxtDev, Qt::Key_Return);
  EXPECT_EQ(w->SldDev->value(), 511);
  EXPECT_EQ(w->TxtDev->text(), QStringLiteral("511"));
  EXPECT_EQ(w->UdDev->value(), 511);
  selectNode(0);
  EXPECT_EQ(w->SldDev->value(), 255);
  EXPECT_EQ(w->TxtDev->text(), QStringLiteral("255"));
  QTest::keyClick(w->TxtDev, Qt::Key_Escape);
  EXPECT_EQ(w->TxtDev->text(), QStringLiteral("0"));  // ReadValue, not applied
  EXPECT_EQ(w->SldDev->value(), 255);
  EXPECT_TRUE(line.portEvents().empty());  // nothing is sent while idle
}

TEST_F(TestModeWindowTest, RunTuneAndStoreAsTheUserDoes) {
  radio.setLiveValue(11 + 3, 0x40, 0x00);
  selectNode(5);
  w->Optdev1[1]->setChecked(true);
  w->Optdev2[1]->setChecked(true);
  QTest::mouseClick(w->CmdDev[0], Qt::LeftButton);
  run();
  EXPECT_EQ(w->engine().TestState(), 1);
  EXPECT_EQ(w->SldDev->value(), 0x40);
  EXPECT_EQ(w->TxtDev->text(), QStringLiteral("64"));
  EXPECT_EQ(w->CmdDev[0]->text(), QStringLiteral("&OK"));
  EXPECT_EQ(w->CmdDev[1]->text(), QStringLiteral("&Cancel"));
  EXPECT_FALSE(w->TreeTest->isEnabled());
  EXPECT_FALSE(w->fraDev1->isEnabled());
  EXPECT_EQ(line.programWrites()[1], (Bytes{0x54, 0x0E, 0x02, 0x00}));

  w->SldDev->setSliderDown(true);
  w->SldDev->setSliderPosition(70);
  EXPECT_EQ(w->TxtDev->text(), QStringLiteral("70"));
  run(100);
  EXPECT_EQ(line.programWrites().size(), 2u);  // nothing during the drag
  w->SldDev->setSliderDown(false);
  run();
  EXPECT_EQ(line.programWrites().back(), (Bytes{0x41, 0x0E, 70, 0x00}));
  w->UdDev->setValue(71);
  run();
  EXPECT_EQ(line.programWrites().back(), (Bytes{0x41, 0x0E, 71, 0x00}));

  QTest::mouseClick(w->CmdDev[0], Qt::LeftButton);  // OK
  run();
  EXPECT_EQ(w->engine().TestState(), 0);
  EXPECT_EQ(radio.memory(0xAEF5), 71);
  EXPECT_EQ(w->CmdDev[0]->text(), QStringLiteral("&Run"));
  EXPECT_TRUE(w->TreeTest->isEnabled());
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_FALSE(line.held());
}

// The centre of one arrow of the up-down pair, from the style's own geometry.
QPoint arrowCentre(QSpinBox* box, QStyle::SubControl arrow) {
  QStyleOptionSpinBox opt;
  opt.initFrom(box);
  opt.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
  opt.buttonSymbols = box->buttonSymbols();
  opt.frame = box->hasFrame();
  opt.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
  return box->style()->subControlRect(QStyle::CC_SpinBox, &opt, arrow, box).center();
}

TEST_F(TestModeWindowTest, UpperArrowCountsUpAndLowerArrowDown) {
  const auto click = [this](QStyle::SubControl arrow) {
    QTest::mouseClick(w->UdDev, Qt::LeftButton, {}, arrowCentre(w->UdDev, arrow));
  };
  // Idle: the window follows, nothing is sent.
  w->SldDev->setValue(128);
  for (int i = 0; i < 3; ++i) click(QStyle::SC_SpinBoxUp);
  EXPECT_EQ(w->SldDev->value(), 131);
  EXPECT_EQ(w->TxtDev->text(), QStringLiteral("131"));
  click(QStyle::SC_SpinBoxDown);
  EXPECT_EQ(w->UdDev->value(), 130);
  EXPECT_TRUE(line.portEvents().empty());

  // Tuning: each step is sent at once, up as plus one, down as minus one.
  radio.setLiveValue(0, 128, 0x00);
  QTest::mouseClick(w->CmdDev[0], Qt::LeftButton);
  run();
  ASSERT_EQ(w->engine().TestState(), 1);
  ASSERT_EQ(w->UdDev->value(), 128);
  click(QStyle::SC_SpinBoxUp);
  run();
  EXPECT_EQ(line.programWrites().back(), (Bytes{0x41, 0x00, 129, 0x00}));
  click(QStyle::SC_SpinBoxDown);
  run();
  EXPECT_EQ(line.programWrites().back(), (Bytes{0x41, 0x00, 128, 0x00}));
  w->UdDev->setFocus();
  QTest::keyClick(w->UdDev, Qt::Key_Up);
  run();
  EXPECT_EQ(line.programWrites().back(), (Bytes{0x41, 0x00, 129, 0x00}));
  EXPECT_EQ(w->SldDev->value(), 129);
  EXPECT_EQ(w->TxtDev->text(), QStringLiteral("129"));
  const auto sent = line.programWrites().size();
  QTest::keyClick(w->UdDev, Qt::Key_5);  // not the up-down's key
  run();
  EXPECT_EQ(line.programWrites().size(), sent);
  EXPECT_EQ(w->UdDev->value(), 129);
}

TEST_F(TestModeWindowTest, PortErrorAndCloseBox) {
  core().ComPort = 5;
  QTest::mouseClick(w->CmdDev[0], Qt::LeftButton);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].icon, platform::MsgIcon::None);
  EXPECT_TRUE(messages.shown[0].title.isEmpty());
  EXPECT_EQ(w->engine().TestState(), 0);

  core().ComPort = 1;
  QTest::mouseClick(w->CmdDev[0], Qt::LeftButton);
  run();
  w->close();  // while tuning: nothing more is sent
  const auto sent = line.programWrites().size();
  run();
  EXPECT_EQ(line.programWrites().size(), sent);
  EXPECT_EQ(radio.count(Cmd::TestDone), 0);
  EXPECT_FALSE(line.held());
}

// While the read reply is awaited, a serial error ends the connection at once
// and silently, and nothing is sent again; a line-state event instead sends
// the read frame again and the Run goes on to tuning.
TEST_F(TestModeWindowTest, ASerialErrorEndsTheRunAndALineStateEventResendsTheFrame) {
  radio.setLiveValue(0, 0x40, 0x00);
  QTest::mouseClick(w->CmdDev[0], Qt::LeftButton);  // Run
  ASSERT_TRUE(clock.runUntil([this] { return line.programWrites().size() == 2; }, clock.nowUs() + 2'000'000));
  ASSERT_EQ(w->engine().TestState(), 3);
  line.lineError();
  run(10);
  EXPECT_FALSE(line.held());
  run();
  EXPECT_EQ(w->engine().TestState(), 0);
  EXPECT_EQ(line.programWrites().size(), 2u);
  EXPECT_EQ(w->SldDev->value(), 0);
  EXPECT_EQ(w->CmdDev[0]->text(), QStringLiteral("&Run"));
  EXPECT_EQ(w->CmdDev[1]->text(), QStringLiteral("&Close"));
  EXPECT_TRUE(w->TreeTest->isEnabled());
  EXPECT_TRUE(w->fraDev1->isEnabled());
  EXPECT_TRUE(messages.shown.empty());

  hw22sim::Fault f;
  f.command = Cmd::TuneRead;
  f.lineState = true;  // in place of the reply
  radio.addFault(f);
  const int reads = radio.count(Cmd::TuneRead);
  QTest::mouseClick(w->CmdDev[0], Qt::LeftButton);  // Run again
  run();
  EXPECT_EQ(radio.count(Cmd::TuneRead), reads + 2);
  EXPECT_EQ(w->engine().TestState(), 1);
  EXPECT_EQ(w->SldDev->value(), 0x40);
  EXPECT_EQ(w->CmdDev[0]->text(), QStringLiteral("&OK"));
  EXPECT_EQ(w->CmdDev[1]->text(), QStringLiteral("&Cancel"));
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(TestModeWindowTest, EscDoesNothingIdleOrTuning) {
  QApplication::setActiveWindow(w.get());
  for (int state : {0, 1}) {
    if (state == 1) {
      QTest::mouseClick(w->CmdDev[0], Qt::LeftButton);  // Run
      run();
    }
    ASSERT_EQ(w->engine().TestState(), state);
    const auto sent = line.programWrites().size();
    QTest::keyClick(w->CmdDev[1], Qt::Key_Escape);
    QTest::keyClick(w.get(), Qt::Key_Escape);
    run();
    EXPECT_TRUE(w->isVisible()) << state;
    EXPECT_EQ(w->engine().TestState(), state);
    EXPECT_EQ(line.programWrites().size(), sent) << state;
  }
}

TEST(SplitPosition, Limits) {
  EXPECT_EQ(hw::SplitPosition(1800, -900, 9255, 99999), 1500);
  EXPECT_EQ(hw::SplitPosition(1800, 200, 9255, 99999), 2000);
  EXPECT_EQ(hw::SplitPosition(1800, 9000, 9255, 99999), 9135);
  EXPECT_EQ(hw::SplitPosition(1800, 9000, 9255, 2055), 2055);
  EXPECT_EQ(hw::SplitPosition(1800, 100, 9255, 2055), 1900);
  EXPECT_EQ(hw::SplitPosition(1800, 9000, 9255, 1200), 1500);  // the left pane keeps its 1500
}

// The grip dragged far past either end: it stops where the left pane keeps
// its 1500 twips and where the right pane's rightmost control would leave
// the window; after the drop every control is inside the window and the
// grip can be taken again.
TEST_F(TestModeWindowTest, SplitterStopsBeforeAControlWouldLeaveTheWindow) {
  const auto drag = [&](int dx) {
    const QPoint from = w->ImgSplit->rect().center();
    QTest::mousePress(w->ImgSplit, Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(dx, 0)),
                     w->ImgSplit->mapToGlobal(QPointF(from + QPoint(dx, 0))), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w->ImgSplit, &move);
    EXPECT_TRUE(w->PicSplit->isVisible());
    QTest::mouseRelease(w->ImgSplit, Qt::LeftButton, Qt::NoModifier, from + QPoint(dx, 0));
    EXPECT_FALSE(w->PicSplit->isVisible());
  };
  int controlsRight = 0;
  const auto inside = [&] {
    controlsRight = 0;
    for (QWidget* c : std::initializer_list<QWidget*>{w->fraDev1, w->fraDev2, w->fraDev3, w->CmdDev[0], w->CmdDev[1],
                                                      w->SldDev, w->TxtDev, w->UdDev}) {
      const QRect r(c->mapTo(w.get(), QPoint(0, 0)), c->size());
      EXPECT_TRUE(w->rect().contains(r)) << c->objectName().toStdString() << " right " << r.right() << " in "
                                         << w->width();
      controlsRight = std::max(controlsRight, r.right() + 1);
    }
  };
  drag(5000);
  const int right = w->ImgSplit->x();
  EXPECT_GT(right, platform::twipsToPx(1800));
  inside();
  // The rightmost control ends at the window's edge, less a pixel or two.
  EXPECT_LE(w->width() - controlsRight, platform::twipsToPx(30));
  EXPECT_EQ(w->PicTest->x(), right + platform::twipsToPx(60));
  drag(5000);  // the grip is still there, and goes no farther
  EXPECT_EQ(w->ImgSplit->x(), right);
  inside();
  drag(-5000);
  EXPECT_EQ(w->ImgSplit->x(), platform::twipsToPx(1500));
  EXPECT_EQ(w->PicTree->width(), platform::twipsToPx(1500));
  EXPECT_EQ(w->TreeTest->width(), w->PicTree->width());
  inside();
  // The controls still answer: Run starts a connection.
  QTest::mouseClick(w->CmdDev[0], Qt::LeftButton);
  run();
  EXPECT_EQ(w->engine().TestState(), 1);
}

}  // namespace
