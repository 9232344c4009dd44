#include "tools/hw22_sim/sim_line.h"

namespace hw22sim {

namespace {

constexpr simcommon::LineSetup kSetup{
    .unitsPerUs = 3,     // time on the line in 1/3 us
    .byteUnits = 13750,  // one byte: 11 / 2400 s
    .inputLimit = 1024,
    .badSettingsText = "Invalid settings",
    .notFoundText = "No such file or directory",
    .inUseText = "Device or resource busy",
};

}  // namespace

SimLine::SimLine(platform::VirtualClock& clock, RadioCore& radio, int comNumber)
    : simcommon::SimLine(
          clock, [&radio](std::uint8_t byte) { return radio.receive(byte); }, kSetup, comNumber) {}

}  // namespace hw22sim
