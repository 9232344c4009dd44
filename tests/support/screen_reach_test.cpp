// The check the layout tests run on grids: it finds a cell or header
// section whose text takes more room than it has, and names the window, the
// grid and the text.
#include <QApplication>
#include <QHeaderView>
#include <QTableWidget>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

#include "tests/support/screen_reach.h"

namespace {

const QString kLong = QStringLiteral("a text far wider than its cell");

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
         big.setPointSize(big.pointSize() * 4);
         g.item(0, 0)->setFont(big);
         g.item(0, 0)->setText(QStringLiteral("0000000"));
       },
       "probe: grid cell (0,0) "},
      {"a row lower than its text",
       [](QTableWidget& g) {
         g.verticalHeader()->setMinimumSectionSize(1);
         g.setRowHeight(1, 4);
       },
       "probe: grid cell (1,0) "},
      {"a column title wider than its column",
       [](QTableWidget& g) {
         g.setHorizontalHeaderLabels({QStringLiteral("A"), kLong});
       },
       "probe: grid column header section 1 "},
      {"a row title wider than the row header",
       [](QTableWidget& g) {
         g.setVerticalHeaderLabels({QStringLiteral("1"), kLong});
         g.verticalHeader()->setFixedWidth(20);
       },
       "probe: grid row header section 1 "},
      {"a long text in a hidden column",
       [](QTableWidget& g) {
         g.item(0, 1)->setText(kLong);
         g.setColumnHidden(1, true);
       },
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget window;
    window.setObjectName(QStringLiteral("probe"));
    window.resize(400, 300);
    QTableWidget grid(2, 2, &window);
    grid.setObjectName(QStringLiteral("grid"));
    grid.setGeometry(0, 0, 400, 300);
    grid.setHorizontalHeaderLabels({QStringLiteral("A"), QStringLiteral("B")});
    for (int r = 0; r < 2; ++r) {
      for (int col = 0; col < 2; ++col) grid.setItem(r, col, new QTableWidgetItem(QStringLiteral("FF")));
      grid.setRowHeight(r, grid.fontMetrics().height() + 4);
    }
    for (int col = 0; col < 2; ++col) grid.setColumnWidth(col, 60);
    c.arrange(grid);
    window.show();
    QApplication::processEvents();
    const std::string found = testsupport::cutCellText(&window);
    if (*c.found == '\0') {
      EXPECT_EQ(found, "");
    } else {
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
  EXPECT_EQ(testsupport::cutCellText(&window).rfind("probe: tree cell (0,0) \"item\"", 0), 0u)
      << testsupport::cutCellText(&window);
  tree.setColumnWidth(0, 80 + rootRoom);
  EXPECT_EQ(testsupport::cutCellText(&window), "");
  root->setExpanded(false);
  tree.setColumnWidth(0, 40 + rootRoom);
  EXPECT_EQ(testsupport::cutCellText(&window), "") << "a collapsed child is not shown";
}

}  // namespace
