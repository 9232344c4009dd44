#pragma once
// The radio's side of the LK-T5 serial protocol, as a byte-stream state
// machine: it takes the program's bytes one at a time, as they arrive, and
// answers each finished frame. Time is not its business: each answer says how
// long after the frame's last byte it starts; the line around it (in-process
// fake or pseudo-terminal) does the pacing.
//
// Healthy behaviour:
//   "PROGRAM" 02         -> handshake: "LK508", band (memory 0x3D5), the two
//                           tuning values (0x3F0, 0x3F1), 00 - 9 bytes; the
//                           radio is then in programming mode (a new entry
//                           frame is welcome at any time)
//   03                   -> password reply: 00 + memory 0x3D6..0x3DB
//   52 hi lo 10          -> 5 header bytes (52 hi lo 10 A5) + the 16 bytes
//   57 hi lo 10 + 16     -> stores the block, answers 06
//   67 03 F0 10 + 16     -> stores block 63 (the tuning), answers 06
//   06                   -> an acknowledgement, no answer
//   45 / 62              -> end of a write / leave test mode; the radio leaves
//                           programming mode
// Anything else is a protocol violation and is recorded.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/sim_common/radio_answer.h"

namespace lk5sim {

using Bytes = simcommon::Bytes;

inline constexpr int kMemoryBytes = 1024;  // blocks 0..63

enum class Stage { Handshake, Password, Read, Write, Power };

// A fault: what the radio does instead of its healthy answer to a frame of
// `stage` (and, for reads and writes, of one block).
struct Fault : simcommon::Spoiling {
  Stage stage = Stage::Handshake;
  int block = -1;  // read/write: only this block; -1 any

  static Fault silence(Stage s, int block = -1);
  static Fault replaceWith(Stage s, Bytes bytes, int block = -1);
  static Fault shortReply(Stage s, int length, int block = -1);
  static Fault extra(Stage s, Bytes bytes, int block = -1);
  static Fault lateBytes(Stage s, Bytes bytes, std::int64_t delayUs, int block = -1);
  static Fault delayed(Stage s, std::int64_t delayUs, int block = -1);
  static Fault cable(Stage s, int block = -1);  // disconnect
};

// "stage[:block]=action[,action...]", for the command line. Stages:
// handshake password read write power. Actions: silent, disconnect, nak,
// dup, short:N, replace:HEX, append:HEX, late:HEX@MS, delay:MS, garbage:N,
// always, times:N, skip:N. HEX is a run of hex digit pairs, e.g. 4C4B353039.
std::optional<Fault> parseFault(const std::string& setting, std::string* error = nullptr);

using Emission = simcommon::Emission;
using Response = simcommon::Response;

enum class TokenKind { Entry, Ack, PasswordRequest, Read, Write, Power, End, Exit };

struct Token {
  TokenKind kind;
  int block = -1;  // read, write, power
  bool answered = true;
};

class RadioCore {
 public:
  RadioCore();

  // ---- configuration
  std::int64_t latencyUs = 0;              // turnaround before every answer
  std::optional<Bytes> handshakeOverride;  // the whole handshake answer
  void addFault(const Fault& fault) { faults_.push_back(fault); }
  void clearFaults() { faults_.clear(); }

  // Memory: 64 blocks of 16 bytes, filled with byte a = (a*37+11) mod 256,
  // block 61 holding "LK508", band 3 and no password (six FF), block 63 the
  // tuning values 0x50 0x9A 0x01.
  std::uint8_t memory(int address) const;
  void setMemory(int address, std::uint8_t value);
  std::array<std::uint8_t, 16> block(int b) const;
  void setBlock(int b, const std::array<std::uint8_t, 16>& bytes);
  void setPassword(const std::array<std::uint8_t, 6>& digits);  // 0..9, FF for none
  void setBand(std::uint8_t band);
  void setTuning(std::uint8_t low, std::uint8_t high);
  static std::uint8_t patternByte(int address);

  // ---- the line
  Response receive(std::uint8_t byte);
  bool programming() const { return entered_; }

  // ---- what happened
  const std::vector<Token>& tokens() const { return tokens_; }
  int count(TokenKind kind) const;
  const Bytes& violations() const { return violations_; }
  const std::vector<int>& writtenBlocks() const { return written_; }

  Bytes healthyHandshake() const;
  Bytes healthyPasswordReply() const;

 private:
  void parse(Response& out);
  void finish(Token token, Bytes answer, Stage stage, Response& out);
  const Fault* matchFault(Stage stage, int block);

  std::array<std::uint8_t, kMemoryBytes> memory_{};
  Bytes pending_;
  bool entered_ = false;
  std::vector<Fault> faults_;
  std::vector<Token> tokens_;
  Bytes violations_;
  std::vector<int> written_;
};

}  // namespace lk5sim
