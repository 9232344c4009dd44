#pragma once
// Every window of the program: the editors' and the radio link's.
#include "hw-22t/link/link_services.h"
#include "hw-22t/ui/app_context.h"

namespace hw {

// The windows the main window opens; the clone and tuning windows talk to the
// radio through `link`.
WindowFactories programWindows(const LinkServices& link);

}  // namespace hw
