#pragma once
// The simulated HW-22T radio on a pseudo-terminal (see simcommon::PtyLine),
// paced as 2400 baud 8N2 (11 bits a byte, 4.583 ms). The radio's clone mode
// survives the program closing and reopening the port, as the line does.
#include <chrono>
#include <cstdint>
#include <functional>

#include "tools/hw22_sim/radio_core.h"
#include "tools/sim_common/pty_radio.h"

namespace hw22sim {

struct PtyOptions {
  bool paced = true;
  // Called from serve() after each frame the radio has taken.
  std::function<void(const Command&)> onFrame;
};

// Line settings as the program left them on the slave, read from the master.
using PtySettings = simcommon::PtySettings;

class PtyRadio : public simcommon::PtyRadio {
 public:
  explicit PtyRadio(RadioCore& radio, PtyOptions options = {});

  // Only the rates this radio's program offers are told apart; any other is 0.
  PtySettings settings() const;

  static constexpr std::chrono::nanoseconds kByteTime{4'583'333};

 private:
  Response take(std::uint8_t byte, std::chrono::steady_clock::time_point arrivedAt) override;

  RadioCore& radio_;
  PtyOptions options_;
};

}  // namespace hw22sim
