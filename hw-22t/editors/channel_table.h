#pragma once
// The channel grid's widget: a table view over the grid's model that hands
// the window what the user does on it (Enter, a typed character, a press on
// a channel number, a click on the current cell) instead of acting itself.
#include <QTableView>
#include <functional>

namespace hw {

class ChannelTable : public QTableView {
 public:
  struct Acts {
    std::function<bool()> editorOpen;            // keys are swallowed while one is
    std::function<void()> enter;                 // Enter on the grid
    std::function<void(QChar c)> character;      // a character typed on the grid
    std::function<void(int row)> numberPressed;  // the left button down on channel number `row` (from 1)
    std::function<void()> click;                 // a left click that ended on the current cell
  };

  explicit ChannelTable(QWidget* parent = nullptr);
  void setActs(Acts acts) { acts_ = std::move(acts); }

  int rowCount() const;
  int columnCount() const;
  int currentRow() const { return currentIndex().row(); }
  int currentColumn() const { return currentIndex().column(); }
  // When the left button last went down on a cell (event time, ms).
  quint64 lastPressMs() const { return pressMs_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // Typed characters never search the grid.
  void keyboardSearch(const QString&) override {}
  // The keys move among the channel cells only: the channel numbers are a
  // fixed column, so Home (and Left from the first field) stays in the
  // row's first field, and Ctrl+Home goes to channel 1's.
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

 private:
  // A press or the second press of a double click; true when it was on a
  // channel number, which takes it.
  bool pressOnNumber(QMouseEvent* event);

  Acts acts_;
  quint64 pressMs_ = 0;
  int numberPressRow_ = -1;  // the row (from 0) whose number the left button went down on
};

}  // namespace hw
