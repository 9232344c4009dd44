#pragma once
// The simulated HW-22T radio behind the serial interface, in process, on a
// virtual clock: a SimLine is the cable with the radio at its far end, on one
// COM number; makePort() gives the program side a platform::SerialPort (one
// per window; only one holds the line at a time).
//
// Timing (paced, the default): a byte takes 11 bit times at 2400 baud
// (4583.3 us) on the line in either direction; the radio answers after a
// frame's last byte has arrived (plus its latency and any fault delay). The
// radio never answers inside write(). Unpaced, bytes arrive at once.
#include <cstdint>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/serial_port.h"
#include "platform/timer_service.h"
#include "tools/hw22_sim/radio_core.h"
#include "tools/sim_common/fake_port.h"
#include "tools/sim_common/line_schedule.h"

namespace hw22sim {

// How the radio's bytes are handed to the program's port.
enum class Chunking {
  PerByte,  // each byte when it arrives
  Whole,    // each part of an answer when its last byte has arrived
  Random,   // each part in random pieces (seeded)
};

struct LineOptions {
  bool paced = true;
  Chunking chunking = Chunking::PerByte;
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

  LineOptions options;

  void disconnect();
  void reconnect();
  bool disconnected() const { return disconnected_; }
  // A line-state event on the program's port now.
  void lineStateEvent();
  // A line error on the program's port now.
  void lineError();

  // ---- what happened
  struct Record {
    std::int64_t atUs;  // write call / delivery time
    bool toRadio;
    Bytes bytes;
  };
  const std::vector<Record>& transcript() const { return transcript_; }
  std::vector<Bytes> programWrites() const;
  std::vector<std::int64_t> programWriteTimes() const;
  struct PortEvent {
    std::int64_t atUs;
    bool open;  // an open attempt, or a close
    bool ok;
    std::string settings;
  };
  const std::vector<PortEvent>& portEvents() const { return events_; }
  int successfulOpens() const;
  bool held() const { return holder_ != nullptr; }

  // One byte on the line, in 1/3 us.
  static constexpr std::int64_t kUnitsPerUs = 3;
  static constexpr std::int64_t kByteUnits = 13750;  // 11 / 2400 s

 private:
  std::int64_t toUs(std::int64_t units) const { return schedule_.toUs(units); }

  bool portOpen(simcommon::FakePort* port, int comNumber, std::string_view settings, platform::SerialError& error,
                std::string& text, bool& attached) override;
  void portClosed(simcommon::FakePort* port) override;
  void fromProgram(const Bytes& bytes) override;
  void radioGot(std::uint8_t byte, std::int64_t arrivalUnits);
  void deliver(const Bytes& bytes);
  void pullCable();

  platform::VirtualClock& clock_;
  RadioCore& radio_;
  int com_;
  simcommon::FakePort* holder_ = nullptr;
  bool disconnected_ = false;
  int failedReopens_ = 0;
  simcommon::LineSchedule schedule_{clock_, kUnitsPerUs, kByteUnits};
  std::vector<Record> transcript_;
  std::vector<PortEvent> events_;
};

}  // namespace hw22sim
