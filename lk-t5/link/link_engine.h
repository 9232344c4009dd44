#pragma once
// The link engine of the read, write and test-mode windows: one copy per
// window, a step machine fed with received bytes and timer ticks. It never
// blocks and never reads past the bytes it was given; how the received bytes
// are split into OnComm calls does not change its result.
//
// The engine acts through two interfaces of its window:
//   LinkIo   - the port and the four timers (LinkSession implements it over
//               platform::SerialPort and platform::TimerService);
//   LinkView - what the window shows (boxes, progress, label, tuning values)
//               and closing the window.
//
// How a window drives it (see LinkSession for the wiring of port and timers):
//   load          -> Form_Load(); the test window calls Form_Shown() after it
//                    has shown itself (bars from the image, close check on)
//   start button  -> Command_Start()      (read: Read, write: Write)
//   Cancel        -> Command_Cancel()     (read and write windows)
//   Close         -> Command_Close()      (test window)
//   bar moved     -> HScroll_L_Change(v) / HScroll_H_Change(v) (test window)
//   close box, reload, program exit -> destroy the engine (nothing is sent)
// The view's calls come back synchronously; each is the last thing of the
// step that makes it, so a modal box may run a nested event loop. After
// closeWindow() the engine ignores everything; destroy it from the event loop
// (deleteLater), not from inside closeWindow().
#include <array>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <vector>

#include "lk-t5/core/radio_image.h"
#include "lk-t5/link/link_frames.h"

namespace lk {

enum class LinkKind { Read, Write, Txp };
enum class LinkTimer { Timer1 = 0, Timer2 = 1, Timer3 = 2, Timer4 = 3 };

class LinkIo {
 public:
  virtual ~LinkIo() = default;
  // Opens COM`comPort` with "9600,N,8,1", empties its input and, when asked,
  // its output. False when the port cannot be opened or set.
  virtual bool openPort(int comPort, bool clearOutput) = 0;
  virtual bool isPortOpen() const = 0;
  // Closes after every written byte has left.
  virtual void closePort() = 0;
  virtual void write(std::span<const std::uint8_t> bytes) = 0;
  // Drops what the port has received and not yet delivered.
  virtual void clearInput() = 0;
  // Periodic timers: start (or restart) with an interval, stop.
  virtual void startTimer(LinkTimer timer, int ms) = 0;
  virtual void stopTimer(LinkTimer timer) = 0;
};

class LinkView {
 public:
  virtual ~LinkView() = default;
  // A message box with the exclamation icon and an OK button.
  virtual void showMessage(const std::string& title, const std::string& text) = 0;
  virtual void setProgress(int value) = 0;             // ProgressBar1
  virtual void setLabel(const std::string& text) = 0;  // Label_tr_count
  virtual void closeWindow() = 0;
  // Test window: a bar and its value label show a new value (set the bar
  // without raising its change signal).
  virtual void showLowPower(int) {}   // HScroll_L, Label_L
  virtual void showHighPower(int) {}  // HScroll_H, Label_H
  virtual void hideProgress() {}
};

class Link_Engine {
 public:
  Link_Engine(LinkKind kind, LkCore& core, LinkIo& io, LinkView& view);
  Link_Engine(const Link_Engine&) = delete;
  Link_Engine& operator=(const Link_Engine&) = delete;

  // ---- window events
  void Form_Load();
  void Form_Shown();
  void Command_Start();
  void Command_Cancel();
  void Command_Close();
  void HScroll_L_Change(int value);
  void HScroll_H_Change(int value);

  // ---- port and timers
  void OnComm(std::span<const std::uint8_t> received);
  void Timer_Tick(LinkTimer timer);

  // ---- state, for the window and for tests
  LinkKind kind() const { return kind_; }
  bool busy() const { return Write_Busy || Read_Busy; }
  bool linked() const { return Linked; }
  bool linkDone() const { return Link_Done; }
  bool windowClosed() const { return closed_; }
  int blockCount() const { return Block_Count; }
  int retriesLeft() const { return Retries_Left; }
  bool timerRunning(LinkTimer t) const { return timerOn_[static_cast<std::size_t>(t)]; }
  int lowPower() const { return barLow_; }
  int highPower() const { return barHigh_; }
  std::size_t waitingBytes() const { return input_.size(); }

  // The port's receive buffer size: bytes beyond it are lost, as on the line.
  static constexpr std::size_t kInBufferSize = 1024;

 private:
  // engine procedures
  bool Open_Port();
  bool Start_Link();
  void Start_Send();
  void Timer1_Tick();
  void Timer2_Tick();
  void Timer3_Tick();
  void Timer4_Tick();

  // receive steps
  bool receiveStep();
  void handshakeStep();
  void passwordStep();
  void readBlockStep();
  void writeAckStep();
  void powerAckStep();

  // test mode
  void showTuningValues();
  void lowChanged(int value);
  void highChanged(int value);
  void sendPowerFrame();
  void closeSteps();

  // helpers
  void queue(Frame frame);
  void startTimer(LinkTimer t, int ms);
  void stopTimer(LinkTimer t);
  void stopSendTimers();
  void clearInput();
  void closePort();
  void take(std::uint8_t* out, std::size_t n);
  void closeWindow();
  bool chinese() const { return core_.chinese(); }

  LinkKind kind_;
  LkCore& core_;
  LinkIo& io_;
  LinkView& view_;

  // the engine state
  Frame Send_Buf;
  int Send_Pos = 0;
  bool Send_Done = false;
  Rx_Array Rx_Buf{};
  bool Write_Mode = false;
  bool Linked = false;
  int Block_Count = 0;
  int Retries_Left = 0;
  bool Write_Busy = false;
  bool Read_Busy = false;
  bool Link_Done = false;
  int Pass_Stage = 0;  // read window
  int Read_Blocks = kReadBlocks;
  int Write_Blocks = kWriteBlocks;
  Read_Table Read_Buf{};  // replies of the running read attempt

  // the scroll bars of the test window (their change handlers run here)
  int barLow_ = 0;
  int barHigh_ = 0;

  std::deque<std::uint8_t> input_;  // received, not yet taken by a step
  std::array<bool, 4> timerOn_{};
  bool dispatching_ = false;
  bool closed_ = false;
};

}  // namespace lk
