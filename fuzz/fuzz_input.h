#pragma once
// Shared by the fuzz targets that read their input as a stream of choices.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace fuzz {

// A broken check: stop so the fuzzer keeps the input.
[[noreturn]] inline void fail() { std::abort(); }

// The input, read front to back; zeros once it is used up.
struct Input {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t pos = 0;
  bool done() const { return pos >= size; }
  std::uint8_t next() { return pos < size ? data[pos++] : 0; }
};

}  // namespace fuzz
