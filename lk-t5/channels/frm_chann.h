#pragma once
// The 16-channel grid with its two in-cell editors laid over the current
// cell. All editing rules live in lk::ChannelGridModel; the grid shows its
// cells through a table model, the editors are filled from it, and this
// window feeds it the user's actions.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <memory>

#include "lk-t5/channels/channel_grid_model.h"
#include "lk-t5/ui/app_context.h"

namespace platform {
class CellEditorRules;
class GridTable;
}  // namespace platform

namespace lk5 {

class FrmChann : public platform::ChildWindow {
  Q_OBJECT
 public:
  explicit FrmChann(AppContext& ctx);
  ~FrmChann() override;

  void load() override;
  void unload() override;
  void activated() override;

  QTableView* MSF_Chann;
  QPushButton* Command_Clear;
  QPushButton* Command_Close;
  QPushButton* Command_Edit;
  QPushButton* Command_help;
  QLineEdit* Text_Edit;
  QComboBox* Combo_edit;

  lk::ChannelGridModel& model() { return *model_; }
  // The cell's rectangle in this window's coordinates.
  QRect cellRect(int row, int col) const;

  // Button handlers.
  void Command_Clear_Click();
  void Command_Close_Click();
  // Loads the single-channel window (the button stays hidden and disabled).
  void Command_Edit_Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  // What the grid shows in cell (row, col), both from 0, for a data role.
  QVariant cellData(int row, int col, int role) const;
  void applyTexts();
  void sizeColumns();
  void hideEditors();
  // Hides one editor; the focus it holds goes to the grid.
  void hideEditor(QWidget* editor);
  // The focus goes to the open editor that shows, else to the grid.
  void settleFocus();
  // The grid scrolled under a shown editor.
  void gridScrolled();
  void openEditor(lk::GridCell cell);
  void moveTo(lk::GridCell cell);
  void onCellPressed(int row, int col);
  // The current cell moved away from `previous`.
  void onCurrentCellChanged(const QModelIndex& previous);
  void onTextEnter();
  void onComboEnter();
  void onComboTyped();
  void prompt(lk::GridPrompt which);

  AppContext& ctx_;
  std::unique_ptr<lk::ChannelGridModel> model_;
  // What the grid shows. It reads model_, so it is declared after it and
  // destroyed before it.
  std::unique_ptr<platform::GridTable> table_;
  platform::CellEditorRules* editorRules_ = nullptr;
  bool unloading_ = false;
};

}  // namespace lk5
