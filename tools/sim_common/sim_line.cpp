/*
 * Connects a FakePort's calls to the radio on the virtual clock: fromProgram() records a write and
 * hands it to the schedule, whose callback radioGot() passes each byte to the radio, and the
 * answer is scheduled back for deliver() to give to the port holding the line. portOpen() and
 * portClosed() keep holder_ as the one holder and log attempts in events_, while pullCable() drops
 * traffic on the way, releases the holder and restarts the count of refused reopens.
 */
#include "tools/sim_common/sim_line.h"

#include <algorithm>
#include <utility>

namespace simcommon {

SimLine::SimLine(platform::VirtualClock& clock, Radio radio, const LineSetup& setup, int comNumber)
    : clock_(clock),
      radio_(std::move(radio)),
      setup_(setup),
      com_(comNumber),
      schedule_(clock, setup.unitsPerUs, setup.byteUnits) {}

SimLine::~SimLine() = default;

std::unique_ptr<platform::SerialPort> SimLine::makePort() {
  return std::make_unique<FakePort>(static_cast<PortLine&>(*this), setup_.inputLimit);
}

bool SimLine::portOpen(FakePort* port, int comNumber, std::string_view settings, platform::SerialError& error,
                       std::string& text, bool& attached) {
  attached = false;
  // The event starts as a failed open; only the success paths set ok.
  PortEvent e{clock_.nowUs(), comNumber, true, false, std::string(settings)};
  auto refuse = [&](platform::SerialError kind, const char* why) {
    error = kind;
    text = why;
    events_.push_back(e);
    return false;
  };
  // Settings are checked before the COM number, so bad settings report BadSettings on any port.
  if (!platform::parseSerialSettings(settings))
    return refuse(platform::SerialError::BadSettings, setup_.badSettingsText);
  if (comNumber != com_) {
    if (emptyPorts_.count(comNumber)) {
      e.ok = true;
      events_.push_back(e);
      return true;  // a port with nothing on it; holding it is not tracked
    }
    return refuse(platform::SerialError::NotFound, setup_.notFoundText);
  }
  if (disconnected_) {
    // With reopenFailures 2, the first two opens after a pull fail and the third reconnects and
    // carries on; -1 refuses every one.
    if (options.reopenFailures < 0 || failedReopens_ < options.reopenFailures) {
      ++failedReopens_;
      return refuse(platform::SerialError::NotFound, setup_.notFoundText);
    }
    reconnect();
  }
  // The holding port opening again succeeds.
  if (holder_ && holder_ != port) return refuse(platform::SerialError::InUse, setup_.inUseText);
  holder_ = port;
  attached = true;
  e.ok = true;
  events_.push_back(e);
  return true;
}

void SimLine::portClosed(FakePort* port) {
  // A close from a port not holding the line is ignored and logs nothing.
  if (holder_ != port) return;
  holder_ = nullptr;
  events_.push_back(PortEvent{clock_.nowUs(), com_, false, true, {}});
}

void SimLine::fromProgram(const Bytes& bytes) {
  // While disconnected, writes vanish and stay out of the transcript.
  if (disconnected_) return;
  transcript_.push_back(Record{clock_.nowUs(), true, bytes});
  const std::int64_t last =
      schedule_.toRadio(bytes, options.paced, [this](std::uint8_t b, std::int64_t arrival) { radioGot(b, arrival); });
  // An empty write keeps the previous arrival instead of resetting it to 0.
  if (!bytes.empty()) lastArrivalUnits_ = last;
}

void SimLine::radioGot(std::uint8_t byte, std::int64_t arrivalUnits) {
  const Response r = radio_(byte);
  if (r.disconnect) {
    pullCable();
    return;
  }
  if (r.lineState) lineStateEvent();
  if (!r.emissions.empty()) {
    schedule_.fromRadio(r.emissions, arrivalUnits, options.paced, options.chunking, options.splitAt, options.seed,
                        [this](const Bytes& piece) { deliver(piece); });
  }
}

void SimLine::deliver(const Bytes& bytes) {
  if (disconnected_ || !holder_) return;  // nobody listening: the bytes are lost
  transcript_.push_back(Record{clock_.nowUs(), false, bytes});
  holder_->deliver(bytes);
}

void SimLine::pullCable() {
  disconnected_ = true;
  failedReopens_ = 0;
  schedule_.dropInFlight();
  FakePort* port = holder_;
  holder_ = nullptr;
  if (port) {
    events_.push_back(PortEvent{clock_.nowUs(), com_, false, true, "lost"});
    port->lost();
  }
}

void SimLine::disconnect() {
  // Only the first call takes effect; repeats neither reset failedReopens_ nor log another lost
  // event.
  if (!disconnected_) pullCable();
}

void SimLine::reconnect() {
  disconnected_ = false;
  failedReopens_ = 0;
}

void SimLine::lineStateEvent() {
  if (holder_) holder_->lineState();
}

void SimLine::lineError() {
  if (holder_) holder_->lineError();
}

Bytes SimLine::programBytes() const {
  Bytes all;
  for (const auto& r : transcript_) {
    if (r.toRadio) all.insert(all.end(), r.bytes.begin(), r.bytes.end());
  }
  return all;
}

std::vector<Bytes> SimLine::programWrites() const {
  std::vector<Bytes> writes;
  for (const auto& r : transcript_) {
    if (r.toRadio) writes.push_back(r.bytes);
  }
  return writes;
}

std::vector<std::int64_t> SimLine::programWriteTimes() const {
  std::vector<std::int64_t> times;
  for (const auto& r : transcript_) {
    if (r.toRadio) times.push_back(r.atUs);
  }
  return times;
}

int SimLine::successfulOpens() const {
  // Opens of empty ports do not count, only those of the radio's COM number.
  return static_cast<int>(std::count_if(events_.begin(), events_.end(),
                                        [this](const PortEvent& e) { return e.open && e.ok && e.comNumber == com_; }));
}

std::int64_t SimLine::lastProgramByteArrivalUs() const { return toUs(lastArrivalUnits_); }

}  // namespace simcommon
