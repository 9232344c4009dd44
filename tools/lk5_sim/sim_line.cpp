#include "tools/lk5_sim/sim_line.h"

#include <algorithm>
#include <deque>

namespace lk5sim {

// The program's end of a SimLine.
class FakeSerialPort final : public platform::SerialPort {
 public:
  explicit FakeSerialPort(SimLine& line) : line_(line) {}
  ~FakeSerialPort() override {
    if (open_ && attached_) line_.portClosed(this);
  }

  bool open(int comNumber, std::string_view settings) override {
    if (open_) close();
    platform::SerialError error = platform::SerialError::None;
    std::string text;
    if (!line_.portOpen(this, comNumber, settings, error, text, attached_)) {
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
    if (attached_) line_.portClosed(this);
  }
  bool isOpen() const override { return open_; }
  bool write(std::span<const std::uint8_t> bytes) override {
    if (!open_) {
      setLastError(platform::SerialError::WriteFailed, "The port is not open");
      return false;
    }
    if (attached_) line_.fromProgram(Bytes(bytes.begin(), bytes.end()));
    return true;
  }
  std::size_t bytesAvailable() override { return input_.size(); }
  std::vector<std::uint8_t> read(std::size_t maxBytes) override {
    std::size_t n = std::min(maxBytes, input_.size());
    std::vector<std::uint8_t> out(input_.begin(), input_.begin() + static_cast<long>(n));
    input_.erase(input_.begin(), input_.begin() + static_cast<long>(n));
    return out;
  }
  void clearInput() override { input_.clear(); }  // bytes still on the line come later
  void clearOutput() override {}                  // written bytes are on the line already

  void deliver(const Bytes& bytes) {
    input_.insert(input_.end(), bytes.begin(), bytes.end());
    notifyData();
  }
  void lost() {
    open_ = false;
    input_.clear();
    notifyError(platform::SerialError::DeviceLost, "Device disappeared from the system");
  }

 private:
  SimLine& line_;
  bool open_ = false;
  bool attached_ = false;  // open on the radio's COM number
  std::deque<std::uint8_t> input_;
};

SimLine::SimLine(platform::VirtualClock& clock, RadioCore& radio, int comNumber)
    : clock_(clock), radio_(radio), com_(comNumber) {}

SimLine::~SimLine() = default;

std::unique_ptr<platform::SerialPort> SimLine::makePort() { return std::make_unique<FakeSerialPort>(*this); }

bool SimLine::portOpen(FakeSerialPort* port, int comNumber, std::string_view settings, platform::SerialError& error,
                       std::string& text, bool& attached) {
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

void SimLine::portClosed(FakeSerialPort* port) {
  if (holder_ != port) return;
  holder_ = nullptr;
  events_.push_back(PortEvent{clock_.nowUs(), com_, false, true, {}});
}

void SimLine::fromProgram(const Bytes& bytes) {
  if (disconnected_) return;
  transcript_.push_back(Record{clock_.nowUs(), true, bytes});
  const std::int64_t now = clock_.nowUs() * kUnitsPerUs;
  const std::int64_t generation = generation_;
  for (std::uint8_t b : bytes) {
    toRadioFree_ = options.paced ? std::max(toRadioFree_, now) + kByteUnits : std::max(toRadioFree_, now);
    const std::int64_t arrival = toRadioFree_;
    lastArrivalUnits_ = arrival;
    clock_.schedule(toUs(arrival), [this, b, arrival, generation] {
      if (generation == generation_) radioGot(b, arrival);
    });
  }
}

void SimLine::radioGot(std::uint8_t byte, std::int64_t arrivalUnits) {
  Response r = radio_.receive(byte);
  if (r.disconnect) {
    pullCable();
    return;
  }
  if (!r.emissions.empty()) sendAnswer(r, arrivalUnits);
}

void SimLine::sendAnswer(const Response& response, std::int64_t frameEndUnits) {
  if (!randomSeeded_) {
    random_.seed(options.seed);
    randomSeeded_ = true;
  }
  std::int64_t partStart = frameEndUnits;
  const std::int64_t generation = generation_;
  for (const Emission& part : response.emissions) {
    std::int64_t start = partStart + part.delayUs * kUnitsPerUs;
    std::vector<std::int64_t> arrivals;
    for (std::size_t i = 0; i < part.bytes.size(); ++i) {
      fromRadioFree_ = options.paced ? std::max(fromRadioFree_, start) + kByteUnits : std::max(fromRadioFree_, start);
      arrivals.push_back(fromRadioFree_);
    }
    partStart = arrivals.empty() ? start : arrivals.back();

    // Cut the part into the pieces the port hands over.
    std::vector<std::size_t> ends;  // exclusive end index of each piece
    const std::size_t n = part.bytes.size();
    switch (options.chunking) {
      case Chunking::PerByte:
        for (std::size_t i = 1; i <= n; ++i) ends.push_back(i);
        break;
      case Chunking::Whole:
        ends.push_back(n);
        break;
      case Chunking::SplitAt: {
        std::size_t cut = static_cast<std::size_t>(std::max(options.splitAt, 0));
        if (cut > 0 && cut < n) ends.push_back(cut);
        ends.push_back(n);
        break;
      }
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

void SimLine::deliver(Bytes bytes) {
  if (disconnected_ || !holder_) return;  // nobody listening: the bytes are lost
  transcript_.push_back(Record{clock_.nowUs(), false, bytes});
  holder_->deliver(bytes);
}

void SimLine::pullCable() {
  disconnected_ = true;
  failedReopens_ = 0;
  ++generation_;
  FakeSerialPort* port = holder_;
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
  return static_cast<int>(
      std::count_if(events_.begin(), events_.end(), [this](const PortEvent& e) { return e.open && e.ok && e.comNumber == com_; }));
}

std::int64_t SimLine::lastProgramByteArrivalUs() const { return toUs(lastArrivalUnits_); }

}  // namespace lk5sim
