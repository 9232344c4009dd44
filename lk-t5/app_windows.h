#pragma once
#include "lk-t5/ui/app_context.h"

namespace lk5 {

// Registers every window of the program with the main window's host.
void registerAllWindows(AppContext& ctx);

}  // namespace lk5
