// libFuzzer entry over the HW-22T packer. The input is first taken as packed
// data: decoding it never faults and never allocates above the per-pass cap
// (or the input's own size). Then, when it is not empty and at most 8 KiB, it
// is packed and unpacked again and must come back unchanged. Empty data packs
// to a lone count byte, which the decoder refuses by design; 8 KiB keeps every
// pass of a sound packing far below the cap.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>

#include "fuzz/alloc_watch.h"
#include "hw-22t/core/packer.h"

namespace {

constexpr std::size_t kRoundTripMax = 8 * 1024;

// True when some kept pass of the packing outgrows what a decoding pass may
// produce, so that refusing the packed form is the cap at work.
bool packingTopsTheCap(std::span<const std::uint8_t> input) {
  hw::Bytes work(input.begin(), input.end());
  for (int k = 0; k < hw::kMaxPasses; ++k) {
    const std::size_t before = work.size();
    if (!hw::EliminatorEncodePass(work)) return false;
    if (before > hw::kMaxPassOutput) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::installAllocationWatch();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> input(data, size);
  const std::size_t allowed = std::max(size, hw::kMaxPassOutput);

  {
    fuzz::AllocationWatch watch;
    const std::optional<hw::Bytes> decoded = hw::EliminatorDecode(input);
    if (watch.largest() > allowed) std::abort();
    if (decoded && decoded->size() > allowed) std::abort();
  }

  if (size == 0 || size > kRoundTripMax) return 0;
  const hw::Bytes packed = hw::EliminatorEncode(input);
  const std::optional<hw::Bytes> back = hw::EliminatorDecode(packed);
  if (!back) {
    if (packingTopsTheCap(input)) return 0;
    std::abort();
  }
  if (!std::equal(back->begin(), back->end(), input.begin(), input.end())) std::abort();
  return 0;
}
