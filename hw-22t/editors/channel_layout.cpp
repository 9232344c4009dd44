/*
 * Keeps the full grid size while it fits, else a share of the window, never negative: width 900 in
 * a 1000 window becomes 630.
 */
#include "hw-22t/editors/channel_layout.h"

#include <algorithm>

namespace hw {

GridSize FitChannelGrid(int windowWidth, int windowHeight, int fullWidth, int fullHeight) {
  GridSize s{fullWidth, fullHeight};
  if (fullWidth + 200 > windowWidth) s.width = static_cast<int>((windowWidth - 350) * 0.97);
  if (fullHeight + 500 > windowHeight) s.height = static_cast<int>((windowHeight - 350) * 0.8);
  s.width = std::max(s.width, 0);
  s.height = std::max(s.height, 0);
  return s;
}

}  // namespace hw
