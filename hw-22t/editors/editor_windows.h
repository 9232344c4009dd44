#pragma once
// The editor windows: channel grid, function settings, batch edit and memory
// map. The clone and tuning windows are left to the radio link.
#include "hw-22t/ui/app_context.h"

namespace hw {

// Registers the channel, function-settings, batch and memory-map windows
// with `app`.
void registerEditorWindows(HwApp& app);

}  // namespace hw
