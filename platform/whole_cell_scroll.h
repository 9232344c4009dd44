#pragma once
// A grid that scrolls by whole columns and rows, as a desktop grid does:
// the first column and the first row in view show whole at every scroll
// position, and at the end of a range the space after the last one stays
// empty. Qt's table lays the last column (row) against the far edge once a
// scroll bar reaches the end of its range instead, which cuts the first one
// in view: a cell there can never be scrolled whole into view, and a resize
// that leaves the bar's value as it was keeps the old place, so the last
// column then stands cut at the edge with no scroll left to reach it.
#include <QAbstractItemView>
#include <QHeaderView>
#include <QScrollBar>
#include <utility>

namespace platform {

template <class Table>
class WholeCellScroll : public Table {
 public:
  // Both ways scroll by whole cells, whatever the style's default is (some
  // styles scroll views by pixels), and stay so when the style changes. A
  // grid may then set one way to scroll by pixels, which this leaves alone.
  template <class... Args>
  explicit WholeCellScroll(Args&&... args) : Table(std::forward<Args>(args)...) {
    this->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    this->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
  }

 protected:
  void updateGeometries() override {
    Table::updateGeometries();
    alignFirstInView();
  }
  void scrollContentsBy(int dx, int dy) override {
    Table::scrollContentsBy(dx, dy);
    alignFirstInView();
  }

 private:
  // Each header's offset put at the start of the section its scroll bar's
  // value names (values count the shown sections).
  void alignFirstInView() {
    const struct {
      QAbstractItemView::ScrollMode mode;
      QScrollBar* bar;
      QHeaderView* header;
    } ways[] = {{this->horizontalScrollMode(), this->horizontalScrollBar(), this->horizontalHeader()},
                {this->verticalScrollMode(), this->verticalScrollBar(), this->verticalHeader()}};
    bool moved = false;
    for (const auto& way : ways) {
      if (way.mode != QAbstractItemView::ScrollPerItem || !way.header) continue;
      const int offset = way.header->offset();
      way.header->setOffsetToSectionPosition(way.bar->value());
      moved = moved || way.header->offset() != offset;
    }
    if (moved) this->viewport()->update();
  }
};

}  // namespace platform
