/*
 * Connects the radio state machine to a pseudo-terminal line: each byte the base class passes to
 * take() can be recorded with its arrival time, then goes to the radio.
 */
#include "tools/lk5_sim/pty_radio.h"

#include <utility>

namespace lk5sim {

namespace {

// 9600 baud, 10 bits a byte.
constexpr std::chrono::nanoseconds kByteTime{1'000'000'000LL / 960};

}  // namespace

PtyRadio::PtyRadio(RadioCore& radio, PtyOptions options)
    : simcommon::PtyRadio(kByteTime, options.paced), radio_(radio), options_(std::move(options)) {}

Response PtyRadio::take(std::uint8_t byte, std::chrono::steady_clock::time_point arrivedAt) {
  if (options_.keepArrivals) arrivals_.push_back(Arrival{arrivedAt, byte});
  // Frames finished by this byte, possibly several, are the tokens added after this count.
  const std::size_t tokensBefore = radio_.tokens().size();
  Response r = radio_.receive(byte);
  if (options_.onFrame) {
    for (std::size_t t = tokensBefore; t < radio_.tokens().size(); ++t) options_.onFrame(radio_.tokens()[t]);
  }
  return r;
}

}  // namespace lk5sim
