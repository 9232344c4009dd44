#pragma once
// The clone and tuning windows: registration with the main window, and where
// their ports and timers come from.
#include "hw-22t/link/link_services.h"
#include "hw-22t/ui/app_context.h"

namespace hw {

// Registers the clone and tuning windows, talking to the radio through `link`
// (registering again replaces them).
void registerLinkWindows(HwApp& app, const LinkServices& link);

}  // namespace hw
