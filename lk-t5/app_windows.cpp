#include "lk-t5/app_windows.h"

#include "lk-t5/channels/channel_windows.h"
#include "lk-t5/features/feature_windows.h"
#include "lk-t5/link/link_windows.h"
#include "lk-t5/ui/core_windows.h"

namespace lk5 {

void registerAllWindows(AppContext& ctx) {
  registerCoreWindows(ctx);
  registerChannelWindows(ctx);
  registerFeatureWindows(ctx);
  registerLinkWindows(ctx);
}

}  // namespace lk5
