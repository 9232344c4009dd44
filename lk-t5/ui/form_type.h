#pragma once
// The Model window: the one model and the five bands.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "lk-t5/ui/app_context.h"

namespace lk5 {

// Centred in the client area, top 500 twips above the middle position.
QRect centredDialogGeometry(QSize inner, int width, int height);

class FormType : public platform::ChildWindow {
  Q_OBJECT
 public:
  explicit FormType(AppContext& ctx);
  void load() override;

  QGroupBox* Frame1;
  QLabel* Label1;
  QComboBox* Combo_type;
  QLabel* Label2;
  QComboBox* Combo_Band;
  QPushButton* Command_enter;
  QPushButton* Command_Cancel;

  // How many times a band was applied (for observing the load).
  int bandsApplied() const { return applied_; }

 private:
  void applySelectedBand();
  AppContext& ctx_;
  int applied_ = 0;
};

}  // namespace lk5
