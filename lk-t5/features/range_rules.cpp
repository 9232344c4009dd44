#include "lk-t5/features/range_rules.h"

#include <cmath>

#include "lk-t5/core/tables.h"
#include "lk-t5/features/text_rules.h"
#include "platform/numtext.h"

namespace lk::features {

namespace {

// The whole MHz of a limit text's value (420.7 counts as 420).
double wholeMhz(std::string_view text) { return std::floor(numtext::readNumber(text)); }

}  // namespace

int storedLowerMhz(const RadioImage& image) { return rangeMhz(image.get(kRangeBlock, 0), image.get(kRangeBlock, 1)); }

int storedUpperMhz(const RadioImage& image) { return rangeMhz(image.get(kRangeBlock, 2), image.get(kRangeBlock, 3)); }

std::string rangeText(int mhz) { return numtext::writeNumber(mhz); }

bool rangeTextChanged(const RadioImage& image, RangeSide side, std::string_view text) {
  const int stored = side == RangeSide::Lower ? storedLowerMhz(image) : storedUpperMhz(image);
  return text != rangeText(stored);
}

RangeExit rangeExit(RangeSide side, std::string_view lowerText, std::string_view upperText, int bandMin, int bandMax) {
  RangeExit exit;
  if (bandMax < bandMin) bandMax = bandMin;
  std::string lower(lowerText);
  std::string upper(upperText);

  // The check of the text that lost the focus, on the values as typed.
  const double lowValue = numtext::readNumber(lower);
  const double highValue = numtext::readNumber(upper);
  if (side == RangeSide::Lower) {
    if (lowValue < bandMin) {
      exit.message = RangeMessage::LowerBelowBand;
      lower = rangeText(bandMin);
    } else if (highValue < lowValue) {
      exit.message = RangeMessage::LowerAboveUpper;
      lower = upper;
    }
    if (exit.message != RangeMessage::None) {
      exit.refused = true;
      exit.resetText = lower;
    }
  } else {
    if (highValue > bandMax) {
      exit.message = RangeMessage::UpperAboveBand;
      upper = rangeText(bandMax);
    } else if (lowValue > highValue) {
      exit.message = RangeMessage::UpperBelowLower;
      upper = lower;
    }
    if (exit.message != RangeMessage::None) {
      exit.refused = true;
      exit.resetText = upper;
    }
  }

  // The pair, in whole MHz, kept within the band and in order.
  double low = wholeMhz(lower);
  double high = wholeMhz(upper);
  auto outside = [&](double v) { return v < bandMin || v > bandMax; };
  if (side == RangeSide::Lower) {
    if (outside(high)) high = bandMax;
    if (low > high) low = high;
    if (outside(low)) low = bandMin;
  } else {
    if (outside(low)) low = bandMin;
    if (high < low) high = low;
    if (outside(high)) high = bandMax;
  }
  exit.lower = static_cast<int>(low);
  exit.upper = static_cast<int>(high);
  return exit;
}

bool storeRange(RadioImage& image, int lower, int upper) { return writeBandEdges(image, lower, upper); }

char32_t rangeKey(char32_t key) {
  if ((key >= '0' && key <= '9') || key == '.' || key == kBackspace || key == kEnter) return key;
  return kRefused;
}

}  // namespace lk::features
