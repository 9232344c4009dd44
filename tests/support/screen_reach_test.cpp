// The check the layout tests run on grids: it finds a cell or header
// section whose text takes more room than it has, and names the window, the
// grid and the text.
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProxyStyle>
#include <QTableWidget>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

#include "platform/message_box.h"
#include "tests/support/screen_reach.h"

namespace {

// One string serves as a cell text, a column title and a row title, and it is wider than the
// 60-pixel columns set below; the expected reports quote it word for word.
const QString kLong = QStringLiteral("a text far wider than its cell");

// Every case starts from the same two-by-two grid, filled with "FF", with 60-pixel columns and
// rows one font line plus 4 pixels high. It changes one thing and compares only the start of the
// report, since what follows "needs " depends on the font and the style.
TEST(CutCellText, FindsTheFirstCellOrSectionTooSmallForItsTextAndNamesIt) {
  const struct {
    const char* what;
    std::function<void(QTableWidget&)> arrange;
    const char* found;  // the start of the report; empty: nothing found
  } cases[] = {
      {"short texts in wide columns", [](QTableWidget&) {}, ""},
      {"a cell text wider than its column", [](QTableWidget& g) { g.item(1, 1)->setText(kLong); },
       "probe: grid cell (1,1) \"a text far wider than its cell\" needs "},
      {"a larger font in one cell",
       [](QTableWidget& g) {
         QFont big = g.font();
         // Four times the grid's point size makes seven digits outgrow both the 60-pixel column
         // and the row, whose height was set from the grid's own font; only the cell's position is
         // checked.
         big.setPointSize(big.pointSize() * 4);
         g.item(0, 0)->setFont(big);
         g.item(0, 0)->setText(QStringLiteral("0000000"));
       },
       "probe: grid cell (0,0) "},
      {"a row lower than its text",
       [](QTableWidget& g) {
         // The header's minimum section size would otherwise hold the row above 4 pixels. A
         // 4-pixel row is lower than a line of text, so the report is expected to name cell (1,0),
         // the first cell of that row.
         g.verticalHeader()->setMinimumSectionSize(1);
         g.setRowHeight(1, 4);
       },
       "probe: grid cell (1,0) "},
      {"a column title wider than its column",
       [](QTableWidget& g) {
         // Only the second title changes, and "A" still fits, so section 1 is the one expected in
         // the report.
         g.setHorizontalHeaderLabels({QStringLiteral("A"), kLong});
       },
       "probe: grid column header section 1 "},
      {"a row title wider than the row header",
       [](QTableWidget& g) {
         g.setVerticalHeaderLabels({QStringLiteral("1"), kLong});
         // Fixing the row header at 20 pixels keeps it narrower than kLong, so the title of row 1
         // cannot show whole.
         g.verticalHeader()->setFixedWidth(20);
       },
       "probe: grid row header section 1 "},
      {"a long text in a hidden column",
       [](QTableWidget& g) {
         g.item(0, 1)->setText(kLong);
         // The column holding the long text is hidden, so the check must report nothing for it and
         // the case expects an empty result.
         g.setColumnHidden(1, true);
       },
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget window;
    // Reports begin with the window's object name and then the grid's object name, which is why
    // both are set.
    window.setObjectName(QStringLiteral("probe"));
    window.resize(400, 300);
    QTableWidget grid(2, 2, &window);
    grid.setObjectName(QStringLiteral("grid"));
    grid.setGeometry(0, 0, 400, 300);
    grid.setHorizontalHeaderLabels({QStringLiteral("A"), QStringLiteral("B")});
    for (int r = 0; r < 2; ++r) {
      for (int col = 0; col < 2; ++col) grid.setItem(r, col, new QTableWidgetItem(QStringLiteral("FF")));
      // The row height follows the grid's current font plus 4 pixels, so "FF" fits in every case
      // that does not change the font or the row.
      grid.setRowHeight(r, grid.fontMetrics().height() + 4);
    }
    for (int col = 0; col < 2; ++col) grid.setColumnWidth(col, 60);
    c.arrange(grid);
    // Showing the window and running events gives the headers and the viewport their laid-out
    // geometry before they are measured.
    window.show();
    QApplication::processEvents();
    const std::string found = testsupport::cutCellText(&window);
    // An empty prefix in the table means the check must report nothing; any other prefix must
    // begin the report.
    if (*c.found == '\0') {
      EXPECT_EQ(found, "");
    } else {
      // rfind starting at position 0 can only match at 0, so it returns 0 exactly when the report
      // begins with the prefix and npos otherwise.
      EXPECT_EQ(found.rfind(c.found, 0), 0u) << found;
    }
  }
}

// A tree counts its items where they stand, after their indentation, also a
// child whose indentation leaves it no room at all.
TEST(CutCellText, MeasuresATreeItemAfterItsIndentation) {
  QWidget window;
  window.setObjectName(QStringLiteral("probe"));
  window.resize(300, 200);
  QTreeWidget tree(&window);
  tree.setObjectName(QStringLiteral("tree"));
  tree.setGeometry(0, 0, 300, 200);
  tree.setHeaderHidden(true);
  // Without stretching, the only section keeps the width set below instead of filling the
  // 300-pixel tree.
  tree.header()->setStretchLastSection(false);
  tree.setIndentation(40);
  auto* root = new QTreeWidgetItem(&tree, {QStringLiteral("r")});
  new QTreeWidgetItem(root, {QStringLiteral("item")});
  root->setExpanded(true);
  // The root item stands one indentation in, its child two.
  const int rootRoom = tree.fontMetrics().horizontalAdvance(QStringLiteral("item")) + 10;
  tree.setColumnWidth(0, 40 + rootRoom);
  window.show();
  QApplication::processEvents();
  // The expected report names the child's text "item"; the root's "r" fits at this width.
  EXPECT_EQ(testsupport::cutCellText(&window).rfind("probe: tree cell (0,0) \"item\"", 0), 0u)
      << testsupport::cutCellText(&window);
  // At 80 + rootRoom the child gets exactly rootRoom after its indentation, the width of its text
  // plus 10, so nothing is reported.
  tree.setColumnWidth(0, 80 + rootRoom);
  EXPECT_EQ(testsupport::cutCellText(&window), "");
  // Collapsed, the child is not shown, so going back to the narrow width must report nothing,
  // since the root alone still fits.
  root->setExpanded(false);
  tree.setColumnWidth(0, 40 + rootRoom);
  EXPECT_EQ(testsupport::cutCellText(&window), "") << "a collapsed child is not shown";
}

}  // namespace

// The checks the layout tests run on menus and message boxes: they read
// what the style draws and find an entry or a title it does not show whole.
namespace {

// The application's style, sizing menu entries `short_` pixels narrower
// than it asks for.
class NarrowEntries : public QProxyStyle {
 public:
  // shortBy_ is taken off the width of every menu entry this style sizes, so the entries get less
  // room than the base style asks for.
  explicit NarrowEntries(int shortBy) : shortBy_(shortBy) {}
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                         const QWidget* widget) const override {
    QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
    // Only menu-item sizes change; every other kind of contents keeps the base style's size.
    if (type == CT_MenuItem) size.rwidth() -= shortBy_;
    return size;
  }

 private:
  int shortBy_;
};

// Each case builds a main window whose File menu holds a long entry with Ctrl+L, a separator and
// the submenu More with a checkable entry, applies one change and checks the start of the report.
// The report gives the window's and the menu's object names and the entry text without its '&'
// marker.
TEST(CutMenuEntry, FindsAnEntryItsMenuDoesNotShowWholeAndNamesIt) {
  const struct {
    const char* what;
    // The narrowing style is handed to every case, but only a case that sets it on a menu shrinks
    // that menu's entries.
    std::function<void(QMenu& file, QMenu& sub, NarrowEntries& narrow)> arrange;
    const char* found;  // the start of the report; empty: nothing found
  } cases[] = {
      {"entries as the style sizes them", [](QMenu&, QMenu&, NarrowEntries&) {}, ""},
      {"a menu whose entries are sized too narrow",
       [](QMenu& file, QMenu&, NarrowEntries& narrow) { file.setStyle(&narrow); },
       "probe: file entry \"A rather long entry\" at "},
      {"a submenu whose entries are sized too narrow",
       [](QMenu&, QMenu& sub, NarrowEntries& narrow) { sub.setStyle(&narrow); },
       "probe: sub entry \"Another long entry\" at "},
      {"a menu held narrower than its entries", [](QMenu& file, QMenu&, NarrowEntries&) { file.setFixedWidth(60); },
       "probe: file entry "},
      {"a hidden entry too long for its menu",
       [](QMenu& file, QMenu&, NarrowEntries&) {
         QAction* hidden = file.addAction(QStringLiteral("x"));
         hidden->setVisible(false);
         // The width is fixed while the entry still reads "x", and only then is its text made
         // long. The entry is hidden, so the check must skip it and report nothing.
         file.setFixedWidth(file.sizeHint().width());
         hidden->setText(QStringLiteral("An entry far longer than any other entry of the menu"));
       },
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QMainWindow window;
    window.setObjectName(QStringLiteral("probe"));
    auto* file = new QMenu(QStringLiteral("&File"), &window);
    file->setObjectName(QStringLiteral("file"));
    window.menuBar()->addMenu(file);
    file->addAction(QStringLiteral("A rather &long entry"), QKeySequence(Qt::CTRL | Qt::Key_L));
    file->addSeparator();
    auto* sub = new QMenu(QStringLiteral("&More"), file);
    sub->setObjectName(QStringLiteral("sub"));
    file->addMenu(sub);
    sub->addAction(QStringLiteral("Another long entry"))->setCheckable(true);
    // With this style set on a menu, each of its entries is sized 80 pixels narrower.
    NarrowEntries narrow(80);
    c.arrange(*file, *sub, narrow);
    window.resize(400, 200);
    window.show();
    const std::string found = testsupport::cutMenuEntry(&window);
    if (*c.found == '\0') {
      EXPECT_EQ(found, "");
    } else {
      EXPECT_EQ(found.rfind(c.found, 0), 0u) << found;
    }
  }
}

// Each block makes its own box, shows it through check and compares only the start of the report,
// which quotes the box's title and, in parentheses, its text.
TEST(CutMessageBox, FindsABoxNarrowerThanItsTitleOrItsText) {
  // This title is far wider than a box sized for the text "Short." and an OK button, so a title
  // bar as wide as such a box cuts it.
  const QString title = QStringLiteral("A title far longer than the message under it");
  const auto check = [](QMessageBox& box) {
    box.show();
    return testsupport::cutMessageBox(&box);
  };
  {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("T"), QStringLiteral("Short."), QMessageBox::Ok);
    // A one-letter title and a short text both fit, so nothing is reported.
    EXPECT_EQ(check(box), "");
  }
  {
    QMessageBox box(QMessageBox::NoIcon, title, QStringLiteral("Short."), QMessageBox::Ok);
    const std::string found = check(box);
    EXPECT_EQ(found.rfind("message box \"" + title.toStdString() + "\" (\"Short.\"): a title bar ", 0), 0u) << found;
  }
  {
    // Without a title of its own the box carries the program's name.
    QMessageBox box(QMessageBox::NoIcon, QString(), QStringLiteral("S"), QMessageBox::Ok);
    // With an empty title, the report is expected to quote the application's display name in its
    // place.
    const std::string name = QGuiApplication::applicationDisplayName().toStdString();
    const std::string found = check(box);
    EXPECT_EQ(found.rfind("message box \"" + name + "\" (\"S\"): a title bar ", 0), 0u) << found;
  }
  {
    // The test expects a box built by platform::messageBox, with the same long title and text, to
    // pass the check.
    const std::unique_ptr<QMessageBox> box =
        platform::messageBox(nullptr, {platform::MsgIcon::None, title, QStringLiteral("Short.")});
    EXPECT_EQ(check(*box), "");
    // Its text held narrower than it is.
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    // Held at the width of "Sho", the label has less room than "Short." needs, so the report now
    // names the text instead of the title bar.
    label->setFixedWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("Sho")));
    const std::string found = testsupport::cutMessageBox(box.get());
    EXPECT_EQ(found.rfind("message box \"" + title.toStdString() + "\" (\"Short.\"): text \"Short.\" needs ", 0), 0u)
        << found;
  }
}

}  // namespace
