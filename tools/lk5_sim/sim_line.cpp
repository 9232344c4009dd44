#include "tools/lk5_sim/sim_line.h"

namespace lk5sim {

namespace {

constexpr simcommon::LineSetup kSetup{
    .unitsPerUs = 960,       // time on the line in 1/960 us
    .byteUnits = 1'000'000,  // one byte: 1/960 s
    .badSettingsText = "bad settings",
    .notFoundText = "No such device",
    .inUseText = "Device is in use",
};

}  // namespace

SimLine::SimLine(platform::VirtualClock& clock, RadioCore& radio, int comNumber)
    : simcommon::SimLine(
          clock, [&radio](std::uint8_t byte) { return radio.receive(byte); }, kSetup, comNumber) {}

}  // namespace lk5sim
