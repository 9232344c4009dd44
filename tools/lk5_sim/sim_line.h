#pragma once
// The simulated LK-T5 radio behind the serial interface, in process, on a
// virtual clock (see simcommon::SimLine).
//
// Timing (paced, the default): each byte takes 1/960 s on the line in either
// direction; a byte the program writes arrives one byte time after the one
// before it; the radio answers after a frame's last byte has arrived (plus
// its latency), and its bytes arrive one byte time apart. Unpaced, bytes
// arrive at once.
#include "platform/timer_service.h"
#include "tools/lk5_sim/radio_core.h"
#include "tools/sim_common/sim_line.h"

namespace lk5sim {

// How the radio's bytes are handed to the program's port (PerByte, Whole,
// SplitAt, Random: random pieces, seeded).
using Chunking = simcommon::Chunking;
using LineOptions = simcommon::LineOptions;

class SimLine : public simcommon::SimLine {
 public:
  SimLine(platform::VirtualClock& clock, RadioCore& radio, int comNumber = 1);
};

}  // namespace lk5sim
