#pragma once
// The tuning window: the item tree, the splitter, the test-condition frames,
// the value slider with its text box and up-down, Run/OK and Close/Cancel.
// The connections are TuningEngine's; this window keeps the value controls in
// step and hands the engine the clicks, changes and port events.
#include <QDialog>
#include <functional>
#include <memory>

#include "hw-22t/link/link_services.h"
#include "hw-22t/link/link_session.h"
#include "hw-22t/link/tuning_engine.h"
#include "hw-22t/ui/app_context.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTreeWidget;

namespace hw {

// Where a splitter drag puts the border (twips): at least 1500, less than
// the right pane's right edge - 120, and at most `keepInside`, the border
// beyond which the right pane's rightmost control would leave the window
// (the 1500 of the left pane wins where the two meet).
int SplitPosition(int gripLeft, int mouseX, int rightPaneRight, int keepInside);

class frmTestMode : public QDialog, public TestModeView {
  Q_OBJECT
 public:
  frmTestMode(HwApp& app, const LinkServices& services, QWidget* owner);
  ~frmTestMode() override;

  TuningEngine& engine() { return *engine_; }
  int TestItem() const { return testItem_; }
  // Applies the text box's value (Enter, leaving the box, a click on FraDev).
  void applyText();

  QWidget* PicTree;
  QTreeWidget* TreeTest;
  QWidget* ImgSplit;
  QWidget* PicSplit;
  QWidget* PicTest;
  QGroupBox* FraDev;
  QGroupBox* fraDev1;
  QGroupBox* fraDev2;
  QGroupBox* fraDev3;
  QRadioButton* Optdev1[2];
  QRadioButton* Optdev2[2];
  QLabel* LblDev[3];
  QSlider* SldDev;
  QLineEdit* TxtDev;
  QSpinBox* UdDev;  // the up-down pair: only its two arrows show
  QPushButton* CmdDev[2];

  // TestModeView
  int item() const override { return testItem_; }
  int variant() const override;
  std::string valueText() const override;
  int sliderMax() const override;
  int sliderValue() const override;
  void setSliderValue(int value) override;
  void setTuningFace(bool tuning) override;
  void portError(const std::string& description) override;
  void closeWindow() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void nodeClick();
  void sliderChanged(int value);
  void placePanes(int treeWidth, int gripLeft, int testLeft);
  // The farthest border (twips) that keeps every control of the right pane
  // inside the window once the pane follows the grip.
  int splitKeepInside() const;

  HwApp& app_;
  std::unique_ptr<LinkSession> session_;
  std::unique_ptr<TuningEngine> engine_;
  int testItem_ = 1;
  bool splitDragging_ = false;
  int splitLeft_ = 1800;  // twips
};

void runTestMode(HwApp& app, const LinkServices& services);
std::function<void(HwApp&)> testModeRunner(LinkServices services);

}  // namespace hw
