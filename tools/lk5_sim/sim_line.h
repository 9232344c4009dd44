#pragma once
// The simulated radio behind the serial interface, in process, on a virtual
// clock: a SimLine is the cable with the radio at its far end, on one COM
// number; makePort() gives the program side a platform::SerialPort (one per
// window; only one can hold the line at a time).
//
// Timing (paced, the default): each byte takes 1/960 s on the line in either
// direction; a byte the program writes arrives one byte time after the one
// before it; the radio answers after a frame's last byte has arrived (plus
// its latency), and its bytes arrive one byte time apart. Unpaced, bytes
// arrive at once.
#include <cstdint>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/serial_port.h"
#include "platform/timer_service.h"
#include "tools/lk5_sim/radio_core.h"
#include "tools/sim_common/fake_port.h"
#include "tools/sim_common/line_schedule.h"

namespace lk5sim {

// How the radio's bytes are handed to the program's port (PerByte, Whole,
// SplitAt, Random: random pieces, seeded).
using Chunking = simcommon::Chunking;

struct LineOptions {
  bool paced = true;
  Chunking chunking = Chunking::PerByte;
  int splitAt = 1;
  std::uint32_t seed = 1;
  int reopenFailures = -1;  // after a disconnect: openings that fail (-1: all)
};

class SimLine : private simcommon::PortLine {
 public:
  SimLine(platform::VirtualClock& clock, RadioCore& radio, int comNumber = 1);
  ~SimLine() override;
  SimLine(const SimLine&) = delete;
  SimLine& operator=(const SimLine&) = delete;

  std::unique_ptr<platform::SerialPort> makePort();
  // Another COM number that exists, with nothing attached.
  void addEmptyPort(int comNumber) { emptyPorts_.insert(comNumber); }

  LineOptions options;

  // Pulls the cable now (as a disconnect fault does when its frame arrives).
  void disconnect();
  void reconnect();
  bool disconnected() const { return disconnected_; }

  // ---- what happened
  struct Record {
    std::int64_t atUs;  // write call / delivery time
    bool toRadio;
    Bytes bytes;
  };
  const std::vector<Record>& transcript() const { return transcript_; }
  // Every byte the program wrote, in order.
  Bytes programBytes() const;
  // The frames the program wrote, one per write call.
  std::vector<Bytes> programWrites() const;
  struct PortEvent {
    std::int64_t atUs;
    int comNumber;
    bool open;  // open attempt or close
    bool ok;
    std::string settings;
  };
  const std::vector<PortEvent>& portEvents() const { return events_; }
  int successfulOpens() const;
  // When the last byte the program wrote has fully arrived at the radio.
  std::int64_t lastProgramByteArrivalUs() const;
  bool held() const { return holder_ != nullptr; }

 private:
  static constexpr std::int64_t kUnitsPerUs = 960;       // time on the line in 1/960 us
  static constexpr std::int64_t kByteUnits = 1'000'000;  // one byte: 1/960 s

  std::int64_t toUs(std::int64_t units) const { return schedule_.toUs(units); }

  bool portOpen(simcommon::FakePort* port, int comNumber, std::string_view settings, platform::SerialError& error,
                std::string& text, bool& attached) override;
  void portClosed(simcommon::FakePort* port) override;
  void fromProgram(const Bytes& bytes) override;
  void radioGot(std::uint8_t byte, std::int64_t arrivalUnits);
  void deliver(Bytes bytes);
  void pullCable();

  platform::VirtualClock& clock_;
  RadioCore& radio_;
  int com_;
  std::set<int> emptyPorts_;
  simcommon::FakePort* holder_ = nullptr;
  bool disconnected_ = false;
  int failedReopens_ = 0;
  simcommon::LineSchedule schedule_{clock_, kUnitsPerUs, kByteUnits};
  std::int64_t lastArrivalUnits_ = 0;
  std::vector<Record> transcript_;
  std::vector<PortEvent> events_;
};

}  // namespace lk5sim
