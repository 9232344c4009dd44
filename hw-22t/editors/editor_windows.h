#pragma once
// The editor windows for the main window: channel grid, function settings
// and batch edit. The clone and tuning windows are left to the radio link.
#include "hw-22t/ui/app_context.h"

namespace hw {

WindowFactories editorWindows();

}  // namespace hw
