#pragma once
// The radio's side of the HW-22T serial protocol, as a byte-stream state
// machine: it takes the program's bytes one at a time, as they arrive, and
// answers each finished frame. Time is not its business: each answer says how
// long after the frame's last byte it starts; the line around it (in-process
// fake or pseudo-terminal) does the pacing.
//
// Healthy behaviour (addresses are radio addresses, memory 0xA000..0xAFFF):
//   "VOSKEL"            -> 18 bytes: 14 ident bytes, BandLow, BandHigh (BE);
//                          the radio enters clone mode (a new "VOSKEL" is
//                          welcome at any time; the mode outlives a port close)
//   52 LL AH AL         -> 06 + LL bytes of memory
//   57 LL AH AL + LL    -> stores them (write log), answers 06
//   54 CC 02 00         -> 06 + the live tuning value of code CC (2 bytes)
//   41 CC V1 V2         -> sets the live value, answers 06
//   "done"              -> 06
//   "DONE"              -> no answer; the radio leaves clone mode
// Outside clone mode everything but "VOSKEL" is ignored. Bytes that start no
// frame (such as the 00 after a one-byte store) are recorded as noise.
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "tools/sim_common/radio_answer.h"

namespace hw22sim {

using Bytes = simcommon::Bytes;

inline constexpr int kMemoryBytes = 4096;
inline constexpr int kBase = 0xA000;
inline constexpr int kTuningCodes = 15;

enum class Cmd { Entry, Read, Write, TuneRead, Adjust, TestDone, End };

struct Command {
  Cmd kind = Cmd::Entry;
  int index = 0;     // frames taken so far, this one not counted
  int address = -1;  // Read, Write
  int length = 0;    // Read, Write
  int code = -1;     // TuneRead, Adjust
  Bytes bytes;       // the whole frame
};

// What the radio does instead of its healthy answer to a matching frame:
// the spoilings both radios know, and these.
struct Fault : simcommon::Spoiling {
  int frame = -1;              // frame index; -1 any
  std::optional<Cmd> command;  // command; any when unset
  int address = -1;            // Read/Write radio address; -1 any

  bool leaveClone = false;  // the radio drops out of clone mode (and stays silent)
  bool lineState = false;   // a line-state event instead of the answer
  bool trickle = false;     // 1 byte every 8 ms for 400 ms instead of the answer
  int splitAt = -1;         // the answer in two parts, splitGapUs apart
  std::int64_t splitGapUs = 0;
};

// "cmd[@index][:address]=action[,action...]" for the command line. cmd:
// entry read write tread adjust done end any. Actions: silent, disconnect,
// leave, linestate, trickle, nak, short:N, replace:HEX, append:HEX,
// split:N@MS, late:HEX@MS, delay:MS, always, times:N, skip:N.
std::optional<Fault> parseFault(const std::string& setting, std::string* error = nullptr);

using Emission = simcommon::Emission;
using Response = simcommon::Response;

struct WriteRecord {
  int address = 0;  // radio address
  Bytes data;
};

class RadioCore {
 public:
  RadioCore();

  // ---- configuration
  std::int64_t latencyUs = 0;  // turnaround before every answer
  std::uint16_t bandLow = 1360;
  std::uint16_t bandHigh = 1740;
  std::optional<Bytes> entryOverride;  // the whole entry reply
  void addFault(const Fault& fault) { faults_.push_back(fault); }
  void clearFaults() { faults_.clear(); }

  // Memory, radio addresses 0xA000..0xAFFF; starts as m[a] = (7a + 3) & FF
  // over image addresses a.
  std::uint8_t memory(int radioAddress) const;
  void setMemory(int radioAddress, std::uint8_t value);
  const std::array<std::uint8_t, kMemoryBytes>& image() const { return memory_; }
  void setImage(const std::array<std::uint8_t, kMemoryBytes>& image) { memory_ = image; }
  static std::uint8_t patternByte(int imageAddress);
  Bytes entryReply() const;

  // Tuning: the live value of each code (as its two wire bytes) and where the
  // store frame puts it.
  std::array<std::uint8_t, 2> liveValue(int code) const { return live_[static_cast<std::size_t>(code)]; }
  void setLiveValue(int code, std::uint8_t v1, std::uint8_t v2);
  static int storeAddress(int code);  // radio address of the stored value

  // ---- the line
  Response receive(std::uint8_t byte);
  bool cloneMode() const { return entered_; }

  // ---- what happened
  const std::vector<Command>& commands() const { return commands_; }
  int count(Cmd kind) const;
  const Bytes& noise() const { return noise_; }
  const std::vector<WriteRecord>& writeLog() const { return writes_; }

 private:
  bool parse(Response& out);
  void answer(Command command, Bytes reply, Response& out);
  Fault* matchFault(const Command& command);
  void loadTuning();

  std::array<std::uint8_t, kMemoryBytes> memory_{};
  std::array<std::array<std::uint8_t, 2>, kTuningCodes> live_{};
  std::deque<std::uint8_t> pending_;
  bool entered_ = false;
  std::vector<Fault> faults_;
  std::vector<int> seen_;
  std::vector<int> fired_;
  std::vector<Command> commands_;
  Bytes noise_;
  std::vector<WriteRecord> writes_;
};

}  // namespace hw22sim
