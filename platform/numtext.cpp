/*
 * Reads and writes decimal number texts without the locale. scanNumber splits a text into a sign,
 * whole digits and fraction digits. readNumber rebuilds those parts as "whole.fraction" for
 * std::from_chars. writeNumber lets std::to_chars round in scientific form, then lays the digits
 * out without an exponent, and writeSigned puts a blank where writeNumber's sign would go.
 */
#include "platform/numtext.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace numtext {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

NumberParts scanNumber(std::string_view text) {
  NumberParts parts;
  bool signSeen = false;
  bool pointSeen = false;
  for (char c : text) {
    if (isBlank(c)) continue;
    if (isDigit(c)) {
      (pointSeen ? parts.fraction : parts.whole).push_back(c);
      // Once a digit or the point has been taken, a later sign ends the scan: "1-2" reads as 1.
      signSeen = true;  // a sign may only come first
      continue;
    }
    if (c == '.' && !pointSeen) {
      pointSeen = true;
      signSeen = true;
      continue;
    }
    if ((c == '-' || c == '+') && !signSeen) {
      signSeen = true;
      parts.negative = (c == '-');
      continue;
    }
    // Any other character, or a second point, ends the number: "1.2.3" gives whole "1" and
    // fraction "2".
    break;
  }
  return parts;
}

double readNumber(std::string_view text) {
  // from_chars never looks at the locale.
  const NumberParts parts = scanNumber(text);
  if (!parts.hasDigits()) return 0.0;
  // Either part may be empty: "-.5" gathers ".5" and "7" gathers "7.".
  const std::string gathered = parts.whole + "." + parts.fraction;
  const bool wholeNonZero = parts.whole.find_first_not_of('0') != std::string::npos;
  double value = 0.0;
  auto [ptr, ec] = std::from_chars(gathered.data(), gathered.data() + gathered.size(), value, std::chars_format::fixed);
  if (ec == std::errc::result_out_of_range) {
    // Too many digits for a double: huge when the whole part has any, tiny
    // (0) when only the fraction does.
    value = wholeNonZero ? std::numeric_limits<double>::max() : 0.0;
  } else if (ec != std::errc{}) {
    value = 0.0;
  }
  (void)ptr;
  // Zero is never negated, so "-0" reads as 0 and not as -0.
  if (parts.negative && value != 0.0) value = -value;
  return value;
}

std::string writeNumber(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Inf" : "Inf";
  if (value == 0.0) return "0";

  // Round to 15 significant digits in scientific form, then lay the digits
  // out in plain decimal form so no exponent ever shows.
  char buf[64];
  // A precision of 14 gives one digit before the point and 14 after, 15 significant in all; 0.1
  // gives "1.00000000000000e-01".
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
  std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));

  bool negative = false;
  if (!sci.empty() && sci.front() == '-') {
    negative = true;
    sci.remove_prefix(1);
  }
  const std::size_t ePos = sci.find('e');
  std::string_view mantissa = sci.substr(0, ePos);
  std::string_view expText = sci.substr(ePos + 1);

  std::string digits;
  for (char c : mantissa)
    if (isDigit(c)) digits.push_back(c);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  int exponent = 0;
  if (!expText.empty() && expText.front() == '+') expText.remove_prefix(1);
  std::from_chars(expText.data(), expText.data() + expText.size(), exponent);

  // The first digit stands for 10^exponent.
  std::string out;
  if (negative) out.push_back('-');
  const int count = static_cast<int>(digits.size());
  // Exponent -1 gives "0." with no zeros, then "1", so "0.1"; 1e-5 gives "0.00001".
  if (exponent < 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out += digits;
  } else if (exponent + 1 >= count) {
    out += digits;
    out.append(static_cast<std::size_t>(exponent + 1 - count), '0');
  } else {
    out.append(digits, 0, static_cast<std::size_t>(exponent + 1));
    out.push_back('.');
    out.append(digits, static_cast<std::size_t>(exponent + 1), std::string::npos);
  }
  return out;
}

std::string writeSigned(double value) {
  std::string text = writeNumber(value);
  // "0", "NaN" and "Inf" get the blank too; only a leading "-" is left alone.
  if (text.empty() || text.front() != '-') text.insert(text.begin(), ' ');
  return text;
}

}  // namespace numtext
