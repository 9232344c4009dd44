#pragma once
// The FM broadcast window: 16 FM channels (block 253) in a two-column grid
// with an editor laid over the clicked frequency cell. An entry moves into
// its cell when the cell is left, and the grid into the image when the grid
// loses the focus.
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "lk-t5/ui/app_context.h"

namespace platform {
class CellEditorRules;
}

namespace lk5 {

class FormEditTest : public platform::ChildWindow {
  Q_OBJECT
 public:
  explicit FormEditTest(AppContext& ctx);
  void load() override;
  void unload() override;
  void activated() override;

  // Fills the frequency column from the image.
  void Load_Radio_Channels();
  // Opens the editor over the current cell when it is a frequency cell.
  void Show_Radio_Editor();
  // Stores the cell of grid row `row` (1..16) as the code of channel row-1.
  void Store_Radio_Channel(int row, int column);

  // The grid's row r (1..16) is channel r-1; the header row is the grid's
  // column header.
  QTableWidget* MSF_chann;
  QLineEdit* Text_Edit;
  QPushButton* Command_close;
  QPushButton* Command_help;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Lays the editor over the cell it is open over.
  void placeEditor();
  // Drops the entry and hides the editor; the cell keeps its text.
  void abandonEntry();
  void leaveCell(int row, int column);
  void editorTextChanged();
  void warnFmRange();
  void setFrequencyCell(int tableRow, const QString& text);

  AppContext& ctx_;
  int editorRow_ = -1;  // table row the editor is open over
  platform::CellEditorRules* editorRules_ = nullptr;
  bool unloaded_ = false;
};

}  // namespace lk5
