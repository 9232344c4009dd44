#include "lk-t5/features/feature_windows.h"

namespace lk5 {

void registerFeatureWindows(AppContext&) {}

}  // namespace lk5
