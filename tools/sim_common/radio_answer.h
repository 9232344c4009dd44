#pragma once
// What a simulated radio makes of the bytes it takes, shared by the
// simulators and the lines that carry them: its answer in timed parts, and
// the ways a fault spoils an answer that both radios know.
#include <cstdint>
#include <optional>
#include <vector>

namespace simcommon {

using Bytes = std::vector<std::uint8_t>;

// One part of an answer: `bytes` start delayUs after the end of the frame
// (the first part) or of the previous part.
struct Emission {
  std::int64_t delayUs = 0;
  Bytes bytes;
};

struct Response {
  std::vector<Emission> emissions;
  bool disconnect = false;  // pull the cable instead of answering
  bool lineState = false;   // a line-state event on the program's port instead of the answer
};

// A fault's count and the spoiling both radios' faults take; each radio's
// fault adds which frames it matches and spoilings of its own.
struct Spoiling {
  int times = 1;  // matching frames it spoils; -1 all
  int skip = 0;   // matching frames answered normally first

  bool silent = false;           // no answer
  bool disconnect = false;       // the cable is pulled when the frame has arrived
  std::optional<Bytes> replace;  // the answer replaced (wrong ident, garbage, NAK ...)
  int truncate = -1;             // the answer cut to this many bytes
  Bytes append;                  // bytes added to the answer (long reply, duplicate ack)
  Bytes late;                    // bytes sent lateDelayUs after the answer's last byte
  std::int64_t lateDelayUs = 0;
  std::int64_t delayUs = 0;  // extra wait before the answer
};

// The answer's bytes as `fault` leaves them: replaced, then cut, then added to.
Bytes spoiled(Bytes answer, const Spoiling& fault);

}  // namespace simcommon
