#pragma once
// The step engine of the clone window: one per window, fed with the window's
// events, the port's receive events and the timer ticks. It never blocks:
// the 10 ms polls and the waits before a reopen or a close are timers, so a
// Cancel or the close box stops them first. Its result does not depend on how
// the received bytes are split into receive events: it only counts what is
// waiting at each poll.
//
// A read fills a staging copy of the image; the image, the snapshot, the band
// and the grid change only once the last data step has been accepted (at
// completion, or at a Cancel or close after it). A write reads the image and
// the grid and changes neither.
#include <cstdint>
#include <string>
#include <vector>

#include "hw-22t/core/core_state.h"
#include "hw-22t/core/grid_cells.h"
#include "hw-22t/link/clone_frames.h"
#include "hw-22t/link/link_io.h"

namespace hw {

class CloneView {
 public:
  virtual ~CloneView() = default;
  virtual void setProgress(int value) = 0;             // prgPercent
  virtual void setLabel(const std::string& text) = 0;  // lblPercent
  virtual void setBeginEnabled(bool enabled) = 0;      // CmdBegin
  // The port could not be opened: the description, exclamation icon, "HW-22T".
  virtual void portError(const std::string& description) = 0;
  // Text 1331 with Retry and Cancel, critical icon, "Error"; true for Retry.
  virtual bool askRetry(const std::string& text) = 0;
  // Text 1332 or 1333, information icon, "HW-22T".
  virtual void completed(const std::string& text) = 0;
  virtual void hideWindow() = 0;
  virtual void closeWindow() = 0;
  // ReadBand and the channel window's RefreshChannel.
  virtual void readBand() = 0;
  virtual void refreshChannel() = 0;
};

class CloneEngine {
 public:
  // `grid` gives the channel grid's cells that a write takes the channels'
  // frequencies from (null: every cell empty).
  CloneEngine(HwCore& core, const ChannelGridCells* grid, LinkIo& io, CloneView& view);
  CloneEngine(const CloneEngine&) = delete;
  CloneEngine& operator=(const CloneEngine&) = delete;

  // ---- window events
  void Form_Load();  // reads CloneDirection
  void CmdBegin_Click();
  void CmdCancel_Click();
  void Form_Unload();  // the close box (and any other close)

  // ---- port and timers
  void OnReceive();
  void Tick(LinkTimer timer);

  // ---- state, for the window and tests
  int direction() const { return direction_; }
  int CloneStep() const { return cloneStep_; }
  int LastStep() const { return lastStep_; }
  int ExpectedLen() const { return expectedLen_; }
  bool Finished() const { return finished_; }
  bool awaitingReply() const { return awaiting_; }
  bool readCompleted() const { return readComplete_; }
  bool closed() const { return closed_; }
  const MemoryImage& WriteCopy() const { return writeCopy_; }
  BandLimits band() const { return band_; }
  int progress() const { return progress_; }

  static constexpr int kReplyTimeoutMs = 800;
  static constexpr int kEndWaitMs = 100;
  static constexpr int kPollMs = 10;
  static constexpr int kMaxPolls = 30;
  static constexpr int kRetryWaitMs = 30;
  static constexpr int kCloseWaitMs = 300;

 private:
  void sendTick();
  void pollTick();
  void overtimeTick();
  void waitTick();
  void judge(const std::vector<std::uint8_t>& reply);
  void fail();
  void prompt();
  void retry();
  void cancelPath();
  void commitRead();
  void stopAll();
  void closeWindow();
  void resetFace();
  // Opens the port with both directions empty; when it cannot be opened,
  // Begin comes back and the port's error is shown.
  bool openLine();
  std::string text(int n) const;

  HwCore& core_;
  const ChannelGridCells* grid_;
  LinkIo& io_;
  CloneView& view_;

  int direction_ = kCloneRead;
  int cloneStep_ = 0;
  int lastStep_ = kReadLastStep;
  int expectedLen_ = 0;
  bool finished_ = false;
  bool errorLatch_ = false;
  MemoryImage writeCopy_{};
  MemoryImage staging_{};
  BandLimits band_;
  int progress_ = 0;

  bool beginEnabled_ = true;
  bool awaiting_ = false;  // a frame was sent and its reply is not judged yet
  bool polling_ = false;
  int polls_ = 0;
  std::size_t lastCount_ = 0;
  bool prompting_ = false;
  bool inReceive_ = false;
  enum class Wait { None, Reopen, Close } wait_ = Wait::None;
  bool readComplete_ = false;
  bool committed_ = false;
  bool closed_ = false;
};

}  // namespace hw
