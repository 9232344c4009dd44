/*
 * Adapts the shared pseudo-terminal radio to RadioCore: each arriving byte goes to receive, then
 * every command the core logged during that byte reaches onFrame before the response returns.
 */
#include "tools/hw22_sim/pty_radio.h"

#include <utility>

namespace hw22sim {

PtyRadio::PtyRadio(RadioCore& radio, PtyOptions options)
    : simcommon::PtyRadio(kByteTime, options.paced), radio_(radio), options_(std::move(options)) {}

PtySettings PtyRadio::settings() const {
  PtySettings s = lineSettings();
  // A rate of 1200, for example, comes back as 0.
  if (s.baud != 2400 && s.baud != 4800 && s.baud != 9600 && s.baud != 19200) s.baud = 0;
  return s;
}

Response PtyRadio::take(std::uint8_t byte, std::chrono::steady_clock::time_point) {
  const std::size_t before = radio_.commands().size();
  Response r = radio_.receive(byte);
  if (options_.onFrame) {
    for (std::size_t i = before; i < radio_.commands().size(); ++i) options_.onFrame(radio_.commands()[i]);
  }
  return r;
}

}  // namespace hw22sim
