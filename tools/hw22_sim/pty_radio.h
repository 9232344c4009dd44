#pragma once
// The simulated HW-22T radio on a pseudo-terminal: the program opens the
// slave device (point SERIAL_PORT_COMn at slavePath()), the radio sits on the
// master side. A pseudo-terminal has no baud rate, so the radio paces the line
// itself as 2400 baud 8N2 (11 bits a byte, 4.583 ms): a byte the program sends
// counts as arrived one byte time after the one before it, answers start after
// a frame's last byte (plus latency) and their bytes leave one byte time apart.
//
// A slave descriptor of its own stays open (raw mode), so the line survives
// the program closing and reopening the port; the radio's clone mode does too.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "tools/hw22_sim/radio_core.h"
#include "tools/sim_common/pty_line.h"

namespace hw22sim {

struct PtyOptions {
  bool paced = true;
  // Called from serve() after each frame the radio has taken.
  std::function<void(const Command&)> onFrame;
};

// Line settings as the program left them on the slave, read from the master.
using PtySettings = simcommon::PtySettings;

class PtyRadio : private simcommon::RadioEnd {
 public:
  explicit PtyRadio(RadioCore& radio, PtyOptions options = {});
  ~PtyRadio() override;
  PtyRadio(const PtyRadio&) = delete;
  PtyRadio& operator=(const PtyRadio&) = delete;

  bool ok() const { return line_.ok(); }
  const std::string& error() const { return line_.error(); }
  const std::string& slavePath() const { return line_.slavePath(); }

  // Serves the line until `stop` is set or the cable is pulled (a disconnect
  // fault, or pullCable()).
  void serve(const std::atomic<bool>& stop);
  // Closes the master: the program's port sees its device vanish.
  void pullCable() { line_.pullCable(); }
  // Sends without pause while set (any thread).
  void setFlooding(bool on) { line_.setFlooding(on); }
  bool pulled() const { return line_.pulled(); }
  PtySettings settings() const;

  static constexpr std::chrono::nanoseconds kByteTime{4'583'333};

 private:
  simcommon::Reply take(std::uint8_t byte, std::chrono::steady_clock::time_point arrivedAt) override;

  RadioCore& radio_;
  PtyOptions options_;
  simcommon::PtyLine line_;
};

}  // namespace hw22sim
