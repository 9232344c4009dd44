#pragma once
// A grid widget's view of a model that owns its cells: the texts, colours and
// alignment come from callbacks that read the model, and the model's change
// notes become the item model's change signals. Nothing is copied, so the
// grid shows the model at every moment.
#include <QAbstractTableModel>
#include <QStringList>
#include <functional>

class QFocusEvent;
class QLineEdit;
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

}  // namespace platform
