#pragma once
// The LK-T5 memory image and the program-wide values beside it.
#include <array>
#include <cstdint>
#include <string>

namespace lk {

// Block areas of the image.
inline constexpr int kBlocks = 256;
inline constexpr int kBlockBytes = 16;
inline constexpr int kFirstChannelBlock = 1;  // channel n is block n
inline constexpr int kChannels = 16;
inline constexpr int kScanBlock = 22;
inline constexpr int kMessageBlock = 48;  // 48 to 51
inline constexpr int kRangeBlock = 59;
inline constexpr int kOptionBlock = 60;
inline constexpr int kIdentBlock = 61;
inline constexpr int kAniBlock = 62;
inline constexpr int kTxpBlock = 63;
inline constexpr int kFmBlock = 253;
inline constexpr int kReadBlocks = 64;   // a read fetches blocks 0..63
inline constexpr int kWriteBlocks = 63;  // a write sends 0..62 (+63 when Txp_Block_Changed)

using Block = std::array<std::uint8_t, kBlockBytes>;

// 256 blocks of 16 bytes with checked access: reads outside the image give
// 0xFF, writes outside it are ignored and report false.
class RadioImage {
 public:
  RadioImage();  // every byte 0xFF
  std::uint8_t get(int block, int byte) const;
  bool set(int block, int byte, std::uint8_t value);
  Block block(int block) const;  // all 0xFF when out of range
  bool setBlock(int block, const Block& bytes);
  void fill(std::uint8_t value);
  bool operator==(const RadioImage&) const = default;

 private:
  std::array<Block, kBlocks> data_{};
};

// Whole MHz of a working-range limit stored as two bytes (low byte first):
// 100 * high nibble(hi) + 10 * low nibble(hi) + high nibble(lo); the 100 kHz
// digit in the low nibble of `lo` is ignored.
int rangeMhz(std::uint8_t lo, std::uint8_t hi);

// Everything LK-T5 shares between its windows, owned by the main window.
struct LkCore {
  RadioImage Radio_Data;
  int Txp_Block_Changed = 0;
  int Txp_Low_Saved = 255;
  int Txp_High_Saved = 255;
  std::string Last_File;  // UTF-8 path of the last confirmed file dialog
  int Com_Port = 1;
  int Port_Error = 0;
  int Band_Index = 3;
  double Range_Low = 0;
  double Range_High = 0;
  int Band_Min_MHz = 0;
  int Band_Max_MHz = 0;
  int Lang_Chn = -1;  // -1 Chinese, 0 English
  std::string Soft_Version = "Ver1.2";
  int Cur_Chann = 1;
  // Counts the times the whole image was replaced (a channel-file load, a
  // read from the radio). An editor notes it when it opens: one opened over
  // an older image drops its text instead of writing it into the new one.
  unsigned imageGeneration = 0;

  bool chinese() const { return Lang_Chn != 0; }
  void imageReplaced() { ++imageGeneration; }
};

// Start-up image: all 0xFF, working range 400-470 MHz in block 59 (and
// Range_Low/Range_High read back from it: 400 and 470), option defaults in
// block 60.
void Init_Memory_Image(LkCore& core);

// Txp_Block_Changed := 0 and the two saved tuning copies from block 63
// (start-up and after a channel-file load).
void Take_Txp_Copies(LkCore& core);

}  // namespace lk
