#include "tools/hw22_sim/sim_line.h"

#include <algorithm>
#include <deque>

namespace hw22sim {

// The program's end of a SimLine.
class FakePort final : public platform::SerialPort {
 public:
  explicit FakePort(SimLine& line) : line_(line) {}
  ~FakePort() override {
    if (open_) line_.portClosed(this);
  }

  bool open(int comNumber, std::string_view settings) override {
    if (open_) close();
    platform::SerialError error = platform::SerialError::None;
    std::string text;
    if (!line_.portOpen(this, comNumber, settings, error, text)) {
      setLastError(error, text);
      return false;
    }
    open_ = true;
    input_.clear();
    setLastError(platform::SerialError::None, {});
    return true;
  }
  void close() override {
    if (!open_) return;
    open_ = false;
    input_.clear();
    line_.portClosed(this);
  }
  bool isOpen() const override { return open_; }
  bool write(std::span<const std::uint8_t> bytes) override {
    if (!open_) {
      setLastError(platform::SerialError::WriteFailed, "The port is not open");
      return false;
    }
    line_.fromProgram(Bytes(bytes.begin(), bytes.end()));
    return true;
  }
  std::size_t bytesAvailable() override { return input_.size(); }
  std::vector<std::uint8_t> read(std::size_t maxBytes) override {
    const std::size_t n = std::min(maxBytes, input_.size());
    std::vector<std::uint8_t> out(input_.begin(), input_.begin() + static_cast<long>(n));
    input_.erase(input_.begin(), input_.begin() + static_cast<long>(n));
    return out;
  }
  void clearInput() override { input_.clear(); }
  void clearOutput() override {}

  void deliver(const Bytes& bytes) {
    // The port's input buffer holds 1024 bytes; more are lost, as on the line.
    for (std::uint8_t b : bytes) {
      if (input_.size() < 1024) input_.push_back(b);
    }
    notifyData();
  }
  void lost() {
    open_ = false;
    input_.clear();
    notifyError(platform::SerialError::DeviceLost, "Device disappeared from the system");
  }
  void lineState() { notifyLineState(); }
  void lineError() { notifyError(platform::SerialError::LineError, "Framing error"); }

 private:
  SimLine& line_;
  bool open_ = false;
  std::deque<std::uint8_t> input_;
};

SimLine::SimLine(platform::VirtualClock& clock, RadioCore& radio, int comNumber)
    : clock_(clock), radio_(radio), com_(comNumber) {}

SimLine::~SimLine() = default;

std::unique_ptr<platform::SerialPort> SimLine::makePort() { return std::make_unique<FakePort>(*this); }

bool SimLine::portOpen(FakePort* port, int comNumber, std::string_view settings, platform::SerialError& error,
                       std::string& text) {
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
  e.ok = true;
  events_.push_back(e);
  return true;
}

void SimLine::portClosed(FakePort* port) {
  if (holder_ != port) return;
  holder_ = nullptr;
  events_.push_back(PortEvent{clock_.nowUs(), false, true, {}});
}

void SimLine::fromProgram(const Bytes& bytes) {
  if (disconnected_) return;
  transcript_.push_back(Record{clock_.nowUs(), true, bytes});
  const std::int64_t now = clock_.nowUs() * kUnitsPerUs;
  const std::int64_t generation = generation_;
  for (std::uint8_t b : bytes) {
    toRadioFree_ = std::max(toRadioFree_, now) + (options.paced ? kByteUnits : 0);
    const std::int64_t arrival = toRadioFree_;
    clock_.schedule(toUs(arrival), [this, b, arrival, generation] {
      if (generation == generation_) radioGot(b, arrival);
    });
  }
}

void SimLine::radioGot(std::uint8_t byte, std::int64_t arrivalUnits) {
  const Response r = radio_.receive(byte);
  if (r.disconnect) {
    pullCable();
    return;
  }
  if (r.lineState) lineStateEvent();
  if (!r.emissions.empty()) sendAnswer(r, arrivalUnits);
}

void SimLine::sendAnswer(const Response& response, std::int64_t frameEndUnits) {
  std::int64_t partStart = frameEndUnits;
  const std::int64_t generation = generation_;
  for (const Emission& part : response.emissions) {
    const std::int64_t start = partStart + part.delayUs * kUnitsPerUs;
    std::vector<std::int64_t> arrivals;
    for (std::size_t i = 0; i < part.bytes.size(); ++i) {
      fromRadioFree_ = std::max(fromRadioFree_, start) + (options.paced ? kByteUnits : 0);
      arrivals.push_back(fromRadioFree_);
    }
    partStart = arrivals.empty() ? start : arrivals.back();

    std::vector<std::size_t> ends;  // exclusive end of each piece handed over
    const std::size_t n = part.bytes.size();
    switch (options.chunking) {
      case Chunking::PerByte:
        for (std::size_t i = 1; i <= n; ++i) ends.push_back(i);
        break;
      case Chunking::Whole:
        ends.push_back(n);
        break;
      case Chunking::Random:
        for (std::size_t i = 1; i <= n; ++i) {
          if (i == n || random_() % 3 == 0) ends.push_back(i);
        }
        break;
    }
    std::size_t begin = 0;
    for (std::size_t end : ends) {
      if (end <= begin) continue;
      Bytes piece(part.bytes.begin() + static_cast<long>(begin), part.bytes.begin() + static_cast<long>(end));
      clock_.schedule(toUs(arrivals[end - 1]), [this, piece, generation] {
        if (generation == generation_) deliver(piece);
      });
      begin = end;
    }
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
  ++generation_;
  FakePort* port = holder_;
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
  return static_cast<int>(std::count_if(events_.begin(), events_.end(), [](const PortEvent& e) { return e.open && e.ok; }));
}

}  // namespace hw22sim
