#include "hw-22t/link/clone_engine.h"

#include <algorithm>

#include "hw-22t/core/string_table.h"
#include "hw-22t/core/text_ids.h"

namespace hw {

CloneEngine::CloneEngine(HwCore& core, const ChannelGridCells* grid, LinkIo& io, CloneView& view)
    : core_(core), grid_(grid), io_(io), view_(view) {}

std::string CloneEngine::text(int n) const { return ResText(n, core_.LangCode); }

void CloneEngine::resetFace() {
  progress_ = 0;
  view_.setProgress(0);
  view_.setLabel(text(kText1330CompletionPercentage) + ":  0%");
}

void CloneEngine::Form_Load() {
  direction_ = core_.CloneDirection == kCloneWrite ? kCloneWrite : kCloneRead;
  lastStep_ = hw::LastStep(direction_);
  if (direction_ == kCloneWrite) writeCopy_ = BuildWriteData(core_.RadioMemory, grid_);
  resetFace();
}

void CloneEngine::stopAll() {
  for (LinkTimer t : {LinkTimer::Send, LinkTimer::Overtime, LinkTimer::Poll, LinkTimer::Wait}) io_.stopTimer(t);
  awaiting_ = false;
  polling_ = false;
  wait_ = Wait::None;
}

void CloneEngine::CmdBegin_Click() {
  if (closed_ || !beginEnabled_ || prompting_) return;
  beginEnabled_ = false;
  view_.setBeginEnabled(false);
  io_.closePort();
  if (!openLine()) return;
  io_.setReceiveEvents(false);
  cloneStep_ = 0;
  finished_ = false;
  errorLatch_ = false;
  if (direction_ == kCloneRead) staging_ = core_.RadioMemory;
  resetFace();
  io_.startTimer(LinkTimer::Send, 1);
}

bool CloneEngine::openLine() {
  if (!io_.openPort(core_.ComPort)) {
    beginEnabled_ = true;
    view_.setBeginEnabled(true);
    view_.portError(io_.portErrorText());
    return false;
  }
  io_.clearInput();
  io_.clearOutput();
  return true;
}

void CloneEngine::sendTick() {
  io_.stopTimer(LinkTimer::Send);
  const CloneFrame frame = direction_ == kCloneRead ? ReadFrame(cloneStep_) : WriteFrame(cloneStep_, writeCopy_);
  // A port that closed since the last step, or a frame the system refuses,
  // ends the step at once as a reply time-out would.
  if (!io_.isPortOpen()) {
    fail();
    return;
  }
  // Whatever came in up to now (a late byte of the last reply) goes in the
  // same moment as the frame leaves, but before it: a device that answers
  // at once must not lose its reply to the emptying.
  io_.clearInput();
  if (!io_.write(frame.bytes)) {
    fail();
    return;
  }
  expectedLen_ = frame.expectedLen;
  io_.setReceiveEvents(true);
  if (cloneStep_ >= lastStep_) {
    finished_ = true;
    awaiting_ = false;
    io_.startTimer(LinkTimer::Overtime, kEndWaitMs);
  } else {
    awaiting_ = expectedLen_ > 0;
    io_.startTimer(LinkTimer::Overtime, kReplyTimeoutMs);
  }
}

void CloneEngine::OnReceive() {
  // Only a reply that is awaited counts; re-entered calls (a look at the
  // input that raises the event again) and calls during a poll change nothing.
  if (closed_ || inReceive_ || errorLatch_ || prompting_ || !awaiting_ || polling_ || expectedLen_ == 0) return;
  inReceive_ = true;
  if (io_.waiting() > 0) {
    io_.stopTimer(LinkTimer::Overtime);
    polling_ = true;
    polls_ = 0;
    lastCount_ = 0;
    // The polls keep a 10 ms grid from the receive event, however long each
    // look at the port takes.
    io_.startRepeatingTimer(LinkTimer::Poll, kPollMs);
  }
  inReceive_ = false;
}

void CloneEngine::pollTick() {
  if (!polling_) {
    io_.stopTimer(LinkTimer::Poll);
    return;
  }
  ++polls_;
  const std::size_t n = io_.waiting();
  if (n >= static_cast<std::size_t>(expectedLen_) && n == lastCount_) {
    polling_ = false;
    io_.stopTimer(LinkTimer::Poll);
    const std::vector<std::uint8_t> all = io_.read(n);
    const std::size_t keep = static_cast<std::size_t>(expectedLen_);
    std::vector<std::uint8_t> tail(all.end() - static_cast<long>(std::min(keep, all.size())), all.end());
    judge(tail);
    return;
  }
  lastCount_ = n;
  if (polls_ >= kMaxPolls) {
    polling_ = false;
    fail();  // short, or still growing (fail() stops the polls)
  }
}

void CloneEngine::judge(const std::vector<std::uint8_t>& reply) {
  bool ok = false;
  if (reply.size() == static_cast<std::size_t>(expectedLen_)) {
    if (cloneStep_ == 0) {
      band_ = ParseEntryReply(reply);
      if (direction_ == kCloneRead) {
        ok = true;
      } else if (UsableBand(band_)) {
        // A fresh copy before every band check, so a retry never sends
        // channels that an earlier attempt's band erased.
        writeCopy_ = BuildWriteData(core_.RadioMemory, grid_);
        BandCheck(writeCopy_, grid_, band_);
        ok = true;
      }
    } else if (direction_ == kCloneRead) {
      ok = AcceptReadReply(cloneStep_, reply, staging_);
      if (ok && cloneStep_ == lastStep_ - 1) readComplete_ = true;
    } else {
      ok = AcceptWriteReply(reply);
    }
  }
  if (!ok) {
    fail();
    return;
  }
  awaiting_ = false;
  if (cloneStep_ != 0) {
    ++progress_;
    view_.setProgress(progress_);
    view_.setLabel(ProgressText(text(kText1330CompletionPercentage), progress_, lastStep_ - 1));
  }
  ++cloneStep_;
  io_.startTimer(LinkTimer::Send, 1);
}

void CloneEngine::fail() {
  errorLatch_ = true;
  awaiting_ = false;
  polling_ = false;
  io_.stopTimer(LinkTimer::Send);
  io_.stopTimer(LinkTimer::Poll);
  io_.startTimer(LinkTimer::Overtime, 1);
}

void CloneEngine::overtimeTick() {
  errorLatch_ = false;
  io_.stopTimer(LinkTimer::Send);
  io_.stopTimer(LinkTimer::Overtime);
  io_.stopTimer(LinkTimer::Poll);
  awaiting_ = false;
  polling_ = false;
  beginEnabled_ = true;
  view_.setBeginEnabled(true);
  if (finished_) {
    if (direction_ == kCloneRead) {
      commitRead();
      view_.completed(text(kText1332ReadingCompleted));
    } else {
      view_.completed(text(kText1333WritingCompleted));
    }
    closeWindow();
    return;
  }
  prompt();
}

void CloneEngine::prompt() {
  prompting_ = true;
  const bool again = view_.askRetry(text(kText1331CheckConnectionRetry));
  prompting_ = false;
  if (closed_) return;
  if (again) {
    retry();
  } else {
    cancelPath();
  }
}

void CloneEngine::retry() {
  resetFace();
  cloneStep_ = 0;
  beginEnabled_ = false;
  view_.setBeginEnabled(false);
  io_.closePort();
  wait_ = Wait::Reopen;
  io_.startTimer(LinkTimer::Wait, kRetryWaitMs);
}

void CloneEngine::waitTick() {
  const Wait what = wait_;
  wait_ = Wait::None;
  if (what == Wait::Close) {
    closeWindow();
  } else if (what == Wait::Reopen) {
    io_.setReceiveEvents(false);
    if (!openLine()) return;
    finished_ = false;
    io_.startTimer(LinkTimer::Send, 1);
  }
}

void CloneEngine::cancelPath() {
  stopAll();
  errorLatch_ = false;
  io_.closePort();
  if (io_.openPort(core_.ComPort)) {
    io_.clearInput();
    io_.clearOutput();
    io_.write(EndFrame());
  }
  expectedLen_ = 0;
  io_.setReceiveEvents(false);
  if (direction_ == kCloneRead && readComplete_) commitRead();
  view_.hideWindow();
  wait_ = Wait::Close;
  io_.startTimer(LinkTimer::Wait, kCloseWaitMs);
}

void CloneEngine::CmdCancel_Click() {
  if (closed_ || prompting_ || wait_ == Wait::Close) return;
  cancelPath();
}

void CloneEngine::commitRead() {
  if (committed_ || !readComplete_) return;
  committed_ = true;
  core_.RadioMemory = staging_;
  TakeSnapshot(core_);
  view_.readBand();
  view_.refreshChannel();
}

void CloneEngine::closeWindow() {
  if (closed_) return;
  stopAll();
  closed_ = true;
  io_.setReceiveEvents(false);
  io_.closePort();
  view_.closeWindow();
}

void CloneEngine::Form_Unload() {
  if (closed_) return;
  stopAll();
  closed_ = true;
  if (direction_ == kCloneRead && readComplete_) commitRead();
  io_.setReceiveEvents(false);
  io_.closePort();
}

void CloneEngine::Tick(LinkTimer timer) {
  if (closed_) return;
  switch (timer) {
    case LinkTimer::Send:
      if (!prompting_) sendTick();
      break;
    case LinkTimer::Overtime:
      if (!prompting_) overtimeTick();
      break;
    case LinkTimer::Poll: pollTick(); break;
    case LinkTimer::Wait: waitTick(); break;
  }
}

}  // namespace hw
