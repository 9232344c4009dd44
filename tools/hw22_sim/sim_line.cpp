#include "tools/hw22_sim/sim_line.h"

#include <algorithm>

namespace hw22sim {

namespace {

simcommon::Chunking commonChunking(Chunking c) {
  switch (c) {
    case Chunking::Whole: return simcommon::Chunking::Whole;
    case Chunking::Random: return simcommon::Chunking::Random;
    case Chunking::PerByte: break;
  }
  return simcommon::Chunking::PerByte;
}

}  // namespace

SimLine::SimLine(platform::VirtualClock& clock, RadioCore& radio, int comNumber)
    : clock_(clock), radio_(radio), com_(comNumber) {}

SimLine::~SimLine() = default;

// The port's input buffer holds 1024 bytes; more are lost, as on the line.
std::unique_ptr<platform::SerialPort> SimLine::makePort() {
  return std::make_unique<simcommon::FakePort>(static_cast<simcommon::PortLine&>(*this), 1024);
}

bool SimLine::portOpen(simcommon::FakePort* port, int comNumber, std::string_view settings,
                       platform::SerialError& error, std::string& text, bool& attached) {
  attached = false;
  PortEvent e{clock_.nowUs(), true, false, std::string(settings)};
  auto refuse = [&](platform::SerialError kind, std::string why) {
    error = kind;
    text = std::move(why);
    events_.push_back(e);
    return false;
  };
  if (!platform::parseSerialSettings(settings)) return refuse(platform::SerialError::BadSettings, "Invalid settings");
  if (comNumber != com_) return refuse(platform::SerialError::NotFound, "No such file or directory");
  if (disconnected_) {
    if (options.reopenFailures < 0 || failedReopens_ < options.reopenFailures) {
      ++failedReopens_;
      return refuse(platform::SerialError::NotFound, "No such file or directory");
    }
    reconnect();
  }
  if (holder_ && holder_ != port) return refuse(platform::SerialError::InUse, "Device or resource busy");
  holder_ = port;
  attached = true;
  e.ok = true;
  events_.push_back(e);
  return true;
}

void SimLine::portClosed(simcommon::FakePort* port) {
  if (holder_ != port) return;
  holder_ = nullptr;
  events_.push_back(PortEvent{clock_.nowUs(), false, true, {}});
}

void SimLine::fromProgram(const Bytes& bytes) {
  if (disconnected_) return;
  transcript_.push_back(Record{clock_.nowUs(), true, bytes});
  schedule_.toRadio(bytes, options.paced, [this](std::uint8_t b, std::int64_t arrival) { radioGot(b, arrival); });
}

void SimLine::radioGot(std::uint8_t byte, std::int64_t arrivalUnits) {
  const Response r = radio_.receive(byte);
  if (r.disconnect) {
    pullCable();
    return;
  }
  if (r.lineState) lineStateEvent();
  if (!r.emissions.empty()) {
    schedule_.fromRadio(r.emissions, arrivalUnits, options.paced, commonChunking(options.chunking), 0, options.seed,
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
  simcommon::FakePort* port = holder_;
  holder_ = nullptr;
  if (port) {
    events_.push_back(PortEvent{clock_.nowUs(), false, true, "lost"});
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

void SimLine::lineStateEvent() {
  if (holder_) holder_->lineState();
}

void SimLine::lineError() {
  if (holder_) holder_->lineError();
}

std::vector<Bytes> SimLine::programWrites() const {
  std::vector<Bytes> writes;
  for (const auto& r : transcript_) {
    if (r.toRadio) writes.push_back(r.bytes);
  }
  return writes;
}

std::vector<std::int64_t> SimLine::programWriteTimes() const {
  std::vector<std::int64_t> t;
  for (const auto& r : transcript_) {
    if (r.toRadio) t.push_back(r.atUs);
  }
  return t;
}

int SimLine::successfulOpens() const {
  return static_cast<int>(
      std::count_if(events_.begin(), events_.end(), [](const PortEvent& e) { return e.open && e.ok; }));
}

}  // namespace hw22sim
