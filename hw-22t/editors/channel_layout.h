#pragma once
// Sizes of the channel window, in twips.
#include "hw-22t/core/grid_cells.h"

namespace hw {

// The grid's columns: the channel number, then the twelve fields.
inline constexpr int kChannelColumnTwips[kGridCols] = {600, 900,  900, 1150, 1150, 900, 900,
                                                       900, 1080, 900, 900,  900,  900};

struct GridSize {
  int width;
  int height;
};

// The grid's size in a window of the given inner size, the grid standing at
// the window's top-left corner: the full size while it fits with its
// margins, else a share of the window; never negative.
GridSize FitChannelGrid(int windowWidth, int windowHeight, int fullWidth, int fullHeight);

}  // namespace hw
