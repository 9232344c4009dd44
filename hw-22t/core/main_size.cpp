/*
 * Pure pixel arithmetic for widening the main window to fit its channel window.
 */
#include "hw-22t/core/main_size.h"

#include <algorithm>

namespace hw {

MainFit FitMainToChild(const ScreenRect& screen, const ScreenRect& available, const ScreenRect& outer, int clientWidth,
                       int childWidth) {
  const int missing = childWidth - clientWidth;
  if (missing <= 0) return {outer, childWidth};
  // Grows by the missing width but never past the available width nor below the current one: outer
  // 800, missing 100, available 850 gives 850.
  const int width = std::max(outer.width, std::min(outer.width + missing, available.width));
  const int centred = screen.x + (screen.width - width) / 2;
  const int x = std::max(available.x, std::min(centred, available.x + available.width - width));
  const int client = clientWidth + width - outer.width;
  return {{x, outer.y, width, outer.height}, std::min(childWidth, client)};
}

}  // namespace hw
