#include "tools/hw22_sim/pty_radio.h"

#include <utility>

namespace hw22sim {

PtyRadio::PtyRadio(RadioCore& radio, PtyOptions options) : radio_(radio), options_(std::move(options)) {}

PtyRadio::~PtyRadio() = default;

PtySettings PtyRadio::settings() const {
  PtySettings s = line_.settings();
  // Only the rates this radio's program offers are told apart.
  if (s.baud != 2400 && s.baud != 4800 && s.baud != 9600 && s.baud != 19200) s.baud = 0;
  return s;
}

void PtyRadio::serve(const std::atomic<bool>& stop) { line_.serve(stop, *this, kByteTime, options_.paced); }

simcommon::Reply PtyRadio::take(std::uint8_t byte, std::chrono::steady_clock::time_point) {
  const std::size_t before = radio_.commands().size();
  Response r = radio_.receive(byte);
  if (options_.onFrame) {
    for (std::size_t i = before; i < radio_.commands().size(); ++i) options_.onFrame(radio_.commands()[i]);
  }
  simcommon::Reply reply;
  reply.disconnect = r.disconnect;
  for (Emission& e : r.emissions) reply.parts.push_back(simcommon::Part{e.delayUs, std::move(e.bytes)});
  return reply;
}

}  // namespace hw22sim
