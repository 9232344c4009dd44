#pragma once
// A grid widget's view of a model that owns its cells: the texts, colours and
// alignment come from callbacks that read the model, and the model's change
// notes become the item model's change signals. Nothing is copied, so the
// grid shows the model at every moment.
#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <vector>

class QAbstractItemView;
class QFocusEvent;
class QHeaderView;
class QLineEdit;
class QScrollBar;
class QTableView;
class QWidget;

namespace platform {

class GridTable : public QAbstractTableModel {
 public:
  // The data of cell (row, col), both from 0, for a role (display,
  // alignment, background, foreground ...); an invalid QVariant where the
  // model has none.
  using CellData = std::function<QVariant(int row, int col, int role)>;

  // The first `fixedColumns` columns are shown only: their cells never become
  // selected.
  GridTable(int rows, int columns, int fixedColumns, CellData data, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // The column headers.
  void setHeaders(const QStringList& headers);
  // The model changed rows first..last (from 0), every column.
  void rowsChanged(int first, int last);

 private:
  int rows_;
  int columns_;
  int fixedColumns_;
  CellData data_;
  QStringList headers_;
};

// Hides an editor laid over a grid cell. Where it holds the focus, `grid`
// takes it first, so the focus does not run down the tab chain (onto the
// buttons beside the grid) as it does when a focused widget hides.
void hideCellEditor(QWidget* editor, QWidget* grid);

// Whether the focus leaving an editor laid over a grid cell goes to another
// control, which commits the editor. It does not when it goes to the
// editor's own list popup, when the main window loses the desktop's focus
// (to another program, or to a popup the window system activates), or when
// a press on a part of the child window that takes no focus (its scroll
// bars, its background) gives the window's frame the focus, which the frame
// hands back to the editor.
bool focusLeavesForAnotherControl(const QWidget* editor, const QFocusEvent* event);

// Fills a text editor from its model, without announcing it as an edit.
void fillTextEditor(QLineEdit* editor, const QString& text);

// The width a cell of `grid` needs to draw the widest of `texts` whole at
// the grid's font: the text's width counted in fractions of a pixel, as the
// style counts when it decides to elide, rounded up, with the inset the
// style draws a cell's text with (the focus-frame margin plus one on each
// side) and the grid line.
int cellTextWidth(const QTableView* grid, const QStringList& texts);
// The width a section of `header` needs to draw the widest of `titles`
// whole at the header's font, with the header margin on each side.
int headerTextWidth(const QHeaderView* header, const QStringList& titles);

// The rules an editor laid over a cell of a scrolling grid keeps, whichever
// grid it is. An editor counts as standing over its cell while it shows.
// - A scroll the user makes (the wheel over the grid, an arrow, the groove
//   or the slider of a scroll bar) while an editor shows calls `leave`: the
//   window abandons the edit, or hides the editor, so that no editor stands
//   over another cell.
// - Any other move of the cells under a shown editor (a resize of the grid,
//   its scroll bars held to a new range, a scroll the grid makes to bring a
//   cell into view) calls `follow` while the editor's cell still shows whole,
//   so the editor moves with it and keeps its text, and `leave` once it does
//   not. A window that gives no `follow` gets `leave` for every such move.
// - A scroll that comes while the grid's current cell is no longer the
//   editor's belongs to the move of the current cell: the grid brings the
//   new current cell into view before it reports the move, and the window's
//   leave step for the cell it left, which runs next, settles the editor.
// - The wheel over an editor is the editor's alone: it never scrolls the
//   grid away from under it. Where the grid asks for it, neither does a key
//   the editor leaves alone move the grid's current cell away from it (Esc
//   goes on to the window).
// - Where the grid asks for it, only a press on a cell gives the grid the
//   focus; a press on its scroll bars does not, so an open editor is not
//   committed by scrolling.
// - An editor opens over its cell in one order (openEditor): the grid
//   brings the cell into view, the editor is laid over the cell where that
//   scroll left it, then it shows; the scroll of the opening moves no editor.
class CellEditorRules : public QObject {
 public:
  struct Acts {
    std::function<QModelIndex()> cell;  // the cell the shown editor stands over
    std::function<void()> follow;       // lay the shown editor over its cell again
    std::function<void()> leave;        // the editor can no longer stand over its cell
    bool keysStayWithEditor = false;    // the grid takes no key while an editor shows
    bool focusOnCellPressOnly = true;   // a press on the scroll bars leaves the focus where it is
  };

  CellEditorRules(QAbstractItemView* grid, Acts acts);

  // An editor laid over the grid's cells.
  void addEditor(QWidget* editor);
  // The editor that shows, or nullptr.
  QWidget* shownEditor() const;
  // Opens `editor` (one of those added) over cell `index`, filled already:
  // scrolls the grid so that the cell shows, has `place` lay the editor over
  // the cell as it now stands, shows the editor above the cells and gives it
  // the focus for `reason`. An editor already showing over the cell is laid
  // over it again where the scroll moved it.
  void openEditor(QWidget* editor, const QModelIndex& index, const std::function<void()>& place,
                  Qt::FocusReason reason = Qt::OtherFocusReason);
  // Whether cell `index` shows whole in the grid's viewport.
  bool showsWhole(const QModelIndex& index) const;
  // The grid was laid out anew (a resize of the window): the shown editor
  // follows its cell or leaves.
  void gridResized();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void userAction(QScrollBar* bar);
  void cellsMoved();
  QAbstractItemView* grid_;
  QWidget* viewport_;
  Acts acts_;
  std::vector<QPointer<QWidget>> editors_;
  bool opening_ = false;  // an editor is being opened
};

}  // namespace platform
