#pragma once
#include "lk-t5/ui/app_context.h"

namespace lk5 {

// Registers the main window's own windows (file dialogs, Model, Port, About).
void registerCoreWindows(AppContext& ctx);

}  // namespace lk5
