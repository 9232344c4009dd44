#pragma once
// The working frequency range of block 59: what the two limit texts show,
// the checks run when one of them loses the focus, and the pair stored.
#include <string>
#include <string_view>

#include "lk-t5/core/radio_image.h"

namespace lk::features {

// Whole-MHz limits as held in block 59 (nibbles taken as they stand).
int storedLowerMhz(const RadioImage& image);
int storedUpperMhz(const RadioImage& image);
// A limit as its text shows it: a whole number without blanks.
std::string rangeText(int mhz);

enum class RangeSide { Lower, Upper };

enum class RangeMessage {
  None,
  LowerBelowBand,   // lower limit below the band's lower edge
  LowerAboveUpper,  // lower limit above the upper limit
  UpperAboveBand,   // upper limit above the band's upper edge
  UpperBelowLower,  // upper limit below the lower limit
};

// Whether a limit text reads other than block 59's limit for it as
// rangeText shows it, that is whether the user has changed it. A text left
// unchanged is neither checked nor stored, so limits read from a radio stay
// as they are, also when they lie outside the band.
bool rangeTextChanged(const RadioImage& image, RangeSide side, std::string_view text);

// What leaving one of the limit texts does.
struct RangeExit {
  RangeMessage message = RangeMessage::None;
  bool refused = false;   // the text gets the focus back
  std::string resetText;  // on a refusal: the text it takes
  int lower = 0;          // the pair to store, whole MHz,
  int upper = 0;          // bandMin <= lower <= upper <= bandMax
};

// The text that lost the focus is checked first, against its band edge and
// then against the other text, as typed. Then the pair is put in order
// before it is stored: each limit counts by the whole MHz of its value; an
// out-of-band other limit goes to its own band edge; a pair still crossed
// gives the text that lost the focus the other limit; a limit that lost
// the focus and still lies outside the band goes to its own edge.
RangeExit rangeExit(RangeSide side, std::string_view lowerText, std::string_view upperText, int bandMin, int bandMax);

// Writes the pair into block 59 bytes 0..3 (100 kHz digits 0). Limits that
// do not fit three digits are refused (false, nothing written).
bool storeRange(RadioImage& image, int lower, int upper);

// Key filter of the limit texts: digits, ".", Backspace and Enter.
char32_t rangeKey(char32_t key);

}  // namespace lk::features
