#pragma once
// The batch edit window: a range of channels and rules for their frequencies,
// tones, options and alias; Apply writes the generated rows into the grid.
#include <QPointer>
#include <array>
#include <vector>

#include "hw-22t/editors/batch_fields.h"
#include "hw-22t/editors/batch_generator.h"
#include "hw-22t/ui/app_context.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace hw {

class FrmBatch : public MarkedChildWindow {
  Q_OBJECT
 public:
  FrmBatch(HwApp& app, TonePick pick, QWidget* parent = nullptr);

  void load() override;
  Qt::WindowFlags frameFlags() const override;
  void RefreshBatchFace();
  void ApplyBatch();

  int BatchFrom = 1;
  int BatchTo = kChannels;

  // Option groups: member k of each pair or triple.
  std::array<QRadioButton*, 2> OptBatch1, OptBatch2A, OptBatch3A, OptBatch3B, OptBatch4A, OptBatch5, OptBatch5A;
  std::array<QRadioButton*, 3> OptBatch3;
  std::array<QLineEdit*, 2> TxtBatch0;  // range
  std::array<QLineEdit*, 4> TxtBatch1;  // [1] receive start, [2] offset, [3] transmit start
  std::array<QLineEdit*, 3> TxtBatch2;  // [1], [2] steps
  std::array<QLineEdit*, 3> TxtBatch3;  // [1], [2] intervals
  QLineEdit* TxtBatch7;
  std::array<QComboBox*, 2> CboBatch;
  std::array<QComboBox*, kBatchOptionMembers> CboBatch6;  // [4], [5] hidden
  QCheckBox* ChkBatch4;
  QCheckBox* ChkBatch5;
  std::array<QPushButton*, 2> Command1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void applyEnabling();
  void checkRange(int box);
  void checkFreq(QLineEdit* box);
  void checkOffset();
  void showChecked(QLineEdit* box, const FieldCheck& checked);
  void checkStep(QLineEdit* box);
  void checkInterval(QLineEdit* box);
  void checkBox(QLineEdit* box);
  void rangeTyped(int box);
  void capTyped(QLineEdit* box, double limit);
  void arrow(QLineEdit* box, int key);
  void setRangeValues();
  void moveOn(QWidget* from);
  void outOfRange();
  bool isRange(QObject* o) const;
  bool isInterval(QObject* o) const;
  bool isStep(QObject* o) const;

  TonePick pick_;
  std::vector<std::string> toneList_;
  std::vector<QLabel*> labels_;
  std::vector<std::vector<QWidget*>> tabOrder_;  // groups count as one stop
  bool checking_ = false;
};

// A uniform draw from 0..264 from a seeded generator.
TonePick RandomTonePick();

}  // namespace hw
