#pragma once
#include "lk-t5/ui/app_context.h"

namespace lk5 {

// Registers the feature windows with the main window's host.
void registerFeatureWindows(AppContext& ctx);

}  // namespace lk5
