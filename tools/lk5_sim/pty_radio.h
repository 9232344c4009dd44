#pragma once
// The simulated radio on a pseudo-terminal: the program opens the slave
// device (point SERIAL_PORT_COMn at slavePath()), the radio sits on the
// master side. A pseudo-terminal has no baud rate, so the radio paces the line
// itself as 9600 baud with 10 bits a byte: a byte the program sends counts as
// arrived 1/960 s after the previous one, answers start after a frame's last
// byte (plus the latency) and their bytes leave 1/960 s apart.
//
// The simulator keeps a slave descriptor of its own open, in raw mode, so the
// line survives the program closing and reopening the port; it never reads
// from it.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/lk5_sim/radio_core.h"
#include "tools/sim_common/pty_line.h"

namespace lk5sim {

struct PtyOptions {
  bool paced = true;
  bool keepArrivals = true;  // record arrivals() (tests); off for long runs
  // Called from serve() after each frame the radio has taken.
  std::function<void(const Token&)> onFrame;
};

// Line settings as the program left them on the slave, read from the master.
using PtySettings = simcommon::PtySettings;

class PtyRadio : private simcommon::RadioEnd {
 public:
  PtyRadio(RadioCore& radio, PtyOptions options = {});
  ~PtyRadio() override;
  PtyRadio(const PtyRadio&) = delete;
  PtyRadio& operator=(const PtyRadio&) = delete;

  bool ok() const { return line_.ok(); }
  const std::string& error() const { return line_.error(); }
  const std::string& slavePath() const { return line_.slavePath(); }

  // Serves the line until `stop` is set or the line is pulled (a disconnect
  // fault); returns then. Meant for a thread of its own or the main loop of
  // the lk5-sim program.
  void serve(const std::atomic<bool>& stop);

  // Closes the master: the program's port sees its device vanish and the
  // slave path goes away.
  void pullCable();
  bool pulled() const { return line_.pulled(); }

  PtySettings settings() const { return line_.settings(); }

  // What the program sent, with the time each byte counted as arrived, for
  // tests (read it after serve() has returned).
  struct Arrival {
    std::chrono::steady_clock::time_point at;
    std::uint8_t byte;
  };
  const std::vector<Arrival>& arrivals() const { return arrivals_; }

 private:
  simcommon::Reply take(std::uint8_t byte, std::chrono::steady_clock::time_point arrivedAt) override;

  RadioCore& radio_;
  PtyOptions options_;
  simcommon::PtyLine line_;
  std::vector<Arrival> arrivals_;
};

}  // namespace lk5sim
