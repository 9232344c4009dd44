#pragma once
// The simulated LK-T5 radio on a pseudo-terminal (see simcommon::PtyLine),
// paced as 9600 baud with 10 bits a byte: a byte takes 1/960 s on the line in
// either direction.
#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include "tools/lk5_sim/radio_core.h"
#include "tools/sim_common/pty_radio.h"

namespace lk5sim {

struct PtyOptions {
  bool paced = true;
  bool keepArrivals = true;  // record arrivals() (tests); off for long runs
  // Called from serve() after each frame the radio has taken.
  std::function<void(const Token&)> onFrame;
};

// Line settings as the program left them on the slave, read from the master.
using PtySettings = simcommon::PtySettings;

class PtyRadio : public simcommon::PtyRadio {
 public:
  explicit PtyRadio(RadioCore& radio, PtyOptions options = {});

  PtySettings settings() const { return lineSettings(); }

  // What the program sent, with the time each byte counted as arrived, for
  // tests (read it after serve() has returned).
  struct Arrival {
    std::chrono::steady_clock::time_point at;
    std::uint8_t byte;
  };
  const std::vector<Arrival>& arrivals() const { return arrivals_; }

 private:
  Response take(std::uint8_t byte, std::chrono::steady_clock::time_point arrivedAt) override;

  RadioCore& radio_;
  PtyOptions options_;
  std::vector<Arrival> arrivals_;
};

}  // namespace lk5sim
