// The batch window driven as a user drives it.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "editors_fixture.h"
#include "hw-22t/editors/frm_batch.h"

namespace {

struct Batch : edtest::EditorsFixture {
  // Clicking the tool opens the window. The result is null if no window with that name is hosted
  // or if it is not a FrmBatch.
  hw::FrmBatch* open() {
    main->ToolClick(QStringLiteral("miBatchEdit"));
    settle();
    return qobject_cast<hw::FrmBatch*>(main->host().window(QStringLiteral("FrmBatch")));
  }
  // Types into a box and leaves it with Enter.
  void enter(QLineEdit* box, const QString& text) {
    // Focus must settle before selectAll, so that the typed keys replace the whole old text;
    // Return then commits it.
    box->setFocus();
    settle();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
    settle();
  }
};

TEST_F(Batch, ToneListPopupsShowSixteenRowsAndScroll) {
  hw::FrmBatch* b = open();
  ASSERT_NE(b, nullptr);
  // Some lists start disabled, so each one is enabled before its popup is measured. Every list
  // holds all 265 tones and pages through at most 16 visible rows.
  for (QComboBox* list : b->CboBatch) {
    list->setEnabled(true);
    bool scrolls = false;
    EXPECT_LE(popupRows(list, &scrolls), 16);
    EXPECT_TRUE(scrolls);
    EXPECT_EQ(list->count(), 265);
  }
}

TEST_F(Batch, OpensWithItsDefaultsAndEnablingRules) {
  hw::FrmBatch* b = open();
  ASSERT_NE(b, nullptr);
  // Opening the window sets the batch tool's mark. The later test checks that each way of closing
  // clears it again.
  EXPECT_TRUE(mark(hw::kBatchToolKey));
  EXPECT_EQ(b->windowTitle(), "Batch ChannelEdit");
  EXPECT_EQ(b->OptBatch1[0]->text(), "AllChannel");
  EXPECT_FALSE(b->TxtBatch0[0]->isEnabled());
  EXPECT_EQ(b->TxtBatch0[1]->text(), "128");
  EXPECT_EQ(b->TxtBatch1[1]->text(), "134.00000");
  EXPECT_FALSE(b->TxtBatch1[2]->isEnabled());
  EXPECT_FALSE(b->CboBatch[1]->isEnabled());
  EXPECT_FALSE(b->ChkBatch5->isEnabled());
  EXPECT_EQ(b->CboBatch6[3]->currentText(), "Off");
  EXPECT_EQ(b->CboBatch6[2]->currentText(), "High");
  EXPECT_TRUE(b->CboBatch6[4]->isHidden());
  // Choosing a channel range enables the start box, which is disabled while all channels are
  // chosen.
  b->OptBatch1[1]->setChecked(true);
  EXPECT_TRUE(b->TxtBatch0[0]->isEnabled());
  // The second transmit option enables TxtBatch1[2] and disables TxtBatch1[3].
  b->OptBatch3[1]->setChecked(true);
  EXPECT_TRUE(b->TxtBatch1[2]->isEnabled());
  EXPECT_FALSE(b->TxtBatch1[3]->isEnabled());
  // Random can be checked while the second decode option is chosen, and CboBatch[1] stays disabled
  // while Random is checked.
  b->OptBatch5[1]->setChecked(true);
  b->ChkBatch5->setChecked(true);
  EXPECT_FALSE(b->CboBatch[1]->isEnabled());
  b->OptBatch5[0]->setChecked(true);  // Default clears Random and disables all four
  EXPECT_FALSE(b->ChkBatch5->isChecked());
  EXPECT_FALSE(b->ChkBatch5->isEnabled());
  EXPECT_FALSE(b->CboBatch[1]->isEnabled());
  EXPECT_FALSE(b->TxtBatch3[2]->isEnabled());
}

TEST_F(Batch, BoxChecksAndKeyRules) {
  hw::FrmBatch* b = open();
  ASSERT_NE(b, nullptr);
  b->OptBatch1[1]->setChecked(true);
  // The range boxes keep start ≤ end: a start of 100 above an end of 50 pulls the end up to 100.
  // An end of 20 below the start pulls the start down to 20. Values past 1..128 clamp to the
  // nearer bound.
  enter(b->TxtBatch0[1], QStringLiteral("50"));
  enter(b->TxtBatch0[0], QStringLiteral("100"));
  EXPECT_EQ(b->TxtBatch0[1]->text(), "100");
  enter(b->TxtBatch0[1], QStringLiteral("20"));
  EXPECT_EQ(b->TxtBatch0[0]->text(), "20");
  enter(b->TxtBatch0[0], QStringLiteral("200"));
  EXPECT_EQ(b->TxtBatch0[0]->text(), "128");
  enter(b->TxtBatch0[0], QStringLiteral("0"));
  EXPECT_EQ(b->TxtBatch0[0]->text(), "1");
  b->TxtBatch0[0]->setFocus();
  // From a start of 1, Up gives 128 and Down goes back to 1.
  key(Qt::Key_Up);
  EXPECT_EQ(b->TxtBatch0[0]->text(), "128");
  key(Qt::Key_Down);
  EXPECT_EQ(b->TxtBatch0[0]->text(), "1");
  b->TxtBatch3[1]->setFocus();
  key(Qt::Key_Up);
  EXPECT_EQ(b->TxtBatch3[1]->text(), "20");

  // No message has been shown yet, so the count checked after the next entry comes from the
  // out-of-band receive value alone.
  EXPECT_TRUE(messages.shown.empty());
  // A receive value of 180 clamps to 176.00000, and 120 clamps to 134.00000. 146.0075 snaps to
  // 146.00625, which is 125 Hz away, against 250 Hz for both 146.005 and 146.010.
  enter(b->TxtBatch1[1], QStringLiteral("180"));
  EXPECT_EQ(b->TxtBatch1[1]->text(), "176.00000");
  EXPECT_EQ(messages.shown.size(), 1u);  // leaving again brings no second one
  enter(b->TxtBatch1[1], QStringLiteral("120"));
  EXPECT_EQ(b->TxtBatch1[1]->text(), "134.00000");
  enter(b->TxtBatch1[1], QStringLiteral("146.0075"));
  EXPECT_EQ(b->TxtBatch1[1]->text(), "146.00625");
  b->OptBatch3[1]->setChecked(true);
  // After the second transmit option is chosen, the typed value 42 is stored as 41.99500.
  enter(b->TxtBatch1[2], QStringLiteral("42"));
  EXPECT_EQ(b->TxtBatch1[2]->text(), "41.99500");
  // The step box caps at 1000 and keeps fractional values such as 12.5; the tone interval box caps
  // at 20.
  enter(b->TxtBatch2[1], QStringLiteral("1500"));
  EXPECT_EQ(b->TxtBatch2[1]->text(), "1000");
  enter(b->TxtBatch2[1], QStringLiteral("12.5"));
  EXPECT_EQ(b->TxtBatch2[1]->text(), "12.5");
  enter(b->TxtBatch3[1], QStringLiteral("25"));
  EXPECT_EQ(b->TxtBatch3[1]->text(), "20");
  b->TxtBatch7->setFocus();
  // Alias typing upper-cases letters and drops characters such as '%'.
  type(QStringLiteral("ab-1%9"));
  EXPECT_EQ(b->TxtBatch7->text(), "AB-19");
}

TEST_F(Batch, ApplyWritesTheRangeAndTheStoreKeepsTheChoicesAfterALanguageSwitch) {
  hw::FrmBatch* b = open();
  ASSERT_NE(b, nullptr);
  b->OptBatch1[1]->setChecked(true);
  enter(b->TxtBatch0[1], QStringLiteral("5"));
  enter(b->TxtBatch0[0], QStringLiteral("3"));
  // Channels 3 to 5, starting at 175 with 500 kHz steps, give 175.0, 175.5 and 176.0 in rows 3 to
  // 5. Rows 2 and 6 lie outside the range and stay empty.
  enter(b->TxtBatch1[1], QStringLiteral("175"));
  enter(b->TxtBatch2[1], QStringLiteral("500"));
  b->CboBatch6[2]->setCurrentIndex(1);  // Low
  b->CboBatch6[0]->setCurrentIndex(1);  // Narrow
  b->CboBatch6[1]->setCurrentIndex(1);  // No
  b->CboBatch6[3]->setCurrentIndex(0);  // BCL On
  b->CboBatch6[8]->setCurrentIndex(1);  // Compand
  b->TxtBatch7->setText(QStringLiteral("AB"));
  // The language switch comes after the choices and before Apply. The written cells use Chinese
  // words, while the window keeps its English captions and its chosen indexes.
  main->ToolClick(QStringLiteral("miChinese"));
  QTest::mouseClick(b->Command1[0], Qt::LeftButton);
  EXPECT_EQ(cell(3, 1), "175.00000");
  EXPECT_EQ(cell(5, 1), "176.00000");
  EXPECT_EQ(cell(6, 1), "");
  EXPECT_EQ(cell(2, 1), "");
  EXPECT_EQ(cell(3, 5), QString::fromUtf8("低"));
  EXPECT_EQ(cell(3, 3), QString::fromUtf8("无"));
  // After saving, the record of channel 4 is read back and the options are checked as bits in
  // bytes 2 and 8.
  channel->SaveCHData();
  const std::vector<int> r = record(4);
  EXPECT_EQ(r[8] & 0x03, 0x00);                      // low
  EXPECT_EQ(r[2] & 0x60, 0x00);                      // narrow, scan no
  EXPECT_EQ(r[8] & 0x10, 0x00);                      // BCL on
  EXPECT_EQ(r[8] >> 6, 1);                           // compand
  EXPECT_EQ(b->windowTitle(), "Batch ChannelEdit");  // captions keep their language
}

TEST_F(Batch, RandomTonesAndEveryCloseClearsTheMark) {
  hw::FrmBatch* b = open();
  ASSERT_NE(b, nullptr);
  b->OptBatch1[1]->setChecked(true);
  enter(b->TxtBatch0[1], QStringLiteral("2"));
  b->ChkBatch4->setChecked(true);
  // Draws 0 and 264 give "None" for channel 1 and "D754I" for channel 2, and encode copies decode.
  draws = {0, 264};
  QTest::mouseClick(b->Command1[0], Qt::LeftButton);
  EXPECT_EQ(cell(1, 3), "None");
  EXPECT_EQ(cell(2, 3), "D754I");
  EXPECT_EQ(cell(2, 4), "D754I");
  // The window is closed in three ways: way 0 uses the second button, way 1 closes the frame and
  // way 2 clicks the tool again. Each way must close the window and clear the tool mark; ways 1
  // and 2 reopen the window first.
  for (int way = 0; way < 3; ++way) {
    if (way > 0) b = open();
    ASSERT_NE(b, nullptr);
    if (way == 0) QTest::mouseClick(b->Command1[1], Qt::LeftButton);
    if (way == 1) b->frame()->close();
    if (way == 2) main->ToolClick(QStringLiteral("miBatchEdit"));
    settle();
    EXPECT_FALSE(main->host().isOpen(QStringLiteral("FrmBatch"))) << way;
    EXPECT_FALSE(mark(hw::kBatchToolKey)) << way;
  }
  // A fresh open shows the default end of 128 instead of the 2 entered earlier, so closing keeps
  // no state.
  b = open();
  EXPECT_EQ(b->TxtBatch0[1]->text(), "128");  // opened afresh
}

}  // namespace
