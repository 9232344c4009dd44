#include "lk-t5/features/dtmf_key_bytes.h"

namespace lk::features {

int preTimeMs(int k) { return 50 * (k + 1); }

int toneTimeMs(int k) { return 50 + 25 * k; }

int dtmfIndex(std::uint8_t code, int entries) { return code > entries - 1 ? entries - 1 : code; }

bool sideToneOn(std::uint8_t byte3) { return (byte3 >> kSideToneBit) & 1; }

std::uint8_t withSideTone(std::uint8_t byte3, bool on) {
  constexpr auto mask = static_cast<std::uint8_t>(1u << kSideToneBit);
  return static_cast<std::uint8_t>(on ? (byte3 | mask) : (byte3 & ~mask));
}

int keyFunctionIndex(std::uint8_t code) { return code > kKeyFunctions - 1 ? 0 : code; }

}  // namespace lk::features
