/*
 * Schedules the program's bytes and the radio's answer pieces on the virtual clock at their paced
 * arrival times, converting units to microseconds.
 */
#include "tools/sim_common/line_schedule.h"

namespace simcommon {

std::int64_t LineSchedule::toRadio(const LineBytes& bytes, bool paced,
                                   std::function<void(std::uint8_t, std::int64_t)> got) {
  const std::int64_t nowUs = clock_.nowUs();
  // Each callback keeps the generation it was scheduled in and does nothing once generation_ has
  // changed.
  const std::int64_t generation = generation_;
  std::int64_t last = 0;
  for (std::uint8_t b : bytes) {
    const std::int64_t arrival = pacing_.toRadio(nowUs, paced);
    last = arrival;
    clock_.schedule(toUs(arrival), [this, got, b, arrival, generation] {
      if (generation == generation_) got(b, arrival);
    });
  }
  // Returns the last byte's arrival in units, or 0 when there are no bytes.
  return last;
}

void LineSchedule::schedulePieces(const LineBytes& bytes, const std::vector<std::int64_t>& arrivals, Chunking chunking,
                                  int splitAt, const std::function<void(const LineBytes&)>& deliver) {
  const std::int64_t generation = generation_;
  const std::vector<std::size_t> ends = pieceEnds(bytes.size(), chunking, splitAt, random_);
  std::size_t begin = 0;
  for (std::size_t end : ends) {
    // Ends that do not move forward mark no piece.
    if (end <= begin) continue;
    LineBytes piece(bytes.begin() + static_cast<long>(begin), bytes.begin() + static_cast<long>(end));
    // A piece is delivered when its last byte has arrived, so arrivals needs one entry per byte,
    // indexed like bytes.
    clock_.schedule(toUs(arrivals[end - 1]), [this, deliver, piece, generation] {
      if (generation == generation_) deliver(piece);
    });
    begin = end;
  }
}

}  // namespace simcommon
