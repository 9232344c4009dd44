#include "lk-t5/channels/channel_windows.h"

namespace lk5 {

void registerChannelWindows(AppContext&) {}

}  // namespace lk5
