#pragma once
// A cell of a grid by row and column, without any widget.

namespace platform {

struct GridCell {
  int row = 0;
  int col = 0;
  bool operator==(const GridCell&) const = default;
};

}  // namespace platform
