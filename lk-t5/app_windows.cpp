#include "lk-t5/app_windows.h"

#include "lk-t5/core/core_windows.h"

namespace lk5 {

void registerAllWindows(AppContext& ctx) { registerCoreWindows(ctx); }

}  // namespace lk5
