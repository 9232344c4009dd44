/*
 * Drives platform::WindowHost over a real QMdiArea and checks, through a shared log of load,
 * unload and activation calls, the order of those calls as child windows are opened fresh, raised,
 * closed and hidden, and where their frames land. Each kind of window is made by a factory
 * registered under a name, and opening a kind again either replaces or raises its window. The
 * other tests check the twip to pixel conversion, the recorder that answers message boxes from a
 * script, and the access keys given to message box buttons, in English and, where Qt's translation
 * is installed, in Chinese.
 */
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/desktop.h"
#include "platform/message_box.h"
#include "platform/twips.h"
#include "platform/window_host.h"
#include "tests/support/user_input.h"

namespace {

// A child that writes what happens to it into a shared log.
class LogWindow : public platform::ChildWindow {
 public:
  // The log is held by reference, so every entry lands in the test's own list.
  LogWindow(QStringList& log, const QString& name) : log_(log), name_(name) {}
  void load() override { log_ << "load " + name_; }
  void unload() override { log_ << "unload " + name_; }
  void activated() override { log_ << "active " + name_; }

 private:
  QStringList& log_;
  QString name_;
};

// Members are built in order: the area is parented to main, which owns it, and host is built after
// area so it can take it.
struct HostFixture : ::testing::Test {
  QMainWindow main;
  QMdiArea* area = new QMdiArea(&main);
  platform::WindowHost host{area};
  QStringList log;
  int created = 0;

  void SetUp() override {
    main.setCentralWidget(area);
    main.resize(600, 500);
    main.show();
    for (const char* k : {"A", "B"}) {
      const QString kind = QString::fromLatin1(k);
      // The counter is shared by both kinds, so names number windows in creation order across
      // kinds: opening A then B gives A1 and B2.
      host.registerKind(kind, [this, kind] { return new LogWindow(log, kind + QString::number(++created)); });
    }
  }
};

TEST_F(HostFixture, OpenFreshUnloadsTheOldWindowBeforeTheNewOneLoads) {
  host.openFresh("A");
  ASSERT_TRUE(host.isOpen("A"));
  log.clear();
  host.openFresh("A");
  // The old A1 unloads before A2 loads, then A2 is activated, and only one frame stays in the
  // area.
  EXPECT_EQ(log, (QStringList{"unload A1", "load A2", "active A2"}));
  EXPECT_EQ(area->subWindowList().size(), 1);
}

TEST_F(HostFixture, OpenOrRaiseKeepsAnOpenWindow) {
  platform::ChildWindow* first = host.openOrRaise("A");
  host.openFresh("B");
  log.clear();
  EXPECT_EQ(host.openOrRaise("A"), first);
  // A1 is raised, not rebuilt: the same pointer comes back and the log shows only its activation,
  // with no load.
  EXPECT_EQ(log, (QStringList{"active A1"}));
}

TEST_F(HostFixture, UnknownKindIsANoOp) {
  // An unregistered kind makes no window and gives null; closing or asking about it does nothing.
  EXPECT_EQ(host.openFresh("nothing"), nullptr);
  host.closeIfOpen("nothing");
  EXPECT_FALSE(host.isOpen("nothing"));
}

TEST_F(HostFixture, CloseBoxRunsTheUnloadAndClearsTheFlag) {
  platform::ChildWindow* a = host.openFresh("A");
  log.clear();
  // Closing through the frame, as the close box does, runs unload at once and clears the open
  // flag; the frame leaves the area's list only after pending events are processed.
  a->frame()->close();
  EXPECT_EQ(log, (QStringList{"unload A1"}));
  EXPECT_FALSE(host.isOpen("A"));
  QApplication::processEvents();
  EXPECT_TRUE(area->subWindowList().isEmpty());
}

TEST_F(HostFixture, ActivationFiresOnlyWhenTheActiveChildChanges) {
  platform::ChildWindow* a = host.openFresh("A");
  platform::ChildWindow* b = host.openFresh("B");
  log.clear();
  // Activating the already active child, dropping activation to null and returning to the same
  // child must all log nothing; only a change to another child logs.
  area->setActiveSubWindow(b->frame());  // already active
  area->setActiveSubWindow(nullptr);     // as when a message box takes the focus
  area->setActiveSubWindow(b->frame());
  EXPECT_TRUE(log.isEmpty()) << log.join(", ").toStdString();
  area->setActiveSubWindow(a->frame());
  EXPECT_EQ(log, (QStringList{"active A1"}));
}

TEST_F(HostFixture, CloseAllUnloadsEveryWindow) {
  host.openFresh("A");
  host.openFresh("B");
  log.clear();
  host.closeAll();
  // Sorted because the order closeAll unloads in is not part of the check.
  log.sort();
  EXPECT_EQ(log, (QStringList{"unload A1", "unload B2"}));
  EXPECT_FALSE(host.isOpen("A"));
  EXPECT_FALSE(host.isOpen("B"));
}

// A child that asks for a frame rectangle in its load.
class PlacedWindow : public platform::ChildWindow {
 public:
  explicit PlacedWindow(QRect r) : r_(r) {}
  void load() override { setOuterGeometry(r_.x(), r_.y(), r_.width(), r_.height()); }

 private:
  QRect r_;
};

TEST_F(HostFixture, WindowsWithoutAPositionCascadeFromTheTopLeft) {
  platform::ChildWindow* a = host.openFresh("A");
  platform::ChildWindow* b = host.openFresh("B");
  // The cascade step is read from where B landed, so the test holds for whatever step the host
  // uses; each window moves right and down by the same amount.
  const int step = b->frame()->x();
  EXPECT_GT(step, 0);
  EXPECT_EQ(a->frame()->pos(), QPoint(0, 0));
  EXPECT_EQ(b->frame()->pos(), QPoint(step, step));
  host.closeIfOpen("A");
  EXPECT_EQ(host.openFresh("A")->frame()->pos(), QPoint(0, 0));  // the corner is free again
}

TEST_F(HostFixture, AGivenPositionIsKeptOrMovedTheLeastIntoTheClientArea) {
  // Expected positions come from the viewport's size, so they hold at any window size. The third
  // case asks for a frame reaching 100 past the right edge and 80 past the bottom, and it moves
  // left 100 and up 80 so its edges meet the area's. The last is wider than the area, so its left
  // edge goes to 0, and its y of -10 moves down to 0.
  const QSize room = area->viewport()->size();
  const struct {
    QRect asked;
    QPoint placed;
  } cases[] = {
      {{30, 40, 200, 100}, {30, 40}},  // inside: kept
      {{-50, 20, 200, 100}, {0, 20}},  // left of the area
      {{room.width() - 100, room.height() - 20, 200, 100}, {room.width() - 200, room.height() - 100}},
      {{40, -10, room.width() + 50, 100}, {0, 0}},  // too wide: left edge at 0
  };
  for (const auto& c : cases) {
    // Registering P again replaces its factory for each case; capturing c by reference is enough
    // because the factory runs inside openFresh in the same pass.
    host.registerKind("P", [&c] { return new PlacedWindow(c.asked); });
    platform::ChildWindow* w = host.openFresh("P");
    EXPECT_EQ(w->frame()->pos(), c.placed) << c.asked.x() << "," << c.asked.y();
    // The size asked for is kept in every case; only the position moves.
    EXPECT_EQ(w->frame()->size(), c.asked.size());
  }
}

TEST_F(HostFixture, ClosingOrHidingTheActiveChildActivatesThePreviousOne) {
  // C's factory ignores the counter, so its window is named plain C.
  host.registerKind("C", [this] { return new LogWindow(log, "C"); });
  platform::ChildWindow* a = host.openFresh("A");
  platform::ChildWindow* b = host.openFresh("B");
  host.openFresh("C");
  area->setActiveSubWindow(a->frame());
  area->setActiveSubWindow(b->frame());
  area->setActiveSubWindow(host.window("C")->frame());
  // Activation order is A, B, C, so closing C goes back to B, the last active before it, though A
  // was created first; hiding B then goes back to A.
  host.closeIfOpen("C");
  EXPECT_EQ(area->activeSubWindow(), b->frame());  // not the first created
  platform::hideChild(b->frame());
  EXPECT_EQ(area->activeSubWindow(), a->frame());
}

TEST(Twips, FifteenTwipsAPixelAt96Dpi) {
  // At 96 dpi, 1440 twips make an inch of 96 pixels, so 15 twips are one pixel; 500 twips are
  // 33.33 pixels and give 33, and at 120 dpi 1440 twips give 120.
  EXPECT_EQ(platform::twipsToPx(15, 96), 1);
  EXPECT_EQ(platform::twipsToPx(500, 96), 33);
  EXPECT_EQ(platform::twipsToPx(5775, 96), 385);
  EXPECT_EQ(platform::twipsToPx(3990, 96), 266);
  EXPECT_EQ(platform::twipsToPx(1440, 120), 120);
}

TEST(Messages, RecorderAnswersFromItsScript) {
  platform::RecordingMessages rec;
  // While rec lives, showMessage answers through it: the first box takes Cancel from the script,
  // and once the script is used up the YesNo box is expected to answer Yes; each box shown is
  // recorded.
  rec.answers = {platform::MsgResult::Cancel};
  EXPECT_EQ(platform::showMessage(nullptr, platform::MsgIcon::Exclamation, "t", "x", platform::MsgButtons::RetryCancel),
            platform::MsgResult::Cancel);
  EXPECT_EQ(platform::showMessage(nullptr, platform::MsgIcon::None, "", "y", platform::MsgButtons::YesNo),
            platform::MsgResult::Yes);
  ASSERT_EQ(rec.shown.size(), 2u);
  EXPECT_EQ(rec.shown[0].title, "t");
  EXPECT_EQ(rec.shown[0].icon, platform::MsgIcon::Exclamation);
  EXPECT_EQ(rec.shown[1].text, "y");
}

TEST(Messages, AccessKeyIsMarkedInTheWordOrAddedAfterIt) {
  struct Case {
    QString text;
    char key;
    QString shown;
  };
  // When the key letter appears in the text, matched without regard to case, that letter is
  // marked; otherwise "(&K)" is added. A text that already has an access key keeps it even when it
  // differs, as "&Ja" does with Y, while a doubled "&" only shows an ampersand, so in "R&&D" the D
  // is marked.
  const Case cases[] = {
      {"Retry", 'R', "&Retry"},  {"Ignore", 'I', "&Ignore"}, {"abort", 'A', "&abort"},
      {"重试", 'R', "重试(&R)"}, {"忽略", 'I', "忽略(&I)"},  {"是(&Y)", 'Y', "是(&Y)"},  // Qt's own key stays
      {"&Ja", 'Y', "&Ja"},       {"R&&D", 'D', "R&&&D"},                                 // a shown "&" is no key
      {"&&", 'N', "&&(&N)"},     {"", 'R', "(&R)"},
  };
  for (const Case& c : cases) {
    const QString shown = platform::withAccessKey(c.text, QChar::fromLatin1(c.key));
    EXPECT_EQ(shown, c.shown) << c.text.toStdString();
    // In every case Qt must find an access key in the result.
    EXPECT_FALSE(QKeySequence::mnemonic(shown).isEmpty()) << c.text.toStdString();
  }
}

// Alt with a button's key answers a real box with that button.
void expectAccessKeysAnswer(const QStringList& expectedTexts) {
  using platform::MsgButtons;
  using platform::MsgResult;
  struct Case {
    MsgButtons buttons;
    Qt::Key key;
    MsgResult answer;
  };
  const Case cases[] = {
      {MsgButtons::RetryCancel, Qt::Key_R, MsgResult::Retry},
      {MsgButtons::YesNo, Qt::Key_Y, MsgResult::Yes},
      {MsgButtons::YesNo, Qt::Key_N, MsgResult::No},
      {MsgButtons::YesNoCancel, Qt::Key_N, MsgResult::No},
      {MsgButtons::AbortRetryIgnore, Qt::Key_A, MsgResult::Abort},
      {MsgButtons::AbortRetryIgnore, Qt::Key_R, MsgResult::Retry},
      {MsgButtons::AbortRetryIgnore, Qt::Key_I, MsgResult::Ignore},
  };
  QStringList texts;
  for (const Case& c : cases) {
    // For each case a real box is shown and Alt with one button's key is pressed on it; the texts
    // of each box's buttons are collected in user.buttons.
    testsupport::MessageBoxKeys user{QKeyCombination(Qt::AltModifier, c.key)};
    EXPECT_EQ(platform::showMessage(nullptr, platform::MsgIcon::Question, "t", "x", c.buttons), c.answer)
        << QKeySequence(c.key).toString().toStdString();
    for (const QStringList& box : user.buttons) texts << box;
  }
  // Texts from all boxes are merged, with duplicates dropped, then sorted, so the check is on
  // which texts appeared, not how often or in what order.
  texts.removeDuplicates();
  texts.sort();
  QStringList expected = expectedTexts;
  expected.sort();
  EXPECT_EQ(texts.join(" | ").toStdString(), expected.join(" | ").toStdString());
}

TEST(Messages, RealBoxesAnswerAltWithAButtonsKeyInEnglish) {
  expectAccessKeysAnswer({"&Retry", "Cancel", "&Yes", "&No", "&Abort", "&Ignore"});
}

TEST(Messages, RealBoxesAnswerAltWithAButtonsKeyInChinese) {
  QTranslator* chinese = platform::loadQtTranslation(*qApp, QLocale(QLocale::Chinese, QLocale::China));
  // When Qt's Chinese translation cannot be loaded, the test is skipped.
  if (!chinese) GTEST_SKIP() << "Qt's Chinese translation (qtbase_zh_CN.qm) is not installed";
  expectAccessKeysAnswer({"重试(&R)", "取消", "是(&Y)", "否(&N)", "中止(&A)", "忽略(&I)"});
  // Deleting the translator removes it from the application, so later tests see Qt's own texts
  // again.
  delete chinese;
}

TEST(Messages, StandardButtonsSpeakTheSystemsLanguage) {
  QTranslator* chinese = platform::loadQtTranslation(*qApp, QLocale(QLocale::Chinese, QLocale::China));
  if (!chinese) GTEST_SKIP() << "Qt's Chinese translation (qtbase_zh_CN.qm) is not installed";
  QStringList texts;
  // The answer is scheduled before showMessage, which blocks until the box is answered; the zero
  // timer fires inside the box's own event loop, where it is the active modal widget, and clicking
  // its first button closes it.
  auto answerNextBox = [&texts] {
    QTimer::singleShot(0, [&texts] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      for (QAbstractButton* b : box->buttons()) texts << b->text();
      box->buttons().first()->click();
    });
  };
  for (platform::MsgButtons buttons :
       {platform::MsgButtons::OkCancel, platform::MsgButtons::RetryCancel, platform::MsgButtons::YesNo}) {
    answerNextBox();
    platform::showMessage(nullptr, platform::MsgIcon::None, "t", "x", buttons);
  }
  delete chinese;
  texts.sort();
  // Ok and Cancel are expected with no access key, while Retry, Yes and No carry one in brackets;
  // sorting both lists makes the check independent of button order.
  QStringList expected{"确定", "取消", "重试(&R)", "取消", "是(&Y)", "否(&N)"};
  expected.sort();
  EXPECT_EQ(texts, expected);
}

}  // namespace
