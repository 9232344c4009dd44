#pragma once
// The band table, the band byte of the image, the window title and the band
// list's logic. The band list and the caption are reached through small view
// interfaces so that all of it runs without a window.
#include <array>
#include <cstdint>
#include <string>

#include "hw-22t/core/core_state.h"

namespace hw {

struct BandRow {
  std::uint8_t bandByte;
  int freqMin;  // whole MHz
  int freqMax;
};

inline constexpr int kBandRows = 3;
// 0: 134-176 MHz, 1: 245-246 MHz, 2: 136-174 MHz (the hidden band).
const std::array<BandRow, kBandRows>& BandTable();

// The band list's items. The first two are the list's fixed items; the third
// is added after a login.
inline constexpr const char* kBandItem0 = "134-176 MHz";
inline constexpr const char* kBandItem1 = "245-246 MHz";
inline constexpr const char* kHiddenBandItem = "136-174 MHz";

// What the band logic needs of the main window.
class BandView {
 public:
  virtual ~BandView() = default;
  // Selects item `index` of the band list. A selection made from here must
  // not run the band change (it is the program's, not the user's).
  virtual void setBandSelection(int index) = 0;
  // The main window's caption.
  virtual void setCaption(const std::string& caption) = 0;
};

// The band list with its questions, for the band change and the hidden band.
class BandListHost : public BandView {
 public:
  virtual int bandItemCount() const = 0;
  virtual void addBandItem(const std::string& text) = 0;
  virtual void removeBandItem(int index) = 0;
  // Text 1322 with OK and Cancel, exclamation icon, title "Alert!"; true for OK.
  virtual bool confirmClearData() = 0;
  // Text 1322 with OK only, exclamation icon, title "Alert!".
  virtual void noticeClearData() = 0;
  // The channel window reloads its grid from the image.
  virtual void refreshChannel() = 0;
};

// Band byte, limits and caption from BandIndex (0, 1, anything else row 2).
void ApplyBand(HwCore& core, BandView& view);
// BandIndex and limits from the band byte (unknown bytes read as band 0),
// list item 1 for band 1 and item 0 otherwise, and the caption. The byte is
// never changed.
void ReadBand(HwCore& core, BandView& view);
// "HW-22T[min - max MHz]{ FileName: name]". One trailing backslash is first
// removed from DataFileName itself.
std::string MainTitle(HwCore& core);

// The user chose item `index` of the band list (only a user's choice may
// call this). The same band asks nothing; otherwise text 1322 is asked: OK
// applies the band and resets the image, Cancel reads the band back.
// Indices outside the table are ignored.
void ChangeBand(HwCore& core, BandListHost& host, int index);

}  // namespace hw
