#pragma once
// A simulated radio behind the serial interface, in process, on a virtual
// clock, shared by the simulators: a SimLine is the cable with the radio at
// its far end, on one COM number; makePort() gives the program side a
// platform::SerialPort (one per window; only one holds the line at a time).
// Each simulator's line says how long a byte takes, how much its port's input
// buffer holds and what a refused open says; the radio takes each byte as it
// arrives. The radio never answers inside write().
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/serial_port.h"
#include "platform/timer_service.h"
#include "tools/sim_common/fake_port.h"
#include "tools/sim_common/line_schedule.h"
#include "tools/sim_common/radio_answer.h"

namespace simcommon {

struct LineOptions {
  bool paced = true;
  Chunking chunking = Chunking::PerByte;
  int splitAt = 1;  // Chunking::SplitAt
  std::uint32_t seed = 1;
  int reopenFailures = -1;  // after a disconnect: openings that fail (-1: all)
};

// What differs between the simulators' cables.
struct LineSetup {
  // Time on the line in 1/unitsPerUs us; one byte takes byteUnits.
  std::int64_t unitsPerUs = 1;
  std::int64_t byteUnits = 0;
  std::size_t inputLimit = std::numeric_limits<std::size_t>::max();  // bytes the port's input buffer holds
  // What a refused open says.
  const char* badSettingsText = "";
  const char* notFoundText = "";
  const char* inUseText = "";
};

class SimLine : private PortLine {
 public:
  // The radio takes one byte from the program, at its arrival.
  using Radio = std::function<Response(std::uint8_t byte)>;

  SimLine(platform::VirtualClock& clock, Radio radio, const LineSetup& setup, int comNumber);
  ~SimLine() override;
  SimLine(const SimLine&) = delete;
  SimLine& operator=(const SimLine&) = delete;

  std::unique_ptr<platform::SerialPort> makePort();

  LineOptions options;

  // Another COM number that exists, with nothing attached.
  void addEmptyPort(int comNumber) { emptyPorts_.insert(comNumber); }

  // Pulls the cable now (as a disconnect fault does when its frame arrives).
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
  // Every byte the program wrote, in order.
  Bytes programBytes() const;
  // The frames the program wrote, one per write call, and when each was written.
  std::vector<Bytes> programWrites() const;
  std::vector<std::int64_t> programWriteTimes() const;
  struct PortEvent {
    std::int64_t atUs;
    int comNumber;
    bool open;  // an open attempt, or a close
    bool ok;
    std::string settings;
  };
  const std::vector<PortEvent>& portEvents() const { return events_; }
  // Openings of the radio's port that succeeded.
  int successfulOpens() const;
  bool held() const { return holder_ != nullptr; }
  // When the last byte the program wrote has fully arrived at the radio.
  std::int64_t lastProgramByteArrivalUs() const;

 private:
  std::int64_t toUs(std::int64_t units) const { return schedule_.toUs(units); }

  bool portOpen(FakePort* port, int comNumber, std::string_view settings, platform::SerialError& error,
                std::string& text, bool& attached) override;
  void portClosed(FakePort* port) override;
  void fromProgram(const Bytes& bytes) override;
  void radioGot(std::uint8_t byte, std::int64_t arrivalUnits);
  void deliver(const Bytes& bytes);
  void pullCable();

  platform::VirtualClock& clock_;
  Radio radio_;
  LineSetup setup_;
  int com_;
  FakePort* holder_ = nullptr;
  bool disconnected_ = false;
  int failedReopens_ = 0;
  LineSchedule schedule_;
  std::set<int> emptyPorts_;
  std::vector<Record> transcript_;
  std::vector<PortEvent> events_;
  std::int64_t lastArrivalUnits_ = 0;
};

}  // namespace simcommon
