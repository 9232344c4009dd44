#pragma once
// Stand-ins for the windows of the editors and the radio link, until those
// are given to the main window. They offer the services the core calls and
// change no data: the channel window shows the image's channel frequencies
// read-only, the function-settings and batch windows only open and close,
// and the clone and tuning windows do not start a transfer.
#include <QStringList>

#include "hw-22t/core/ui/app_context.h"

class QPushButton;
class QTableWidget;

namespace hw {

class ChannelFormStandIn : public ChannelWindowBase {
  Q_OBJECT
 public:
  explicit ChannelFormStandIn(HwApp& app);

  void load() override;
  void RefreshChannel() override;
  void SaveCHData() override {}
  void TransferFocus() override {}
  std::string cellText(int row, int col) const override;

  QTableWidget* ChannelGrid;
  QPushButton* Command1;
};

class FunctionSetStandIn : public FunctionSetWindow {
  Q_OBJECT
 public:
  explicit FunctionSetStandIn(HwApp& app);
  void load() override;
  void RefreshSetFace() override;

 private:
  QPushButton* ok_;
  QPushButton* cancel_;
};

class BatchStandIn : public MarkedChildWindow {
  Q_OBJECT
 public:
  explicit BatchStandIn(HwApp& app);
  void load() override;

 private:
  QPushButton* close_;
};

// The modal clone window without a transfer, in the mode of CloneDirection.
void runCloneStandIn(HwApp& app);
// The modal tuning window without a connection.
void runTestModeStandIn(HwApp& app);

WindowFactories standInWindows();

}  // namespace hw
