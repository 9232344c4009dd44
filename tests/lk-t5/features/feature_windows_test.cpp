// The feature windows driven as a user would: list choices, check boxes,
// typing and pasting, focus leaving the range texts, activation, language.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "lk-t5/features/feature_windows.h"
#include "lk-t5/features/form_edit_key.h"
#include "lk-t5/features/form_edit_message.h"
#include "lk-t5/features/form_edit_scan.h"
#include "lk-t5/features/form_edit_test.h"
#include "lk-t5/features/frm_dtmf.h"
#include "lk-t5/features/frm_option.h"
#include "lk-t5/features/side_key_picture.h"
#include "lk-t5/ui/dialog_windows.h"
#include "lk-t5/ui/mdi_main.h"
#include "platform/message_box.h"
#include "tests/support/after_input.h"
#include "tests/support/grid_announcements.h"
#include "tests/support/scroll_ways.h"
#include "tests/support/user_input.h"
#include "tests/support/view_checks.h"

namespace {

using lk::Block;
using lk5::MDImain;
namespace kinds = lk5::kinds;

// The same block builder as in the model test: leading bytes given, the rest filled with rest, so
// row({}) is an erased block.
Block row(std::initializer_list<int> first, int rest = 0xFF) {
  Block b;
  b.fill(static_cast<std::uint8_t>(rest));
  int i = 0;
  for (int v : first) b[static_cast<std::size_t>(i++)] = static_cast<std::uint8_t>(v);
  return b;
}

// Each test gets a fresh main window with the dialog and feature windows registered, started and
// made the active window, and a recorder whose shown list keeps every message box the windows put
// up.
struct FeatureFixture : ::testing::Test {
  platform::RecordingMessages messages;
  MDImain main;

  void SetUp() override {
    lk5::registerDialogWindows(main);
    lk5::registerFeatureWindows(main);
    main.startUp();
    // The activation, focus and Ctrl+Tab tests rely on the main window being the active one.
    QApplication::setActiveWindow(&main);
  }
  // Runs the menu command for English; tests that skip it see the Chinese texts, as the language
  // tests show.
  void english() { main.command("Language_eng"); }
  template <class W>
  W* open(const char* command, const QString& kind) {
    // Opens a window through the command its menu entry runs, then processes events so it is up
    // before being looked up by kind; the cast gives null if no window of that kind is open or it
    // has another type.
    main.command(QString::fromLatin1(command));
    QApplication::processEvents();
    return dynamic_cast<W*>(main.host().window(kind));
  }
  // block and setBlock reach the shared radio image directly, behind every window's back.
  Block block(int b) { return main.core.Radio_Data.block(b); }
  void setBlock(int b, const Block& bytes) { main.core.Radio_Data.setBlock(b, bytes); }
  // One byte of the option block, read from the image.
  std::uint8_t option(int byte) { return main.core.Radio_Data.get(lk::kOptionBlock, byte); }
  // Makes the window's MDI frame the active subwindow, which is what makes a window re-read the
  // image.
  void activate(platform::ChildWindow* w) { main.mdiArea()->setActiveSubWindow(w->frame()); }
  // Joins each recorded message as "title|text" so a whole sequence compares in one expectation.
  QStringList texts() {
    QStringList out;
    for (const auto& m : messages.shown) out << m.title + "|" + m.text;
    return out;
  }
};

// Runs what the windows queued, and what that queued in turn.
void settle() {
  // Three passes, so events queued by the windows and those they queue in turn all run.
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// Leaves a line edit as a focus move of the given reason would.
void loseFocus(QWidget* w, Qt::FocusReason reason = Qt::OtherFocusReason) {
  // A sent focus-out does not move the real focus; it only lets the widget's exit handling run
  // with the chosen reason.
  QFocusEvent out(QEvent::FocusOut, reason);
  QApplication::sendEvent(w, &out);
  settle();
}

void retype(QLineEdit* edit, const QString& text) {
  // Selecting all, erasing with a key and then typing sends every change through the edit's key
  // handling and counts as typing, unlike setText.
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, text);
}

// ---------------------------------------------------------------- options

TEST_F(FeatureFixture, OptionsShowTheStartUpImageAndLeaveItAsItWas) {
  english();
  // Blocks 59 to 62 are the ones the option window shows; opening must leave each of them as it
  // was.
  const Block before[] = {block(59), block(60), block(61), block(62)};
  auto* w = open<lk5::FrmOption>("Optional_edit", kinds::Option);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(main.host().isOpen(kinds::Option));
  EXPECT_EQ(w->windowTitle(), "Optional Features");
  EXPECT_EQ(w->Combo_Sql->currentText(), "5");
  EXPECT_EQ(w->Combo_vox->currentText(), "0");
  EXPECT_EQ(w->Combo_TOT->currentText(), "Off");
  EXPECT_EQ(w->Combo_Voice->currentText(), "Off");
  EXPECT_EQ(w->Combo_pttID->currentText(), "Off");
  EXPECT_TRUE(w->Check_Beep->isChecked());
  EXPECT_TRUE(w->Check_Save->isChecked());
  EXPECT_FALSE(w->Check_Roger->isChecked());
  EXPECT_TRUE(w->Check_STE->isChecked());
  EXPECT_TRUE(w->Check_PttOff_Code->isChecked());
  EXPECT_EQ(w->Text_PASSWORD->text(), "");
  EXPECT_EQ(w->Text_ANI->text(), "");
  EXPECT_EQ(w->Text_pvfo_d0->text(), "400");
  EXPECT_EQ(w->Text_pvfo_d1->text(), "470");
  // The time-out list has ten entries, the last "270".
  EXPECT_EQ(w->Combo_TOT->count(), 10);
  EXPECT_EQ(w->Combo_TOT->itemText(9), "270");
  EXPECT_EQ(block(59), before[0]);
  EXPECT_EQ(block(60), before[1]);
  EXPECT_EQ(block(61), before[2]);
  EXPECT_EQ(block(62), before[3]);
  // The core's limits follow the limits stored in block 59.
  EXPECT_EQ(main.core.Range_Low, 400);
  EXPECT_EQ(main.core.Range_High, 470);
  EXPECT_TRUE(messages.shown.empty());
  w->Command_Close->click();
  EXPECT_FALSE(main.host().isOpen(kinds::Option));
}

TEST_F(FeatureFixture, OptionsWriteBackClampedCodesOfAnErasedRow) {
  english();
  // An erased option row opens with each list on its last entry, and opening writes those clamped
  // codes back: bytes 0 to 2 become 9 and byte 13 becomes 2, while byte 3 and the rest stay 0xFF.
  setBlock(60, row({}));
  auto* w = open<lk5::FrmOption>("Optional_edit", kinds::Option);
  EXPECT_EQ(w->Combo_TOT->currentText(), "270");
  EXPECT_EQ(w->Combo_vox->currentText(), "9");
  EXPECT_EQ(w->Combo_Sql->currentText(), "9");
  EXPECT_EQ(w->Combo_Voice->currentText(), "English");
  EXPECT_EQ(w->Combo_pttID->currentText(), "Both");
  EXPECT_EQ(block(60), row({9, 9, 9, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 2}));
}

TEST_F(FeatureFixture, Byte3IsSharedBitByBitWithTheDtmfWindow) {
  english();
  // Byte 3 starts at 0xC4, so the side-tone bit 0x40 is already set and must survive every click
  // in this window.
  main.core.Radio_Data.set(lk::kOptionBlock, 3, 0xC4);
  auto* w = open<lk5::FrmOption>("Optional_edit", kinds::Option);
  EXPECT_EQ(option(3), 0xC4);
  // Each control changes only its own bits: Roger sets 0x08 (0xCC), PTT-ID 3 fills the low two
  // bits (0xCF), Beep clears 0x04 (0xCB), and unticking STE sets 0x20 (0xEB).
  w->Check_Roger->click();
  EXPECT_EQ(option(3), 0xCC);
  w->Combo_pttID->setCurrentIndex(3);
  EXPECT_EQ(option(3), 0xCF);
  w->Check_Beep->click();
  EXPECT_EQ(option(3), 0xCB);
  w->Check_STE->click();
  EXPECT_EQ(option(3), 0xEB);
  EXPECT_FALSE(w->Check_PttOff_Code->isChecked());  // the same bit, shown at once
  // Ticking the stop code clears that same 0x20 bit, and STE shows ticked again at once.
  w->Check_PttOff_Code->click();
  EXPECT_EQ(option(3), 0xCB);
  EXPECT_TRUE(w->Check_STE->isChecked());
  w->Check_STE->click();
  EXPECT_EQ(option(3), 0xEB);

  // The DTMF window reads bit 6 as its side tone; unticking it clears 0x40, so 0xEB becomes 0xAB.
  auto* d = open<lk5::FrmDtmf>("Dtmf_edit", kinds::Dtmf);
  EXPECT_TRUE(d->Check_dtmfST->isChecked());
  d->Check_dtmfST->click();
  EXPECT_EQ(option(3), 0xAB);
  // Activating the option window re-reads byte 3: its own choices still show, and the byte is not
  // rewritten.
  activate(w);
  EXPECT_TRUE(w->Check_Roger->isChecked());
  EXPECT_FALSE(w->Check_Beep->isChecked());
  EXPECT_EQ(w->Combo_pttID->currentIndex(), 3);
  EXPECT_EQ(option(3), 0xAB);
}

TEST_F(FeatureFixture, PasswordIsMaskedFilteredAndKeptInBytes6To11) {
  // Block 61 holds the password digits in bytes 6 to 11 between 0xAA fillers; opening shows "12"
  // and at once stores the digits closed up, 1,2 followed by 0xFF.
  setBlock(61, row({0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 1, 0xFF, 2, 0xFF, 0xFF, 0xFF}, 0xAA));
  auto* w = open<lk5::FrmOption>("Optional_edit", kinds::Option);
  QLineEdit* p = w->Text_PASSWORD;
  EXPECT_EQ(p->echoMode(), QLineEdit::Password);
  EXPECT_EQ(p->text(), "12");
  EXPECT_EQ(block(61), row({0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 1, 2, 0xFF, 0xFF, 0xFF, 0xFF}, 0xAA));

  // Typing at the end: "a" and the blank are refused, digits past the sixth are dropped, and each
  // accepted key is stored at once.
  p->setFocus();
  p->end(false);
  QTest::keyClicks(p, "3a 45678");
  EXPECT_EQ(p->text(), "123456");
  EXPECT_EQ(block(61), row({0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 1, 2, 3, 4, 5, 6}, 0xAA));
  // Each Backspace is stored too, the freed byte becoming 0xFF.
  QTest::keyClick(p, Qt::Key_Backspace);
  EXPECT_EQ(block(61), row({0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 1, 2, 3, 4, 5, 0xFF}, 0xAA));
  for (int i = 0; i < 5; ++i) QTest::keyClick(p, Qt::Key_Backspace);
  EXPECT_EQ(p->text(), "");
  EXPECT_EQ(block(61), row({0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0xAA));

  // insert stands in for a paste and is filtered the same way: letters go and the digits are cut
  // to six.
  p->insert("9x8y7654321");  // a paste
  EXPECT_EQ(p->text(), "987654");
  EXPECT_EQ(block(61), row({0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 9, 8, 7, 6, 5, 4}, 0xAA));
}

TEST_F(FeatureFixture, AniTakesHexDigitsUpperCaseAndStaysInItsBytes) {
  // Block 62 holds the ANI nibbles in bytes 0 to 7 and 0x77 fillers in 8 to 15; block 63 is filled
  // with 0x66 to catch writes past it.
  setBlock(62, row({0x0A, 0x10, 0x0B, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77}));
  setBlock(63, row({}, 0x66));
  auto* w = open<lk5::FrmOption>("Optional_edit", kinds::Option);
  QLineEdit* a = w->Text_ANI;
  EXPECT_EQ(a->text(), "AB");
  const Block tail =
      row({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77});
  Block expected = tail;
  expected[0] = 0x0A;
  expected[1] = 0x0B;
  // Opening stores the shown text closed up: the 0x10 gap goes and 0x0A,0x0B lead.
  EXPECT_EQ(block(62), expected);

  a->clear();
  // "a" is upper-cased, "G" and "-" are refused and "f" is upper-cased, so "AF" is stored as
  // 0x0A,0x0F.
  QTest::keyClicks(a, "aG-f");
  EXPECT_EQ(a->text(), "AF");
  expected = tail;
  expected[0] = 0x0A;
  expected[1] = 0x0F;
  EXPECT_EQ(block(62), expected);
  // Eight digits at most, so the trailing "7" is refused.
  QTest::keyClicks(a, "1234567");
  EXPECT_EQ(a->text(), "AF123456");

  a->clear();
  // A 20-character paste keeps its first eight hex digits, stored as 0 to 7 in bytes 0 to 7, while
  // bytes 8 to 15 and block 63 stay as they were.
  a->insert("0123456789abcdefghij");  // a paste of 20 characters
  EXPECT_EQ(a->text(), "01234567");
  expected = tail;
  for (int i = 0; i < 8; ++i) expected[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  EXPECT_EQ(block(62), expected);
  EXPECT_EQ(block(63), row({}, 0x66));
}

TEST_F(FeatureFixture, TypingIntoAListMeansItsFirstEntryButTheVoiceListTakesNoTyping) {
  english();
  // Non-zero codes are set first so that storing entry 0 shows as a change: time-out 4, voice 1;
  // squelch starts at 0.
  main.core.Radio_Data.set(lk::kOptionBlock, 2, 4);
  main.core.Radio_Data.set(lk::kOptionBlock, 13, 1);
  main.core.Radio_Data.set(lk::kOptionBlock, 0, 0);
  auto* w = open<lk5::FrmOption>("Optional_edit", kinds::Option);
  // A key typed into an editable list picks its first entry and stores code 0, whatever the key
  // was.
  QTest::keyClicks(w->Combo_TOT->lineEdit(), "9");
  EXPECT_EQ(option(2), 0);
  EXPECT_EQ(w->Combo_TOT->currentText(), "Off");
  // Entry 0 already chosen: typing still stores it and shows it again.
  main.core.Radio_Data.set(lk::kOptionBlock, 0, 7);
  // Byte 0 was changed behind the list, which still showed entry 0; typing stores 0 again and the
  // list shows "0".
  QTest::keyClicks(w->Combo_Sql->lineEdit(), "3");
  EXPECT_EQ(option(0), 0);
  EXPECT_EQ(w->Combo_Sql->currentText(), "0");

  // The voice list ignores a typed key, Backspace and a paste alike: it keeps "Chinese" and byte
  // 13 keeps 1, while a choice from the list is stored.
  QTest::keyClicks(w->Combo_Voice->lineEdit(), "x");
  QTest::keyClick(w->Combo_Voice->lineEdit(), Qt::Key_Backspace);
  w->Combo_Voice->lineEdit()->insert("pasted");
  EXPECT_EQ(w->Combo_Voice->currentText(), "Chinese");
  EXPECT_EQ(option(13), 1);
  w->Combo_Voice->setCurrentIndex(2);
  EXPECT_EQ(option(13), 2);
}

// ---------------------------------------------------------- working range

struct RangeExitCase {
  const char* note;
  Block range;        // block 59 before opening
  bool upper;         // which text is left
  const char* typed;  // nullptr: left without typing
  // "title|text" of each message expected, in order.
  QStringList shown;  // messages
  // Block 59 as expected after the exit.
  Block stored;
  // The texts both range edits must show after the exit.
  const char* lowerText;
  const char* upperText;
};

TEST_F(FeatureFixture, RangeTextsAreCheckedAndStoredWhenTheyLoseTheFocus) {
  english();
  // Expected texts exactly as the window words them, trailing blanks included.
  const QString below = "Operate Prompt|frequency of lower limit can't less than the lowest of work frequency. ";
  const QString crossedLow = "Operate Prompt|frequency of lower limit can't more than frequency of upper limit.";
  const QString above = "Operate Prompt|frequency of upper limit can't more than the highest of work frequency. ";
  const QString crossedHigh = "Operate Prompt|frequency of upper limit can't less than frequency of lower limit.";
  // 400 and 470 as stored: BCD digits in bytes 1 and 3, zero bytes before them.
  const Block band = row({0x00, 0x40, 0x00, 0x47});
  // A lower limit of 480 lies above the upper one, so it is reset to "470" and the pair stored as
  // 470/470; typing 137 into a block of another band warns and brings both limits to the band's
  // edges.
  const RangeExitCase cases[] = {
      {"below band", band, false, "399", {below}, band, "400", "470"},
      {"at band edge", band, false, "400", {}, band, "400", "470"},
      {"upper above band", band, true, "471", {above}, band, "400", "470"},
      {"upper emptied", band, true, "", {crossedHigh}, row({0x00, 0x40, 0x00, 0x40}), "400", "400"},
      {"lower above upper", band, false, "480", {crossedLow}, row({0x00, 0x47, 0x00, 0x47}), "470", "470"},
      {"fraction", band, false, "420.7", {}, row({0x00, 0x42, 0x00, 0x47}), "420", "470"},
      {"leading zero", band, false, "0450", {}, row({0x00, 0x45, 0x00, 0x47}), "450", "470"},
      // A text left as it was shown stores nothing, whatever the block holds;
      // once typed into, the checks apply to both limits.
      {"other band, untouched",
       row({0x60, 0x13, 0x40, 0x17}),
       false,
       nullptr,
       {},
       row({0x60, 0x13, 0x40, 0x17}),
       "136",
       "174"},
      {"other band, typed", row({0x60, 0x13, 0x40, 0x17}), false, "137", {below}, band, "400", "470"},
      {"retyped as shown", row({0x60, 0x13, 0x40, 0x17}), true, "174", {}, row({0x60, 0x13, 0x40, 0x17}), "136", "174"},
      {"erased, untouched", row({}), true, nullptr, {}, row({}), "1665", "1665"},
      {"erased, lower typed", row({}), false, "420", {}, row({0x00, 0x42, 0x00, 0x47}), "420", "470"},
  };
  for (const auto& c : cases) {
    setBlock(59, c.range);
    auto* w = open<lk5::FrmOption>("Optional_edit", kinds::Option);
    // The lower limit is Text_pvfo_d0 and the upper Text_pvfo_d1.
    QLineEdit* text = c.upper ? w->Text_pvfo_d1 : w->Text_pvfo_d0;
    // With no typing, the exit counts as leaving the text as it was shown.
    if (c.typed) retype(text, QString::fromLatin1(c.typed));
    // Messages from opening are cleared so only this exit's messages are compared.
    messages.clear();
    loseFocus(text);
    EXPECT_EQ(texts(), c.shown) << c.note;
    EXPECT_EQ(block(59), c.stored) << c.note;
    EXPECT_EQ(w->Text_pvfo_d0->text(), c.lowerText) << c.note;
    EXPECT_EQ(w->Text_pvfo_d1->text(), c.upperText) << c.note;
    // The core's limits follow the stored bytes, read back through rangeMhz.
    EXPECT_EQ(main.core.Range_Low, lk::rangeMhz(c.stored[0], c.stored[1])) << c.note;
    EXPECT_EQ(main.core.Range_High, lk::rangeMhz(c.stored[2], c.stored[3])) << c.note;
    // Leaving either text again without typing shows nothing.
    messages.clear();
    // Neither text has been typed into since the store, so both exits must stay quiet and keep
    // block 59.
    loseFocus(w->Text_pvfo_d0);
    loseFocus(w->Text_pvfo_d1);
    EXPECT_TRUE(messages.shown.empty()) << c.note;
    EXPECT_EQ(block(59), c.stored) << c.note;
  }
}

// A radio whose block holds limits of four digits: clicking from a range
// text to another control without typing keeps them; the channel check
// still runs. Typing into a text brings the checks and the store back.
TEST_F(FeatureFixture, ARangeReadFromTheRadioStaysUntilTheUserTypesIntoIt) {
  english();
  // Shown as "1007" and "1512": 0xA0,0x70 reads as 1007 and 0xF1,0x20 as 1512.
  const Block wide = row({0x70, 0xA0, 0x20, 0xF1});
  setBlock(59, wide);
  setBlock(1, row({0x25, 0x06, 0x60, 0x44}));  // 446.00625 MHz
  auto* w = open<lk5::FrmOption>("Optional_edit", kinds::Option);
  EXPECT_EQ(w->Text_pvfo_d0->text(), "1007");
  EXPECT_EQ(w->Text_pvfo_d1->text(), "1512");

  // Clicks a widget and runs the queued events; the click must move the real focus there.
  const auto clickOn = [](QWidget* target) {
    QTest::mouseClick(target, Qt::LeftButton);
    settle();
    EXPECT_TRUE(target->hasFocus()) << target->objectName().toStdString();
  };
  // For each limit, focus it and then click into the ANI text without typing.
  for (QLineEdit* limit : {w->Text_pvfo_d0, w->Text_pvfo_d1}) {
    clickOn(limit);
    messages.clear();
    clickOn(w->Text_ANI);
    // Block 59 keeps its four-digit limits and the core uses them; only the channel check runs,
    // reporting channel 1 at 446 MHz as outside 1007 to 1512.
    EXPECT_EQ(block(59), wide);
    EXPECT_EQ(w->Text_pvfo_d0->text(), "1007");
    EXPECT_EQ(w->Text_pvfo_d1->text(), "1512");
    EXPECT_EQ(main.core.Range_Low, 1007);
    EXPECT_EQ(main.core.Range_High, 1512);
    EXPECT_EQ(texts(), QStringList{"Operate prompt|Channel 1that Receiving or transmitting frequency  out of "
                                   "frequency limitation range "});
  }
  // Passing the focus through the ANI text stores nothing into its erased block.
  EXPECT_EQ(block(62), row({}));

  clickOn(w->Text_pvfo_d0);
  // Typing brings the checks back: 410 lies in the band and is stored, the upper limit falls to
  // the band edge 470, and channel 1 now lies inside the range, so no message shows.
  retype(w->Text_pvfo_d0, "410");
  messages.clear();
  clickOn(w->Text_ANI);
  EXPECT_EQ(block(59), row({0x00, 0x41, 0x00, 0x47}));
  EXPECT_EQ(w->Text_pvfo_d0->text(), "410");
  EXPECT_EQ(w->Text_pvfo_d1->text(), "470");
  EXPECT_EQ(main.core.Range_High, 470);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(FeatureFixture, RangeIsNotCheckedWhenAnotherWindowOrAPopupTakesTheFocus) {
  auto* w = open<lk5::FrmOption>("Optional_edit", kinds::Option);
  retype(w->Text_pvfo_d0, "399");
  // Losing the focus to another window or to a popup runs no check and stores nothing; a Tab move
  // afterwards runs the check and shows exactly one message.
  loseFocus(w->Text_pvfo_d0, Qt::ActiveWindowFocusReason);
  loseFocus(w->Text_pvfo_d0, Qt::PopupFocusReason);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(block(59), row({0x00, 0x40, 0x00, 0x47}));
  loseFocus(w->Text_pvfo_d0, Qt::TabFocusReason);
  EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(FeatureFixture, ChannelsOutsideTheRangeAreReportedAtEveryExit) {
  english();
  // The channel message is this prefix, the channel number and the suffix, with the double blank
  // and trailing blank the window prints.
  const QString prefix = "Operate prompt|Channel ";
  const QString suffix = "that Receiving or transmitting frequency  out of frequency limitation range ";
  const struct {
    const char* note;
    Block ch1, ch2;
    int reported;
  } cases[] = {
      {"470.9 counts as 470", row({0x00, 0x00, 0x09, 0x47}), row({}), 0},
      {"471.0", row({0x00, 0x00, 0x10, 0x47}), row({}), 1},
      {"first byte not a digit", row({}), row({0x25, 0x06, 0x00, 0x48}), 2},
      {"transmit side", row({0x00, 0x00, 0x60, 0x44, 0x25, 0x06, 0x00, 0x48}), row({}), 1},
      {"transmit below", row({0x00, 0x00, 0x60, 0x44, 0x00, 0x00, 0x90, 0x39}), row({}), 1},
      {"all empty", row({}), row({}), 0},
  };
  for (const auto& c : cases) {
    setBlock(1, c.ch1);
    setBlock(2, c.ch2);
    auto* w = open<lk5::FrmOption>("Optional_edit", kinds::Option);
    messages.clear();
    loseFocus(w->Text_pvfo_d0);
    loseFocus(w->Text_pvfo_d1);
    // Each of the two exits reports the channel once, so two identical messages are expected.
    const QStringList expected = c.reported ? QStringList{prefix + QString::number(c.reported) + suffix,
                                                          prefix + QString::number(c.reported) + suffix}
                                            : QStringList{};
    EXPECT_EQ(texts(), expected) << c.note;
    // The check only reports: the channel bytes stay as they were.
    EXPECT_EQ(block(1), c.ch1) << c.note;
  }
  // In Chinese the title and text are translated, with a blank on either side of the channel
  // number.
  main.command("Language_chn");
  auto* w = open<lk5::FrmOption>("Optional_edit", kinds::Option);
  setBlock(1, row({0x00, 0x00, 0x10, 0x47}));
  messages.clear();
  loseFocus(w->Text_pvfo_d1);
  EXPECT_EQ(texts(), QStringList{"操作提示|信道 1 中的接收或发射频率超出频率限制范围"});
}

TEST_F(FeatureFixture, ARefusalBringsTheFocusBackWithOneMessageOfEachKind) {
  english();
  // Channel 3 at 480.0 MHz lies above 470.
  setBlock(3, row({0x00, 0x00, 0x00, 0x48}));
  auto* w = open<lk5::FrmOption>("Optional_edit", kinds::Option);
  w->Text_pvfo_d0->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), w->Text_pvfo_d0);
  retype(w->Text_pvfo_d0, "399");
  // A real Tab, so the focus really moves before the refusal brings it back.
  QTest::keyClick(w->Text_pvfo_d0, Qt::Key_Tab);
  settle();
  // Two messages: the refusal first, with the exclamation icon, then the report on channel 3; the
  // focus returns to the lower text, which is reset to 400 with nothing stored.
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[0].text, "frequency of lower limit can't less than the lowest of work frequency. ");
  EXPECT_EQ(messages.shown[0].icon, platform::MsgIcon::Exclamation);
  EXPECT_EQ(messages.shown[1].text.left(9), "Channel 3");
  EXPECT_EQ(QApplication::focusWidget(), w->Text_pvfo_d0);
  EXPECT_EQ(w->Text_pvfo_d0->text(), "400");
  EXPECT_EQ(block(59), row({0x00, 0x40, 0x00, 0x47}));
}

TEST_F(FeatureFixture, SwitchingToAnotherWindowCommitsATypedLimit) {
  // A second window to switch to.
  auto* d = open<lk5::FrmDtmf>("Dtmf_edit", kinds::Dtmf);
  auto* w = open<lk5::FrmOption>("Optional_edit", kinds::Option);
  w->Text_pvfo_d0->setFocus();
  retype(w->Text_pvfo_d0, "420");
  // Typing alone stores nothing.
  EXPECT_EQ(block(59), row({0x00, 0x40, 0x00, 0x47}));
  // Activating another window commits the typed limit, without any message.
  activate(d);
  settle();
  EXPECT_EQ(block(59), row({0x00, 0x42, 0x00, 0x47}));
  EXPECT_EQ(main.core.Range_Low, 420);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(FeatureFixture, KeysReachingTheRangeTextsAreFiltered) {
  auto* w = open<lk5::FrmOption>("Optional_edit", kinds::Option);
  w->Text_pvfo_d0->clear();
  // "a", "-" and the blank are refused; Return is no exit, so nothing is stored yet.
  QTest::keyClicks(w->Text_pvfo_d0, "4a2-0.5 ");
  QTest::keyClick(w->Text_pvfo_d0, Qt::Key_Return);
  EXPECT_EQ(w->Text_pvfo_d0->text(), "420.5");
  EXPECT_EQ(block(59), row({0x00, 0x40, 0x00, 0x47}));  // not stored before the exit
}

// ------------------------------------------------------- activation, language

TEST_F(FeatureFixture, ActivationRereadsTheImageOnlyWhenTheActiveWindowChanges) {
  auto* w = open<lk5::FrmOption>("Optional_edit", kinds::Option);
  auto* d = open<lk5::FrmDtmf>("Dtmf_edit", kinds::Dtmf);
  auto* k = open<lk5::FormEditKey>("key_edit", kinds::Key);
  // Bytes changed behind all three windows: squelch 3, pre-time 1 and the first key code 5, and
  // limits of 410 and 460.
  main.core.Radio_Data.set(lk::kOptionBlock, 0, 3);
  main.core.Radio_Data.set(lk::kOptionBlock, 5, 1);
  main.core.Radio_Data.set(lk::kOptionBlock, 8, 5);
  setBlock(59, row({0x00, 0x41, 0x00, 0x46}));
  activate(k);  // already active: nothing is re-read
  EXPECT_EQ(k->Combo_pf1_S->currentIndex(), 1);
  // Switching to w re-reads it: squelch, lower text and the core's upper limit follow the new
  // bytes.
  activate(w);
  EXPECT_EQ(w->Combo_Sql->currentText(), "3");
  EXPECT_EQ(w->Text_pvfo_d0->text(), "410");
  EXPECT_EQ(main.core.Range_High, 460);
  // Pre-time code 1 shows 50 + 1 × 50 = 100.
  activate(d);
  EXPECT_EQ(d->Combo_First_delay->currentText(), "100");
  // k was active before, so it re-reads only now that it becomes active again, showing key code 5.
  activate(k);
  EXPECT_EQ(k->Combo_pf1_S->currentIndex(), 5);
}

TEST_F(FeatureFixture, LanguageSwitchReopensTheFlaggedWindowsWithTheSameValues) {
  // Squelch 7 and tone time 20, which shows 50 + 20 × 25 = 550.
  main.core.Radio_Data.set(lk::kOptionBlock, 0, 7);
  main.core.Radio_Data.set(lk::kOptionBlock, 6, 20);
  auto* w = open<lk5::FrmOption>("Optional_edit", kinds::Option);
  auto* d = open<lk5::FrmDtmf>("Dtmf_edit", kinds::Dtmf);
  auto* k = open<lk5::FormEditKey>("key_edit", kinds::Key);
  // The fixture starts in Chinese.
  EXPECT_EQ(d->windowTitle(), "DTMF 设置");
  EXPECT_EQ(k->Combo_pf1_S->currentText(), "监听");
  (void)w;
  // After the switch each window is looked up again by kind and must show English texts with the
  // same choices, while the bytes stay as they were.
  english();
  auto* w2 = dynamic_cast<lk5::FrmOption*>(main.host().window(kinds::Option));
  auto* d2 = dynamic_cast<lk5::FrmDtmf*>(main.host().window(kinds::Dtmf));
  auto* k2 = dynamic_cast<lk5::FormEditKey*>(main.host().window(kinds::Key));
  ASSERT_TRUE(w2 && d2 && k2);
  EXPECT_EQ(w2->windowTitle(), "Optional Features");
  EXPECT_EQ(w2->Label_sql->text(), "Squelch Level");
  EXPECT_EQ(w2->Combo_Sql->currentText(), "7");
  EXPECT_EQ(d2->windowTitle(), "DTMF Setting");
  EXPECT_EQ(d2->Combo_DTMF_SPACE->currentText(), "550");
  EXPECT_EQ(k2->windowTitle(), "Key Assingment");
  EXPECT_EQ(k2->Combo_pf1_S->currentText(), "Monitor");
  // The key window shows its first picture again after the language switch.
  EXPECT_TRUE(k2->Picture1->isVisibleTo(k2));
  EXPECT_EQ(option(0), 7);
  EXPECT_EQ(option(6), 20);
}

// ------------------------------------------------------------------- DTMF

TEST_F(FeatureFixture, DtmfShowsTheStartUpTimes) {
  english();
  const Block before = block(60);
  auto* d = open<lk5::FrmDtmf>("Dtmf_edit", kinds::Dtmf);
  ASSERT_NE(d, nullptr);
  // Start-up codes show pre-time 400, spacing 425 and delay 525, and opening writes nothing.
  EXPECT_EQ(d->Combo_First_delay->currentText(), "400");
  EXPECT_EQ(d->Combo_DTMF_SPACE->currentText(), "425");
  EXPECT_EQ(d->Combo_DTMF_DELAY->currentText(), "525");
  EXPECT_FALSE(d->Check_dtmfST->isChecked());
  EXPECT_EQ(block(60), before);
  EXPECT_EQ(d->Combo_First_delay->count(), 90);
  EXPECT_EQ(d->Combo_First_delay->itemText(89), "4500");
  EXPECT_EQ(d->Combo_DTMF_DELAY->count(), 256);
  EXPECT_EQ(d->Combo_DTMF_DELAY->itemText(255), "6425");
  EXPECT_EQ(d->Label_First_Delay->text(), "Pre-Time(ms)");
  // The side-tone box toggles only 0x40 of option byte 3: 0x84 to 0xC4 and back.
  d->Check_dtmfST->click();
  EXPECT_EQ(option(3), 0xC4);
  d->Check_dtmfST->click();
  EXPECT_EQ(option(3), 0x84);
  // Typing into the pre-time list picks entry 0, stored as 0 and shown as 50.
  QTest::keyClicks(d->Combo_First_delay->lineEdit(), "7");
  EXPECT_EQ(option(5), 0);
  EXPECT_EQ(d->Combo_First_delay->currentText(), "50");
}

TEST_F(FeatureFixture, DtmfClampsThePreTimeAndNeverStoresTheFillersCode) {
  // Pre-time 0xFF lies beyond the list's 90 entries, while the delay's 0xFF is entry 255 of its
  // 256.
  main.core.Radio_Data.set(lk::kOptionBlock, 5, 0xFF);
  main.core.Radio_Data.set(lk::kOptionBlock, 6, 64);
  main.core.Radio_Data.set(lk::kOptionBlock, 7, 0xFF);
  std::unique_ptr<QSignalSpy> spacing;
  // The DTMF factory is replaced so the spy attaches to the spacing list as the window is built,
  // before the window loads its values.
  main.host().registerKind(kinds::Dtmf, [&] {
    auto* w = new lk5::FrmDtmf(main);
    spacing = std::make_unique<QSignalSpy>(w->Combo_DTMF_SPACE, &QComboBox::currentIndexChanged);
    return w;
  });
  auto* d = open<lk5::FrmDtmf>("Dtmf_edit", kinds::Dtmf);
  EXPECT_EQ(d->Combo_First_delay->currentText(), "4500");
  EXPECT_EQ(d->Combo_DTMF_DELAY->currentText(), "6425");
  // Opening stores the clamped pre-time 89 but leaves codes that are already entries as they were.
  EXPECT_EQ(option(5), 89);
  EXPECT_EQ(option(6), 64);
  EXPECT_EQ(option(7), 0xFF);
  // While loading, the spacing list's index changes exactly once, straight to 64.
  ASSERT_EQ(spacing->count(), 1);
  EXPECT_EQ(spacing->at(0).at(0).toInt(), 64);
}

// -------------------------------------------------------------- side keys

TEST_F(FeatureFixture, SideKeysShowTheirFunctionsAndClampUnknownCodes) {
  english();
  auto* k = open<lk5::FormEditKey>("key_edit", kinds::Key);
  EXPECT_EQ(k->Combo_pf1_S->currentText(), "Monitor");
  EXPECT_EQ(k->Combo_pf1_L->currentText(), "High/Low Power");
  EXPECT_EQ(k->Combo_PF2_S->currentText(), "Monitor");
  EXPECT_EQ(k->Combo_PF2_L->currentText(), "High/Low Power");

  // Bytes 8 to 11 hold the key codes; 0xFF and 8 have no entry.
  setBlock(60, row({5, 0, 0, 0x84, 0, 7, 15, 19, 0xFF, 2, 3, 8, 0, 0, 0, 0}));
  k = open<lk5::FormEditKey>("key_edit", kinds::Key);
  EXPECT_EQ(k->Combo_pf1_S->currentText(), "No Function");
  EXPECT_EQ(k->Combo_pf1_L->currentText(), "Scan On/Off");
  EXPECT_EQ(k->Combo_PF2_S->currentText(), "Scan+Temporary Delete");
  EXPECT_EQ(k->Combo_PF2_L->currentText(), "None");
  // Opening writes 0 for both unknown codes and leaves every other byte.
  EXPECT_EQ(block(60), row({5, 0, 0, 0x84, 0, 7, 15, 19, 0, 2, 3, 0, 0, 0, 0, 0}));
  // Entry 7 is the last valid code.
  EXPECT_EQ(k->Combo_PF2_L->itemText(7), "VOX On/Off");

  // The PF2 short-press list stores its index in byte 10; typing into it stores entry 0.
  k->Combo_PF2_S->setCurrentIndex(6);
  EXPECT_EQ(option(10), 6);
  QTest::keyClicks(k->Combo_PF2_S->lineEdit(), "x");
  EXPECT_EQ(option(10), 0);
  EXPECT_EQ(k->Combo_PF2_S->currentText(), "None");
}

TEST_F(FeatureFixture, SideKeyPictureFollowsTheFocusAmongTheLists) {
  auto* k = open<lk5::FormEditKey>("key_edit", kinds::Key);
  // Both pictures are 113 by 255 and lie on top of each other, so only which one is visible
  // counts.
  EXPECT_EQ(k->Picture1->pixmap().size(), QSize(113, 255));
  EXPECT_EQ(k->Picture2->pixmap().size(), QSize(113, 255));
  EXPECT_EQ(k->Picture1->geometry(), k->Picture2->geometry());
  // shown gives the visible picture, 0 if neither; only checks that exactly one is visible.
  auto shown = [k] { return k->Picture1->isVisibleTo(k) ? 1 : k->Picture2->isVisibleTo(k) ? 2 : 0; };
  auto only = [k] { return k->Picture1->isVisibleTo(k) != k->Picture2->isVisibleTo(k); };
  EXPECT_EQ(shown(), 1);
  // Focus in a PF1 list shows picture 1 and in a PF2 list picture 2; focus elsewhere leaves the
  // last picture shown.
  k->Combo_pf1_L->setFocus();
  EXPECT_EQ(shown(), 1);
  k->Combo_PF2_S->setFocus();
  EXPECT_EQ(shown(), 2);
  EXPECT_TRUE(only());
  k->Command_Close->setFocus();
  EXPECT_EQ(shown(), 2);
  k->Combo_pf1_S->setFocus();
  EXPECT_EQ(shown(), 1);
  EXPECT_TRUE(only());
  // sideKeyPicture gives a picture of that same size.
  EXPECT_EQ(lk5::sideKeyPicture(3, Qt::white).size(), QSize(113, 255));
}

// The wheel over a list without the focus changes nothing, neither the list
// nor the image; the focused list still steps and stores its choice.
TEST_F(FeatureFixture, WheelChangesOnlyTheFocusedListOfEachFeatureWindow) {
  QApplication::setActiveWindow(&main);
  // Copies all 256 blocks so a change anywhere in the image can be detected.
  const auto image = [this] {
    std::vector<Block> all;
    for (int b = 0; b < 256; ++b) all.push_back(block(b));
    return all;
  };
  const std::pair<const char*, QString> windows[] = {
      {"Optional_edit", kinds::Option}, {"Dtmf_edit", kinds::Dtmf}, {"key_edit", kinds::Key}};
  for (const auto& [command, kind] : windows) {
    SCOPED_TRACE(command);
    auto* w = open<platform::ChildWindow>(command, kind);
    ASSERT_NE(w, nullptr);
    settle();
    auto* close = w->findChild<QPushButton*>(QStringLiteral("Command_Close"));
    ASSERT_NE(close, nullptr);
    // Focus goes to the close button so that no list holds it.
    close->setFocus();
    const std::vector<Block> before = image();
    QComboBox* stepper = nullptr;
    // Each visible list gets three wheel turns, down, up, down, which must change neither its
    // choice, the focus nor the image.
    for (QComboBox* list : w->findChildren<QComboBox*>()) {
      if (!list->isVisible()) continue;
      const int shown = list->currentIndex();
      testsupport::turnWheel(list, -1);
      testsupport::turnWheel(list, 1);
      testsupport::turnWheel(list, -1);
      EXPECT_EQ(list->currentIndex(), shown) << list->objectName().toStdString();
      EXPECT_FALSE(list->hasFocus()) << list->objectName().toStdString();
      // The first list with an entry after its current one is kept to check the focused case.
      if (!stepper && shown + 1 < list->count()) stepper = list;
    }
    EXPECT_TRUE(image() == before);

    ASSERT_NE(stepper, nullptr);
    stepper->setFocus();
    const int shown = stepper->currentIndex();
    // A turn of −1 on the focused list moves to the next entry and stores it, so the image
    // changes.
    testsupport::turnWheel(stepper, -1);
    EXPECT_EQ(stepper->currentIndex(), shown + 1) << stepper->objectName().toStdString();
    EXPECT_FALSE(image() == before) << stepper->objectName().toStdString();
  }
}

// Ctrl+F4 closes the active feature window as its close box does.
TEST_F(FeatureFixture, CtrlF4ClosesTheActiveFeatureWindow) {
  QApplication::setActiveWindow(&main);
  auto* d = open<lk5::FrmDtmf>("Dtmf_edit", kinds::Dtmf);
  auto* o = open<lk5::FrmOption>("Optional_edit", kinds::Option);
  ASSERT_NE(d, nullptr);
  ASSERT_NE(o, nullptr);
  o->Combo_vox->setFocus();
  // Ctrl+F4 closes the option window and leaves the DTMF window, opened before it, active; a
  // second Ctrl+F4 sent to the focus closes that one too.
  QTest::keyClick(o->Combo_vox, Qt::Key_F4, Qt::ControlModifier);
  settle();
  EXPECT_FALSE(main.host().isOpen(kinds::Option));
  EXPECT_TRUE(main.host().isOpen(kinds::Dtmf));
  EXPECT_EQ(main.mdiArea()->activeSubWindow(), d->frame());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
  settle();
  EXPECT_FALSE(main.host().isOpen(kinds::Dtmf));
}

// Ctrl+Tab visits the three open windows in turn; Ctrl+Shift+Tab goes back.
TEST_F(FeatureFixture, CtrlTabStepsThroughEveryOpenFeatureWindow) {
  auto* d = open<lk5::FrmDtmf>("Dtmf_edit", kinds::Dtmf);
  auto* k = open<lk5::FormEditKey>("key_edit", kinds::Key);
  auto* o = open<lk5::FrmOption>("Optional_edit", kinds::Option);
  ASSERT_TRUE(d && k && o);
  // Focus inside o, the window opened last and so active.
  o->Combo_vox->setFocus();
  const auto step = [this](Qt::Key key, Qt::KeyboardModifiers mods) {
    QTest::keyClick(QApplication::focusWidget(), key, mods);
    settle();
    return main.mdiArea()->activeSubWindow();
  };
  // Ctrl+Tab goes k, d, then back to o, and Ctrl+Shift+Tab runs the other way, with no message on
  // the way.
  EXPECT_EQ(step(Qt::Key_Tab, Qt::ControlModifier), k->frame());
  EXPECT_EQ(step(Qt::Key_Tab, Qt::ControlModifier), d->frame());
  EXPECT_EQ(step(Qt::Key_Tab, Qt::ControlModifier), o->frame());
  const Qt::KeyboardModifiers back = Qt::ControlModifier | Qt::ShiftModifier;
  EXPECT_EQ(step(Qt::Key_Backtab, back), d->frame());
  EXPECT_EQ(step(Qt::Key_Backtab, back), k->frame());
  EXPECT_EQ(step(Qt::Key_Backtab, back), o->frame());
  EXPECT_TRUE(messages.shown.empty());
}

// ----------------------------------------------------------- hidden windows

TEST_F(FeatureFixture, HiddenEntriesStayHiddenAndDisabled) {
  // The three menu entries exist but stay invisible and disabled.
  for (const char* name : {"Scan_edit", "Test_edit", "Message_edit"}) {
    QAction* a = main.action(QString::fromLatin1(name));
    ASSERT_NE(a, nullptr) << name;
    EXPECT_FALSE(a->isVisible()) << name;
    EXPECT_FALSE(a->isEnabled()) << name;
  }
  // Their windows open through the command the entries would run.
  EXPECT_NE(open<lk5::FormEditScan>("Scan_edit", kinds::Scan), nullptr);
  EXPECT_NE(open<lk5::FormEditTest>("Test_edit", kinds::EditTest), nullptr);
  EXPECT_NE(open<lk5::FormEditMessage>("Message_edit", kinds::Message), nullptr);
}

TEST_F(FeatureFixture, LanguageSwitchReopensTheFmWindowButNotScanOrMessage) {
  auto* s = open<lk5::FormEditScan>("Scan_edit", kinds::Scan);
  auto* m = open<lk5::FormEditMessage>("Message_edit", kinds::Message);
  auto* f = open<lk5::FormEditTest>("Test_edit", kinds::EditTest);
  const QPointer<QWidget> fm = f;
  // Scan mode 0, so the revert list rebuilt on activation uses mode 0's entries.
  main.core.Radio_Data.set(lk::kScanBlock, 0, 0);
  english();
  // The scan and message windows are not reopened: they keep their objects and their Chinese
  // texts.
  EXPECT_EQ(main.host().window(kinds::Scan), s);
  EXPECT_EQ(main.host().window(kinds::Message), m);
  EXPECT_EQ(s->windowTitle(), "扫描信息");
  EXPECT_EQ(s->Label_pri->text(), "优先");
  EXPECT_EQ(m->Command_Close->text(), "关闭");
  // The FM window is reopened in English; once deferred deletions run, the old one is gone.
  auto* f2 = dynamic_cast<lk5::FormEditTest*>(main.host().window(kinds::EditTest));
  ASSERT_NE(f2, nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(fm.isNull());
  EXPECT_EQ(f2->windowTitle(), "Radio Frequency");
  // Only the revert list is rebuilt, in the language now current.
  activate(s);
  // The rebuilt revert list shows English, while the priority list keeps its Chinese entry.
  EXPECT_EQ(s->Combo_BC->itemText(0), "Selected");
  EXPECT_EQ(s->Combo_pri->itemText(0), "无");
}

// ---------------------------------------------------------------- message

TEST_F(FeatureFixture, MessageLinesAreStoredAsTheUserEditsThem) {
  // Blocks 48 to 51 hold the two lines, and block 52 is filled with 0x44 to catch writes past
  // them.
  for (int b = 48; b < 52; ++b) setBlock(b, row({}));
  setBlock(50, row({0x41, 0x20, 0x42}));
  setBlock(52, row({}, 0x44));
  auto* m = open<lk5::FormEditMessage>("Message_edit", kinds::Message);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->Text_MS1->text(), "");
  EXPECT_EQ(m->Text_MS2->text(), "A B");
  EXPECT_EQ(block(50), row({0x41, 0x20, 0x42}));

  // Each key stores the line at once.
  QTest::keyClicks(m->Text_MS1, "HELLO");
  EXPECT_EQ(block(48), row({0x48, 0x45, 0x4C, 0x4C, 0x4F}));
  EXPECT_EQ(block(49), row({}));
  // After 16 characters the line runs into its second block.
  QTest::keyClicks(m->Text_MS1, " WORLD 1234567890 ");
  EXPECT_EQ(block(48), row({'H', 'E', 'L', 'L', 'O', ' ', 'W', 'O', 'R', 'L', 'D', ' ', '1', '2', '3', '4'}));
  EXPECT_EQ(block(49), row({'5', '6', '7', '8', '9', '0'}));  // the trailing blank is not stored

  m->Text_MS1->clear();
  m->Text_MS1->insert(QString(40, QChar('Z')));  // a paste
  EXPECT_EQ(m->Text_MS1->text(), QString(32, QChar('Z')));
  EXPECT_EQ(block(48), row({}, 'Z'));
  EXPECT_EQ(block(49), row({}, 'Z'));
  EXPECT_EQ(block(50), row({0x41, 0x20, 0x42}));
  EXPECT_EQ(block(51), row({}));
  EXPECT_EQ(block(52), row({}, 0x44));

  // A full line refuses every character, Backspace too; Delete still works.
  QTest::keyClick(m->Text_MS1, Qt::Key_Backspace);
  QTest::keyClick(m->Text_MS1, Qt::Key_A);
  EXPECT_EQ(m->Text_MS1->text().size(), 32);
  // Delete at the start removes the first Z; the line shifts, leaving 15 Z's in its second block.
  m->Text_MS1->home(false);
  QTest::keyClick(m->Text_MS1, Qt::Key_Delete);
  EXPECT_EQ(m->Text_MS1->text().size(), 31);
  EXPECT_EQ(block(49), row({'Z', 'Z', 'Z', 'Z', 'Z', 'Z', 'Z', 'Z', 'Z', 'Z', 'Z', 'Z', 'Z', 'Z', 'Z'}));

  // Characters a byte cannot hold are refused, typed or pasted.
  m->Text_MS2->end(false);
  // 中 sent as a key is refused, and in the paste é is dropped while ! is kept.
  QKeyEvent chinese(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("中"));
  QApplication::sendEvent(m->Text_MS2, &chinese);
  m->Text_MS2->insert(QStringLiteral("é!"));
  EXPECT_EQ(m->Text_MS2->text(), "A B!");
  EXPECT_EQ(block(50), row({0x41, 0x20, 0x42, 0x21}));
}

TEST_F(FeatureFixture, MessageShowsBlanksButSkipsBytesItCannotShow) {
  // 0xFF, 0x80 and 0x1F are skipped and the blank 0x20 that starts block 49 shows, giving "ABC D".
  setBlock(48, row({0x41, 0xFF, 0x42, 0x80, 0x1F, 0x43}));
  setBlock(49, row({0x20, 0x44}));
  auto* m = open<lk5::FormEditMessage>("Message_edit", kinds::Message);
  EXPECT_EQ(m->Text_MS1->text(), "ABC D");
  // Showing stores nothing.
  EXPECT_EQ(block(48), row({0x41, 0xFF, 0x42, 0x80, 0x1F, 0x43}));
  // Changed behind the window; switching away and back re-reads it.
  setBlock(48, row({0x58}));
  activate(open<lk5::FrmDtmf>("Dtmf_edit", kinds::Dtmf));
  activate(m);
  EXPECT_EQ(m->Text_MS1->text(), "X D");
}

// ------------------------------------------------------------------- scan

TEST_F(FeatureFixture, ScanOpensAnErasedBlockWithItsClampedCodes) {
  english();
  auto* s = open<lk5::FormEditScan>("Scan_edit", kinds::Scan);
  ASSERT_NE(s, nullptr);
  // Opening an erased block writes its clamped codes: mode 2, the channel left at 0xFF, look-back
  // codes 0x5A (entry 89, "4.95"), revert 3, and both delays 0x2C,0x01, which is 300.
  EXPECT_EQ(block(22), row({0x02, 0xFF, 0x5A, 0x5A, 0x03, 0x2C, 0x01, 0x2C, 0x01}));
  EXPECT_EQ(s->Combo_pri->currentText(), "Selected");
  EXPECT_EQ(s->Text_prich->text(), "");
  EXPECT_FALSE(s->Text_prich->isEnabled());
  EXPECT_TRUE(s->Combo_BA->isEnabled());
  EXPECT_EQ(s->Combo_BA->currentText(), "4.95");
  EXPECT_EQ(s->Combo_BB->currentText(), "4.95");
  // Mode 2's revert list has two entries.
  EXPECT_EQ(s->Combo_BC->count(), 2);
  EXPECT_EQ(s->Combo_BC->currentText(), "Priority+Talk Back");
  EXPECT_EQ(s->Combo_RYC->currentText(), "300");
  EXPECT_EQ(s->Combo_TYC->currentText(), "300");
  EXPECT_EQ(s->Combo_BA->count(), 91);
  EXPECT_EQ(s->Combo_BA->itemText(90), "5.00");
  // Delays run from 0 to 300, so 301 entries.
  EXPECT_EQ(s->Combo_RYC->count(), 301);
}

TEST_F(FeatureFixture, ScanListsStoreTheirCodes) {
  english();
  // Filler 0x99 beyond the nine scan bytes.
  setBlock(22, row({1, 5, 1, 91, 3, 0x00, 0x01, 0x2D, 0x01}, 0x99));
  auto* s = open<lk5::FormEditScan>("Scan_edit", kinds::Scan);
  EXPECT_EQ(s->Combo_BA->currentText(), "0.50");
  EXPECT_EQ(s->Combo_BB->currentText(), "5.00");
  EXPECT_EQ(s->Text_prich->text(), "5");
  EXPECT_EQ(s->Combo_RYC->currentText(), "256");
  // Opening stores 0 for look-back code 1, both showing entry 0, and 300 for the delay 301, while
  // 91 for "5.00" stays.
  EXPECT_EQ(block(22), row({1, 5, 0, 91, 3, 0x00, 0x01, 0x2C, 0x01}, 0x99));

  // Entry 0 stores 0 and entry n stores n + 1, so entries 1 and 90 store 2 and 0x5B.
  s->Combo_BA->setCurrentIndex(1);
  EXPECT_EQ(block(22)[2], 2);
  s->Combo_BA->setCurrentIndex(0);
  EXPECT_EQ(block(22)[2], 0);
  s->Combo_BA->setCurrentIndex(90);
  EXPECT_EQ(block(22)[2], 0x5B);

  EXPECT_EQ(s->Combo_BC->currentText(), "Priority+Talk Back");
  // Mode 0 rebuilds the revert list, keeps its index 1 and stores code 1; the look-back list and
  // channel text are disabled.
  s->Combo_pri->setCurrentIndex(0);
  EXPECT_EQ(s->Combo_BC->count(), 2);
  EXPECT_EQ(s->Combo_BC->currentText(), "Selected+Talk Back");
  EXPECT_EQ(block(22)[4], 1);
  EXPECT_FALSE(s->Combo_BA->isEnabled());
  EXPECT_FALSE(s->Text_prich->isEnabled());
  EXPECT_EQ(block(22)[1], 5);  // no mode changes the channel

  s->Combo_BC->setCurrentIndex(0);
  EXPECT_EQ(block(22)[4], 0);
  // In mode 2 revert codes start at 2: "Priority" stores 2 and the second entry 3.
  s->Combo_pri->setCurrentIndex(2);
  EXPECT_EQ(s->Combo_BC->currentText(), "Priority");
  EXPECT_EQ(block(22)[4], 2);
  s->Combo_BC->setCurrentIndex(1);
  EXPECT_EQ(block(22)[4], 3);

  // Delay entry 256 stores low byte 0x00 and high byte 0x01.
  s->Combo_TYC->setCurrentIndex(256);
  EXPECT_EQ(block(22)[7], 0x00);
  EXPECT_EQ(block(22)[8], 0x01);
  // Typing into the delay list picks entry 0, stored as 0,0.
  QTest::keyClicks(s->Combo_RYC->lineEdit(), "12");
  EXPECT_EQ(block(22)[5], 0);
  EXPECT_EQ(block(22)[6], 0);
  EXPECT_EQ(s->Combo_RYC->currentText(), "0");

  // Typing into the mode list picks mode 0, "None", and the revert index 1 is stored under mode
  // 0's offset as 1.
  QTest::keyClicks(s->Combo_pri->lineEdit(), "q");
  EXPECT_EQ(block(22)[0], 0);
  EXPECT_EQ(s->Combo_pri->currentText(), "None");
  EXPECT_EQ(block(22)[4], 1);  // the revert code of mode "none"
  EXPECT_EQ(block(22).back(), 0x99);

  // Mode code 5 is clamped to 2 and written back on reopening.
  main.core.Radio_Data.set(lk::kScanBlock, 0, 5);
  s = open<lk5::FormEditScan>("Scan_edit", kinds::Scan);
  EXPECT_EQ(block(22)[0], 2);
}

TEST_F(FeatureFixture, PriorityChannelIsTypedOnlyInFixedMode) {
  english();
  // Mode 1 with channel 0xFF: the text is enabled and empty.
  setBlock(22, row({1, 0xFF, 0, 0, 0, 0, 0, 0, 0}));
  auto* s = open<lk5::FormEditScan>("Scan_edit", kinds::Scan);
  QLineEdit* p = s->Text_prich;
  EXPECT_TRUE(p->isEnabled());
  // Each digit is stored at once: "1" stores 1 and "12" stores 12.
  QTest::keyClicks(p, "1");
  EXPECT_EQ(block(22)[1], 1);
  QTest::keyClicks(p, "2");
  EXPECT_EQ(block(22)[1], 12);
  // Two digits at most and no letters, so "3a" changes nothing.
  QTest::keyClicks(p, "3a");
  EXPECT_EQ(p->text(), "12");
  QTest::keyClick(p, Qt::Key_Backspace);
  // Emptying the text stores 255 without a warning.
  QTest::keyClick(p, Qt::Key_Backspace);
  EXPECT_EQ(block(22)[1], 255);
  EXPECT_TRUE(messages.shown.empty());

  // "17" is out of range: one warning, the text is cleared and 255 stays.
  QTest::keyClicks(p, "17");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].title, "Operate prompt");
  EXPECT_EQ(messages.shown[0].icon, platform::MsgIcon::Exclamation);
  EXPECT_EQ(p->text(), "");
  EXPECT_EQ(block(22)[1], 255);

  for (int mode : {0, 2}) {
    // In modes 0 and 2 the text is disabled and blank while the stored channel is kept.
    setBlock(22, row({mode, 7, 0, 0, 0, 0, 0, 0, 0}));
    s = open<lk5::FormEditScan>("Scan_edit", kinds::Scan);
    EXPECT_FALSE(s->Text_prich->isEnabled()) << mode;
    EXPECT_EQ(s->Text_prich->text(), "") << mode;
    EXPECT_EQ(block(22)[1], 7) << mode;
  }
  // Switching to mode 1 enables the text and shows the kept channel.
  s->Combo_pri->setCurrentIndex(1);
  EXPECT_EQ(s->Text_prich->text(), "7");
  EXPECT_TRUE(s->Text_prich->isEnabled());
}

// --------------------------------------------------------------------- FM

struct FmFixture : FeatureFixture {
  // The FM window under test, set by openFm.
  lk5::FormEditTest* f = nullptr;
  // After every event the test gives, an open FM list must show its editor
  // only over the current frequency cell, in view and exactly covering it,
  // have told its grid of every cell that changed, and leave the focus on a
  // control the user can see.
  bool viewFaultSeen = false;
  // Records which cells the grid was told changed, checked after each event.
  testsupport::GridAnnouncements announcements;
  // Runs the view check after each input event the test gives.
  testsupport::AfterInput viewCheck{[this] { expectListShowsItsCells(); }};

  // One more check after the test's last step.
  void TearDown() override { expectListShowsItsCells(); }
  void expectListShowsItsCells() {
    auto* w = dynamic_cast<lk5::FormEditTest*>(main.host().window(kinds::EditTest));
    // Once a fault is reported the checks stop, so one fault is not repeated after every later
    // event.
    if (!w || viewFaultSeen) return;
    QString fault = editorFault(w);
    // The editor's place is checked first, then the grid's announcements, then the focus; the
    // first fault found is reported.
    if (fault.isEmpty()) fault = announcements.fault(w->MSF_chann->model());
    if (fault.isEmpty()) fault = testsupport::focusFault();
    if (fault.isEmpty()) return;
    viewFaultSeen = true;
    ADD_FAILURE() << "the FM list does not show its cells: " << fault.toStdString();
  }
  static QString editorFault(lk5::FormEditTest* w) {
    // A hidden editor cannot be misplaced.
    if (w->Text_Edit->isHidden()) return {};
    const QModelIndex at = w->MSF_chann->currentIndex();
    // The editor may show only over a frequency cell, column 1.
    if (!at.isValid() || at.column() != 1) {
      return QStringLiteral("the editor shows while the current cell is %1,%2").arg(at.row() + 1).arg(at.column());
    }
    if (QString out = testsupport::cellOutOfView(w->MSF_chann, at); !out.isEmpty()) {
      return QStringLiteral("the editor shows, but its ") + out;
    }
    // The cell's rectangle in the editor's parent's coordinates, which must equal the editor's
    // geometry exactly.
    const QRect cell = testsupport::cellRectIn(w->MSF_chann, at, w->Text_Edit->parentWidget());
    return w->Text_Edit->geometry() == cell ? QString() : testsupport::misplacedEditor(w->Text_Edit, at, cell);
  }

  void openFm() {
    f = open<lk5::FormEditTest>("Test_edit", kinds::EditTest);
    ASSERT_NE(f, nullptr);
  }
  void click(int row, int column) {
    const QModelIndex at = f->MSF_chann->model()->index(row, column);
    // Clicks the centre of the cell in the viewport, then runs the queued events.
    QTest::mouseClick(f->MSF_chann->viewport(), Qt::LeftButton, {}, f->MSF_chann->visualRect(at).center());
    QApplication::processEvents();
  }
  QString cellText(int row) { return f->MSF_chann->item(row, 1)->text(); }
  // The stored code of one FM channel.
  std::uint8_t code(int channel) { return main.core.Radio_Data.get(lk::kFmBlock, channel); }
  // A grid that shows five rows and a half and scrolls, as a large desktop
  // font makes the rows taller than their share.
  void shrinkGrid() {
    // Header, both frames and five and a half rows, so the grid scrolls and its last row in view
    // shows only in part.
    f->MSF_chann->resize(f->MSF_chann->width(), f->MSF_chann->horizontalHeader()->height() +
                                                    2 * f->MSF_chann->frameWidth() +
                                                    f->MSF_chann->rowHeight(0) * 11 / 2);
    QApplication::processEvents();
  }
};

// At the end of the list's scroll, as anywhere, the first row in view shows
// whole, and a click on it opens the editor over its whole cell (the
// fixture checks where it stands).
TEST_F(FmFixture, TheFirstRowInViewShowsWholeAtTheEndOfTheScroll) {
  openFm();
  QScrollBar* bar = f->MSF_chann->verticalScrollBar();
  // Skipped when every row already fits.
  if (bar->maximum() == 0) GTEST_SKIP() << "the list shows all its rows";
  bar->setValue(bar->maximum());
  QApplication::processEvents();
  // The row under the viewport's top-left corner.
  const QModelIndex first = f->MSF_chann->indexAt(QPoint(1, 1));
  ASSERT_TRUE(first.isValid());
  EXPECT_EQ(testsupport::cellOutOfView(f->MSF_chann, first), QString());
  click(first.row(), 1);
  EXPECT_FALSE(f->Text_Edit->isHidden());
}

TEST_F(FmFixture, ShowsTheStoredCodes) {
  english();
  // Codes 211 and 255 lie beyond the last code, so their cells show empty; opening writes nothing.
  setBlock(253, row({0, 129, 130, 210, 211, 255, 10}));
  openFm();
  const char* shown[] = {"87.0", "99.9", "100.0", "108.0", "", "", "88.0"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(cellText(i), shown[i]) << i;
  // Column 0 numbers the 16 channels from 0.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(f->MSF_chann->item(i, 0)->text(), QString::number(i));
  EXPECT_EQ(f->MSF_chann->horizontalHeaderItem(0)->text(), "Radio Channel ");
  EXPECT_EQ(f->MSF_chann->horizontalHeaderItem(1)->text(), " Frequency (MHZ)");
  // The help button and the editor start hidden.
  EXPECT_FALSE(f->Command_help->isVisibleTo(f));
  EXPECT_FALSE(f->Text_Edit->isVisibleTo(f));
  EXPECT_EQ(block(253), row({0, 129, 130, 210, 211, 255, 10}));
}

TEST_F(FmFixture, AnEntryGoesToItsCellWhenLeftAndToTheImageWhenTheGridLosesTheFocus) {
  english();
  openFm();
  click(0, 1);
  ASSERT_TRUE(f->Text_Edit->isVisibleTo(f));
  const QRect cell = f->MSF_chann->visualRect(f->MSF_chann->model()->index(0, 1));
  // The editor lies exactly over cell 0,1, mapped from viewport to window coordinates, and takes
  // the focus.
  EXPECT_EQ(f->Text_Edit->geometry(), QRect(f->MSF_chann->viewport()->mapTo(f, cell.topLeft()), cell.size()));
  EXPECT_EQ(QApplication::focusWidget(), f->Text_Edit);
  QTest::keyClicks(f->Text_Edit, "88");
  // Typing alone stores nothing.
  EXPECT_EQ(code(0), 0xFF);

  const struct {
    const char* typed;
    const char* cell;
    int code;
    bool warned;
  } entries[] = {
      {"100", "100.0", 130, false}, {"88.", "88.0", 10, false}, {"88.15", "88.15", 11, false},
      {"86", "87", 0, true},        {"abc", "87", 0, true},     {"", "", 255, false},
  };
  // Clicking the next row commits "88" as "88.0", code 10.
  click(1, 1);
  EXPECT_EQ(cellText(0), "88.0");
  EXPECT_EQ(code(0), 10);
  // Each entry is typed into row i + 1 and committed by clicking row i + 2; text out of the band
  // or not a number warns once and stores 87 (code 0), and an empty entry stores 255.
  for (int i = 0; i < 6; ++i) {
    const auto& e = entries[i];
    messages.clear();
    f->Text_Edit->clear();
    QTest::keyClicks(f->Text_Edit, e.typed);
    click(i + 2, 1);
    EXPECT_EQ(cellText(i + 1), e.cell) << e.typed;
    EXPECT_EQ(code(i + 1), e.code) << e.typed;
    EXPECT_EQ(messages.shown.size(), e.warned ? 1u : 0u) << e.typed;
  }
}

TEST_F(FmFixture, EditorRulesAndWhatIsNotStored) {
  english();
  setBlock(253, row({20}));
  openFm();
  // A click in the channel column opens no editor.
  click(0, 0);
  EXPECT_FALSE(f->Text_Edit->isVisibleTo(f));
  click(0, 1);
  EXPECT_EQ(f->Text_Edit->text(), "89.0");
  f->Text_Edit->clear();
  // "100.25" draws the warning while it is typed, and the editor is emptied.
  QTest::keyClicks(f->Text_Edit, "100.25");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Over the range of FM frequency .");
  EXPECT_EQ(messages.shown[0].title, "Operate prompt");
  EXPECT_EQ(f->Text_Edit->text(), "");
  QTest::keyClicks(f->Text_Edit, "95");
  // Closing with the entry still in the editor keeps the stored code.
  f->Command_close->click();
  EXPECT_EQ(code(0), 20);
  EXPECT_FALSE(main.host().isOpen(kinds::EditTest));
}

TEST_F(FmFixture, ActivationRefreshesTheCellsButKeepsAnOpenEntry) {
  openFm();
  click(3, 1);
  // An entry left open.
  QTest::keyClicks(f->Text_Edit, "9");
  auto* d = open<lk5::FrmDtmf>("Dtmf_edit", kinds::Dtmf);
  // Changed behind the window.
  main.core.Radio_Data.set(lk::kFmBlock, 5, 30);
  activate(d);
  activate(f);
  // Activation re-reads the cells but leaves the open entry in the editor.
  EXPECT_EQ(cellText(5), "90.0");
  EXPECT_EQ(f->Text_Edit->text(), "9");
}

// On a grid that scrolls (a large desktop font makes the rows taller than
// their share), a scroll under the open editor abandons the entry: the cell
// keeps its text and nothing is stored.
TEST_F(FmFixture, AScrollUnderTheEditorAbandonsTheEntry) {
  english();
  setBlock(253, row({20, 21, 22}));
  openFm();
  shrinkGrid();
  QScrollBar* bar = f->MSF_chann->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  // Each scroll way scrolls the grid under an open entry.
  for (const testsupport::ScrollWay way : testsupport::kScrollWays) {
    SCOPED_TRACE(testsupport::scrollWayName(way));
    bar->setValue(0);
    click(1, 1);
    f->Text_Edit->clear();
    QTest::keyClicks(f->Text_Edit, "95");
    // After the scroll the editor hides, the grid holds the focus, and row 1 keeps "89.1" with
    // code 21.
    testsupport::scrollGrid(f->MSF_chann, way, Qt::Vertical, true);
    ASSERT_GT(bar->value(), 0);
    EXPECT_FALSE(f->Text_Edit->isVisible());
    EXPECT_TRUE(f->MSF_chann->hasFocus());
    const int shown = f->MSF_chann->rowAt(f->MSF_chann->viewport()->height() / 2);
    click(shown, 1);
    EXPECT_EQ(cellText(1), "89.1");
    EXPECT_EQ(code(1), 21);
    // A click in the channel column ends any open editor before the next way.
    click(shown, 0);
  }
  // The editor opens on a cell that shows in part with the cell in view.
  bar->setValue(0);
  // The last row in view, shown only in part.
  const int last = f->MSF_chann->rowAt(f->MSF_chann->viewport()->height() - 1);
  ASSERT_NE(testsupport::cellOutOfView(f->MSF_chann, f->MSF_chann->model()->index(last, 1)), QString());
  // A click two pixels above the viewport's bottom hits that row; afterwards the cell must be
  // wholly in view and the editor cover it exactly, with no message.
  QTest::mouseClick(f->MSF_chann->viewport(), Qt::LeftButton, {},
                    QPoint(f->MSF_chann->columnViewportPosition(1) + 5, f->MSF_chann->viewport()->height() - 2));
  ASSERT_TRUE(f->Text_Edit->isVisible());
  const QModelIndex at = f->MSF_chann->model()->index(last, 1);
  EXPECT_EQ(testsupport::cellOutOfView(f->MSF_chann, at), QString());
  EXPECT_EQ(f->Text_Edit->geometry(), testsupport::cellRectIn(f->MSF_chann, at, f));
  EXPECT_TRUE(messages.shown.empty());
}

// With the grid focused while the entry is open, one key move that leaves
// the cell for a row out of view scrolls the grid as it leaves: the leave
// commits the entry, as any other leave does.
TEST_F(FmFixture, AKeyMoveThatScrollsCommitsTheEntry) {
  english();
  setBlock(253, row({20, 21, 22, 23, 24, 25, 26, 27, 28, 29}));
  openFm();
  shrinkGrid();
  QScrollBar* bar = f->MSF_chann->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  // Shift+Tab from the editor hands the focus to the grid.
  const auto shiftTab = [&] { QTest::keyClick(f->Text_Edit, Qt::Key_Backtab, Qt::ShiftModifier); };
  const auto pressUpArrowAtTheTop = [&] {
    // The up arrow at the top cannot scroll, but the press must leave the grid with the focus.
    ASSERT_EQ(bar->value(), bar->minimum());
    testsupport::clickScrollBar(bar, QStyle::SC_ScrollBarSubLine);
  };
  // The row under the viewport's bottom pixel shows in part, so the last whole row is the one
  // above it.
  const int lastWhole = f->MSF_chann->rowAt(f->MSF_chann->viewport()->height() - 1) - 1;
  const struct {
    const char* name;
    std::function<void()> focusGrid;
    int top;  // the scroll bar's value: the first row that shows
    int row;  // the row the entry is typed into
    Qt::Key key;
  } cases[] = {
      {"Shift+Tab, Down on the last row that shows", shiftTab, 0, lastWhole, Qt::Key_Down},
      {"a press on the scroll bar that does not scroll, Down", pressUpArrowAtTheTop, 0, lastWhole, Qt::Key_Down},
      {"Shift+Tab, Page Down", shiftTab, 0, 1, Qt::Key_PageDown},
      {"Shift+Tab, Up on the first row that shows", shiftTab, 3, 3, Qt::Key_Up},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bar->setValue(c.top);
    click(c.row, 1);
    ASSERT_TRUE(f->Text_Edit->isVisible());
    retype(f->Text_Edit, "95");
    c.focusGrid();
    ASSERT_EQ(QApplication::focusWidget(), f->MSF_chann);
    ASSERT_EQ(bar->value(), c.top);
    // A key that leaves the cell for a row out of view scrolls the grid; the editor hides and the
    // cell shows "95.0".
    QTest::keyClick(f->MSF_chann, c.key);
    EXPECT_NE(bar->value(), c.top);
    EXPECT_FALSE(f->Text_Edit->isVisible());
    EXPECT_EQ(cellText(c.row), "95.0");
    // Into the image once the grid loses the focus.
    click(f->MSF_chann->rowAt(0), 1);
    // Once the grid loses the focus, (95 − 87) × 10 = 80 is stored.
    EXPECT_EQ(code(c.row), 80);
    click(f->MSF_chann->rowAt(0), 0);
    // Block and cells are reset for the next case.
    setBlock(253, row({20, 21, 22, 23, 24, 25, 26, 27, 28, 29}));
    f->Load_Radio_Channels();
  }
  EXPECT_TRUE(messages.shown.empty());
}

// A long run of random clicks, keys, wheel turns and scroll-bar moves, as a
// hurried user gives them; after every event the fixture checks the editor,
// the announced cells and the focus. Half the seeds run on a grid small
// enough to scroll, as a large desktop font makes it.
TEST_F(FmFixture, RandomUseKeepsTheEditorOverItsCell) {
  // clang-format off
  const QKeyCombination keys[] = {
      Qt::Key_Return, Qt::Key_Escape, Qt::Key_Down, Qt::Key_Up, Qt::Key_Left, Qt::Key_Right, Qt::Key_Tab,
      Qt::ShiftModifier | Qt::Key_Backtab, Qt::Key_Space, Qt::Key_8, Qt::Key_9, Qt::Key_1, Qt::Key_0,
      Qt::Key_Period, Qt::Key_A, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp,
      Qt::Key_PageDown, Qt::ControlModifier | Qt::Key_Home, Qt::ControlModifier | Qt::Key_End};
  // clang-format on
  english();
  setBlock(253, row({0, 10, 130, 210, 211, 20, 255, 100, 50}));
  // Whether a reopened window gets the small grid.
  bool small = false;
  const auto step = [&](const testsupport::Pick& pick) {
    // A random Tab, Space or Return can close the window, so it is looked up and reopened at each
    // step.
    f = dynamic_cast<lk5::FormEditTest*>(main.host().window(kinds::EditTest));
    if (!f) {
      openFm();  // Close is reached by Tab, Space and Return
      if (small) shrinkGrid();
    }
    // A DTMF window is kept open as a target for Ctrl+Tab, and f is activated again after it
    // opens.
    if (!main.host().isOpen(kinds::Dtmf)) {
      // Another child window to step to with Ctrl+Tab and back.
      main.command("Dtmf_edit");
      activate(f);
    }
    QApplication::processEvents();
    QScrollBar* bar = f->MSF_chann->verticalScrollBar();
    QWidget* focus = QApplication::focusWidget();
    // Of ten choices, three click a cell, one turns the wheel over the grid, one over the open
    // editor, one moves the scroll bar, one steps away with Ctrl+Tab and back, and three send a
    // key from the list to the focus.
    switch (pick(10)) {
      case 0:
      case 1:
      case 2: {
        const int at = testsupport::shownRow(f->MSF_chann, pick) - 1;
        click(at, pick(2));
        break;
      }
      case 3: testsupport::turnWheel(f->MSF_chann->viewport(), pick(5) - 2); break;
      case 4:
        if (f->Text_Edit->isVisible()) testsupport::turnWheel(f->Text_Edit, pick(2) ? 1 : -1);
        break;
      case 5: testsupport::moveScrollBarAtRandom(bar, pick, true, 30); break;
      case 6: testsupport::ctrlTabAwayAndBack(pick); break;
      default:
        if (focus) {
          const QKeyCombination k = keys[pick(static_cast<int>(std::size(keys)))];
          QTest::keyClick(focus, k.key(), k.keyboardModifiers());
        }
        break;
    }
    QApplication::processEvents();
  };
  {
    SCOPED_TRACE("the full grid");
    // Seeds 1 and 2 on the full grid.
    testsupport::randomRun({1u, 2u}, 300, step);
  }
  small = true;
  // Closing the window makes the next step reopen it with the small grid.
  main.host().closeIfOpen(kinds::EditTest);
  {
    SCOPED_TRACE("the small grid");
    testsupport::randomRun({3u, 4u}, 300, step);
  }
}

}  // namespace

TEST_F(FeatureFixture, SideKeyListsShowTheirLongestEntryWholeOpenAndChosenInBothLanguages) {
  // English first, then Chinese.
  for (const bool chinese : {false, true}) {
    SCOPED_TRACE(chinese);
    if (!chinese) english();
    auto* k = open<lk5::FormEditKey>("key_edit", kinds::Key);
    ASSERT_NE(k, nullptr);
    const QString longest = chinese ? QStringLiteral("扫描暂时取消") : QStringLiteral("Scan+Temporary Delete");
    for (QComboBox* box : {k->Combo_pf1_S, k->Combo_pf1_L, k->Combo_PF2_S, k->Combo_PF2_L}) {
      SCOPED_TRACE(box->objectName().toStdString());
      const int index = box->findText(longest);
      ASSERT_GE(index, 0);
      box->setCurrentIndex(index);
      // Pixel width of the longest entry in the list's own font.
      const int text = box->lineEdit()->fontMetrics().horizontalAdvance(longest);
      // Chosen: the list's text field holds the whole text, 2 pixels in
      // from either side.
      EXPECT_GE(box->lineEdit()->width(), text + 4);
      // Opened, the list's view must fit both the entry's size hint and its text.
      box->showPopup();
      EXPECT_GE(box->view()->viewport()->width(), box->view()->sizeHintForIndex(box->model()->index(index, 0)).width());
      EXPECT_GE(box->view()->viewport()->width(), text);
      box->hidePopup();
      QApplication::processEvents();
      // Closes any popup still open so the next list starts from none.
      if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    }
    main.host().closeIfOpen(kinds::Key);
    // Switches to Chinese for the second pass.
    if (!chinese) main.command("Language_chn");
  }
}
