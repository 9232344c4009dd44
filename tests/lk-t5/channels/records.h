#pragma once
// Channel records for the tests, written as their 16 bytes.
#include <initializer_list>
#include <string>

#include "lk-t5/core/radio_image.h"

namespace testrec {

// The listed bytes first, 0xFF after them.
inline lk::Block rec(std::initializer_list<int> first) {
  lk::Block b;
  b.fill(0xFF);
  int i = 0;
  for (int v : first) b[static_cast<std::size_t>(i++)] = static_cast<std::uint8_t>(v);
  return b;
}

inline const lk::Block kEmpty = rec({});

// 446.00000 both ways, decode off, encode (0, 5), high power, wide, scan add.
inline const lk::Block kProgrammed = rec({0x00, 0x00, 0x60, 0x44, 0x00, 0x00, 0x60, 0x44, 0, 0, 0, 5, 0x60});
// The same without transmit frequency.
inline const lk::Block kNoTx = rec({0x00, 0x00, 0x60, 0x44, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 5, 0x60});

inline std::string hex(const lk::Block& b) {
  static const char* digits = "0123456789ABCDEF";
  std::string s;
  for (std::uint8_t v : b) {
    if (!s.empty()) s += ' ';
    s += digits[v >> 4];
    s += digits[v & 15];
  }
  return s;
}

}  // namespace testrec
