#pragma once
#include "lk-t5/ui/app_context.h"

namespace lk5 {

// Registers the main window's dialogs: the channel and menu file dialogs,
// the Model and Port windows and the About box.
void registerDialogWindows(AppContext& ctx);

}  // namespace lk5
