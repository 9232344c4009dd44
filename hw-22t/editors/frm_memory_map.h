#pragma once
// The memory map: every byte of the memory image as two hex digits, edited
// in place and written back whole on OK.
#include <QString>

#include "hw-22t/ui/app_context.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace platform {
class CellEditorRules;
}

namespace hw {

class frmMemoryMap : public platform::ChildWindow {
  Q_OBJECT
 public:
  explicit frmMemoryMap(HwApp& app, QWidget* parent = nullptr);

  void load() override;
  Qt::WindowFlags frameFlags() const override;

  // Opens the byte editor over grid cell (row 1..256, col 1..16).
  void BeginMemEdit(int row, int col);

  QTableWidget* msgMemory;
  QLineEdit* txtMemory;
  QLabel* lblAddr;
  QLabel* Label1;
  QLabel* LblValue;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void buildView();
  void hideEditor();
  void commit();
  void escape();
  void enter();
  void onOk();
  void showAddress(int row, int col);
  QString cell(int row, int col) const;

  HwApp& app_;
  platform::CellEditorRules* editorRules_ = nullptr;
  bool hiding_ = false;  // the byte editor is being hidden
  int editRow_ = 0;
  int editCol_ = 0;
  QString oldText_;
};

}  // namespace hw
