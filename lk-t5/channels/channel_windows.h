#pragma once
#include "lk-t5/ui/app_context.h"

namespace lk5 {

// Registers the channel windows with the main window's host.
void registerChannelWindows(AppContext& ctx);

}  // namespace lk5
