#include "lk-t5/link/link_engine.h"

#include <algorithm>

#include "lk-t5/link/link_texts.h"

namespace lk {

namespace {
constexpr int kSendDelayMs = 15;
constexpr int kReplyTimeoutMs = 1000;
constexpr int kRetryPauseMs = 5000;
constexpr int kReadCloseCheckMs = 200;
constexpr int kWriteCloseDelayMs = 500;
constexpr int kTxpCheckMs = 500;
}  // namespace

Link_Engine::Link_Engine(LinkKind kind, LkCore& core, LinkIo& io, LinkView& view)
    : kind_(kind), core_(core), io_(io), view_(view) {}

// ---- helpers ---------------------------------------------------------------

void Link_Engine::startTimer(LinkTimer t, int ms) {
  timerOn_[static_cast<std::size_t>(t)] = true;
  io_.startTimer(t, ms);
}

void Link_Engine::stopTimer(LinkTimer t) {
  timerOn_[static_cast<std::size_t>(t)] = false;
  io_.stopTimer(t);
}

void Link_Engine::stopSendTimers() {
  stopTimer(LinkTimer::Timer1);
  stopTimer(LinkTimer::Timer2);
  stopTimer(LinkTimer::Timer3);
}

void Link_Engine::clearInput() {
  input_.clear();
  io_.clearInput();
}

void Link_Engine::closePort() {
  if (io_.isPortOpen()) io_.closePort();
  input_.clear();
}

void Link_Engine::take(std::uint8_t* out, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    out[i] = input_.front();
    input_.pop_front();
  }
}

void Link_Engine::queue(Frame frame) {
  Send_Buf = std::move(frame);
  Start_Send();
}

void Link_Engine::closeWindow() {
  for (int t = 0; t < 4; ++t) stopTimer(static_cast<LinkTimer>(t));
  closed_ = true;
  view_.closeWindow();  // may destroy this engine: nothing after it
}

// ---- engine procedures -----------------------------------------------------

bool Link_Engine::Open_Port() {
  core_.Port_Error = 0;
  if (io_.openPort(core_.Com_Port, kind_ != LinkKind::Read)) return true;
  core_.Port_Error = -1;
  view_.showMessage(link_text::promptTitle(chinese()), link_text::portError(chinese()));
  return false;
}

// False when nothing was started (busy, or the port failed to open). The
// outcome of this call's own opening decides, not Port_Error, which another
// window may have set meanwhile (a port error box runs its own event loop).
bool Link_Engine::Start_Link() {
  if (Write_Busy || Read_Busy) {
    if (kind_ == LinkKind::Txp) view_.showMessage(link_text::promptTitle(chinese()), link_text::busy(chinese()));
    return false;
  }
  if (kind_ == LinkKind::Txp) Retries_Left = 3;
  if (!io_.isPortOpen() && !Open_Port()) return false;
  Linked = false;
  if (kind_ == LinkKind::Read) Pass_Stage = 0;
  clearInput();
  Send_Buf.assign(Entry_Frame.begin(), Entry_Frame.end());
  Write_Mode = kind_ != LinkKind::Read;
  Read_Busy = kind_ == LinkKind::Read;
  Write_Busy = kind_ != LinkKind::Read;
  if (kind_ == LinkKind::Read) Read_Blocks = kReadBlocks;
  if (kind_ == LinkKind::Write)
    Write_Blocks = core_.Txp_Block_Changed != 0 ? kWriteBlocks + 1 : kWriteBlocks;  // + block 63
  Block_Count = 0;
  Start_Send();
  return true;
}

void Link_Engine::Start_Send() {
  Send_Pos = 0;
  Send_Done = false;
  startTimer(LinkTimer::Timer1, kSendDelayMs);
}

// Sender: the whole frame in one tick. The input is emptied right before the
// frame's first byte goes out, so a stray or late byte of an earlier reply
// can never be taken as part of this frame's reply.
void Link_Engine::Timer1_Tick() {
  clearInput();
  if (io_.isPortOpen() && !Send_Buf.empty()) io_.write(Send_Buf);
  Send_Pos = static_cast<int>(Send_Buf.size());
  startTimer(LinkTimer::Timer2, kReplyTimeoutMs);
  stopTimer(LinkTimer::Timer1);
  Send_Done = true;
}

// Reply time-out.
void Link_Engine::Timer2_Tick() {
  stopTimer(LinkTimer::Timer2);
  stopTimer(LinkTimer::Timer1);
  startTimer(LinkTimer::Timer3, kRetryPauseMs);
  closePort();
  Write_Busy = false;
  Read_Busy = false;
}

// End of the retry pause.
void Link_Engine::Timer3_Tick() {
  stopSendTimers();
  if (Retries_Left > 0) {
    --Retries_Left;
    Start_Link();
    return;
  }
  view_.showMessage(link_text::promptTitle(chinese()), link_text::linkFailure(chinese()));
  view_.setProgress(0);
  if (kind_ == LinkKind::Txp) {
    view_.hideProgress();
  } else {
    view_.setLabel(link_text::fault(chinese()));
  }
}

void Link_Engine::Timer4_Tick() {
  if (kind_ == LinkKind::Txp) {
    if (io_.isPortOpen() && Linked) return;
    closeSteps();
    return;
  }
  if (Link_Done) closeWindow();
}

void Link_Engine::Timer_Tick(LinkTimer timer) {
  // A tick of a timer the engine has stopped (already due when it was
  // stopped) belongs to nothing any more.
  if (closed_ || !timerOn_[static_cast<std::size_t>(timer)]) return;
  switch (timer) {
    case LinkTimer::Timer1: Timer1_Tick(); break;
    case LinkTimer::Timer2: Timer2_Tick(); break;
    case LinkTimer::Timer3: Timer3_Tick(); break;
    case LinkTimer::Timer4: Timer4_Tick(); break;
  }
}

// ---- window events ---------------------------------------------------------

void Link_Engine::Form_Load() {
  Link_Done = false;
  Write_Busy = false;
  Read_Busy = false;
  if (kind_ == LinkKind::Read) startTimer(LinkTimer::Timer4, kReadCloseCheckMs);
  if (kind_ == LinkKind::Txp) {
    Linked = false;
    Start_Link();
  }
}

void Link_Engine::Form_Shown() {
  if (closed_ || kind_ != LinkKind::Txp) return;
  showTuningValues();
  startTimer(LinkTimer::Timer4, kTxpCheckMs);
}

void Link_Engine::Command_Start() {
  if (closed_ || kind_ == LinkKind::Txp) return;
  if (Write_Busy || Read_Busy) {
    view_.showMessage(link_text::promptTitle(chinese()), link_text::busy(chinese()));
    return;
  }
  if (kind_ == LinkKind::Write) Prepare_Write_Image(core_);
  // A start during the retry pause of an earlier attempt cancels that pause;
  // otherwise its end would stop this attempt's timers.
  stopTimer(LinkTimer::Timer3);
  Retries_Left = 3;
  if (!Start_Link()) return;  // the port error box has been shown
  view_.setProgress(0);
  view_.setLabel(link_text::connecting(chinese()));
}

void Link_Engine::Command_Cancel() {
  if (closed_ || kind_ == LinkKind::Txp) return;
  if (Write_Busy || Read_Busy) {
    view_.showMessage(link_text::promptTitle(chinese()), link_text::cancelBusy(chinese()));
    return;
  }
  closePort();
  closeWindow();
}

void Link_Engine::Command_Close() {
  if (closed_ || kind_ != LinkKind::Txp) return;
  closeSteps();
}

void Link_Engine::closeSteps() {
  stopSendTimers();
  Write_Busy = false;
  Read_Busy = false;
  if (io_.isPortOpen()) {
    const std::uint8_t exitByte = kTestExit;
    io_.write({&exitByte, 1});
    closePort();
  }
  closeWindow();
}

// ---- test mode: the two bars ----------------------------------------------

void Link_Engine::HScroll_L_Change(int value) {
  if (closed_ || kind_ != LinkKind::Txp) return;
  value = std::clamp(value, 0, 255);
  if (value != barLow_) lowChanged(value);
}

void Link_Engine::HScroll_H_Change(int value) {
  if (closed_ || kind_ != LinkKind::Txp) return;
  value = std::clamp(value, 0, 255);
  if (value != barHigh_) highChanged(value);
}

void Link_Engine::lowChanged(int value) {
  barLow_ = value;
  core_.Radio_Data.set(kTxpBlock, 0, static_cast<std::uint8_t>(value));
  core_.Radio_Data.set(kTxpBlock, 2, 0);
  view_.showLowPower(value);
  if (Linked && io_.isPortOpen()) sendPowerFrame();
}

void Link_Engine::highChanged(int value) {
  barHigh_ = value;
  core_.Radio_Data.set(kTxpBlock, 1, static_cast<std::uint8_t>(value));
  core_.Radio_Data.set(kTxpBlock, 2, 1);
  view_.showHighPower(value);
  if (Linked && io_.isPortOpen()) sendPowerFrame();
}

// Setting a bar from code runs its change handler only when the value differs.
void Link_Engine::showTuningValues() {
  const int low = core_.Radio_Data.get(kTxpBlock, 0);
  const int high = core_.Radio_Data.get(kTxpBlock, 1);
  if (low != barLow_) lowChanged(low);
  if (high != barHigh_) highChanged(high);
}

void Link_Engine::sendPowerFrame() {
  Block_Count = kTxpBlock;
  Frame frame = Power_Frame(core_.Radio_Data);
  Block_Count = kTxpBlock + 1;
  clearInput();
  queue(std::move(frame));
}

// ---- receive ---------------------------------------------------------------

void Link_Engine::OnComm(std::span<const std::uint8_t> received) {
  if (closed_ || !io_.isPortOpen()) return;  // bytes for a closed port are lost
  for (std::uint8_t b : received) {
    if (input_.size() >= kInBufferSize) break;  // receive buffer overrun
    input_.push_back(b);
  }
  if (dispatching_) return;  // the running loop below takes them
  dispatching_ = true;
  // One step per pass; a new pass while bytes remain and the last step took
  // some, so the result does not depend on how the bytes were split.
  while (!closed_ && !input_.empty() && io_.isPortOpen()) {
    if (!receiveStep()) break;
  }
  dispatching_ = false;
}

// Returns whether the step took bytes.
bool Link_Engine::receiveStep() {
  const std::size_t before = input_.size();
  if (Linked) {
    switch (kind_) {
      case LinkKind::Read: readBlockStep(); break;
      case LinkKind::Write: writeAckStep(); break;
      case LinkKind::Txp: powerAckStep(); break;
    }
  } else if (kind_ == LinkKind::Read && Pass_Stage == 1) {
    passwordStep();
  } else {
    handshakeStep();
  }
  return input_.size() != before;
}

void Link_Engine::handshakeStep() {
  if (input_.size() < kHandshakeReplyLen) return;
  std::array<std::uint8_t, kHandshakeReplyLen> reply{};
  take(reply.data(), reply.size());
  const int k = Handshake_Search(Rx_Buf, reply);
  clearInput();
  if (!Handshake_Accepted(k, kind_ == LinkKind::Txp)) return;  // the time-out ends the attempt
  stopTimer(LinkTimer::Timer2);
  stopTimer(LinkTimer::Timer3);
  switch (kind_) {
    case LinkKind::Read:
      Pass_Stage = 1;
      queue(Frame{kAck, kPasswordRequest});
      break;
    case LinkKind::Write:
      Linked = true;
      Send_Buf = Write_Frame(core_.Radio_Data, 0, true);
      Block_Count = 1;
      clearInput();
      Start_Send();
      clearInput();
      break;
    case LinkKind::Txp:
      core_.Radio_Data.set(kTxpBlock, 0, Rx_Buf[6]);
      core_.Radio_Data.set(kTxpBlock, 1, Rx_Buf[7]);
      showTuningValues();  // Linked is still clear: nothing is sent
      Linked = true;
      stopTimer(LinkTimer::Timer2);
      stopTimer(LinkTimer::Timer3);
      sendPowerFrame();
      break;
  }
}

void Link_Engine::passwordStep() {
  if (input_.size() < kPasswordReplyLen) return;
  std::array<std::uint8_t, kPasswordReplyLen> reply{};
  take(reply.data(), reply.size());
  const auto stored = storedPassword(core_.Radio_Data);
  const bool accepted = Password_Accepted(Rx_Buf, reply, stored);
  clearInput();
  if (!accepted) {
    closePort();
    stopSendTimers();
    Write_Busy = false;
    Read_Busy = false;
    view_.showMessage(link_text::passwordTitle(chinese()), link_text::passwordError(chinese()));
    return;
  }
  Linked = true;
  Block_Count = 1;
  queue(Read_Frame(0, true));
}

void Link_Engine::readBlockStep() {
  if (input_.size() < kReadReplyLen) return;
  stopTimer(LinkTimer::Timer2);
  const std::size_t row = static_cast<std::size_t>(std::clamp(Block_Count, 1, kReadBlocks));
  take(Read_Buf[row].data(), kReadReplyLen);
  clearInput();
  const std::uint8_t ack = kAck;
  io_.write({&ack, 1});
  if (Block_Count < Read_Blocks) {
    Frame frame = Read_Frame(Block_Count, false);
    ++Block_Count;
    queue(std::move(frame));
    view_.setProgress(Read_Progress(Block_Count));
    view_.setLabel(link_text::reading(chinese(), Block_Count));
    return;
  }
  stopSendTimers();
  Write_Busy = false;
  Read_Busy = false;
  closePort();
  Store_Read_Data(Read_Buf, core_.Radio_Data);
  core_.imageReplaced();
  view_.setProgress(100);
  view_.setLabel(link_text::readDone(chinese()));
  Link_Done = true;
}

void Link_Engine::writeAckStep() {
  take(&Rx_Buf[0], 1);
  if (Rx_Buf[0] != kAck || !Send_Done) return;  // ignored; the time-out keeps running
  stopTimer(LinkTimer::Timer2);
  if (Block_Count < Write_Blocks) {
    view_.setProgress(Write_Progress(Block_Count, Write_Blocks));
    view_.setLabel(link_text::writing(chinese(), Block_Count - 1));
    Frame frame = Write_Frame(core_.Radio_Data, Block_Count, false);
    ++Block_Count;
    queue(std::move(frame));
    return;
  }
  core_.Txp_Block_Changed = 0;
  stopSendTimers();
  startTimer(LinkTimer::Timer4, kWriteCloseDelayMs);
  Link_Done = true;
  Write_Busy = false;
  Read_Busy = false;
  const std::uint8_t end = kEndOfWrite;
  io_.write({&end, 1});
  closePort();
  view_.setLabel(link_text::writeDone(chinese()));
}

void Link_Engine::powerAckStep() {
  take(&Rx_Buf[0], 1);
  if (Rx_Buf[0] != kAck || !Send_Done) return;  // dropped
  stopTimer(LinkTimer::Timer2);
  core_.Txp_Block_Changed = 0;
  stopSendTimers();
  Write_Busy = false;
  Read_Busy = false;
}

}  // namespace lk
