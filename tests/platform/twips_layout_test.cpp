/*
 * Tests the twips layout helpers. placeTwips puts a widget at a rectangle given in twips. fitTwips
 * then grows controls whose captions or contents need more room, pushes the controls to their
 * right or below, and grows the window, frame or child window around them. The geometry functions
 * fitBoxes, grownClient and listOverCell are also checked directly with pixel cases. Widget tests
 * derive their expected pixels from twipsToPx of the design numbers, so they hold at any
 * resolution.
 */
#include "platform/twips_layout.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTest>

#include "platform/twips.h"

namespace {

using platform::placeTwips;
using platform::twipsToPx;
using platform::twipsToPxRect;

const QString kLong = QStringLiteral("A caption far longer than its little box");
// The width of a space in the widget's font. It is the smallest gap kept after a caption whose
// text grew.
int spaceOf(const QWidget* w) { return w->fontMetrics().horizontalAdvance(QLatin1Char(' ')); }

// A window of 3000 x 1500 twips with a label, its right neighbour, the
// neighbour's own right neighbour and an unrelated control below.
struct Row : ::testing::Test {
  QWidget window;
  // The children are parented to window, which deletes them. Members initialise in declaration
  // order, so window exists before they are made.
  QLabel* label = new QLabel(QStringLiteral("Hi"), &window);
  QPushButton* next = new QPushButton(QStringLiteral("OK"), &window);
  QLineEdit* last = new QLineEdit(&window);
  QLineEdit* below = new QLineEdit(&window);

  // Design numbers: the label ends at 1020 and next starts at 1080, a 60-twip gap. Next ends at
  // 1680 and last starts at 1740, another 60. Last ends at 2640, leaving 360 twips to the window's
  // edge. below sits in a row of its own.
  void SetUp() override {
    window.resize(twipsToPx(3000), twipsToPx(1500));
    placeTwips(label, 120, 120, 900, 255);
    placeTwips(next, 1080, 120, 600, 375);
    placeTwips(last, 1740, 120, 900, 285);
    placeTwips(below, 120, 600, 600, 285);
  }
};

// "Hi" fits in 900 twips, so layout changes nothing.
TEST_F(Row, AFittingCaptionKeepsEveryControlAndTheWindowAtTheirDesign) {
  platform::fitTwips(&window);
  EXPECT_EQ(label->geometry(), twipsToPxRect(120, 120, 900, 255));
  EXPECT_EQ(next->geometry(), twipsToPxRect(1080, 120, 600, 375));
  EXPECT_EQ(last->geometry(), twipsToPxRect(1740, 120, 900, 285));
  EXPECT_EQ(window.size(), QSize(twipsToPx(3000), twipsToPx(1500)));
}

TEST_F(Row, ALongCaptionGrowsAndPushesItsRowAlongButNothingElse) {
  label->setText(kLong);
  platform::fitTwips(&window);
  // The label grows exactly to its text's preferred width.
  EXPECT_EQ(label->width(), label->sizeHint().width());
  // The caption keeps the design's gap of 60 twips (or a space) before its
  // neighbour, which moves; the gap between the neighbour and its own
  // neighbour could take up part of that move, but a pushed control keeps a
  // few pixels of its gap, and this one is no wider, so that one moves too.
  const int gap = std::max(twipsToPx(1080) - twipsToPx(120 + 900), spaceOf(label));
  EXPECT_EQ(next->x(), label->x() + label->width() + gap);
  // How far next moved beyond what its 60-twip gap to last could absorb; a positive value means
  // last has to move as well.
  const int shiftLast = next->x() - twipsToPx(1080) - (twipsToPx(1740) - twipsToPx(1080 + 600));
  ASSERT_GT(shiftLast, 0);
  // That gap is under a few pixels, so the pushed neighbour keeps all of it.
  EXPECT_EQ(last->x(), next->x() + next->width() + std::min(twipsToPx(1740) - twipsToPx(1080 + 600), 4));
  // A control in another row is untouched by the row's growth.
  EXPECT_EQ(below->geometry(), twipsToPxRect(120, 600, 600, 285));
  // The window grows only as far as the last control keeps its margin.
  EXPECT_EQ(window.width(), last->x() + last->width() + twipsToPx(3000) - twipsToPx(1740 + 900));
  EXPECT_EQ(window.height(), twipsToPx(1500));

  // Laid out again with a short caption: the controls return to their
  // design, the window keeps its size.
  const QSize grownWindow = window.size();
  label->setText(QStringLiteral("Hi"));
  platform::fitTwips(&window);
  EXPECT_EQ(label->geometry(), twipsToPxRect(120, 120, 900, 255));
  EXPECT_EQ(last->geometry(), twipsToPxRect(1740, 120, 900, 285));
  EXPECT_EQ(window.size(), grownWindow);
}

// The hidden control is still pushed clear of next. The window is sized from next's right edge,
// keeping the margin of 3000 − 1680 = 1320 twips from next's design right edge, and never shrinks
// below its design width.
TEST_F(Row, AHiddenControlNeitherGrowsTheWindowNorIsLeftUnpushed) {
  last->hide();
  label->setText(kLong);
  platform::fitTwips(&window);
  EXPECT_GE(last->x(), next->x() + next->width());
  EXPECT_EQ(window.width(), std::max(twipsToPx(3000), next->x() + next->width() + twipsToPx(3000) - twipsToPx(1680)));
}

// The label's box (120 to 1695 twips) already runs under the list at 1200. "Hi" ends before 1200,
// so the list keeps its place. The long text passes it, so the list moves to one space after the
// text.
TEST(TwipsLayout, ALabelRunningUnderItsListPushesItOnlyWhereItsTextReachesIt) {
  for (const bool longText : {false, true}) {
    SCOPED_TRACE(longText);
    QWidget window;
    window.resize(twipsToPx(4000), twipsToPx(1000));
    auto* label = new QLabel(longText ? kLong : QStringLiteral("Hi"), &window);
    auto* box = new QComboBox(&window);
    placeTwips(label, 120, 120, 1575, 255);
    placeTwips(box, 1200, 120, 900, 315);
    platform::fitTwips(&window);
    EXPECT_EQ(box->x(), longText ? label->x() + label->sizeHint().width() + spaceOf(label) : twipsToPx(1200));
  }
}

// Typed text, a button with no caption and a button far wider than "OK" all keep their design, and
// the 400 x 200 window keeps its size.
TEST(TwipsLayout, TypedTextAndEmptyCaptionsNeverGrowAControl) {
  QWidget window;
  window.resize(400, 200);
  auto* edit = new QLineEdit(kLong + kLong, &window);
  auto* button = new QPushButton(&window);
  auto* wide = new QPushButton(QStringLiteral("OK"), &window);
  placeTwips(edit, 0, 0, 900, 285);
  placeTwips(button, 0, 600, 300, 150);
  placeTwips(wide, 0, 1200, 3000, 600);
  platform::fitTwips(&window);
  EXPECT_EQ(edit->geometry(), twipsToPxRect(0, 0, 900, 285));
  EXPECT_EQ(button->geometry(), twipsToPxRect(0, 600, 300, 150));
  EXPECT_EQ(wide->geometry(), twipsToPxRect(0, 1200, 3000, 600));
  EXPECT_EQ(window.size(), QSize(400, 200));
}

// At a large font a text box takes a line of its font and the room of the
// value it is made for (a password as its echo characters), and a wrapped
// label the height of its lines; each pushes what stands below it.
TEST(TwipsLayout, TextBoxesAndWrappedLabelsTakeTheRoomOfTheirTextsAtALargeFont) {
  QWidget window;
  // At this font a line is taller than the 285-twip box, as the ASSERT below requires before the
  // other checks mean anything.
  window.setFont(QFont(QStringLiteral("Noto Sans"), 14));
  window.resize(twipsToPx(6000), twipsToPx(3000));
  auto* freq = new QLineEdit(&window);
  auto* password = new QLineEdit(&window);
  auto* wrapped = new QLabel(kLong + QLatin1Char(' ') + kLong, &window);
  auto* below = new QPushButton(QStringLiteral("OK"), &window);
  placeTwips(freq, 120, 120, 600, 285);
  placeTwips(password, 120, 600, 600, 285);
  placeTwips(wrapped, 120, 1080, 2400, 255);
  placeTwips(below, 120, 1440, 900, 375);
  // setValueRoom gives the box the width of this sample value; the password box below gets the
  // width of six echo characters.
  platform::setValueRoom(freq, QStringLiteral("000.00000"));
  password->setEchoMode(QLineEdit::Password);
  platform::setValueRoom(password, QStringLiteral("000000"));
  wrapped->setWordWrap(true);
  platform::fitTwips(&window);

  // The text area the style leaves inside a line edit, which is what has to hold the text.
  const auto contents = [](QLineEdit* box) {
    QStyleOptionFrame opt;
    opt.initFrom(box);
    opt.rect = box->rect();
    opt.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box);
    return box->style()->subElementRect(QStyle::SE_LineEditContents, &opt, box);
  };
  const QFontMetrics fm = freq->fontMetrics();
  ASSERT_GT(fm.height(), twipsToPx(285));
  EXPECT_GE(contents(freq).height(), fm.height());
  // The 4 is the 2 pixels the line edit leaves on each side of its text.
  EXPECT_GE(contents(freq).width(), fm.horizontalAdvance(QStringLiteral("000.00000")) + 4);
  const QChar echo(password->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, password));
  EXPECT_GE(contents(password).width(), fm.horizontalAdvance(QString(6, echo)) + 4);
  // A wrapped label keeps its design width and grows only in height, by as much as its lines need
  // at that width.
  EXPECT_EQ(wrapped->width(), twipsToPx(2400));
  EXPECT_GE(wrapped->height(), wrapped->heightForWidth(wrapped->width()));
  EXPECT_GE(below->y(), wrapped->y() + wrapped->height());
  // Typing never widens a box.
  const QSize before = freq->size();
  freq->setText(kLong);
  platform::fitTwips(&window);
  EXPECT_EQ(freq->size(), before);
}

// Tested for a plain and an editable list. The field must hold the longest entry when it is
// chosen, the list must push the label on its right, and the open popup's viewport must be as wide
// as that entry.
TEST(TwipsLayout, AListGrowsUntilItsLongestEntryShowsChosenAndOpen) {
  for (const bool editable : {false, true}) {
    SCOPED_TRACE(editable);
    QWidget window;
    window.resize(twipsToPx(4000), twipsToPx(1000));
    auto* box = new QComboBox(&window);
    box->setEditable(editable);
    box->addItems({QStringLiteral("Off"), kLong, QStringLiteral("On")});
    auto* right = new QLabel(QStringLiteral("x"), &window);
    placeTwips(box, 120, 120, 1200, 300);
    placeTwips(right, 1440, 120, 300, 255);
    platform::fitTwips(&window);
    window.show();
    // "Off" was current during layout, so this checks that room was made for every entry, not just
    // the one shown at the time.
    box->setCurrentIndex(1);

    const int text = box->fontMetrics().horizontalAdvance(kLong);
    QStyleOptionComboBox opt;
    opt.initFrom(box);
    opt.editable = editable;
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, box);
    EXPECT_GE(field.width(), text);
    // The line edit draws its text 2 pixels in from either side.
    if (editable) {
      EXPECT_GE(box->lineEdit()->width(), box->lineEdit()->fontMetrics().horizontalAdvance(kLong) + 4);
    }
    EXPECT_GE(right->x(), box->x() + box->width());
    EXPECT_GE(box->height(), box->fontMetrics().height());

    box->showPopup();
    EXPECT_GE(box->view()->viewport()->width(), box->view()->sizeHintForColumn(0));
    EXPECT_GE(box->view()->viewport()->width(), text);
    box->hidePopup();
  }
}

// The frame is 2000 twips wide and its label ends at 1120 in frame coordinates, leaving an
// 880-twip margin. The long caption grows, the frame keeps that margin after the label's new right
// edge, and the button beside the frame is pushed.
TEST(TwipsLayout, AFrameLaysOutItsControlsGrowsAndPushesItsNeighbour) {
  QWidget window;
  window.resize(twipsToPx(5000), twipsToPx(2000));
  auto* frame = new QGroupBox(QStringLiteral("Frame"), &window);
  auto* inside = new QLabel(kLong, frame);
  auto* beside = new QPushButton(QStringLiteral("OK"), &window);
  placeTwips(frame, 120, 120, 2000, 1000);
  placeTwips(inside, 120, 300, 1000, 255);
  placeTwips(beside, 2200, 120, 900, 375);
  platform::fitTwips(&window);
  const int insideRight = inside->x() + inside->width();
  EXPECT_EQ(frame->width(), insideRight + twipsToPx(2000) - twipsToPx(1120));
  EXPECT_GE(beside->x(), frame->x() + frame->width());
  // Below its control the frame keeps the room of its design.
  EXPECT_EQ(frame->height(), twipsToPx(1000) + std::max(0, inside->y() + inside->height() - twipsToPx(300 + 255)));
}

TEST(TwipsLayout, AFrameTitleAtALargeFontMovesItsControlsDownAndTheFrameGrows) {
  // Two boxes and a caption in one row close under the title, as the design
  // placed them for a small font, and a button below the frame.
  QWidget window;
  window.resize(twipsToPx(5000), twipsToPx(2000));
  auto* frame = new QGroupBox(QStringLiteral("Range"), &window);
  auto* low = new QLineEdit(frame);
  auto* high = new QLineEdit(frame);
  auto* unit = new QLabel(QStringLiteral("MHz"), frame);
  auto* below = new QPushButton(QStringLiteral("Close"), &window);
  placeTwips(frame, 120, 120, 3255, 855);
  placeTwips(low, 240, 360, 855, 285);
  placeTwips(high, 1680, 360, 735, 285);
  placeTwips(unit, 2640, 360, 375, 255);
  placeTwips(below, 120, 1100, 1000, 375);
  QFont large = frame->font();
  large.setPixelSize(40);
  frame->setFont(large);
  // The height the title takes at the top of the frame; with no title it is 0, as checked below.
  const int room = platform::frameTitleRoom(frame);
  ASSERT_GT(room, twipsToPx(360)) << "the title must reach over the design's first row";
  platform::fitTwips(&window);
  // Down below the title's line, and a few pixels more.
  const int down = room - twipsToPx(360) + 4;
  // Every control in the row moves down by the same amount and keeps its x.
  for (const QWidget* w : {static_cast<QWidget*>(low), static_cast<QWidget*>(high), static_cast<QWidget*>(unit)}) {
    EXPECT_EQ(w->y(), twipsToPx(360) + down) << w->metaObject()->className();
  }
  EXPECT_EQ(low->x(), twipsToPx(240));
  EXPECT_GE(frame->height(), twipsToPx(855) + down);
  // The button below the frame is pushed down by the frame's growth.
  EXPECT_GE(below->y(), frame->y() + frame->height());
  // Without a title nothing moves.
  frame->setTitle({});
  EXPECT_EQ(platform::frameTitleRoom(frame), 0);
  platform::fitTwips(&window);
  EXPECT_EQ(low->y(), twipsToPx(360));
}

// The content sits in a child window of fixed size. fitTwips grows that child window by the width
// the label's text needs beyond the content's width, keeping the design's right margin of 1500 −
// 1020 = 480 twips.
TEST(TwipsLayout, AChildWindowFrameGrowsByWhatItsControlsMiss) {
  QMdiArea area;
  area.resize(1000, 800);
  auto* content = new QWidget;
  auto* label = new QLabel(kLong, content);
  placeTwips(label, 120, 120, 900, 255);
  QMdiSubWindow* sub = area.addSubWindow(content);
  sub->setFixedSize(twipsToPx(1500), twipsToPx(1200));
  area.show();
  const QSize before = sub->size();
  const int missing = label->sizeHint().width() + twipsToPx(1500) - twipsToPx(120 + 900) - content->width();
  ASSERT_GT(missing, 0);
  platform::fitTwips(content);
  EXPECT_EQ(sub->size(), before + QSize(missing, 0));
  // The content widget takes its new size only once events have been processed.
  QTest::qWait(0);
  EXPECT_GE(content->width(), label->x() + label->width());
}

// listOverCell keeps the cell's place when `need` fits and widens to the right when it does not.
// It moves left at the grid's right edge and clamps into the grid. Example: a 50-wide cell at x
// 350 needing 90 would end at 440, so it moves to 310 and ends at 400.
TEST(ListOverCell, GrowsRightAndStaysInsideTheGrid) {
  const QRect grid(0, 0, 400, 300);
  const struct {
    const char* name;
    QRect at;
    int need;
    QRect want;
  } cases[] = {
      {"fits: the cell's place", {100, 50, 60, 20}, 40, {100, 50, 60, 20}},
      {"grows to the right", {100, 50, 60, 20}, 90, {100, 50, 90, 20}},
      {"moves left at the right edge", {350, 50, 50, 20}, 90, {310, 50, 90, 20}},
      {"never left of the grid", {-2, 50, 60, 20}, 40, {0, 50, 60, 20}},
      {"no wider than the grid", {10, 50, 60, 20}, 500, {0, 50, 400, 20}},
      {"up from the bottom", {100, 290, 60, 20}, 40, {100, 280, 60, 20}},
      {"down from the top", {100, -3, 60, 20}, 40, {100, 0, 60, 20}},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::listOverCell(c.at, c.need, grid), c.want) << c.name;
}

}  // namespace

namespace {

// The geometry alone, in pixels: each case lays out a small design and names
// the rectangles it must come to.
TEST(FitBoxes, ColumnsStayLinedUpAndRightAlignedLabelsGrowLeft) {
  // Design rectangles in pixels, the size each box's content needs, which boxes are right-aligned
  // and grow leftwards, and the expected result. An empty size asks for nothing, and a zero part
  // asks for nothing in that direction.
  struct Case {
    const char* name;
    std::vector<QRect> design;
    std::vector<QSize> need;
    std::vector<bool> growsLeft;
    std::vector<QRect> expected;
    // A caption's space; none where empty.
    std::vector<int> spaces = {};
  };
  // Traced, first case: box 0 grows from 100 to 130. Its neighbour at 110 moves to 134, keeping 4
  // px of its 10-px gap. Box 2 shares box 0's column and widens with it, and boxes 3 and 4 follow
  // to 134 and 188.
  const Case cases[] = {
      {"a pushed list takes the lists below it along",
       {{0, 0, 100, 20}, {110, 0, 50, 20}, {0, 40, 100, 20}, {110, 40, 50, 20}, {170, 40, 30, 20}},
       {{130, 20}, {}, {}, {}, {}},
       {},
       {{0, 0, 130, 20}, {134, 0, 50, 20}, {0, 40, 130, 20}, {134, 40, 50, 20}, {188, 40, 30, 20}}},
      {"a control ending on a grown one's right edge moves along with it",
       {{0, 0, 100, 20}, {20, 40, 80, 20}, {110, 0, 50, 20}, {110, 40, 50, 20}},
       {{130, 20}, {}, {}, {}},
       {},
       {{0, 0, 130, 20}, {50, 40, 80, 20}, {134, 0, 50, 20}, {134, 40, 50, 20}}},
      {"one whose left edge its own column holds widens instead",
       {{0, 0, 100, 20}, {20, 40, 80, 20}, {20, 80, 50, 20}},
       {{130, 20}, {}, {}},
       {},
       {{0, 0, 130, 20}, {20, 40, 110, 20}, {20, 80, 50, 20}}},
      {"a right-aligned label grows into the room on its left",
       {{0, 40, 100, 20}, {50, 0, 50, 20}, {110, 0, 50, 20}},
       {{}, {80, 20}, {}},
       {false, true, false},
       {{0, 40, 100, 20}, {20, 0, 80, 20}, {110, 0, 50, 20}}},
      {"it stops at its left neighbour and grows right by the rest",
       {{0, 0, 40, 20}, {50, 0, 50, 20}, {110, 0, 50, 20}, {110, 40, 50, 20}},
       {{}, {80, 20}, {}, {}},
       {false, true, false, false},
       {{0, 0, 40, 20}, {44, 0, 80, 20}, {128, 0, 50, 20}, {128, 40, 50, 20}}},
      {"at the window's margin it grows right like any label",
       {{10, 0, 90, 20}, {110, 0, 50, 20}},
       {{120, 20}, {}},
       {true, false},
       {{10, 0, 120, 20}, {134, 0, 50, 20}}},
      {"a taller control pushes what stands below it, and that one's row with it",
       {{0, 0, 100, 20}, {0, 30, 100, 20}, {120, 30, 100, 20}, {120, 0, 100, 20}},
       {{0, 40}, {}, {}, {}},
       {},
       {{0, 0, 100, 40}, {0, 40, 100, 20}, {120, 40, 100, 20}, {120, 0, 100, 20}}},
      // Captions (a space of 4) beside lists, 24 px apart: the captions grow
      // by 5 px, the lists by 5 px; each caption stays beside its own list.
      {"captions and their lists grown taller keep their rows",
       {{0, 0, 80, 17}, {90, 0, 100, 21}, {0, 24, 80, 17}, {90, 24, 100, 21}, {0, 48, 80, 17}, {90, 48, 100, 21}},
       {{60, 22}, {0, 26}, {60, 22}, {0, 26}, {60, 22}, {0, 26}},
       {},
       {{0, 0, 80, 22}, {90, 0, 100, 26}, {0, 26, 80, 22}, {90, 26, 100, 26}, {0, 52, 80, 22}, {90, 52, 100, 26}},
       {4, 0, 4, 0, 4, 0}},
      {"a caption beside a taller list moves down as far as the list",
       {{70, 0, 100, 30}, {0, 40, 60, 17}, {70, 40, 100, 90}},
       {{0, 50}, {}, {}},
       {},
       {{70, 0, 100, 50}, {0, 50, 60, 17}, {70, 50, 100, 90}},
       {0, 4, 0}},
      {"a tall line beside many rows ties none of them together",
       {{0, 0, 80, 20}, {90, 0, 50, 20}, {0, 30, 80, 20}, {90, 30, 50, 20}, {150, 0, 2, 60}, {160, 30, 50, 20}},
       {{0, 30}, {}, {}, {}, {}, {}},
       {},
       {{0, 0, 80, 30}, {90, 0, 50, 20}, {0, 30, 80, 20}, {90, 30, 50, 20}, {150, 0, 2, 60}, {160, 30, 50, 20}},
       {4, 0, 4, 0, 0, 4}},
      // Captions (a space of 4): label, list, label.
      {"a grown caption keeps its gap, and the pushed list keeps its gap to the next caption",
       {{0, 0, 50, 20}, {60, 0, 50, 20}, {120, 0, 50, 20}},
       {{80, 20}, {}, {}},
       {},
       {{0, 0, 80, 20}, {90, 0, 50, 20}, {150, 0, 50, 20}},
       {4, 0, 4}},
      {"a gap smaller than a space widens to a space once the text grows into it",
       {{0, 0, 60, 20}, {62, 0, 50, 20}, {0, 40, 50, 20}, {52, 40, 50, 20}},
       {{55, 20}, {}, {80, 20}, {}},
       {},
       {{0, 0, 60, 20}, {62, 0, 50, 20}, {0, 40, 80, 20}, {84, 40, 50, 20}},
       {4, 0, 4, 0}},
      {"a list that grows pushes the caption beside it to keep the gap",
       {{0, 0, 100, 20}, {140, 0, 50, 20}},
       {{130, 20}, {}},
       {},
       {{0, 0, 130, 20}, {170, 0, 50, 20}},
       {0, 4}},
      {"controls further along the row are not held to the caption's gap",
       {{0, 0, 50, 20}, {60, 0, 100, 20}, {200, 0, 50, 20}},
       {{80, 20}, {}, {}},
       {},
       {{0, 0, 80, 20}, {90, 0, 100, 20}, {200, 0, 50, 20}},
       {4, 0, 0}},
      {"a caption running under its list keeps a space once its text reaches it",
       {{0, 0, 100, 20}, {70, 0, 50, 20}, {0, 40, 100, 20}, {60, 40, 50, 20}},
       {{65, 20}, {}, {70, 20}, {}},
       {},
       {{0, 0, 100, 20}, {70, 0, 50, 20}, {0, 40, 100, 20}, {74, 40, 50, 20}},
       {4, 0, 4, 0}},
      {"a right-aligned caption keeps its gap on the left and grows right",
       {{0, 0, 40, 20}, {50, 0, 50, 20}, {110, 0, 50, 20}, {110, 40, 50, 20}},
       {{}, {80, 20}, {}, {}},
       {false, true, false, false},
       {{0, 0, 40, 20}, {50, 0, 80, 20}, {140, 0, 50, 20}, {140, 40, 50, 20}},
       {0, 4, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // fitBoxes returns one rectangle per design box, in the same order.
    const std::vector<QRect> got = platform::fitBoxes(c.design, c.need, c.growsLeft, c.spaces);
    ASSERT_EQ(got.size(), c.expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], c.expected[i]) << "box " << i;
  }
}

}  // namespace

// The window (or frame) around grown controls: it grows where they reach
// past its edge, keeping the design's margin, or come within a few pixels of
// it, keeping those; a design already past its edge grows by what it grew.
TEST(GrownClient, KeepsTheMarginOnceAControlNearsTheEdge) {
  // One control's design and current rectangle in a client of the given size, and the size the
  // client must come to.
  const struct {
    const char* what;
    QRect design;
    QRect now;
    QSize client;
    QSize grown;
  } cases[] = {
      {"nothing grew", {10, 10, 80, 20}, {10, 10, 80, 20}, {100, 50}, {100, 50}},
      {"grew into the margin, still clear", {10, 10, 80, 20}, {10, 10, 84, 20}, {100, 50}, {100, 50}},
      {"grew to touch the edge", {10, 10, 80, 20}, {10, 10, 90, 20}, {100, 50}, {104, 50}},
      {"grew to within a pixel", {10, 10, 80, 20}, {10, 10, 89, 20}, {100, 50}, {103, 50}},
      {"grew past the edge", {10, 10, 80, 20}, {10, 10, 100, 20}, {100, 50}, {120, 50}},
      {"a design margin under the gap", {10, 10, 88, 20}, {10, 10, 88, 20}, {100, 50}, {100, 50}},
      {"that margin kept when it grows", {10, 10, 88, 20}, {10, 10, 89, 20}, {100, 50}, {101, 50}},
      {"grew to the edge with that margin", {10, 10, 88, 20}, {10, 10, 90, 20}, {100, 50}, {102, 50}},
      {"a design past its edge", {10, 10, 120, 20}, {10, 10, 125, 20}, {100, 50}, {105, 50}},
      {"grew downwards to the edge", {10, 10, 80, 20}, {10, 10, 80, 38}, {100, 50}, {100, 52}},
  };
  // Traced: in "grew past the edge" the right edge reaches 110 beyond 100, so the client becomes
  // 110 plus the design's 10-px margin, 120. In "a design past its edge" the design already ended
  // at 130, so the client grows only by the 5 px the control grew, to 105.
  for (const auto& c : cases) {
    EXPECT_EQ(platform::grownClient({{c.design, c.now, true}}, c.client), c.grown) << c.what;
  }
}
