#pragma once
// The channel grid's widget: a table view over the grid's model that hands
// the window what the user does on it (Enter, a typed character, a press on
// a channel number, a click on the current cell) instead of acting itself.
// The channel numbers (the model's column 0) stand in a fixed column at the
// left that scrolls with the rows but never sideways; the channel cells
// scroll beside it.
#include <QTableView>
#include <functional>

#include "platform/whole_cell_scroll.h"

namespace hw {

class ChannelTable : public platform::WholeCellScroll<QTableView> {
 public:
  struct Acts {
    std::function<void()> enter;                 // Enter on the grid
    std::function<void(QChar c)> character;      // a character typed on the grid
    std::function<void(int row)> numberPressed;  // the left button down on channel number `row` (from 1)
    std::function<void()> click;                 // a left click that ended on the current cell
  };

  explicit ChannelTable(QWidget* parent = nullptr);
  void setActs(Acts acts) { acts_ = std::move(acts); }
  void setModel(QAbstractItemModel* model) override;

  int rowCount() const;
  int columnCount() const;
  int currentRow() const { return currentIndex().row(); }
  int currentColumn() const { return currentIndex().column(); }
  // When the left button last went down on a cell (event time, ms).
  quint64 lastPressMs() const { return pressMs_; }

  // The fixed column of channel numbers: its width, and where the number of
  // `row` (from 0) stands in numberArea().
  void setNumberWidth(int width);
  int numberWidth() const;
  QWidget* numberArea() const;
  QRect numberRect(int row) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) override;
  // Typed characters never search the grid.
  void keyboardSearch(const QString&) override {}

 private:
  // The mouse on the channel numbers; true for the events it takes.
  bool numberMouse(QEvent* event);
  // The header of the numbers drawn in the corner above them.
  void paintCorner(QWidget* corner);

  Acts acts_;
  QWidget* corner_ = nullptr;
  quint64 pressMs_ = 0;
  int numberPressRow_ = -1;  // the row (from 0) whose number the left button went down on
};

}  // namespace hw
