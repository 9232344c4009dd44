// The main window as a user drives it: start-up, tools, dispatcher, check
// marks, band list, hidden band, gestures, language and exit.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <cstdlib>
#include <sys/stat.h>

#include "hw-22t/app_windows.h"
#include "hw-22t/core/freq_codec.h"
#include "hw-22t/editors/channel_form.h"
#include "hw-22t/ui/frm_show_hide.h"
#include "tests/support/file_faults.h"
#include "ui_fixture.h"

namespace {

using hwtest::MainFixture;
using hwtest::whenModal;
using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;

// The caption of a fresh start: band 0 and the untitled file name. Tests compare against it after
// steps that must leave both the band and the file name as they were.
const QString kStartTitle = QStringLiteral("HW-22T[134 - 176 MHz]{ FileName: Untitled.dat]");

// The bands and keys the program addresses.
const std::pair<const char*, std::vector<const char*>> kBands[] = {
    {"Menu Bar", {"miFile", "miProgram", "miClone", "miSetup", "miHelp"}},
    {"miFile", {"miNew", "miOpen", "miSave", "miSaveAs", "miPrint", "miPrintPreview", "miExit"}},
    {"miProgram", {"miCH-Information", "miFunctionSet", "miBatchEdit"}},
    {"miClone", {"miRead", "miWrite"}},
    {"miSetup", {"miSeparator", "miTestMode", "miCommunicationPort", "miLanguage", "miModel"}},
    {"miLanguage", {"miChinese", "miEnglish"}},
    {"miHelp", {"miAbout"}},
    {"tlbAction", {"miNew", "miOpen", "miSave", "miPrint", "miRead", "miWrite", "miAbout"}},
    {"tlbFreqSel", {"lblFreqSel", "cboFreqSel"}},
};

// Looks the combo box up through the tool registry by band and key each time, so it also finds the
// list after a restart has rebuilt the window.
QComboBox* bandList(MainFixture& f) {
  return f.tools().combo(QStringLiteral("tlbFreqSel"), QStringLiteral("cboFreqSel"));
}

// Chooses an item of the band list as a user does from its drop-down.
void chooseBand(MainFixture& f, int index) {
  QComboBox* combo = bandList(f);
  combo->setCurrentIndex(index);
  // setCurrentIndex alone never raises activated, and Qt emits activated only for a user's choice.
  // The band question follows activated: the selections made from code in
  // BandListChoiceAsksAndResets ask nothing. So the signal is emitted here by hand.
  emit combo->activated(index);
}

// The start-up image has 0xFF at byte 0, which StartUpShowsThePartsState checks. Writing other
// values here makes IsModified true. Afterwards, byte 0 back at 0xFF shows that a reset ran, and
// 0x05 shows that the image was kept.
void fillChannelOne(hw::HwCore& core) {
  core.RadioMemory[0] = 0x05;
  core.RadioMemory[1] = 0xB9;
}

TEST_F(MainFixture, StartUpShowsThePartsState) {
  EXPECT_EQ(title(), kStartTitle);
  EXPECT_EQ(bandList(*this)->count(), 2);
  EXPECT_EQ(bandList(*this)->currentIndex(), 0);
  EXPECT_EQ(bandList(*this)->itemText(0), QStringLiteral("134-176 MHz"));
  EXPECT_EQ(bandList(*this)->itemText(1), QStringLiteral("245-246 MHz"));
  EXPECT_TRUE(mark("miCH-Information"));
  EXPECT_FALSE(mark("miFunctionSet"));
  EXPECT_FALSE(mark("miBatchEdit"));
  EXPECT_FALSE(action("miSetup", "miTestMode")->isVisible());
  EXPECT_FALSE(action("miSetup", "miSeparator")->isVisible());
  // Panel 3 shows the port as "COM" followed by ComPort in English. The language test shows it as
  // 端口12 in Chinese.
  EXPECT_EQ(main->panelText(3), QStringLiteral("COM1"));
  EXPECT_FALSE(main->panelText(1).isEmpty());
  EXPECT_FALSE(main->panelText(2).isEmpty());
  EXPECT_EQ(core().ComPort, 1);
  EXPECT_EQ(core().DataFileName, "Untitled.dat");
  // A fresh start leaves the band byte at 0x00 while band 0 is in force. A later reset to band 0
  // writes 0x14 instead, as the second login shows.
  EXPECT_EQ(core().RadioMemory[hw::kBandByte], 0x00);
  EXPECT_EQ(core().RadioMemory[0], 0xFF);
  EXPECT_EQ(core().RadioMemory[hw::kSettingsBlock], 0xA5);
  EXPECT_FALSE(hw::IsModified(core()));
  ASSERT_NE(channel, nullptr);
  EXPECT_TRUE(channel->isShown());
  EXPECT_EQ(&main->channelWindow(), channel);  // the window whose cells a write reads

  // English on a first run.
  EXPECT_EQ(tools().caption("Menu Bar", "miFile"), QStringLiteral("&File"));
  EXPECT_EQ(tools().caption("Menu Bar", "miHelp"), QStringLiteral("&Help"));
  EXPECT_EQ(tools().caption("miFile", "miPrintPreview"), QStringLiteral("Print Pre&view"));
  EXPECT_EQ(tools().caption("miSetup", "miLanguage"), QStringLiteral("&Language Setup"));
  EXPECT_EQ(tools().caption("miSetup", "miTestMode"), QStringLiteral("&Test Mode"));  // captioned while hidden
  EXPECT_EQ(tools().caption("miProgram", "miBatchEdit"), QStringLiteral("Batch Edit"));
  EXPECT_EQ(tools().caption("miSetup", "miModel"), QStringLiteral("Model"));
  EXPECT_EQ(tools().caption("tlbFreqSel", "lblFreqSel"), QStringLiteral("Frequency:"));
  EXPECT_EQ(tools().toolTip("tlbAction", "miRead"), QStringLiteral("Read"));
  EXPECT_TRUE(tools().isChecked("miLanguage", "miEnglish"));
  EXPECT_FALSE(tools().isChecked("miLanguage", "miChinese"));

  // Three quarters of the screen high, half as wide again, but never wider
  // than the screen.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect frame = main->frameGeometry();
  EXPECT_NEAR(frame.height(), screen->geometry().height() * 0.75, 2);
  // For example, on a 1920×1080 screen whose available width is at least 1215: the height is 810
  // and the width is min(1215, available) = 1215. The tolerances absorb rounding of the frame.
  EXPECT_NEAR(frame.width(), std::min(frame.height() * 1.5, double(screen->availableGeometry().width())), 3);
  // Only the horizontal centre is checked. The vertical position is left free.
  EXPECT_NEAR(frame.center().x(), screen->geometry().center().x(), 2);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MainFixture, EveryBandAndKeyExistsByName) {
  // Every key listed under its band must resolve to an action whose objectName is the key itself,
  // so lookups by name and by object agree.
  for (const auto& [band, keys] : kBands) {
    for (const char* key : keys) {
      QAction* a = action(band, key);
      ASSERT_NE(a, nullptr) << band << " " << key;
      EXPECT_EQ(a->objectName(), QString::fromLatin1(key));
    }
  }
  EXPECT_NE(tools().menu("miLanguage"), nullptr);
  EXPECT_NE(tools().toolBar("tlbAction"), nullptr);
  EXPECT_EQ(main->statusBarWidget()->objectName(), QStringLiteral("MSBar"));
  // The same key in a menu and on the tool bar: two actions, texts kept apart.
  EXPECT_NE(action("miFile", "miNew"), action("tlbAction", "miNew"));
  EXPECT_EQ(tools().caption("miFile", "miNew"), QStringLiteral("&New"));
  EXPECT_EQ(tools().toolTip("tlbAction", "miNew"), QStringLiteral("New"));
  // The tool-bar copy of a key carries an icon and a tooltip but no caption, while the menu copy
  // carries the captioned text.
  EXPECT_TRUE(tools().caption("tlbAction", "miNew").isEmpty());
  EXPECT_FALSE(action("tlbAction", "miNew")->icon().isNull());
  // Unknown tools are no-ops.
  tools().setCaption("miFile", "miNothing", "x");
  // setCaption on an unknown key must not create an action as a side effect.
  EXPECT_EQ(action("miFile", "miNothing"), nullptr);
}

// clang-format off
// Which keys store the grid before their command.
TEST_F(MainFixture, DispatcherCommitsThenStoresForExactlyTheNineKeys) {
  struct Case {
    const char* key;
    bool stores;
  };
  // These four keys show a real modal window. For them whenModal closes the window as it appears,
  // so that ToolClick returns.
  const QStringList modalKeys{"miPrintPreview", "miCommunicationPort", "miModel", "miAbout"};
  // Nine keys store the grid: Open, Save, Save As, Print, Print Preview, Write, both languages and
  // the port. mINEW shows that keys match case-sensitively, and miNothing shows that an unknown
  // key still moves the focus.
  const Case cases[] = {
      {"miNew", false},        {"miOpen", true},         {"miSave", true},           {"miSaveAs", true},
      {"miPrint", true},       {"miPrintPreview", true}, {"miRead", false},          {"miWrite", true},
      {"miChinese", true},     {"miEnglish", true},      {"miCommunicationPort", true}, {"miBatchEdit", false},
      {"miFunctionSet", false}, {"miCH-Information", false}, {"miModel", false},     {"miTestMode", false},
      {"miAbout", false},      {"miNothing", false},     {"mINEW", false},
  };
  for (const Case& c : cases) {
    log.clear();
    messages.answers = {MsgResult::Cancel};  // miNew's question
    // The modal windows of some commands are closed as soon as they show.
    QString modal;
    // The watcher is armed only for modal keys, so the check that follows proves that exactly
    // those keys showed a window.
    if (modalKeys.contains(QString::fromLatin1(c.key))) {
      whenModal([&modal](QWidget* w) {
        modal = w->objectName();
        w->close();
      });
    }
    main->ToolClick(QString::fromLatin1(c.key));
    EXPECT_EQ(modal.isEmpty(), !modalKeys.contains(QString::fromLatin1(c.key))) << c.key;
    // Every key, including the unknown ones, first logs TransferFocus. The log is never empty, and
    // value(1) is safe even when it holds one entry.
    ASSERT_FALSE(log.isEmpty()) << c.key;
    EXPECT_EQ(log.value(0), QStringLiteral("TransferFocus")) << c.key;
    // The store must come directly after the focus move and only once, so a command never works on
    // grid edits that have not been committed.
    EXPECT_EQ(log.value(1) == QStringLiteral("SaveCHData"), c.stores) << c.key;
    EXPECT_EQ(log.count(QStringLiteral("SaveCHData")), c.stores ? 1 : 0) << c.key;
  }
  // Read, Write and Test Mode run through the fixture's recorded modal runs instead of a shown
  // window. Read is clone direction 0 and Write is direction 1. Test Mode runs even though its
  // tool is hidden at start, because ToolClick dispatches by key alone.
  EXPECT_EQ(modalRuns, (QStringList{"clone 0", "clone 1", "testMode"}));
  // clang-format on

  // miExit closes the window, asking nothing.
  messages.clear();
  log.clear();
  // Modified data is in place, yet Exit neither stores the grid nor asks anything before hiding
  // the window.
  fillChannelOne(core());
  main->ToolClick(QStringLiteral("miExit"));
  EXPECT_EQ(log.value(0), QStringLiteral("TransferFocus"));
  EXPECT_FALSE(log.contains(QStringLiteral("SaveCHData")));
  EXPECT_FALSE(main->isVisible());
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MainFixture, ChannelMarkFollowsTheWindowThroughRealActions) {
  click("miProgram", "miCH-Information");
  EXPECT_FALSE(mark("miCH-Information"));
  EXPECT_FALSE(channel->isShown());
  click("miProgram", "miCH-Information");
  EXPECT_TRUE(mark("miCH-Information"));
  EXPECT_TRUE(channel->isShown());

  // The close box only hides it, storing the grid and clearing the mark.
  log.clear();
  // Closing through the frame bypasses the tool click, so the log holds only the store and no
  // TransferFocus.
  channel->frame()->close();
  EXPECT_FALSE(channel->isShown());
  EXPECT_FALSE(mark("miCH-Information"));
  EXPECT_EQ(log, QStringList{"SaveCHData"});
  click("miProgram", "miCH-Information");
  EXPECT_TRUE(channel->isShown());
  EXPECT_TRUE(mark("miCH-Information"));
}

TEST_F(MainFixture, FunctionSetAndBatchMarksOpenAndCloseTheirWindows) {
  for (const char* key : {"miFunctionSet", "miBatchEdit"}) {
    // Each key toggles its own window kind. The mark and host().isOpen must agree after every
    // click.
    const QString kind =
        QString::fromLatin1(key) == QLatin1String("miFunctionSet") ? hw::kinds::FunctionSet : hw::kinds::Batch;
    click("miProgram", key);
    EXPECT_TRUE(mark(key)) << key;
    ASSERT_TRUE(main->host().isOpen(kind)) << key;
    click("miProgram", key);
    EXPECT_FALSE(mark(key)) << key;
    EXPECT_FALSE(main->host().isOpen(kind)) << key;

    // Closing the window by its close box clears the mark; the next click opens it.
    click("miProgram", key);
    // The close box goes around the tool. The mark must still follow the window, or the next click
    // would close a window that is already gone.
    main->host().window(kind)->frame()->close();
    EXPECT_FALSE(main->host().isOpen(kind)) << key;
    EXPECT_FALSE(mark(key)) << key;
    click("miProgram", key);
    EXPECT_TRUE(main->host().isOpen(kind)) << key;
    EXPECT_TRUE(mark(key)) << key;
  }
}

TEST_F(MainFixture, BandListChoiceAsksAndResets) {
  fillChannelOne(core());
  // The band in force asks nothing; neither does a selection made from code.
  chooseBand(*this, 0);
  bandList(*this)->setCurrentIndex(1);
  bandList(*this)->setCurrentIndex(0);
  EXPECT_TRUE(messages.shown.empty());
  // The log is cleared so that only the question path of the next choice is recorded.
  log.clear();

  // Cancel: the image, band, title and list stay.
  messages.answers = {MsgResult::Cancel};
  chooseBand(*this, 1);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, QStringLiteral("All data will be cleared."));
  EXPECT_EQ(messages.shown[0].title, QStringLiteral("Alert!"));
  EXPECT_EQ(messages.shown[0].icon, MsgIcon::Exclamation);
  EXPECT_EQ(messages.shown[0].buttons, MsgButtons::OkCancel);
  EXPECT_EQ(bandList(*this)->currentIndex(), 0);
  EXPECT_EQ(core().BandIndex, 0);
  EXPECT_EQ(core().RadioMemory[0], 0x05);
  EXPECT_EQ(title(), kStartTitle);
  // Even a cancelled choice counts as a tool use and moves the focus, but it stores nothing.
  EXPECT_EQ(log, QStringList{"TransferFocus"});

  // OK: band 1 with a reset image, no grid store, no snapshot.
  log.clear();
  messages.answers = {MsgResult::Ok};
  chooseBand(*this, 1);
  EXPECT_EQ(core().BandIndex, 1);
  // A reset to band 1 writes 0x24 into the band byte and refills the image, so byte 0 returns to
  // 0xFF.
  EXPECT_EQ(core().RadioMemory[hw::kBandByte], 0x24);
  EXPECT_EQ(core().RadioMemory[0], 0xFF);
  EXPECT_EQ(title(), QStringLiteral("HW-22T[245 - 246 MHz]{ FileName: Untitled.dat]"));
  // No SaveCHData between the two entries: the grid is not written back before the reset, so
  // fillChannelOne's bytes are discarded.
  EXPECT_EQ(log, (QStringList{"TransferFocus", "RefreshChannel"}));
  // No snapshot is taken after the reset. The snapshot is still the start image, whose band byte
  // 0x00 differs, so the data counts as modified.
  EXPECT_TRUE(hw::IsModified(core()));
}

// Types into the login box and presses OK, or presses Cancel.
void login(const QString& code, bool ok = true) {
  whenModal([code, ok](QWidget* w) {
    auto* box = qobject_cast<hw::frmShowHide*>(w);
    ASSERT_NE(box, nullptr);
    if (!ok) {
      box->CmdCancel->click();
      return;
    }
    QTest::keyClicks(box->txtPassword, code);
    box->CmdOK->click();
  });
}

// Pressing Shift and the right button on the status bar is the login gesture. Only a press is
// sent, because the box runs modally inside its handling, so whenModal must be armed before this
// call.
void shiftRightPress(MainFixture& f) {
  QTest::mousePress(f.main->statusBarWidget(), Qt::RightButton, Qt::KeyboardModifiers(Qt::ShiftModifier),
                    QPoint(20, 5));
}

TEST_F(MainFixture, LoginAddsTheHiddenBandAndAGivenUpBandReturnsToBandZero) {
  fillChannelOne(core());
  // The right code, then OK to the question.
  messages.answers = {MsgResult::Ok};
  login(QStringLiteral("38"));
  shiftRightPress(*this);
  ASSERT_EQ(bandList(*this)->count(), 3);
  EXPECT_EQ(bandList(*this)->itemText(2), QStringLiteral("136-174 MHz"));
  // An accepted login both adds the item 136-174 MHz and switches to it after the question. The
  // switch resets the image, with band byte 0x13.
  EXPECT_EQ(bandList(*this)->currentIndex(), 2);
  EXPECT_EQ(core().BandIndex, 2);
  EXPECT_EQ(core().RadioMemory[hw::kBandByte], 0x13);
  EXPECT_EQ(core().RadioMemory[0], 0xFF);
  EXPECT_EQ(title(), QStringLiteral("HW-22T[136 - 174 MHz]{ FileName: Untitled.dat]"));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].buttons, MsgButtons::OkCancel);

  // A second login with the hidden band in force: told, then band 0.
  messages.clear();
  fillChannelOne(core());
  login(QStringLiteral("38"));
  shiftRightPress(*this);
  EXPECT_EQ(bandList(*this)->count(), 2);
  EXPECT_EQ(bandList(*this)->currentIndex(), 0);
  EXPECT_EQ(core().BandIndex, 0);
  EXPECT_EQ(core().RadioMemory[hw::kBandByte], 0x14);
  EXPECT_EQ(core().RadioMemory[0], 0xFF);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].buttons, MsgButtons::Ok);
  EXPECT_EQ(messages.shown[0].title, QStringLiteral("Alert!"));
}

TEST_F(MainFixture, LoginCancelledQuestionKeepsTheItemAndTheListAsksLater) {
  fillChannelOne(core());
  messages.answers = {MsgResult::Cancel};
  login(QStringLiteral("38"));
  shiftRightPress(*this);
  // Cancelling the question still leaves the third item listed. Only the switch to it is given up,
  // so the image and the title stay.
  EXPECT_EQ(bandList(*this)->count(), 3);
  EXPECT_EQ(bandList(*this)->currentIndex(), 0);
  EXPECT_EQ(core().BandIndex, 0);
  EXPECT_EQ(core().RadioMemory[0], 0x05);
  EXPECT_EQ(title(), kStartTitle);

  // Choosing the hidden band later asks the ordinary band question.
  messages.clear();
  messages.answers = {MsgResult::Ok};
  // The hidden item, once listed, behaves like any other item and asks the ordinary band question.
  chooseBand(*this, 2);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(core().BandIndex, 2);
  EXPECT_EQ(core().RadioMemory[hw::kBandByte], 0x13);

  // With band 1 in force a second login only takes the item away.
  messages.clear();
  messages.answers = {MsgResult::Ok};
  chooseBand(*this, 1);
  messages.clear();
  fillChannelOne(core());
  login(QStringLiteral("38"));
  shiftRightPress(*this);
  // The hidden band is not in force, so removing the item asks nothing and keeps both the image
  // and the band-1 selection.
  EXPECT_EQ(bandList(*this)->count(), 2);
  EXPECT_EQ(bandList(*this)->currentIndex(), 1);
  EXPECT_EQ(core().BandIndex, 1);
  EXPECT_EQ(core().RadioMemory[0], 0x05);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MainFixture, WrongCodeIsToldInTheBoxAndRetriesAreFree) {
  bool checked = false;
  whenModal([&](QWidget* w) {
    auto* box = qobject_cast<hw::frmShowHide*>(w);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Please Input The password!"));
    EXPECT_EQ(box->lblLabels->text(), QStringLiteral("Password"));
    EXPECT_EQ(box->CmdOK->text(), QStringLiteral("&Ok"));
    EXPECT_EQ(box->txtPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(box->txtPassword->maxLength(), 10);
    // The echo character comes from the style hint, which the box must set to an asterisk.
    EXPECT_EQ(box->txtPassword->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, box->txtPassword),
              '*');
    QTest::keyClicks(box->txtPassword, QStringLiteral("3"));
    box->CmdOK->click();
    EXPECT_TRUE(box->isVisible());
    // After a refusal the typed text is left selected, so the next typing replaces it rather than
    // appending to it.
    EXPECT_EQ(box->txtPassword->selectedText(), QStringLiteral("3"));
    // With a trailing space the entry is refused, so the entry is not trimmed before it is
    // compared.
    QTest::keyClicks(box->txtPassword, QStringLiteral("38 "));  // replaces the selection
    box->CmdOK->click();
    EXPECT_TRUE(box->isVisible());
    checked = true;
    box->CmdCancel->click();
  });
  shiftRightPress(*this);
  EXPECT_TRUE(checked);
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[0].text, QStringLiteral("Invalid Password!"));
  // The refusal message has no title and no icon, only an OK button. It is shown once per attempt.
  EXPECT_EQ(messages.shown[0].title, QString());
  EXPECT_EQ(messages.shown[0].icon, MsgIcon::None);
  EXPECT_EQ(messages.shown[0].buttons, MsgButtons::Ok);
  // The final Cancel leaves the band list at its two items.
  EXPECT_EQ(bandList(*this)->count(), 2);
}

TEST_F(MainFixture, EnterInThePasswordMovesToOkAndASecondEnterPressesIt) {
  whenModal([](QWidget* w) {
    auto* box = qobject_cast<hw::frmShowHide*>(w);
    ASSERT_NE(box, nullptr);
    // Activating the box and focusing the edit sends the key events where a user's keys would go.
    box->activateWindow();
    box->txtPassword->setFocus();
    QTest::keyClicks(box->txtPassword, QStringLiteral("38"));
    QTest::keyClick(box->txtPassword, Qt::Key_Return);
    EXPECT_TRUE(box->isVisible());  // the first Enter only moves the focus
    EXPECT_EQ(box->focusWidget(), box->CmdOK);
    QTest::keyClick(box->CmdOK, Qt::Key_Return);
  });
  // Cancel answers the band question. The item is still added, giving a count of 3.
  messages.answers = {MsgResult::Cancel};
  shiftRightPress(*this);
  EXPECT_EQ(bandList(*this)->count(), 3);
}

TEST_F(MainFixture, LoginBoxKeepsItsFirstLanguageUntilItsCloseBoxUnloadsIt) {
  // Cancel only hides the box, which keeps the English captions it was loaded with.
  login(QString(), false);  // loaded in English, then hidden by Cancel
  shiftRightPress(*this);
  click("miLanguage", "miChinese");
  QString seen;
  whenModal([&seen](QWidget* w) {
    seen = w->windowTitle();
    // The close box unloads the box, so the next show loads it again in the language now in force.
    w->close();  // the close box
  });
  shiftRightPress(*this);
  EXPECT_EQ(seen, QStringLiteral("Please Input The password!"));
  // A close by the close box counts as a cancel: no item is added.
  EXPECT_EQ(bandList(*this)->count(), 2);
  whenModal([&seen](QWidget* w) {
    seen = w->windowTitle();
    qobject_cast<hw::frmShowHide*>(w)->CmdCancel->click();
  });
  shiftRightPress(*this);
  EXPECT_EQ(seen, QStringLiteral("请输入密码！"));
}

TEST_F(MainFixture, AccessCodeComesFromTheSettings) {
  // The program is stopped so that the settings file can be edited before the next start reads it.
  exitProgram();
  {
    QSettings ini(settingsPath(), QSettings::IniFormat);
    ini.setValue(QStringLiteral("AccessCode"), QStringLiteral("Ab7"));
  }
  start();
  messages.answers = {MsgResult::Ok, MsgResult::Cancel};
  whenModal([](QWidget* w) {
    auto* box = qobject_cast<hw::frmShowHide*>(w);
    ASSERT_NE(box, nullptr);
    QTest::keyClicks(box->txtPassword, QStringLiteral("38"));  // no longer the code
    box->CmdOK->click();
    ASSERT_TRUE(box->isVisible());
    QTest::keyClicks(box->txtPassword, QStringLiteral("ab7"));  // case counts
    box->CmdOK->click();
    ASSERT_TRUE(box->isVisible());
    QTest::keyClicks(box->txtPassword, QStringLiteral("Ab7"));
    box->CmdOK->click();
  });
  shiftRightPress(*this);
  EXPECT_EQ(messageTexts(), (QStringList{"Invalid Password!", "Invalid Password!", "All data will be cleared."}));
  // The item is added after the correct code, whatever the answer to the band question.
  EXPECT_EQ(bandList(*this)->count(), 3);

  // The program never writes the code, but keeps it when it writes the file.
  exitProgram();
  start();
  EXPECT_EQ(main->accessCode(), "Ab7");
}

// An access code written by hand with a comma is the code, and stays in
// the file through the exit; one the program cannot read stays there too.
TEST_F(MainFixture, AnAccessCodeWrittenByHandStaysThroughTheExit) {
  // Each pair is the raw text after AccessCode= and the code the program must hold. QSettings' INI
  // reader turns an unquoted comma into a string list and @ByteArray(...) into a byte array. The
  // first pair must still come out as 12,34, and the second falls back to the default 38.
  const std::pair<QByteArray, std::string> cases[] = {{"12,34", "12,34"}, {"@ByteArray(Ab7)", "38"}};
  for (const auto& [written, code] : cases) {
    exitProgram();
    const QByteArray line = "AccessCode=" + written + "\n";
    testsupport::writeAll(settingsPath(), "[General]\nlanguage=0\n" + line);
    start();
    EXPECT_EQ(main->accessCode(), code) << written.toStdString();
    click("miFile", "miExit");
    const QByteArray now = testsupport::readAll(settingsPath());
    // The exit rewrote the file, because Model=255 is now in it. The code read back after the
    // rewrite shows that the hand-written line survived.
    EXPECT_TRUE(now.contains("\nModel=255\n")) << now.toStdString();
    start();
    EXPECT_EQ(main->accessCode(), code) << now.toStdString();
  }
  // OK answers the band question that follows the accepted code.
  messages.answers = {MsgResult::Ok};
  exitProgram();
  testsupport::writeAll(settingsPath(), "[General]\nAccessCode=12,34\n");
  start();
  whenModal([](QWidget* w) {
    auto* box = qobject_cast<hw::frmShowHide*>(w);
    ASSERT_NE(box, nullptr);
    QTest::keyClicks(box->txtPassword, QStringLiteral("12,34"));
    box->CmdOK->click();
    // Cancel is pressed only if the code was refused. The expected messages hold only the band
    // question, so 12,34 was accepted as typed.
    if (box->isVisible()) box->CmdCancel->click();  // the code was refused
  });
  shiftRightPress(*this);
  EXPECT_EQ(messageTexts(), QStringList{"All data will be cleared."});
  EXPECT_EQ(bandList(*this)->count(), 3);
}

// A settings file its owner may write but not read is left as it is by a
// start and an exit, however large it is.
TEST_F(MainFixture, AnUnreadableSettingsFileOutlivesAStartAndAnExit) {
  const QByteArray small = "[General]\nAccessCode=Ab7\nlanguage=1\n";
  const QByteArray large = small + "Pad=" + QByteArray(64 * 1024, 'x') + "\n";
  for (const QByteArray& old : {small, large}) {
    exitProgram();
    // The folder and the file go to a plain user, then the mode 0200 leaves the owner able to
    // write but not read.
    testsupport::giveToPlainUser(dir.path());
    testsupport::writeAll(settingsPath(), old);
    testsupport::giveToPlainUser(settingsPath());
    ASSERT_EQ(::chmod(QFile::encodeName(settingsPath()).constData(), 0200), 0);
    {
      // The program runs as that user so that the mode bits apply; root would read the file
      // regardless.
      const testsupport::AsPlainUser user;
      start();
      // An unreadable file gives the defaults: English and code 38.
      EXPECT_EQ(core().LangCode, 0) << old.size();
      EXPECT_EQ(main->accessCode(), "38") << old.size();
      click("miLanguage", "miChinese");
      // The language change and the exit would normally rewrite the settings. They are the steps
      // that must leave the file alone.
      click("miFile", "miExit");
    }
    // The mode is restored so the test itself can read the file back.
    ASSERT_EQ(::chmod(QFile::encodeName(settingsPath()).constData(), 0600), 0);
    EXPECT_EQ(testsupport::readAll(settingsPath()), old) << old.size();
    // No temporary or backup file is left beside the settings file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"settings.ini"}) << old.size();
    // The program is running again here, because the next iteration and the fixture both start
    // with it running.
    start();
  }
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MainFixture, GestureModifiersAreExact) {
  struct Case {
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
    bool toggles;
    bool login;
  };
  const Case cases[] = {
      {Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier, true, false},
      {Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier, false, false},
      {Qt::LeftButton, Qt::ShiftModifier, false, false},
      {Qt::LeftButton, Qt::ControlModifier, false, false},
      {Qt::RightButton, Qt::ControlModifier | Qt::AltModifier, false, false},
      {Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier, false, false},
      {Qt::RightButton, Qt::NoModifier, false, false},
      {Qt::MiddleButton, Qt::ShiftModifier, false, false},
      {Qt::RightButton, Qt::ShiftModifier, false, true},
  };
  QStatusBar* bar = main->statusBarWidget();
  auto* panel = bar->findChild<QLabel*>(QStringLiteral("Panel3"));
  ASSERT_NE(panel, nullptr);
  for (const Case& c : cases) {
    // The gestures must work both on the bar and on its Panel3 label.
    for (QWidget* target : {static_cast<QWidget*>(bar), static_cast<QWidget*>(panel)}) {
      const bool before = action("miSetup", "miTestMode")->isVisible();
      bool loginShown = false;
      if (c.login) {
        whenModal([&loginShown](QWidget* w) {
          loginShown = qobject_cast<hw::frmShowHide*>(w) != nullptr;
          w->close();
        });
      }
      QTest::mousePress(target, c.button, c.modifiers, QPoint(4, 4));
      QTest::mouseRelease(target, c.button, c.modifiers, QPoint(4, 4));
      const bool after = action("miSetup", "miTestMode")->isVisible();
      EXPECT_EQ(before != after, c.toggles) << int(c.button) << " " << int(c.modifiers);
      // The separator is shown and hidden together with the test-mode tool.
      EXPECT_EQ(action("miSetup", "miSeparator")->isVisible(), after);
      EXPECT_EQ(loginShown, c.login);
    }
  }
  // The test-mode tool, once shown, runs its window.
  QTest::mousePress(bar, Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier, QPoint(4, 4));
  ASSERT_TRUE(action("miSetup", "miTestMode")->isVisible());
  click("miSetup", "miTestMode");
  EXPECT_EQ(modalRuns, QStringList{"testMode"});
}

TEST_F(MainFixture, LanguageSwitchRecaptionsStoresAndReloads) {
  // A two-digit port makes the panel text change visible in both languages.
  core().ComPort = 12;
  click("miLanguage", "miChinese");
  // A switch stores the grid, recaptions the tools and refreshes the grid, in that order.
  EXPECT_EQ(log, (QStringList{"TransferFocus", "SaveCHData", "RefreshChannel"}));
  EXPECT_EQ(core().LangCode, 1);
  EXPECT_EQ(tools().caption("Menu Bar", "miFile"), QStringLiteral("文件(&F)"));
  EXPECT_EQ(tools().caption("miLanguage", "miChinese"), QStringLiteral("中文"));
  EXPECT_EQ(tools().toolTip("tlbAction", "miAbout"), QStringLiteral("关于"));
  EXPECT_EQ(tools().caption("tlbFreqSel", "lblFreqSel"), QStringLiteral("频段:"));
  // Batch Edit keeps its English caption in Chinese too.
  EXPECT_EQ(tools().caption("miProgram", "miBatchEdit"), QStringLiteral("Batch Edit"));
  EXPECT_TRUE(tools().isChecked("miLanguage", "miChinese"));
  EXPECT_FALSE(tools().isChecked("miLanguage", "miEnglish"));
  EXPECT_EQ(main->panelText(3), QStringLiteral("端口12"));

  // The language in force runs in full too.
  log.clear();
  click("miLanguage", "miChinese");
  EXPECT_EQ(log, (QStringList{"TransferFocus", "SaveCHData", "RefreshChannel"}));
  EXPECT_TRUE(tools().isChecked("miLanguage", "miChinese"));

  click("miLanguage", "miEnglish");
  EXPECT_EQ(main->panelText(3), QStringLiteral("COM12"));
  EXPECT_EQ(tools().caption("miClone", "miRead"), QStringLiteral("&Read from Radio"));
  EXPECT_TRUE(tools().isChecked("miLanguage", "miEnglish"));
}

// A function-settings window that records its re-captions.
class RecordingSet : public hw::FunctionSetWindow {
 public:
  // count_ refers to the test's local counter. The window must not outlive that counter.
  RecordingSet(hw::HwApp& app, int& count) : FunctionSetWindow(app), count_(count) {}
  void RefreshSetFace() override { ++count_; }

 private:
  int& count_;
};

TEST_F(MainFixture, FunctionSetIsRecaptionedOnlyWhileMarked) {
  int refreshes = 0;
  // The old window is destroyed first, so the moreWindows hook applies to the window that start()
  // builds.
  main.reset();
  // Registering after the standard windows replaces the function-settings factory with the
  // recording subclass.
  moreWindows = [&refreshes](hw::MDIForm1& m) {
    m.windows().registerChild(hw::kinds::FunctionSet, [&refreshes, &m] { return new RecordingSet(m, refreshes); });
  };
  start();

  click("miLanguage", "miChinese");
  // The window is not open or marked, so a language switch leaves it alone.
  EXPECT_EQ(refreshes, 0);
  click("miProgram", "miFunctionSet");
  ASSERT_TRUE(mark("miFunctionSet"));
  click("miLanguage", "miEnglish");
  EXPECT_EQ(refreshes, 1);
  // A second click closes it. The switch that follows must no longer reach it, so the count stays
  // 1.
  click("miProgram", "miFunctionSet");
  click("miLanguage", "miChinese");
  EXPECT_EQ(refreshes, 1);
}

TEST_F(MainFixture, LanguageSurvivesExitAndStart) {
  click("miLanguage", "miChinese");
  exitProgram();
  {
    QSettings ini(settingsPath(), QSettings::IniFormat);
    // The language is stored as "1" under the lower-case key, next to Model=255, and never under
    // the capitalised key.
    EXPECT_EQ(ini.value(QStringLiteral("language")).toString(), QStringLiteral("1"));
    EXPECT_EQ(ini.value(QStringLiteral("Model")).toString(), QStringLiteral("255"));
    EXPECT_FALSE(ini.contains(QStringLiteral("Language")));
  }
  start();
  EXPECT_EQ(core().LangCode, 1);
  EXPECT_EQ(tools().caption("Menu Bar", "miFile"), QStringLiteral("文件(&F)"));
  EXPECT_TRUE(tools().isChecked("miLanguage", "miChinese"));
  EXPECT_EQ(main->panelText(3), QStringLiteral("端口1"));

  // A value stored under the capitalised name by hand counts the same, and
  // the exit leaves one value behind.
  click("miLanguage", "miEnglish");
  exitProgram();
  {
    QSettings ini(settingsPath(), QSettings::IniFormat);
    ini.remove(QStringLiteral("language"));
    // A hand-written capitalised key with a leading space still counts as language 1.
    ini.setValue(QStringLiteral("Language"), QStringLiteral(" 1"));
  }
  start();
  EXPECT_EQ(core().LangCode, 1);
  exitProgram();
  QSettings ini(settingsPath(), QSettings::IniFormat);
  QStringList languageKeys;
  for (const QString& k : ini.childKeys())
    if (k.compare(QStringLiteral("language"), Qt::CaseInsensitive) == 0) languageKeys << k;
  // The exit writes back only the lower-case key and drops the capitalised one.
  EXPECT_EQ(languageKeys, QStringList{"language"});
}

// A settings file of junk, just within the size that is read or past it:
// the exit puts the program's own few values in its place, and from then on
// the language chosen is kept.
TEST_F(MainFixture, AJunkSettingsFileGivesWayToTheProgramsOwnValues) {
  struct Case {
    qint64 size;
    int languageAtStart;
  };
  // 60000 bytes is within the size the program reads, so the Language=1 line counts. 65537 bytes
  // is past it, so the file counts as no settings and English is used.
  const Case cases[] = {{60000, 1}, {64 * 1024 + 1, 0}};
  for (const Case& c : cases) {
    exitProgram();
    // Values the file's writer would escape, so that they grow when written.
    QByteArray junk = "[General]\nLanguage=1\n";
    // Whole lines of 24 control bytes are appended until the size is reached. The truncation then
    // cuts the file to the exact size, possibly in the middle of a line.
    for (int k = 0; junk.size() < c.size; ++k)
      junk += "junk" + QByteArray::number(k) + '=' + QByteArray(24, '\x01') + '\n';
    junk.truncate(c.size);
    testsupport::writeAll(settingsPath(), junk);
    start();
    EXPECT_EQ(core().LangCode, c.languageAtStart) << c.size;
    for (const auto& [tool, language] : {std::pair{"miEnglish", 0}, std::pair{"miChinese", 1}}) {
      click("miLanguage", tool);
      exitProgram();
      // The rewritten file stays under 100 bytes, so none of the junk keys are carried over.
      EXPECT_LT(QFileInfo(settingsPath()).size(), 100) << c.size << tool;
      start();
      EXPECT_EQ(core().LangCode, language) << c.size << tool;
    }
  }
  EXPECT_TRUE(messages.shown.empty());
}

// A pipe in the settings file's place would block start-up until a writer
// came: it counts as no settings, and the exit writes nothing into it nor
// anything in its place.
TEST_F(MainFixture, ASettingsFileThatIsAPipeCountsAsNoSettings) {
  click("miLanguage", "miChinese");
  exitProgram();
  ASSERT_TRUE(QFile::remove(settingsPath()));
  ASSERT_EQ(::mkfifo(QFile::encodeName(settingsPath()).constData(), 0600), 0);
  // The guard records whether anything opens the pipe. An open for reading would block until a
  // writer came.
  testsupport::FifoGuard guard(settingsPath());
  start();
  EXPECT_EQ(core().LangCode, 0);
  EXPECT_EQ(tools().caption("Menu Bar", "miFile"), QStringLiteral("&File"));
  // The start completes and shows the window instead of waiting on the pipe.
  EXPECT_TRUE(main->isVisible());
  click("miLanguage", "miChinese");
  exitProgram();
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_FALSE(guard.touched());
  // The exit neither writes through the pipe nor replaces it with a regular file.
  EXPECT_TRUE(testsupport::isFifo(settingsPath()));
}

TEST_F(MainFixture, StoredLanguageValuesOtherThanOneStartInEnglish) {
  for (const char* value : {"", "0", "2", "300", "abc", "1x"}) {
    exitProgram();
    {
      QSettings ini(settingsPath(), QSettings::IniFormat);
      ini.setValue(QStringLiteral("language"), QString::fromLatin1(value));
    }
    start();
    // The leading number is taken, so 1x reads as 1, while 300 is 300 and not 1. Only a value of 1
    // selects Chinese.
    const bool chinese = QString::fromLatin1(value) == QLatin1String("1x");
    EXPECT_EQ(core().LangCode, chinese ? 1 : 0) << value;
    EXPECT_EQ(tools().caption("Menu Bar", "miFile"), chinese ? QStringLiteral("文件(&F)") : QStringLiteral("&File"))
        << value;
  }
}

TEST_F(MainFixture, ExitWithModifiedDataAsksNothing) {
  fillChannelOne(core());
  ASSERT_TRUE(hw::IsModified(core()));
  click("miFile", "miExit");
  EXPECT_FALSE(main->isVisible());
  EXPECT_TRUE(messages.shown.empty());
  // No prompt and no automatic save: the untitled data is dropped.
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Untitled.dat"))));
}

TEST_F(MainFixture, CloneToolsSetTheDirection) {
  click("tlbAction", "miRead");
  click("tlbAction", "miWrite");
  EXPECT_EQ(modalRuns, (QStringList{"clone 0", "clone 1"}));
  // Only Write stores the grid; Read starts without storing.
  EXPECT_EQ(log.count(QStringLiteral("SaveCHData")), 1);
}

TEST(ProgramWindows, AMissingOneStopsTheStartNamingIt) {
  // The threadsafe style runs each death statement in a freshly started copy of the test binary
  // instead of forking the current process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Each window registered alone; the start dies before any is made.
  using Register = void (*)(hw::MDIForm1&);
  // Each entry registers one window kind. The factories return nothing useful, because only
  // whether a kind is registered matters before the start dies.
  const std::pair<const char*, Register> windows[] = {
      {"channel",
       [](hw::MDIForm1& m) { m.windows().registerKept(hw::kinds::Channel, [](hw::HwApp&) { return nullptr; }); }},
      {"function-settings",
       [](hw::MDIForm1& m) { m.windows().registerChild(hw::kinds::FunctionSet, [] { return nullptr; }); }},
      {"batch", [](hw::MDIForm1& m) { m.windows().registerChild(hw::kinds::Batch, [] { return nullptr; }); }},
      {"memory-map", [](hw::MDIForm1& m) { m.windows().registerChild(hw::kinds::MemoryMap, [] { return nullptr; }); }},
      {"clone", [](hw::MDIForm1& m) { m.windows().registerModal(hw::kinds::Clone, [](hw::HwApp&) {}); }},
      {"tuning", [](hw::MDIForm1& m) { m.windows().registerModal(hw::kinds::TestMode, [](hw::HwApp&) {}); }},
  };
  QTemporaryDir dir;
  // Each round leaves out one window, so each kind is checked alone.
  for (size_t missing = 0; missing < std::size(windows); ++missing) {
    // The expected text is matched against the dying process's output and must name the missing
    // window.
    EXPECT_DEATH(
        {
          hw::MDIForm1 main(std::make_unique<hw::IniSettingsStore>(dir.filePath(QStringLiteral("s.ini"))));
          for (size_t k = 0; k < std::size(windows); ++k)
            if (k != missing) windows[k].second(main);
          main.startUp();
        },
        std::string("no ") + windows[missing].first + " window given")
        << windows[missing].first;
  }
}

// The wrong class passes the start. The program stops only when the tool opens the window and
// finds it is not a FunctionSetWindow.
TEST(ProgramWindows, AFunctionSettingsWindowOfAnotherClassStopsTheProgramWhenItOpens) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  QTemporaryDir dir;
  EXPECT_DEATH(
      {
        hw::MDIForm1 main(std::make_unique<hw::IniSettingsStore>(dir.filePath(QStringLiteral("s.ini"))));
        hw::registerAllWindows(main);
        main.windows().registerChild(hw::kinds::FunctionSet,
                                     [&main] { return new hw::MarkedChildWindow(main, hw::kFunctionSetToolKey); });
        main.startUp();
        main.ToolClick(QStringLiteral("miFunctionSet"));
      },
      "the function-settings window is not a FunctionSetWindow");
}

TEST(ProgramWindows, KeepEveryCommandSafe) {
  QTemporaryDir dir;
  platform::RecordingMessages messages;
  hw::MDIForm1 main(std::make_unique<hw::IniSettingsStore>(dir.filePath(QStringLiteral("s.ini"))));
  hw::registerAllWindows(main);
  main.startUp();
  // Without MainFixture, the real registered channel form is checked directly.
  auto* channel = dynamic_cast<hw::ChannelForm*>(&main.channelWindow());
  ASSERT_NE(channel, nullptr);
  EXPECT_EQ(channel->windowTitle(), QStringLiteral("Channel Information"));
  // The grid holds 128 rows. Column 0 of a row shows its number, and a blank channel shows empty
  // cells.
  EXPECT_EQ(channel->ChannelGrid->rowCount(), 128);
  EXPECT_EQ(channel->cellText(1, 0), "1");
  EXPECT_EQ(channel->cellText(1, 1), "");

  // A channel in the image shows in the grid.
  main.core.RadioMemory[0] = 0x05;
  main.core.RadioMemory[1] = 0xB9;
  main.core.RadioMemory[2] = 0x05;
  main.core.RadioMemory[3] = 0x00;
  main.core.RadioMemory[4] = 0x0A;
  main.core.RadioMemory[5] = 0xC0;
  main.core.RadioMemory[9] = 0x60;  // 5 kHz raster
  channel->RefreshChannel();
  // The same value shows in both frequency columns.
  EXPECT_EQ(channel->cellText(1, 1), "146.52500");
  EXPECT_EQ(channel->cellText(1, 2), "146.52500");
  // The grid stores the channel in its own full form; from then on opening
  // and closing the other windows changes nothing.
  channel->SaveCHData();
  // The image is snapshotted after the grid's own store. Later comparisons then measure only the
  // other windows.
  const hw::MemoryImage before = main.core.RadioMemory;

  // Every tool that opens a window of the editors or the link, run and closed.
  for (const char* key : {"miRead", "miWrite", "miTestMode", "miPrintPreview"}) {
    // Without the fixture's recorders these keys show real windows. A non-empty title proves that
    // one appeared before it was closed.
    QString seen;
    whenModal([&seen](QWidget* w) {
      seen = w->windowTitle();
      w->close();
    });
    main.ToolClick(QString::fromLatin1(key));
    EXPECT_FALSE(seen.isEmpty()) << key;
  }
  // Function Set and Batch Edit are each clicked twice, opening and then closing their windows, so
  // both marks end cleared.
  for (const char* key : {"miPrint", "miFunctionSet", "miFunctionSet", "miBatchEdit", "miBatchEdit"})
    main.ToolClick(QString::fromLatin1(key));
  EXPECT_EQ(main.core.RadioMemory, before);
  EXPECT_FALSE(main.tools().isChecked(hw::kProgramBand, hw::kFunctionSetToolKey));
  EXPECT_FALSE(main.tools().isChecked(hw::kProgramBand, hw::kBatchToolKey));

  // Its Close button hides it and clears the mark.
  channel->Command1->click();
  EXPECT_FALSE(channel->isShown());
  EXPECT_FALSE(main.tools().isChecked(hw::kProgramBand, hw::kChannelToolKey));
  main.close();
  // Clears any whenModal handlers still waiting, so none is left armed after this test, which has
  // no fixture to do it.
  hwtest::cancelModalWatchers();
}

}  // namespace
