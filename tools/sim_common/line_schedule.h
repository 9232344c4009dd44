#pragma once
// The in-process cable's traffic on the virtual clock, shared by the
// simulators: the program's bytes reach the radio one at a time, paced, and
// each part of the radio's answer reaches the program in the pieces its port
// hands over. Everything still on the way when the cable is pulled is lost.
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "platform/timer_service.h"
#include "tools/sim_common/line_pacing.h"

namespace simcommon {

using LineBytes = std::vector<std::uint8_t>;

class LineSchedule {
 public:
  LineSchedule(platform::VirtualClock& clock, std::int64_t unitsPerUs, std::int64_t byteUnits)
      : clock_(clock), pacing_(unitsPerUs, byteUnits) {}

  std::int64_t toUs(std::int64_t units) const { return pacing_.toUs(units); }

  // The program wrote `bytes` now: got(byte, arrivalUnits) runs as each one
  // arrives at the radio. Returns the last one's arrival (units; 0 for none).
  std::int64_t toRadio(const LineBytes& bytes, bool paced, std::function<void(std::uint8_t, std::int64_t)> got);

  // The radio answers a frame that ended at frameEndUnits: each part starts
  // its delayUs after the end of the frame (the first) or of the part before,
  // and deliver(piece) runs as each piece's last byte arrives. The random
  // pieces take `seed` at their first use.
  template <class Parts>
  void fromRadio(const Parts& parts, std::int64_t frameEndUnits, bool paced, Chunking chunking, int splitAt,
                 std::uint32_t seed, const std::function<void(const LineBytes&)>& deliver) {
    if (!randomSeeded_) {
      random_.seed(seed);
      randomSeeded_ = true;
    }
    std::int64_t partStart = frameEndUnits;
    for (const auto& part : parts) {
      const std::int64_t start = partStart + pacing_.units(part.delayUs);
      std::vector<std::int64_t> arrivals;
      for (std::size_t i = 0; i < part.bytes.size(); ++i) arrivals.push_back(pacing_.fromRadio(start, paced));
      partStart = arrivals.empty() ? start : arrivals.back();
      schedulePieces(part.bytes, arrivals, chunking, splitAt, deliver);
    }
  }

  // The cable is pulled: what is on the way is lost.
  void dropInFlight() { ++generation_; }

 private:
  void schedulePieces(const LineBytes& bytes, const std::vector<std::int64_t>& arrivals, Chunking chunking, int splitAt,
                      const std::function<void(const LineBytes&)>& deliver);

  platform::VirtualClock& clock_;
  LinePacing pacing_;
  std::int64_t generation_ = 0;
  std::mt19937 random_;
  bool randomSeeded_ = false;
};

}  // namespace simcommon
