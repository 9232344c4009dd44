#pragma once
// Number texts as the programs read and write them, independent of the
// process locale: "." is always the decimal point.
#include <string>
#include <string_view>

namespace numtext {

// The leading decimal number of a text, as written: its sign and the digits
// before and after the point. Blanks anywhere are skipped; an optional sign
// and one "." are taken; no exponent.
struct NumberParts {
  bool negative = false;
  std::string whole;     // digits before the point, leading zeros kept
  std::string fraction;  // digits after the point
  bool hasDigits() const { return !whole.empty() || !fraction.empty(); }
};
NumberParts scanNumber(std::string_view text);

// The value of the leading decimal number of `text`. Blanks anywhere are
// skipped; an optional sign and one "." are taken; no exponent. A text that
// does not start with a number reads as 0.
double readNumber(std::string_view text);

// At most 15 significant digits, "." as the point, no trailing zeros, no point
// for a whole value, never an exponent ("0.00001", not "1e-05").
std::string writeNumber(double value);

// writeNumber with a blank in the place of the sign for values >= 0
// (" 400"); negative values keep their "-".
std::string writeSigned(double value);

}  // namespace numtext
