#include "hw-22t/editors/batch_generator.h"

#include <algorithm>
#include <cmath>

#include "hw-22t/core/freq_codec.h"
#include "hw-22t/core/string_table.h"
#include "hw-22t/core/text_ids.h"
#include "hw-22t/core/tone_list.h"
#include "hw-22t/editors/batch_fields.h"

namespace hw {

namespace {

constexpr int kLastTone = kToneCount - 1;

// round(u / step) * step, an exact half away from zero.
std::int64_t roundTo(std::int64_t u, std::int64_t step) {
  const std::int64_t mag = u < 0 ? -u : u;
  const std::int64_t r = (2 * mag + step) / (2 * step) * step;
  return u < 0 ? -r : r;
}

std::int64_t wrapBand(std::int64_t f, std::int64_t lo, std::int64_t hi) {
  if (f > hi) return lo;
  if (f < lo) return hi;
  return f;
}

int stepTone(int pos, int dir, int by) {
  pos += dir * by;
  if (pos > kLastTone) return 0;
  if (pos < 0) return kLastTone;
  return pos;
}

int clampTone(int pos) { return std::clamp(pos, 0, kLastTone); }

}  // namespace

std::int64_t SnapNearest(std::int64_t units) {
  const std::int64_t p5 = roundTo(units, 500);
  const std::int64_t p625 = roundTo(units, 625);
  const auto dist = [units](std::int64_t p) { return p > units ? p - units : units - p; };
  return dist(p625) < dist(p5) ? p625 : p5;
}

std::int64_t SnapToRasterOf(std::int64_t units, std::int64_t rxUnits) {
  return roundTo(units, rxUnits % 500 == 0 ? 500 : 625);
}

int BatchOptionColumn(int member) {
  static constexpr int columns[kBatchOptionMembers] = {6, 7, 5, 9, 0, 0, 8, 10, 11};
  return member >= 0 && member < kBatchOptionMembers ? columns[member] : 0;
}

std::vector<std::string> BatchOptionTexts(int member, int lang) {
  const auto t = [lang](int n) { return ResText(n, lang); };
  switch (member) {
    case 0: return {t(kText1145Wide), t(kText1146Narrow)};
    case 1: return {t(kText1151Yes), t(kText1152No)};
    case 2: return {t(kText1147High), t(kText1148Low)};
    case 3:
    case 7: return {t(kText1149On), t(kText1150Off)};
    case 6: return {t(kText1150Off), t(kText1131BeatShift) + "1", t(kText1131BeatShift) + "2"};
    case 8: return {t(kText1150Off), t(kText1384Compand), t(kText1385Scramble)};
    default: return {};
  }
}

std::vector<BatchRow> GenerateBatch(const BatchParams& p, int lang, const TonePick& pick) {
  std::vector<BatchRow> rows;
  const int first = std::max(p.from, 1);
  const int last = std::min(p.to, std::min(p.channelCount, kChannels));
  if (first > last) return rows;

  const std::int64_t lo = static_cast<std::int64_t>(p.freqMin) * 100000;
  const std::int64_t hi = static_cast<std::int64_t>(p.freqMax) * 100000;
  const std::int64_t rxStep = StepTextUnits(p.rxStepKhz);
  const std::int64_t txStep = StepTextUnits(p.txStepKhz);
  const std::int64_t txOff = SnapNearest(FreqTextUnits(p.txOffset));
  const int decInt = IntervalValue(p.decInterval);
  const int encInt = IntervalValue(p.encInterval);
  const auto draw = [&pick] { return clampTone(pick ? pick() : 0); };

  const std::vector<std::string> tones = BuildToneList(lang);
  std::array<std::string, kGridCols> optionText;
  for (int m = 0; m < kBatchOptionMembers; ++m) {
    const int col = BatchOptionColumn(m);
    if (col == 0) continue;
    const std::vector<std::string> items = BatchOptionTexts(m, lang);
    const int sel = std::clamp(p.options[static_cast<size_t>(m)], 0, static_cast<int>(items.size()) - 1);
    optionText[static_cast<size_t>(col)] = items[static_cast<size_t>(sel)];
  }

  std::int64_t rxf = SnapNearest(FreqTextUnits(p.rxStart));
  std::int64_t txf = FreqTextUnits(p.txStart);
  int dec = clampTone(p.decPos);
  int enc = clampTone(p.encPos);
  for (int n = first; n <= last; ++n) {
    const bool firstRow = n == first;
    if (!firstRow) rxf = SnapNearest(wrapBand(rxf + p.rxDir * rxStep, lo, hi));
    std::int64_t tx = rxf;
    if (p.txMode == 1) {
      tx = SnapToRasterOf(wrapBand(rxf + p.offsetSign * txOff, lo, hi), rxf);
    } else if (p.txMode == 2) {
      if (!firstRow) txf = wrapBand(txf + p.txDir * txStep, lo, hi);
      txf = SnapToRasterOf(txf, rxf);
      tx = txf;
    }

    if (p.decRandom) {
      dec = draw();
    } else if (!firstRow) {
      dec = stepTone(dec, p.decDir, decInt);
    }
    if (p.encMode == 0) {
      enc = dec;
    } else if (p.encRandom) {
      enc = draw();
    } else if (!firstRow) {
      enc = stepTone(enc, p.encDir, encInt);
    }

    BatchRow row{n, {}};
    row.cells[kColRxFreq] = FormatFreqUnits(rxf);
    row.cells[kColTxFreq] = FormatFreqUnits(tx);
    row.cells[kColDec] = tones[static_cast<size_t>(dec)];
    row.cells[kColEnc] = tones[static_cast<size_t>(enc)];
    for (int col = kColTxPower; col <= kColOption; ++col)
      row.cells[static_cast<size_t>(col)] = optionText[static_cast<size_t>(col)];
    row.cells[kColAlias] = p.alias;
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace hw
