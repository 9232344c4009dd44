/*
 * Registers the dialog, channel, feature and link windows, in that order, by calling each group's
 * own registration function.
 */
#include "lk-t5/app_windows.h"

#include "lk-t5/channels/channel_windows.h"
#include "lk-t5/features/feature_windows.h"
#include "lk-t5/link/link_windows.h"
#include "lk-t5/ui/dialog_windows.h"

namespace lk5 {

void registerAllWindows(AppContext& ctx) {
  registerDialogWindows(ctx);
  registerChannelWindows(ctx);
  registerFeatureWindows(ctx);
  registerLinkWindows(ctx);
}

}  // namespace lk5
