/*
 * Parses the program's byte stream into frames, keeps the radio's memory image and live tuning
 * values, and turns each frame into a timed response. receive queues a byte and calls parse until
 * the front of the queue is an unfinished frame; parse takes one frame or one noise byte, applies
 * it to memory or tuning, and hands the healthy reply to answer. answer numbers and logs the
 * command, lets the first matching fault replace or reshape the reply, and queues the emissions.
 * parseFault builds those faults from command-line text.
 */
#include "tools/hw22_sim/radio_core.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace hw22sim {

namespace {

const Bytes kEntry = {'V', 'O', 'S', 'K', 'E', 'L'};
const Bytes kTestDone = {'d', 'o', 'n', 'e'};
const Bytes kEnd = {'D', 'O', 'N', 'E'};

constexpr std::int64_t kTrickleSpacingUs = 8000;
constexpr int kTrickleBytes = 50;       // 400 ms
constexpr std::int64_t kByteUs = 4583;  // one byte at 2400 baud, 11 bits

// True when the front of `pending` is a prefix of `word` (or all of it).
bool prefixOf(const std::deque<std::uint8_t>& pending, const Bytes& word) {
  // Only the bytes that have arrived are compared, so "VOS" still matches "VOSKEL" and waits,
  // while bytes past the word's length are left for the next frame.
  const std::size_t n = std::min(pending.size(), word.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (pending[i] != word[i]) return false;
  }
  return true;
}

}  // namespace

RadioCore::RadioCore() {
  // Live tuning values are then read out of this pattern, so code 0 (image address 0xEE2 = 3810)
  // starts as (7 * 3810 + 3) & 0xFF = 49, i.e. {0x31, 0x00}.
  for (int a = 0; a < kMemoryBytes; ++a) memory_[static_cast<std::size_t>(a)] = patternByte(a);
  loadTuning();
}

std::uint8_t RadioCore::patternByte(int imageAddress) {
  return static_cast<std::uint8_t>((7 * imageAddress + 3) & 0xFF);
}

std::uint8_t RadioCore::memory(int radioAddress) const {
  const int a = radioAddress - kBase;
  // Addresses outside the memory read as 0xFF, e.g. 0xB000 gives a = 4096.
  return a >= 0 && a < kMemoryBytes ? memory_[static_cast<std::size_t>(a)] : 0xFF;
}

void RadioCore::setMemory(int radioAddress, std::uint8_t value) {
  const int a = radioAddress - kBase;
  // Writes outside the memory are ignored.
  if (a >= 0 && a < kMemoryBytes) memory_[static_cast<std::size_t>(a)] = value;
}

// Codes 0-2 take one byte each at 0xAEE2..0xAEE4, codes 3-6 two bytes each from 0xAEE6 (code 5 is
// at 0xAEEA), codes 7-10 sit at 0xAEEE..0xAEF1 and 11-14 at 0xAEF2..0xAEF5; any other code gives
// -1.
int RadioCore::storeAddress(int code) {
  if (code >= 0 && code <= 2) return 0xAEE2 + code;
  if (code >= 3 && code <= 6) return 0xAEE6 + 2 * (code - 3);
  if (code >= 7 && code <= 10) return 0xAEEE + (code - 7);
  if (code >= 11 && code <= 14) return 0xAEF2 + (code - 11);
  return -1;
}

void RadioCore::loadTuning() {
  for (int c = 0; c < kTuningCodes; ++c) {
    const int a = storeAddress(c);
    const bool two = c >= 3 && c <= 6;
    // One-byte codes get 0 as their second byte.
    live_[static_cast<std::size_t>(c)] = {memory(a), two ? memory(a + 1) : std::uint8_t{0}};
  }
}

void RadioCore::setLiveValue(int code, std::uint8_t v1, std::uint8_t v2) {
  // Codes outside 0..14 are ignored, which also covers an adjust frame with a larger code.
  if (code >= 0 && code < kTuningCodes) live_[static_cast<std::size_t>(code)] = {v1, v2};
}

Bytes RadioCore::entryReply() const {
  // The override replaces the whole reply, band bytes included.
  if (entryOverride) return *entryOverride;
  Bytes b = {'H', 'W', '-', '2', '2', 'T', ' ', 'V', '1', '.', '0', '0', 0x00, 0x00};
  // Each band limit goes big-endian after the 14 ident bytes: 1360 = 0x0550 sends 05 50, 1740 =
  // 0x06CC sends 06 CC, 18 bytes in all.
  b.push_back(static_cast<std::uint8_t>(bandLow >> 8));
  b.push_back(static_cast<std::uint8_t>(bandLow & 0xFF));
  b.push_back(static_cast<std::uint8_t>(bandHigh >> 8));
  b.push_back(static_cast<std::uint8_t>(bandHigh & 0xFF));
  return b;
}

int RadioCore::count(Cmd kind) const {
  // Counts every logged frame, including those whose answer a fault changed or suppressed.
  return static_cast<int>(
      std::count_if(commands_.begin(), commands_.end(), [kind](const Command& c) { return c.kind == kind; }));
}

Response RadioCore::receive(std::uint8_t byte) {
  pending_.push_back(byte);
  Response out;
  // One byte can make several passes: outside clone mode "VOX" fails the prefix when X arrives, so
  // V, O and X are each dropped as noise in the same call.
  while (!pending_.empty() && parse(out)) {
  }
  return out;
}

// Takes one frame or one noise byte off the front of pending_; false when
// the front is an unfinished frame.
bool RadioCore::parse(Response& out) {
  auto take = [this](std::size_t n) {
    Bytes b(pending_.begin(), pending_.begin() + static_cast<long>(n));
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<long>(n));
    return b;
  };
  auto dropNoise = [this] {
    // Every discarded byte is kept in arrival order.
    noise_.push_back(pending_.front());
    pending_.pop_front();
    return true;
  };
  auto word = [&](const Bytes& w, Cmd kind) {
    // A mismatch drops only the first byte, so after a false start such as "VOV" the last V can
    // still begin a full "VOSKEL".
    if (!prefixOf(pending_, w)) return dropNoise();
    if (pending_.size() < w.size()) return false;
    Command c;
    c.kind = kind;
    c.bytes = take(w.size());
    Bytes reply;
    if (kind == Cmd::Entry) {
      entered_ = true;
      reply = entryReply();
    } else if (kind == Cmd::TestDone) {
      reply = {0x06};
    } else {
      // "DONE" gets an empty reply, so nothing is sent unless a fault supplies bytes.
      entered_ = false;  // "DONE"
    }
    answer(std::move(c), std::move(reply), out);
    return true;
  };

  const std::uint8_t first = pending_.front();
  // Outside clone mode only 'V' can begin a frame; everything else becomes noise.
  if (!entered_) return first == 'V' ? word(kEntry, Cmd::Entry) : dropNoise();
  switch (first) {
    case 'V': return word(kEntry, Cmd::Entry);
    case 'd': return word(kTestDone, Cmd::TestDone);
    case 'D': return word(kEnd, Cmd::End);
    case 'R':
    case 'T':
    case 'A':
    case 'W': {
      // The header is kind, length, address high, address low: 52 10 A0 40 reads 16 bytes from
      // 0xA040.
      if (pending_.size() < 4) return false;
      const int length = pending_[1];
      const int address = (pending_[2] << 8) | pending_[3];
      Command c;
      c.address = address;
      c.length = length;
      Bytes reply;
      if (first == 'W') {
        // A write waits for all 4 + LL bytes; a zero length still gets logged and answered 06.
        if (pending_.size() < static_cast<std::size_t>(4 + length)) return false;
        c.kind = Cmd::Write;
        c.bytes = take(static_cast<std::size_t>(4 + length));
        WriteRecord w{address, Bytes(c.bytes.begin() + 4, c.bytes.end())};
        // Bytes aimed outside the memory are dropped by setMemory but still appear in the write
        // log.
        for (int i = 0; i < length; ++i) setMemory(address + i, w.data[static_cast<std::size_t>(i)]);
        writes_.push_back(std::move(w));
        reply = {0x06};
      } else {
        c.bytes = take(4);
        if (first == 'R') {
          c.kind = Cmd::Read;
          reply.push_back(0x06);
          for (int i = 0; i < length; ++i) reply.push_back(memory(address + i));
        } else {
          c.kind = first == 'T' ? Cmd::TuneRead : Cmd::Adjust;
          // For tune-read and adjust, byte 1 is the code; address -1 keeps address-filtered faults
          // from ever matching these frames.
          c.code = c.bytes[1];
          c.address = -1;
          c.length = 0;
          if (c.kind == Cmd::TuneRead) {
            // Codes of 15 and up answer 06 00 00.
            const auto v =
                c.code < kTuningCodes ? live_[static_cast<std::size_t>(c.code)] : std::array<std::uint8_t, 2>{};
            reply = {0x06, v[0], v[1]};
          } else {
            // Adjust frame bytes 2 and 3 become the live value directly.
            setLiveValue(c.code, c.bytes[2], c.bytes[3]);
            reply = {0x06};
          }
        }
      }
      answer(std::move(c), std::move(reply), out);
      return true;
    }
    default: return dropNoise();
  }
}

Fault* RadioCore::matchFault(const Command& command) {
  // Counters grow with faults added after earlier frames, and new entries start at zero.
  seen_.resize(faults_.size(), 0);
  fired_.resize(faults_.size(), 0);
  // The first fault passing every filter in list order wins. seen_ counts only frames that passed
  // the earlier filters, so with skip:2,times:1 on reads, reads 0 and 1 are passed over, read 2
  // fires and later reads fail the times check.
  for (std::size_t i = 0; i < faults_.size(); ++i) {
    Fault& f = faults_[i];
    if (f.frame >= 0 && f.frame != command.index) continue;
    if (f.command && *f.command != command.kind) continue;
    if (f.address >= 0 && f.address != command.address) continue;
    if (f.times >= 0 && fired_[i] >= f.times) continue;
    if (seen_[i]++ < f.skip) continue;
    ++fired_[i];
    return &f;
  }
  return nullptr;
}

void RadioCore::answer(Command command, Bytes reply, Response& out) {
  // The index is the count before this frame, so the first frame is 0, and the frame filter
  // compares against it.
  command.index = static_cast<int>(commands_.size());
  const Fault* f = matchFault(command);
  commands_.push_back(command);
  // Only the first set action among disconnect, leave, linestate, silent and trickle applies, and
  // each of them replaces the reply entirely; the frame stays logged either way.
  if (f) {
    if (f->disconnect) {
      out.disconnect = true;
      return;
    }
    if (f->leaveClone) {
      // On an entry frame this undoes the clone mode that word just set.
      entered_ = false;
      return;
    }
    if (f->lineState) {
      out.lineState = true;
      return;
    }
    if (f->silent) return;
    if (f->trickle) {
      for (int i = 0; i < kTrickleBytes; ++i) {
        // Later bytes wait 8000 - 4583 = 3417 us, so with one byte's line time their starts fall 8
        // ms apart.
        out.emissions.push_back(Emission{i == 0 ? latencyUs : kTrickleSpacingUs - kByteUs, {0x06}});
      }
      return;
    }
    // Splitting and delay act on the already spoiled bytes.
    reply = simcommon::spoiled(std::move(reply), *f);
    const std::int64_t delay = latencyUs + f->delayUs;
    // Split only applies strictly inside the reply: split:5 on the 18-byte entry reply sends 5
    // bytes after the delay, then 13 after the gap; other positions send it whole.
    if (f->splitAt > 0 && static_cast<std::size_t>(f->splitAt) < reply.size()) {
      out.emissions.push_back(Emission{delay, Bytes(reply.begin(), reply.begin() + f->splitAt)});
      out.emissions.push_back(Emission{f->splitGapUs, Bytes(reply.begin() + f->splitAt, reply.end())});
    } else if (!reply.empty()) {
      out.emissions.push_back(Emission{delay, reply});
    }
    // Late bytes are queued even when the reply itself ended up empty.
    if (!f->late.empty()) out.emissions.push_back(Emission{f->lateDelayUs, f->late});
    return;
  }
  if (!reply.empty()) out.emissions.push_back(Emission{latencyUs, std::move(reply)});
}

namespace {

std::optional<Bytes> parseHex(const std::string& s) {
  // Odd lengths are refused; each pair is parsed as base 16.
  if (s.size() % 2) return std::nullopt;
  Bytes b;
  for (std::size_t i = 0; i < s.size(); i += 2) {
    char* end = nullptr;
    const std::string pair = s.substr(i, 2);
    const long v = std::strtol(pair.c_str(), &end, 16);
    if (!end || *end) return std::nullopt;
    b.push_back(static_cast<std::uint8_t>(v));
  }
  return b;
}

bool parseInt(const std::string& s, long& v) {
  if (s.empty()) return false;
  char* end = nullptr;
  // Base 0 takes decimal, 0x-prefixed hex and leading-zero octal, so "0xA000" and "40960" are
  // equal.
  v = std::strtol(s.c_str(), &end, 0);
  return end && !*end;
}

}  // namespace

// clang-format off
std::optional<Fault> parseFault(const std::string& setting, std::string* error) {
  auto bad = [error](const std::string& why) -> std::optional<Fault> {
    if (error) *error = why;
    return std::nullopt;
  };
  const auto eq = setting.find('=');
  if (eq == std::string::npos) return bad("missing '='");
  std::string head = setting.substr(0, eq);
  Fault f;
  long v = 0;
  // The address is cut off before the frame index, so "read@3:0xA000" works while "read:0xA000@3"
  // fails as a bad address.
  if (auto colon = head.find(':'); colon != std::string::npos) {
    if (!parseInt(head.substr(colon + 1), v)) return bad("bad address");
    f.address = static_cast<int>(v);
    head.resize(colon);
  }
  if (auto at = head.find('@'); at != std::string::npos) {
    if (!parseInt(head.substr(at + 1), v)) return bad("bad frame index");
    f.frame = static_cast<int>(v);
    head.resize(at);
  }
  static const std::pair<const char*, Cmd> names[] = {{"entry", Cmd::Entry},     {"read", Cmd::Read},   {"write", Cmd::Write},
                                                      {"tread", Cmd::TuneRead},  {"adjust", Cmd::Adjust}, {"done", Cmd::TestDone},
                                                      {"end", Cmd::End}};
  // "any" leaves the command unset, matching every kind.
  if (head != "any") {
    bool found = false;
    for (const auto& [name, cmd] : names) {
      if (head == name) {
        f.command = cmd;
        found = true;
      }
    }
    if (!found) return bad("unknown command '" + head + "'");
  }
  std::string actions = setting.substr(eq + 1);
  std::size_t pos = 0;
  // Using <= lets an empty action list or a trailing comma yield one empty action, which is
  // refused: "entry=" reports unknown action ''.
  while (pos <= actions.size()) {
    const auto comma = actions.find(',', pos);
    const std::string a = actions.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
    pos = comma == std::string::npos ? actions.size() + 1 : comma + 1;
    const auto colon = a.find(':');
    const std::string key = a.substr(0, colon);
    const std::string arg = colon == std::string::npos ? std::string() : a.substr(colon + 1);
    // "late:0615@20" gives bytes 06 15 sent 20000 us later.
    auto hexAt = [&](Bytes& bytes, std::int64_t& us) {
      const auto at = arg.find('@');
      auto hex = parseHex(arg.substr(0, at));
      if (!hex || at == std::string::npos || !parseInt(arg.substr(at + 1), v)) return false;
      bytes = *hex;
      us = v * 1000;
      return true;
    };
    // A later action overwrites an earlier one on the same field, and an action with a bad
    // argument such as "short:x" falls through to the unknown-action error.
    if (key == "silent") f.silent = true;
    else if (key == "disconnect") f.disconnect = true;
    else if (key == "leave") f.leaveClone = true;
    else if (key == "linestate") f.lineState = true;
    else if (key == "trickle") f.trickle = true;
    else if (key == "nak") f.replace = Bytes{0x15};
    else if (key == "always") f.times = -1;
    else if (key == "short" && parseInt(arg, v)) f.truncate = static_cast<int>(v);
    else if (key == "times" && parseInt(arg, v)) f.times = static_cast<int>(v);
    else if (key == "skip" && parseInt(arg, v)) f.skip = static_cast<int>(v);
    else if (key == "delay" && parseInt(arg, v)) f.delayUs = v * 1000;
    else if (key == "replace" && parseHex(arg)) f.replace = parseHex(arg);
    else if (key == "append" && parseHex(arg)) f.append = *parseHex(arg);
    else if (key == "late" && hexAt(f.late, f.lateDelayUs)) {
    } else if (key == "split") {
      const auto at = arg.find('@');
      long gap = 0;
      // Both parts of split:N@MS must be integers; the gap is converted from milliseconds to
      // microseconds.
      if (at == std::string::npos || !parseInt(arg.substr(0, at), v) || !parseInt(arg.substr(at + 1), gap)) return bad("bad split");
      f.splitAt = static_cast<int>(v);
      f.splitGapUs = gap * 1000;
    } else {
      return bad("unknown action '" + a + "'");
    }
  }
  return f;
}
// clang-format on

}  // namespace hw22sim
