#pragma once
// The tuning window's connections: one per user action (Run, a value change
// while tuning, OK, Cancel), each opening the port, sending the frames of its
// state and closing the port at its end. A step engine like the clone's: it
// never blocks (the 20 ms wait and the 5 ms polls are timers) and counts only
// what is waiting at each poll.
#include <cstdint>
#include <string>
#include <vector>

#include "hw-22t/core/core_state.h"
#include "hw-22t/link/clone_frames.h"
#include "hw-22t/link/link_io.h"

namespace hw {

// Frame of a tuning state (2 entry, 3 read, 4 adjust, 5/6 with substeps) for
// `item` (1..6), variant v (0..3: +1 "High", +2 "12.5KHz") and value; an
// empty frame in states 0 and 1.
CloneFrame TuningFrame(int state, int substep, int item, int variant, int value);
// The value of a read reply r0 r1 r2 (not yet limited to the slider).
int TuningReadValue(int item, std::uint8_t r1, std::uint8_t r2);
// The text's number rounded and limited to 0..max.
int TuningValue(const std::string& text, int max);
// Polls of 5 ms allowed for a reply of `expected` bytes after the 20 ms wait.
int TuningPollBudget(int expected);

class TestModeView {
 public:
  virtual ~TestModeView() = default;
  virtual int item() const = 0;               // TestItem
  virtual int variant() const = 0;            // the option pairs, read anew for every frame
  virtual std::string valueText() const = 0;  // TxtDev
  virtual int sliderMax() const = 0;
  virtual int sliderValue() const = 0;
  // Sets SldDev's value; the window's change handler runs as for any change.
  virtual void setSliderValue(int value) = 0;
  // Tuning: "&OK"/"&Cancel", tree and option frames disabled; idle: "&Run"/
  // "&Close", enabled.
  virtual void setTuningFace(bool tuning) = 0;
  // The port cannot be opened: the description, OK only, no icon, no title.
  virtual void portError(const std::string& description) = 0;
  virtual void closeWindow() = 0;
};

class TuningEngine {
 public:
  TuningEngine(HwCore& core, LinkIo& io, TestModeView& view);
  TuningEngine(const TuningEngine&) = delete;
  TuningEngine& operator=(const TuningEngine&) = delete;

  // ---- window events
  void CmdDev0_Click();  // Run / OK
  void CmdDev1_Click();  // Close / Cancel
  void SliderChanged();  // the slider's settled value changed
  void Form_Unload();    // closing sends nothing

  // ---- port and timers
  void OnReceive();
  void OnLineState();
  void OnPortError();
  void Tick(LinkTimer timer);

  int TestState() const { return state_; }
  int TestSubstep() const { return substep_; }
  int ReadValue() const { return readValue_; }
  bool connectionOpen() const { return io_.isPortOpen(); }

  static constexpr int kReplyTimeoutMs = 500;
  static constexpr int kEndWaitMs = 100;
  static constexpr int kSettleMs = 20;
  static constexpr int kPollMs = 5;
  static constexpr int kMaxResends = 3;

 private:
  void StartTestComm();
  void sendTick();
  void settled();
  void pollTick();
  void reply(const std::vector<std::uint8_t>& tail);
  void endHandover();
  void endOfConnection();
  void stopAll();

  HwCore& core_;
  LinkIo& io_;
  TestModeView& view_;

  int state_ = 0;
  int substep_ = 0;
  int readValue_ = 0;
  int expectedLen_ = 0;
  bool stepOK_ = false;
  bool ignoreComm_ = false;
  bool awaiting_ = false;
  bool settling_ = false;
  bool polling_ = false;
  int polls_ = 0;
  int resends_ = 0;
  int sentValue_ = -1;
  bool inReceive_ = false;
  bool closed_ = false;
};

}  // namespace hw
