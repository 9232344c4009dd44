#include "tools/lk5_sim/sim_line.h"

#include <algorithm>

namespace lk5sim {

SimLine::SimLine(platform::VirtualClock& clock, RadioCore& radio, int comNumber)
    : clock_(clock), radio_(radio), com_(comNumber) {}

SimLine::~SimLine() = default;

std::unique_ptr<platform::SerialPort> SimLine::makePort() {
  return std::make_unique<simcommon::FakePort>(static_cast<simcommon::PortLine&>(*this));
}

bool SimLine::portOpen(simcommon::FakePort* port, int comNumber, std::string_view settings,
                       platform::SerialError& error, std::string& text, bool& attached) {
  attached = false;
  PortEvent e{clock_.nowUs(), comNumber, true, false, std::string(settings)};
  auto refuse = [&](platform::SerialError kind, std::string why) {
    error = kind;
    text = std::move(why);
    events_.push_back(e);
    return false;
  };
  if (!platform::parseSerialSettings(settings)) return refuse(platform::SerialError::BadSettings, "bad settings");
  if (comNumber != com_) {
    if (emptyPorts_.count(comNumber)) {
      e.ok = true;
      events_.push_back(e);
      return true;  // a port with nothing on it; holding it is not tracked
    }
    return refuse(platform::SerialError::NotFound, "No such device");
  }
  if (disconnected_) {
    if (options.reopenFailures < 0 || failedReopens_ < options.reopenFailures) {
      ++failedReopens_;
      return refuse(platform::SerialError::NotFound, "No such device");
    }
    reconnect();
  }
  if (holder_) return refuse(platform::SerialError::InUse, "Device is in use");
  holder_ = port;
  attached = true;
  e.ok = true;
  events_.push_back(e);
  return true;
}

void SimLine::portClosed(simcommon::FakePort* port) {
  if (holder_ != port) return;
  holder_ = nullptr;
  events_.push_back(PortEvent{clock_.nowUs(), com_, false, true, {}});
}

void SimLine::fromProgram(const Bytes& bytes) {
  if (disconnected_) return;
  transcript_.push_back(Record{clock_.nowUs(), true, bytes});
  const std::int64_t last =
      schedule_.toRadio(bytes, options.paced, [this](std::uint8_t b, std::int64_t arrival) { radioGot(b, arrival); });
  if (!bytes.empty()) lastArrivalUnits_ = last;
}

void SimLine::radioGot(std::uint8_t byte, std::int64_t arrivalUnits) {
  Response r = radio_.receive(byte);
  if (r.disconnect) {
    pullCable();
    return;
  }
  if (!r.emissions.empty()) {
    schedule_.fromRadio(r.emissions, arrivalUnits, options.paced, options.chunking, options.splitAt, options.seed,
                        [this](const Bytes& piece) { deliver(piece); });
  }
}

void SimLine::deliver(Bytes bytes) {
  if (disconnected_ || !holder_) return;  // nobody listening: the bytes are lost
  transcript_.push_back(Record{clock_.nowUs(), false, bytes});
  holder_->deliver(bytes);
}

void SimLine::pullCable() {
  disconnected_ = true;
  failedReopens_ = 0;
  schedule_.dropInFlight();
  simcommon::FakePort* port = holder_;
  holder_ = nullptr;
  if (port) {
    events_.push_back(PortEvent{clock_.nowUs(), com_, false, true, "lost"});
    port->lost();
  }
}

void SimLine::disconnect() {
  if (!disconnected_) pullCable();
}

void SimLine::reconnect() {
  disconnected_ = false;
  failedReopens_ = 0;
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

int SimLine::successfulOpens() const {
  return static_cast<int>(std::count_if(events_.begin(), events_.end(),
                                        [this](const PortEvent& e) { return e.open && e.ok && e.comNumber == com_; }));
}

std::int64_t SimLine::lastProgramByteArrivalUs() const { return toUs(lastArrivalUnits_); }

}  // namespace lk5sim
