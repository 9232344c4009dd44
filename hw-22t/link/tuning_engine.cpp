/*
 * Runs the tuning window's radio exchanges as a state machine driven by timers. A click or a
 * slider change sets state_ (2 entry, 3 read, 4 adjust, 5 OK, 6 Cancel), and StartTestComm opens
 * the port. The Send tick writes that state's frame. The first received byte starts the 20 ms
 * Wait, and 5 ms Poll ticks then count the waiting bytes until the expected length arrives or the
 * poll budget runs out. reply either moves the state on or calls endHandover, whose Overtime tick
 * runs endOfConnection. That closes the port and leaves state 1 (tuning) or state 0 (idle).
 */
#include "hw-22t/link/tuning_engine.h"

#include <algorithm>
#include <cmath>

#include "platform/numtext.h"

namespace hw {

namespace {

struct Coded {
  std::uint8_t v1 = 0;
  std::uint8_t v2 = 0;
};

// Item 4 carries a 9-bit value, inverted and split across two bytes: value 100 gives w = 411, v1 =
// 411 / 8 = 51 and v2 = (411 % 8) * 32 = 96. Every other item sends the value clamped to one byte,
// with v2 set to zero.
Coded code(int item, int value) {
  if (item == 4) {
    const int w = 511 - std::clamp(value, 0, 511);
    return {static_cast<std::uint8_t>(w / 8), static_cast<std::uint8_t>((w % 8) * 32)};
  }
  return {static_cast<std::uint8_t>(std::clamp(value, 0, 255)), 0x00};
}

// Items 1 to 3 get codes 0 to 2. Items 4, 5 and 6 each get a block of four codes indexed by the
// variant: 3 to 6, 7 to 10 and 11 to 14.
int tuningCode(int item, int v) {
  switch (item) {
    case 1:
    case 2:
    case 3: return item - 1;
    case 4: return 3 + v;
    case 5: return 7 + v;
    default: return 11 + v;
  }
}

// Item 4's bytes step by two per variant (0xE6, 0xE8, 0xEA, 0xEC); the bytes of items 5 and 6 step
// by one.
int storeByte(int item, int v) {
  switch (item) {
    case 1: return 0xE2;
    case 2: return 0xE3;
    case 3: return 0xE4;
    case 4: return 0xE6 + 2 * v;
    case 5: return 0xEE + v;
    default: return 0xF2 + v;
  }
}

}  // namespace

// item is clamped to 1..6, and the variant counts only for items 4 to 6, so items 1 to 3 always
// use v = 0. Each frame's second field is the reply length awaited: kEntryReplyLen for the entry,
// 3 for the read, and 1 for the other frames.
CloneFrame TuningFrame(int state, int substep, int item, int variant, int value) {
  item = std::clamp(item, 1, 6);
  const int v = item >= 4 ? std::clamp(variant, 0, 3) : 0;
  const auto cc = static_cast<std::uint8_t>(tuningCode(item, v));
  const Coded c = code(item, value);
  switch (state) {
    case 2: return {EntryWord(), kEntryReplyLen};
    case 3: return {{0x54, cc, 0x02, 0x00}, 3};
    case 4: return {{0x41, cc, c.v1, c.v2}, 1};
    case 5:
    case 6:
      // States 5 and 6 both begin with 'done'. Only state 5 sends the store frame, at substep 1;
      // every later substep sends EndFrame.
      if (substep == 0) return {{'d', 'o', 'n', 'e'}, 1};
      if (substep == 1 && state == 5) {
        // Item 4, whose value fills both c.v1 and c.v2, gets 2 in this byte; every other item gets
        // 1.
        return {{0x57, static_cast<std::uint8_t>(item == 4 ? 2 : 1), 0xAE,
                 static_cast<std::uint8_t>(storeByte(item, v)), c.v1, c.v2},
                1};
      }
      return {EndFrame(), 1};
    default: return {};
  }
}

// This undoes code(): for item 4, r1 = 51 and r2 = 96 give 8 * 51 + 3 = 411, and 511 - 411 = 100.
// Other items use r1 unchanged.
int TuningReadValue(int item, std::uint8_t r1, std::uint8_t r2) { return item == 4 ? 511 - (8 * r1 + r2 / 32) : r1; }

// !(v > 0) also catches NaN, so any non-positive reading gives 0. For example, "12.6" with max 255
// rounds to 13, and "300" gives 255.
int TuningValue(const std::string& text, int max) {
  const double v = std::round(numtext::readNumber(text));
  if (!(v > 0)) return 0;
  return v > max ? max : static_cast<int>(v);
}

// Ten spare polls plus the byte time rounded up: a 3-byte reply gives 10 + 44 / 12 = 13 polls, and
// a 1-byte reply gives 11.
int TuningPollBudget(int expected) {
  // One byte is 11 bit times at 2400 baud: 11/12 of a 5 ms poll.
  return 10 + (expected * 11 + 11) / 12;
}

TuningEngine::TuningEngine(HwCore& core, LinkIo& io, TestModeView& view) : core_(core), io_(io), view_(view) {}

// Stops every timer and clears the three wait flags, so no tick or receive from an earlier
// exchange is acted on. ignoreComm_ is left alone; callers set it.
void TuningEngine::stopAll() {
  for (LinkTimer t : {LinkTimer::Send, LinkTimer::Overtime, LinkTimer::Poll, LinkTimer::Wait}) io_.stopTimer(t);
  awaiting_ = false;
  settling_ = false;
  polling_ = false;
}

// Run from idle starts the entry exchange (state 2). From any other state except 2 and 3, the
// click becomes state 5, the store.
void TuningEngine::CmdDev0_Click() {
  if (closed_) return;
  if (state_ == 2 || state_ == 3) return;  // nothing read yet: nothing to store
  substep_ = 0;
  state_ = state_ == 0 ? 2 : 5;
  StartTestComm();
}

// When idle, this unloads the engine and closes the window. Otherwise it starts state 6, which
// sends 'done' and the end frame without storing.
void TuningEngine::CmdDev1_Click() {
  if (closed_) return;
  substep_ = 0;
  if (state_ == 0) {
    Form_Unload();
    view_.closeWindow();
    return;
  }
  state_ = 6;
  StartTestComm();
}

// An adjust starts only from state 1. A change made while an exchange is running is picked up
// later, when endOfConnection compares the value with sentValue_.
void TuningEngine::SliderChanged() {
  if (closed_ || state_ != 1) return;
  state_ = 4;
  StartTestComm();
}

// If the port fails to open, the description is shown and the face goes back to idle. On success
// both buffers are flushed, the resend count is reset, and receive events stay off until the Send
// tick (1 ms, run from the event loop) has written the first frame.
void TuningEngine::StartTestComm() {
  stopAll();  // an old connection's timers must not end the new one
  io_.closePort();
  if (!io_.openPort(core_.ComPort)) {
    io_.closePort();
    view_.portError(io_.portErrorText());
    state_ = 0;
    view_.setTuningFace(false);
    return;
  }
  io_.clearInput();
  io_.clearOutput();
  io_.setReceiveEvents(false);
  stepOK_ = false;
  ignoreComm_ = false;
  resends_ = 0;
  io_.startTimer(LinkTimer::Send, 1);
}

void TuningEngine::sendTick() {
  io_.stopTimer(LinkTimer::Send);
  if (state_ == 0 || state_ == 1) return;
  // The value is read from the text box at send time, so each frame carries the latest edit.
  const int value = TuningValue(view_.valueText(), view_.sliderMax());
  const CloneFrame frame = TuningFrame(state_, substep_, view_.item(), view_.variant(), value);
  // A port that closed since the last exchange, or a frame the system
  // refuses, fails the connection at once.
  if (!io_.isPortOpen() || !io_.write(frame.bytes)) {
    stepOK_ = false;
    endHandover();
    return;
  }
  expectedLen_ = frame.expectedLen;
  if (state_ == 4) sentValue_ = value;
  // The closing EndFrame of states 5 and 6 awaits no reply: the step counts as good, and Overtime
  // closes the connection after kEndWaitMs.
  if ((state_ == 5 || state_ == 6) && substep_ == 2) {
    stepOK_ = true;
    awaiting_ = false;
    io_.setReceiveEvents(false);
    io_.startTimer(LinkTimer::Overtime, kEndWaitMs);
    return;
  }
  awaiting_ = expectedLen_ > 0;
  io_.setReceiveEvents(true);
  io_.startTimer(LinkTimer::Overtime, kReplyTimeoutMs);
}

// Only the first receive event of a reply is acted on. It cancels the reply timeout and starts the
// settle wait; settling_ and then polling_ block further events until the reply has been read.
void TuningEngine::OnReceive() {
  if (closed_ || ignoreComm_ || inReceive_ || !awaiting_ || settling_ || polling_) return;
  inReceive_ = true;
  if (io_.waiting() > 0) {
    io_.stopTimer(LinkTimer::Overtime);
    settling_ = true;
    io_.startTimer(LinkTimer::Wait, kSettleMs);
  }
  inReceive_ = false;
}

// A line-state change during an exchange (state 2 or later) drops any half-read reply and resends
// the current frame after kSettleMs + 1 ms. resends_ is reset only by reply and StartTestComm, so
// the fourth change in a row ends the connection.
void TuningEngine::OnLineState() {
  if (closed_ || ignoreComm_ || !io_.isPortOpen() || state_ < 2) return;
  if (++resends_ > kMaxResends) {
    endHandover();
    return;
  }
  settling_ = false;
  polling_ = false;
  io_.stopTimer(LinkTimer::Poll);
  io_.stopTimer(LinkTimer::Wait);
  io_.startTimer(LinkTimer::Send, kSettleMs + 1);
}

// A port error on an open port fails the exchange at once.
void TuningEngine::OnPortError() {
  if (closed_ || ignoreComm_ || !io_.isPortOpen()) return;
  stepOK_ = false;
  endHandover();
}

void TuningEngine::settled() {
  settling_ = false;
  polling_ = true;
  polls_ = 0;
  io_.startTimer(LinkTimer::Poll, kPollMs);
}

// Once enough bytes are waiting, all of them are read and only the last expectedLen_ are kept:
// with 5 waiting and 3 expected, bytes 2 to 4 go to reply.
void TuningEngine::pollTick() {
  if (!polling_) return;
  ++polls_;
  const std::size_t n = io_.waiting();
  if (n >= static_cast<std::size_t>(expectedLen_)) {
    polling_ = false;
    const std::vector<std::uint8_t> all = io_.read(n);
    const std::size_t keep = std::min(all.size(), static_cast<std::size_t>(expectedLen_));
    reply(std::vector<std::uint8_t>(all.end() - static_cast<long>(keep), all.end()));
    return;
  }
  if (polls_ >= TuningPollBudget(expectedLen_)) {
    polling_ = false;
    endHandover();  // short reply: the connection fails
    return;
  }
  io_.startTimer(LinkTimer::Poll, kPollMs);
}

// Any reply resets the resend count. State 2 goes on to the read. States 3 and 4 end as a success.
// States 5 and 6 advance their substep and send again.
void TuningEngine::reply(const std::vector<std::uint8_t>& tail) {
  awaiting_ = false;
  resends_ = 0;
  switch (state_) {
    case 2:
      state_ = 3;
      io_.startTimer(LinkTimer::Send, 1);
      break;
    case 3: {
      const int value = tail.size() >= 3 ? TuningReadValue(view_.item(), tail[1], tail[2]) : 0;
      // The value is clamped to the slider's range, and readValue_ records it after the clamp. The
      // view's change handler fires here, but SliderChanged ignores it because state_ is 3, not 1.
      view_.setSliderValue(std::clamp(value, 0, view_.sliderMax()));
      readValue_ = view_.sliderValue();
      stepOK_ = true;
      endHandover();
      break;
    }
    case 4:
      stepOK_ = true;
      endHandover();
      break;
    case 5:
      substep_ = substep_ == 0 ? 1 : 2;
      io_.startTimer(LinkTimer::Send, 1);
      break;
    case 6:
      substep_ = 2;
      io_.startTimer(LinkTimer::Send, 1);
      break;
    default: io_.startTimer(LinkTimer::Send, 1); break;
  }
}

// Ends an exchange in two steps. ignoreComm_ blocks port events at once, and the close waits for
// the 1 ms Overtime tick, so it runs from the event loop rather than inside the failing or
// finishing handler. stepOK_ then decides the outcome.
void TuningEngine::endHandover() {
  ignoreComm_ = true;
  awaiting_ = false;
  settling_ = false;
  polling_ = false;
  io_.stopTimer(LinkTimer::Send);
  io_.stopTimer(LinkTimer::Poll);
  io_.stopTimer(LinkTimer::Wait);
  io_.startTimer(LinkTimer::Overtime, 1);
}

void TuningEngine::endOfConnection() {
  ignoreComm_ = false;
  stopAll();
  io_.setReceiveEvents(false);
  io_.closePort();
  // A successful read or adjust (state 4 or below) returns to tuning in state 1. A finished store
  // or cancel, or any failure, returns to idle.
  if (stepOK_ && state_ <= 4) {
    const bool adjusted = state_ == 4;
    state_ = 1;
    view_.setTuningFace(true);
    // A change made while the adjust ran goes out in one more adjust: only
    // when the value the next frame would carry differs from the one sent,
    // so the follow-up cannot repeat itself.
    if (adjusted && TuningValue(view_.valueText(), view_.sliderMax()) != sentValue_) {
      state_ = 4;
      StartTestComm();
    }
    return;
  }
  state_ = 0;
  view_.setTuningFace(false);
}

// Stops everything and closes the port without sending anything. closed_ then makes every later
// click, event and tick return at once.
void TuningEngine::Form_Unload() {
  if (closed_) return;
  closed_ = true;
  stopAll();
  io_.setReceiveEvents(false);
  io_.closePort();
}

void TuningEngine::Tick(LinkTimer timer) {
  if (closed_) return;
  switch (timer) {
    case LinkTimer::Send: sendTick(); break;
    case LinkTimer::Overtime: endOfConnection(); break;
    case LinkTimer::Poll: pollTick(); break;
    case LinkTimer::Wait:
      // A Wait tick acts only while settling_ is set, so a leftover Wait after a resend or an end
      // does nothing.
      if (settling_) settled();
      break;
  }
}

}  // namespace hw
