#include "hw-22t/editors/batch_fields.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "hw-22t/core/freq_codec.h"
#include "hw-22t/editors/batch_generator.h"
#include "hw-22t/editors/channel_edit.h"
#include "platform/numtext.h"

namespace hw {

namespace {

std::string snapped(const std::string& text) { return FormatFreqUnits(SnapNearest(FreqTextUnits(text))); }

}  // namespace

int BoxNumber(const std::string& text) {
  const double v = numtext::readNumber(text);
  return static_cast<int>(std::clamp(v, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

std::optional<std::string> RangeTyped(const std::string& text, int channelCount) {
  if (text.empty()) return std::nullopt;
  const std::string shown = std::to_string(std::min(BoxNumber(text), channelCount));
  if (shown == text) return std::nullopt;
  return shown;
}

std::optional<std::string> CapTyped(const std::string& text, double limit) {
  if (numtext::readNumber(text) > limit) return numtext::writeNumber(limit);
  return std::nullopt;
}

std::string ArrowStep(const std::string& text, bool up, int lo, int hi) {
  hi = std::max(hi, lo);
  int v = BoxNumber(text);
  if (up) {
    v = v <= lo ? hi : v - 1;
  } else {
    v = v >= hi ? lo : v + 1;
  }
  return std::to_string(std::clamp(v, lo, hi));
}

RangeCheck CheckRangeBox(const std::string& box, const std::string& other, bool first, int channelCount) {
  int v = BoxNumber(box);
  if (v <= 0) v = 1;
  v = std::min(v, channelCount);
  const int o = BoxNumber(other);
  RangeCheck out{std::to_string(v), std::nullopt};
  if ((first && o < v) || (!first && o > v)) out.other = out.box;
  return out;
}

FieldCheck CheckFreqBox(const std::string& text, int freqMin, int freqMax) {
  if (std::optional<std::string> edge = BandEdgeFor(numtext::readNumber(text), freqMin, freqMax)) return {*edge, true};
  return {snapped(text), false};
}

FieldCheck CheckOffsetBox(const std::string& text, int freqSpan) {
  // The snapped value is checked too: just below the span it may round up to
  // the span itself, which no offset may reach.
  const std::int64_t span = static_cast<std::int64_t>(freqSpan) * 100000;
  const std::int64_t units = SnapNearest(FreqTextUnits(text));
  if (numtext::readNumber(text) >= freqSpan || units >= span) return {FormatFreqUnits(span - 500), true};
  return {FormatFreqUnits(units), false};
}

std::int64_t StepTextUnits(const std::string& khz) {
  const double v = std::clamp(numtext::readNumber(khz), 0.0, 1000.0);
  return SnapNearest(static_cast<std::int64_t>(std::llround(v * 100.0)));
}

std::string CheckStepBox(const std::string& text) {
  return numtext::writeNumber(static_cast<double>(StepTextUnits(text)) / 100.0);
}

int IntervalValue(const std::string& text) {
  return static_cast<int>(std::lround(std::clamp(numtext::readNumber(text), 0.0, 20.0)));
}

std::string CheckIntervalBox(const std::string& text) { return std::to_string(IntervalValue(text)); }

BatchRange ClampBatchRange(int from, int to, int channelCount) {
  channelCount = std::max(channelCount, 1);
  BatchRange r;
  r.from = std::clamp(from, 1, channelCount);
  r.to = std::clamp(to, r.from, channelCount);
  return r;
}

}  // namespace hw
