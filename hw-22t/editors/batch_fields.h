#pragma once
// The field rules of the batch window's text boxes, without widgets: what a
// box shows while it is typed in, on Up and Down, and after its check (on
// Enter and when it loses the focus), and the channel range Apply uses.
// Frequencies are MHz texts, steps kHz texts.
#include <cstdint>
#include <optional>
#include <string>

namespace hw {

// The whole number of a box's text (0 when it holds none), held within the
// range of int.
int BoxNumber(const std::string& text);

// While typing. A range box shows the number it holds, at most
// channelCount, leading zeros dropped; an empty box stays empty. A step or
// interval box whose number is above `limit` shows the limit. nullopt: the
// text stays as typed.
std::optional<std::string> RangeTyped(const std::string& text, int channelCount);
std::optional<std::string> CapTyped(const std::string& text, double limit);

// Up lowers the box's whole number by one and Down raises it, each wrapping
// within lo..hi (range boxes 1..channel count, interval boxes 0..20).
std::string ArrowStep(const std::string& text, bool up, int lo, int hi);

// The check of range box `first` (true) or the last one: a zero or empty
// number becomes 1, one above channelCount the count; the other box takes
// the same number when it would otherwise end below the first (or above the
// last). `other` is nullopt when the other box stays.
struct RangeCheck {
  std::string box;
  std::optional<std::string> other;
};
RangeCheck CheckRangeBox(const std::string& box, const std::string& other, bool first, int channelCount);

// A box check that may find the value out of range: the text the box takes,
// and whether the out-of-range message is due.
struct FieldCheck {
  std::string text;
  bool outOfRange = false;
};
// Start frequencies: the band edge (whole MHz) when beyond it, else the
// nearer of the 5 kHz and 6.25 kHz points.
FieldCheck CheckFreqBox(const std::string& text, int freqMin, int freqMax);
// Offset: below the band's span (whole MHz), snapped as a start frequency;
// the span or more becomes the span less 5 kHz.
FieldCheck CheckOffsetBox(const std::string& text, int freqSpan);
// Step: limited to 0..1000 kHz and snapped as a frequency, written without
// trailing zeros ("12.5").
std::string CheckStepBox(const std::string& text);
// Interval: limited to 0..20, a whole number.
std::string CheckIntervalBox(const std::string& text);

// A step text in 10 Hz units and an interval text as a count, as the
// checks leave them.
std::int64_t StepTextUnits(const std::string& khz);
int IntervalValue(const std::string& text);

// The channels Apply fills: from within 1..channelCount, to within
// from..channelCount.
struct BatchRange {
  int from;
  int to;
};
BatchRange ClampBatchRange(int from, int to, int channelCount);

}  // namespace hw
