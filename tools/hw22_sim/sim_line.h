#pragma once
// The simulated HW-22T radio behind the serial interface, in process, on a
// virtual clock (see simcommon::SimLine).
//
// Timing (paced, the default): a byte takes 11 bit times at 2400 baud
// (4583.3 us) on the line in either direction; the radio answers after a
// frame's last byte has arrived (plus its latency and any fault delay).
// Unpaced, bytes arrive at once. The port's input buffer holds 1024 bytes;
// more are lost, as on the line.
#include "platform/timer_service.h"
#include "tools/hw22_sim/radio_core.h"
#include "tools/sim_common/sim_line.h"

namespace hw22sim {

// How the radio's bytes are handed to the program's port (PerByte, Whole,
// SplitAt, Random: random pieces, seeded).
using Chunking = simcommon::Chunking;
using LineOptions = simcommon::LineOptions;

class SimLine : public simcommon::SimLine {
 public:
  SimLine(platform::VirtualClock& clock, RadioCore& radio, int comNumber = 1);
};

}  // namespace hw22sim
