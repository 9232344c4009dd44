#pragma once
// The channel window: the 128-channel grid with its in-cell editors, row
// buttons and the store into the memory image. The cells, the open editor
// and every rule of editing live in its ChannelGridModel; the window shows
// the model in its widgets and hands it the user's events.
#include <QPointer>
#include <array>
#include <string>

#include "hw-22t/editors/channel_codec.h"
#include "hw-22t/editors/channel_grid_model.h"
#include "hw-22t/ui/app_context.h"

class QComboBox;
class QLineEdit;
class QMdiSubWindow;
class QPushButton;
class QTableWidget;

namespace hw {

class ChannelForm : public ChannelWindowBase {
  Q_OBJECT
 public:
  explicit ChannelForm(HwApp& app);
  ~ChannelForm() override;

  void load() override;
  void RefreshChannel() override;
  void SaveCHData() override;
  void TransferFocus() override;
  // Row 0 holds the headers, column 0 the channel numbers.
  std::string cellText(int row, int col) const override;
  void writeRow(int channel, const RowTexts& cells) override;

  // The grid by (row, col), as other windows use it.
  void setCellText(int row, int col, const std::string& text);
  GridCell curCell() const;
  // Makes (row, col) the grid's current cell (column 0 is never current).
  void setCurrentCell(int row, int col);
  // Opens the editor that fits the current cell's column.
  void BeginCellEdit();

  // What the window shows.
  const ChannelGridModel& model() const { return model_; }
  // The widget of a model editor (nullptr for none).
  QWidget* widgetFor(ChannelGridModel::Editor editor) const;

  // The hidden gesture on the Close button: right button with exactly
  // Shift, Ctrl and Alt.
  static bool isMemoryMapGesture(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

  QTableWidget* ChannelGrid;
  QLineEdit* txtChannel;
  std::array<QComboBox*, 3> CboChannel;
  QPushButton* CmdCHUp;
  QPushButton* CmdCHDown;
  QPushButton* CmdCHDel;
  QPushButton* Command1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void RefreshCHCaption();
  void LoadCHData();
  // Showing the model: every cell, the current cell and the open editor.
  void showModel();
  void showRow(int row);
  void showEditor();
  void showOutOfRange();

  // Editors. Each commit acts only while the model has its editor open.
  void commitText();
  void commitList(int which);
  void escapeText();
  void placeEditor();
  QWidget* openEditor() const;
  // The list editor of a column (nullptr for the text columns).
  QComboBox* listFor(int col) const;
  void gridEnter();
  void gridCharacter(QChar c);
  void mouseOpen();
  void textEnter();
  void listEnter();
  void stepList(QComboBox* list, int delta);
  bool secondClickOnEditor(QEvent* event);
  void moveRow(int delta);
  void deleteRow();
  void onCurrentCellChanged(int row, int col, int prevRow, int prevCol);
  void markCurrentRow();
  void onSubWindowActivated(QMdiSubWindow* sub);
  void openMemoryMap();
  void layoutControls();
  void sizeColumns();

  ChannelGridModel model_;
  // The opening of the model's editor the widgets show.
  unsigned shownOpening_ = 0;
  bool showing_ = false;
  bool saving_ = false;
  bool wasActive_ = false;
  // The click that opened the open editor (press time, ms), so that a second
  // click within the double-click time acts with the first as one.
  bool openedByClick_ = false;
  quint64 gridPressMs_ = 0;
  quint64 openClickMs_ = 0;
  bool swallowingClick_ = false;
  // The row (0-based) whose channel number the left button went down on.
  int numberPressRow_ = -1;
  int markedRow_ = 0;
  int gridFullWidthPx_ = 0;
  int gridFullHeightPx_ = 0;
};

}  // namespace hw
