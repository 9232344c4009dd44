#pragma once
// A simulated radio's cable on a pseudo-terminal, shared by the simulators:
// the program opens the slave device (point SERIAL_PORT_COMn at slavePath()),
// the radio sits on the master side. A pseudo-terminal has no baud rate, so
// the line paces itself at the radio's byte time: a byte the program sends
// counts as arrived one byte time after the one before it, answers start
// after a frame's last byte (plus the radio's delay) and their bytes leave
// one byte time apart.
//
// A slave descriptor of its own stays open (raw mode), so the line survives
// the program closing and reopening the port; it is never read from.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/sim_common/radio_answer.h"

namespace simcommon {

using Clock = std::chrono::steady_clock;

// The radio at the far end of the line: takes the program's bytes one at a
// time, with the time each counted as arrived, and answers with timed parts.
// A pseudo-terminal carries no line-state events; an answer's is dropped.
class RadioEnd {
 public:
  virtual ~RadioEnd() = default;
  virtual Response take(std::uint8_t byte, Clock::time_point arrivedAt) = 0;
};

// Line settings as the program left them on the slave, read from the master.
struct PtySettings {
  int baud = 0;  // 0 when not a standard rate
  int dataBits = 8;
  bool parity = false;
  int stopBits = 1;
  bool hardwareFlow = false;
  bool softwareFlow = false;
};

class PtyLine {
 public:
  PtyLine();
  ~PtyLine();
  PtyLine(const PtyLine&) = delete;
  PtyLine& operator=(const PtyLine&) = delete;

  bool ok() const { return master_ >= 0; }
  const std::string& error() const { return error_; }
  const std::string& slavePath() const { return slavePath_; }

  // Serves the line until `stop` is set or the cable is pulled (a disconnect
  // answer, or pullCable()); returns then. Paced, each byte takes byteTime on
  // the line in either direction; unpaced, bytes cross at once.
  void serve(const std::atomic<bool>& stop, RadioEnd& radio, std::chrono::nanoseconds byteTime, bool paced);

  // Closes the master (from serve()): the program's port sees its device
  // vanish and the slave path goes away.
  void pullCable() { pulled_ = true; }
  // While set, the far end sends without pause, as fast as the line takes
  // it, besides its answers (a device that floods the line).
  void setFlooding(bool on) { flooding_ = on; }
  bool pulled() const { return pulled_; }

  PtySettings settings() const;

 private:
  int master_ = -1;
  int slaveKeep_ = -1;
  std::string slavePath_;
  std::string error_;
  std::atomic<bool> pulled_{false};
  std::atomic<bool> flooding_{false};
};

// For a simulator program's main loop: the returned flag is set on SIGINT
// or SIGTERM (Ctrl+C ends serving) from the call on.
const std::atomic<bool>& stopOnSignals();

}  // namespace simcommon
