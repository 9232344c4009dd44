#pragma once
// The LK-T5 serial frames and the pure steps of the read, write and test
// mode: frame building, the handshake and password checks, storing a read
// into the image and preparing the image for a write. No I/O here.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "lk-t5/core/radio_image.h"

namespace lk {

using Frame = std::vector<std::uint8_t>;

inline constexpr std::array<std::uint8_t, 5> Model_Ident = {0x4C, 0x4B, 0x35, 0x30, 0x38};  // "LK508"
inline constexpr std::array<std::uint8_t, 8> Entry_Frame = {0x50, 0x52, 0x4F, 0x47, 0x52, 0x41, 0x4D, 0x02};

inline constexpr std::uint8_t kAck = 0x06;
inline constexpr std::uint8_t kPasswordRequest = 0x03;
inline constexpr std::uint8_t kReadCommand = 0x52;
inline constexpr std::uint8_t kWriteCommand = 0x57;
inline constexpr std::uint8_t kPowerCommand = 0x67;
inline constexpr std::uint8_t kBlockLength = 0x10;
inline constexpr std::uint8_t kEndOfWrite = 0x45;
inline constexpr std::uint8_t kTestExit = 0x62;

inline constexpr int kHandshakeReplyLen = 9;  // bytes read of the handshake reply
inline constexpr int kPasswordReplyLen = 7;
inline constexpr int kReadReplyLen = 21;  // bytes 0..4 unexamined, 5..20 the block

// Big-endian address of block c (c*16): hi = c div 16, lo = (c*16) mod 256.
struct BlockAddress {
  std::uint8_t hi;
  std::uint8_t lo;
};
BlockAddress blockAddress(int block);

// 52 hi lo 10, preceded by 06 for the first read of an attempt.
Frame Read_Frame(int block, bool first);
// 57 hi lo 10 + the 16 bytes of the block, preceded by 06 for block 0's frame.
Frame Write_Frame(const RadioImage& image, int block, bool first);
// 06 67 03 F0 10 + Txp_Block (block 63) bytes 0..15.
Frame Power_Frame(const RadioImage& image);

// The window's receive array: positions a step does not name keep what
// earlier steps left there; all zero when the window is created.
using Rx_Array = std::array<std::uint8_t, 2001>;

// Handshake steps 2-4: the 9 reply bytes go into Rx_Buf[0..8]; the first k in
// 0..20 where Rx_Buf[k..k+4] holds "LK508" is searched (21 without a match);
// for k < 10 the array is shifted so that the ident starts at position 0.
// Returns k.
int Handshake_Search(Rx_Array& Rx_Buf, std::span<const std::uint8_t, kHandshakeReplyLen> reply);

// Read and write accept an ident found at k < 10 (in practice k <= 4, since
// positions 9 on are always 0). The test mode accepts only k <= 1, so that the
// two tuning bytes it takes (reply bytes k+6 and k+7) lie inside the 9 bytes
// received.
bool Handshake_Accepted(int k, bool testMode);

// Password step 2-5: Rx_Buf[0..6] := the reply, Rx_Buf[7..30] := 0. Accepted
// when six FF bytes, or the six stored password bytes, stand at offset 0 or 1
// of the 7 received bytes (windows reaching into the zero padding never count).
bool Password_Accepted(Rx_Array& Rx_Buf, std::span<const std::uint8_t, kPasswordReplyLen> reply,
                       std::span<const std::uint8_t, 6> stored);
// Ident_Block (block 61) bytes 6..11.
std::array<std::uint8_t, 6> storedPassword(const RadioImage& image);

// The raw replies of one read attempt: row k (1..64) holds the k-th reply,
// that is block k-1. Row 0 is unused.
using Read_Table = std::array<std::array<std::uint8_t, kReadReplyLen>, kReadBlocks + 1>;

// Rows 1..64 bytes 5..20 into blocks 0..63; blocks 64..255 untouched.
void Store_Read_Data(const Read_Table& table, RadioImage& image);

// Write preparation: Flag_Window_Channels, then Ident_Block bytes 0..4 :=
// "LK508" and byte 5 := Band_Index.
void Prepare_Write_Image(LkCore& core);

// Progress values: read after a reply, with the new Block_Count (2..64);
// write after an acknowledgement, with Block_Count before the increment.
int Read_Progress(int blockCount);
int Write_Progress(int blockCount, int writeBlocks);

}  // namespace lk
