#include "tools/lk5_sim/pty_radio.h"

#include <utility>

namespace lk5sim {

namespace {

// 9600 baud, 10 bits a byte.
constexpr std::chrono::nanoseconds kByteTime{1'000'000'000LL / 960};

}  // namespace

PtyRadio::PtyRadio(RadioCore& radio, PtyOptions options) : radio_(radio), options_(std::move(options)) {}

PtyRadio::~PtyRadio() = default;

void PtyRadio::pullCable() { line_.pullCable(); }

void PtyRadio::serve(const std::atomic<bool>& stop) { line_.serve(stop, *this, kByteTime, options_.paced); }

simcommon::Reply PtyRadio::take(std::uint8_t byte, std::chrono::steady_clock::time_point arrivedAt) {
  if (options_.keepArrivals) arrivals_.push_back(Arrival{arrivedAt, byte});
  const std::size_t tokensBefore = radio_.tokens().size();
  Response r = radio_.receive(byte);
  if (options_.onFrame) {
    for (std::size_t t = tokensBefore; t < radio_.tokens().size(); ++t) options_.onFrame(radio_.tokens()[t]);
  }
  simcommon::Reply reply;
  reply.disconnect = r.disconnect;
  for (Emission& e : r.emissions) reply.parts.push_back(simcommon::Part{e.delayUs, std::move(e.bytes)});
  return reply;
}

}  // namespace lk5sim
