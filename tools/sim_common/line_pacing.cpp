/*
 * Computes arrival times on the simulated line, with one queue for each direction, and splits the
 * radio's answer bytes into delivery pieces.
 */
#include "tools/sim_common/line_pacing.h"

#include <algorithm>

namespace simcommon {

std::int64_t LinePacing::toRadio(std::int64_t nowUs, bool paced) {
  // A byte starts once the line is free and it has been written; with byteUnits 1,000,000, two
  // bytes written at 0 us arrive at units 1,000,000 and 2,000,000.
  toRadioFree_ = std::max(toRadioFree_, units(nowUs)) + (paced ? byteUnits_ : 0);
  return toRadioFree_;
}

std::int64_t LinePacing::fromRadio(std::int64_t startUnits, bool paced) {
  fromRadioFree_ = std::max(fromRadioFree_, startUnits) + (paced ? byteUnits_ : 0);
  return fromRadioFree_;
}

std::vector<std::size_t> pieceEnds(std::size_t n, Chunking chunking, int splitAt, std::mt19937& random) {
  std::vector<std::size_t> ends;
  switch (chunking) {
    case Chunking::PerByte:
      for (std::size_t i = 1; i <= n; ++i) ends.push_back(i);
      break;
    case Chunking::Whole: ends.push_back(n); break;
    case Chunking::SplitAt: {
      // A cut outside 1..n-1 leaves the part whole.
      const std::size_t cut = static_cast<std::size_t>(std::max(splitAt, 0));
      if (cut > 0 && cut < n) ends.push_back(cut);
      ends.push_back(n);
      break;
    }
    case Chunking::Random:
      for (std::size_t i = 1; i <= n; ++i) {
        // Each byte ends a piece with a one-in-three chance; the last byte always does.
        if (i == n || random() % 3 == 0) ends.push_back(i);
      }
      break;
  }
  return ends;
}

}  // namespace simcommon
