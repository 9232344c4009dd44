#include "lk-t5/core/freq_windows.h"

#include "lk-t5/core/freq_codec.h"

namespace lk {

namespace {

// Inclusive window edges in 10 Hz units (400.00 MHz = 40000000).
constexpr FreqWindow kWindows[kFreqWindows] = {
    {40000000, 40001000}, {40399000, 40401000}, {40799000, 40801000}, {41199000, 41201000}, {41599000, 41601000},
    {41999000, 42001000}, {42399000, 42400000}, {42799000, 42801000}, {43199000, 43201000}, {43599000, 43601000},
    {43999000, 44001000}, {44399000, 44401000}, {44799000, 44801000}, {45199000, 45201000}, {45599000, 45601000},
    {45999000, 46001000}, {46399000, 46401000}, {46799000, 46801000}, {40959000, 40961000}};

bool inAnyWindow(std::int64_t units) {
  for (const FreqWindow& w : kWindows)
    if (units >= w.low && units <= w.high) return true;
  return false;
}

bool hasFrequency(const RadioImage& image, int block, int first) {
  for (int i = first; i < first + 4; ++i)
    if (image.get(block, i) == 0xFF) return false;
  return true;
}

std::int64_t frequencyUnits(const RadioImage& image, int block, int first) {
  return bcdToUnits(image.get(block, first), image.get(block, first + 1), image.get(block, first + 2),
                    image.get(block, first + 3));
}

constexpr int kFlagByte = 13;

}  // namespace

FreqWindow Freq_Windows(int index) {
  if (index < 0 || index >= kFreqWindows) return {0, -1};  // holds nothing
  return kWindows[index];
}

void Flag_Window_Channels(RadioImage& image) {
  const int last = kFirstChannelBlock + kChannels - 1;
  for (int ch = kFirstChannelBlock; ch <= last; ++ch) {
    if (!hasFrequency(image, ch, 0)) continue;
    image.set(ch, kFlagByte, inAnyWindow(frequencyUnits(image, ch, 0)) ? 1 : 0);
  }
  for (int ch = kFirstChannelBlock; ch <= last; ++ch) {
    if (!hasFrequency(image, ch, 4)) continue;
    if (inAnyWindow(frequencyUnits(image, ch, 4)))
      image.set(ch, kFlagByte, static_cast<std::uint8_t>(image.get(ch, kFlagByte) | 0x02));
  }
}

int Find_Chann_Out_Of_Range(const RadioImage& image) {
  const int lower = rangeMhz(image.get(kRangeBlock, 0), image.get(kRangeBlock, 1));
  const int upper = rangeMhz(image.get(kRangeBlock, 2), image.get(kRangeBlock, 3));
  auto outside = [&](int mhz) { return mhz < lower || mhz > upper; };
  for (int ch = kFirstChannelBlock; ch < kFirstChannelBlock + kChannels; ++ch) {
    if (image.get(ch, 0) == 0xFF) continue;  // empty channel
    if (outside(rangeMhz(image.get(ch, 2), image.get(ch, 3)))) return ch;
    if (hasFrequency(image, ch, 4) && outside(rangeMhz(image.get(ch, 6), image.get(ch, 7)))) return ch;
  }
  return 0;
}

}  // namespace lk
