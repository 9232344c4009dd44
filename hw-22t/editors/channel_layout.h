#pragma once
// Sizes of the channel window, in twips.

namespace hw {

inline constexpr int kChannelColumnTwips[13] = {600, 900, 900, 1150, 1150, 900, 900, 900, 1080, 900, 900, 900, 900};

// Sum of the column widths, plus room for the vertical scroll bar when the
// grid holds more than 16 channels (12400 with 128 channels).
int GridFullWidth(int channelCount);

struct GridSize {
  int width;
  int height;
};

// The grid's size in a window of the given inner size: the full size while
// it fits with its margins, else a share of the window; never negative.
GridSize FitChannelGrid(int windowWidth, int windowHeight, int gridLeft, int gridTop, int fullWidth, int fullHeight);

}  // namespace hw
