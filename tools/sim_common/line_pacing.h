#pragma once
// The timing of a simulated radio's in-process cable on a virtual clock,
// shared by the simulators. Time on the line is counted in units of
// 1/unitsPerUs microseconds so that a byte time (bits a byte / baud) is a
// whole number of units; paced, each byte takes byteUnits in either
// direction and queues behind the one before it; unpaced, bytes cross at once.
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace simcommon {

class LinePacing {
 public:
  constexpr LinePacing(std::int64_t unitsPerUs, std::int64_t byteUnits)
      : unitsPerUs_(unitsPerUs), byteUnits_(byteUnits) {}

  std::int64_t toUs(std::int64_t units) const { return (units + unitsPerUs_ - 1) / unitsPerUs_; }
  std::int64_t units(std::int64_t us) const { return us * unitsPerUs_; }

  // When the program's next byte, written at nowUs, has arrived at the radio.
  std::int64_t toRadio(std::int64_t nowUs, bool paced);
  // When the radio's next byte, sent no earlier than startUnits, has arrived
  // at the program.
  std::int64_t fromRadio(std::int64_t startUnits, bool paced);

 private:
  std::int64_t unitsPerUs_;
  std::int64_t byteUnits_;
  std::int64_t toRadioFree_ = 0;    // units
  std::int64_t fromRadioFree_ = 0;  // units
};

// How the radio's bytes are handed to the program's port.
enum class Chunking {
  PerByte,  // each byte when it arrives
  Whole,    // each part of an answer when its last byte has arrived
  SplitAt,  // each part in two: the first splitAt bytes, then the rest
  Random,   // each part in random pieces
};

// Where the pieces of an n-byte part of an answer end: exclusive end indexes,
// ascending, the last one n (an end not past the one before marks no piece).
std::vector<std::size_t> pieceEnds(std::size_t n, Chunking chunking, int splitAt, std::mt19937& random);

}  // namespace simcommon
