#pragma once
#include "hw-22t/ui/app_context.h"

namespace hw {

// Registers every window of the program with the main window, the clone and
// tuning windows on the real serial port and timers.
void registerAllWindows(HwApp& app);

}  // namespace hw
