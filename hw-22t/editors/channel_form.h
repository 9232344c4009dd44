#pragma once
// The channel window: the 128-channel grid with its in-cell editors, row
// buttons and the store into the memory image. The cells, the current cell,
// the open editor and every rule of editing live in its ChannelGridModel;
// the window shows what the model announces and hands it the user's events.
#include <array>
#include <string>

#include "hw-22t/editors/channel_codec.h"
#include "hw-22t/editors/channel_grid_model.h"
#include "hw-22t/editors/channel_table.h"
#include "hw-22t/ui/app_context.h"

class QComboBox;
class QLineEdit;
class QMdiSubWindow;
class QPushButton;

namespace platform {
class CellEditorRules;
class GridTable;
}  // namespace platform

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
  void writeRow(int channel, const RowTexts& cells) override;
  const ChannelGridCells& cells() const override { return model_; }

  // Row 0 holds the headers, column 0 the channel numbers.
  std::string cellText(int row, int col) const;
  // Makes (row, col) the grid's current cell (column 0 is never current).
  void setCurrentCell(int row, int col);

  // What the window shows.
  ChannelGridModel& model() { return model_; }
  const ChannelGridModel& model() const { return model_; }
  // The widget of a model editor (nullptr for none).
  QWidget* widgetFor(ChannelGridModel::Editor editor) const;

  // The hidden gesture on the Close button: right button with exactly
  // Shift, Ctrl and Alt.
  static bool isMemoryMapGesture(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

  ChannelTable* ChannelGrid;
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
  // The cell data the grid shows: texts, alignment and the colours of the
  // current row's number.
  QVariant cellData(int row, int col, int role) const;
  // What the model announced.
  void showCurrent(GridCell from);
  void showEditor();
  void showOutOfRange();
  // The user scrolled the grid under an open editor, or a resize left its
  // cell out of view: the edit is abandoned as by Esc, so that no editor
  // stands over another cell or out of sight. The grid keeps the focus.
  void abandonEdit();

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
  bool secondClickOnEditor(QEvent* event);
  void onCurrentCellChanged(int row, int col, int prevRow, int prevCol);
  void onSubWindowActivated(QMdiSubWindow* sub);
  void openMemoryMap();
  void layoutControls();
  void sizeColumns();

  ChannelGridModel model_;
  platform::GridTable* table_;
  platform::CellEditorRules* editorRules_ = nullptr;
  bool saving_ = false;
  bool wasActive_ = false;
  // The click that opened the open editor (press time, ms), so that a second
  // click within the double-click time acts with the first as one.
  bool openedByClick_ = false;
  quint64 openClickMs_ = 0;
  bool swallowingClick_ = false;
  int gridFullWidthPx_ = 0;
  int gridFullHeightPx_ = 0;
};

}  // namespace hw
