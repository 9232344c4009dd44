/*
 * Implements the radio's side of the protocol: building and parsing faults, a 1024-byte memory
 * seeded with a pattern plus identity, band, password and tuning, and a byte parser. receive()
 * appends each byte to pending_, and parse() consumes every complete frame at the front, recording
 * tokens, violations or memory writes. Answered frames go through finish(), which applies the
 * first matching fault and turns the answer into Emissions.
 */
#include "tools/lk5_sim/radio_core.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace lk5sim {

namespace {

constexpr std::array<std::uint8_t, 8> kEntry = {0x50, 0x52, 0x4F, 0x47, 0x52, 0x41, 0x4D, 0x02};
constexpr std::array<std::uint8_t, 5> kIdent = {0x4C, 0x4B, 0x35, 0x30, 0x38};
// Block 61 starts at 976 (0x3D0): ident at 976..980, band at 981, password at 982..987.
constexpr int kIdentAddress = 61 * 16;
// Block 63 starts at 1008 (0x3F0): the two tuning values, then a third byte set in the
// constructor.
constexpr int kTuningAddress = 63 * 16;

std::optional<Bytes> parseHex(const std::string& text) {
  // Odd length is refused; empty text gives empty Bytes, not a failure.
  if (text.size() % 2 != 0) return std::nullopt;
  Bytes out;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    if (!std::isxdigit(static_cast<unsigned char>(text[i])) || !std::isxdigit(static_cast<unsigned char>(text[i + 1])))
      return std::nullopt;
    out.push_back(static_cast<std::uint8_t>(std::strtoul(text.substr(i, 2).c_str(), nullptr, 16)));
  }
  return out;
}

std::optional<long> parseNumber(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  // The whole text must be consumed: "12" gives 12, "12ms" fails; negative values pass here and
  // are refused by the callers.
  if (*end != '\0') return std::nullopt;
  return v;
}

// A fault on the frames of stage `s` (and of block `b` only, unless -1)
// that does not spoil them yet.
Fault spoiling(Stage s, int b) {
  Fault f;
  f.stage = s;
  f.block = b;
  return f;
}

}  // namespace

// ---- faults -----------------------------------------------------------------

Fault Fault::silence(Stage s, int b) {
  Fault f = spoiling(s, b);
  f.silent = true;
  return f;
}

Fault Fault::replaceWith(Stage s, Bytes bytes, int b) {
  Fault f = spoiling(s, b);
  f.replace = std::move(bytes);
  return f;
}

Fault Fault::shortReply(Stage s, int length, int b) {
  Fault f = spoiling(s, b);
  f.truncate = length;
  return f;
}

Fault Fault::extra(Stage s, Bytes bytes, int b) {
  Fault f = spoiling(s, b);
  f.append = std::move(bytes);
  return f;
}

Fault Fault::lateBytes(Stage s, Bytes bytes, std::int64_t delayUs, int b) {
  Fault f = spoiling(s, b);
  f.late = std::move(bytes);
  f.lateDelayUs = delayUs;
  return f;
}

Fault Fault::delayed(Stage s, std::int64_t delayUs, int b) {
  Fault f = spoiling(s, b);
  f.delayUs = delayUs;
  return f;
}

Fault Fault::cable(Stage s, int b) {
  Fault f = spoiling(s, b);
  f.disconnect = true;
  return f;
}

// Later actions override earlier ones that set the same field, e.g. "nak,replace:06" ends with
// replace 06.
std::optional<Fault> parseFault(const std::string& setting, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<Fault> {
    if (error) *error = why;
    return std::nullopt;
  };
  const auto eq = setting.find('=');
  if (eq == std::string::npos) return fail("missing '=' in " + setting);
  std::string where = setting.substr(0, eq);
  std::string actions = setting.substr(eq + 1);

  Fault f;
  std::string stage = where;
  if (auto colon = where.find(':'); colon != std::string::npos) {
    stage = where.substr(0, colon);
    auto b = parseNumber(where.substr(colon + 1));
    // A block is accepted for any stage, but entry and password frames carry block -1, so a
    // block-qualified handshake or password fault never matches.
    if (!b || *b < 0 || *b > 63) return fail("bad block in " + setting);
    f.block = static_cast<int>(*b);
  }
  if (stage == "handshake")
    f.stage = Stage::Handshake;
  else if (stage == "password")
    f.stage = Stage::Password;
  else if (stage == "read")
    f.stage = Stage::Read;
  else if (stage == "write")
    f.stage = Stage::Write;
  else if (stage == "power")
    f.stage = Stage::Power;
  else
    return fail("unknown stage " + stage);

  std::size_t start = 0;
  // After the last action start becomes size()+1, ending the loop; an empty action list or a
  // trailing comma yields an empty action, refused as unknown.
  while (start <= actions.size()) {
    auto comma = actions.find(',', start);
    std::string a = actions.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    start = comma == std::string::npos ? actions.size() + 1 : comma + 1;
    std::string name = a;
    std::string arg;
    if (auto colon = a.find(':'); colon != std::string::npos) {
      name = a.substr(0, colon);
      arg = a.substr(colon + 1);
    }
    if (name == "silent") {
      f.silent = true;
    } else if (name == "disconnect") {
      f.disconnect = true;
    } else if (name == "nak") {
      f.replace = Bytes{0x15};
    } else if (name == "dup") {
      f.append = Bytes{0x06};
    } else if (name == "always") {
      f.times = -1;
    } else if (name == "short" || name == "times" || name == "skip" || name == "delay" || name == "garbage") {
      auto n = parseNumber(arg);
      if (!n || *n < 0) return fail("bad number in " + a);
      if (name == "short") f.truncate = static_cast<int>(*n);
      if (name == "times") f.times = static_cast<int>(*n);
      if (name == "skip") f.skip = static_cast<int>(*n);
      // Milliseconds on the command line, microseconds in the fault: delay:5 gives 5000.
      if (name == "delay") f.delayUs = *n * 1000;
      if (name == "garbage") {
        Bytes g;
        // A fixed seed makes garbage:N the same bytes on every run; N is capped at 4096.
        std::uint32_t x = 0x2545F491u;
        for (long i = 0; i < *n && i < 4096; ++i) {
          x ^= x << 13;
          x ^= x >> 17;
          x ^= x << 5;
          g.push_back(static_cast<std::uint8_t>(x));
        }
        f.replace = g;
      }
    } else if (name == "replace" || name == "append") {
      auto hex = parseHex(arg);
      if (!hex) return fail("bad hex in " + a);
      if (name == "replace")
        f.replace = *hex;
      else
        f.append = *hex;
    } else if (name == "late") {
      auto at = arg.find('@');
      auto hex = parseHex(arg.substr(0, at));
      // Without '@' the late bytes get no extra delay; "late:06@5" gives late 06 after 5000 us.
      auto ms = at == std::string::npos ? std::optional<long>(0) : parseNumber(arg.substr(at + 1));
      if (!hex || !ms || *ms < 0) return fail("bad late bytes in " + a);
      f.late = *hex;
      f.lateDelayUs = *ms * 1000;
    } else {
      return fail("unknown action " + name);
    }
  }
  return f;
}

// ---- memory -----------------------------------------------------------------

std::uint8_t RadioCore::patternByte(int address) { return static_cast<std::uint8_t>((address * 37 + 11) % 256); }

RadioCore::RadioCore() {
  // Fill everything with the pattern, then overwrite identity, band, password and tuning;
  // patternByte(0) is 11, patternByte(1) is 48.
  for (int a = 0; a < kMemoryBytes; ++a) memory_[static_cast<std::size_t>(a)] = patternByte(a);
  for (int i = 0; i < 5; ++i) memory_[kIdentAddress + i] = kIdent[static_cast<std::size_t>(i)];
  setBand(3);
  setPassword({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
  setTuning(0x50, 0x9A);
  memory_[kTuningAddress + 2] = 0x01;
}

std::uint8_t RadioCore::memory(int address) const {
  // Out-of-range reads give 0xFF, so block() past block 63 is all FF; setMemory ignores such
  // addresses.
  return address >= 0 && address < kMemoryBytes ? memory_[static_cast<std::size_t>(address)] : 0xFF;
}

void RadioCore::setMemory(int address, std::uint8_t value) {
  if (address >= 0 && address < kMemoryBytes) memory_[static_cast<std::size_t>(address)] = value;
}

std::array<std::uint8_t, 16> RadioCore::block(int b) const {
  std::array<std::uint8_t, 16> out{};
  for (int i = 0; i < 16; ++i) out[static_cast<std::size_t>(i)] = memory(b * 16 + i);
  return out;
}

void RadioCore::setBlock(int b, const std::array<std::uint8_t, 16>& bytes) {
  for (int i = 0; i < 16; ++i) setMemory(b * 16 + i, bytes[static_cast<std::size_t>(i)]);
}

void RadioCore::setPassword(const std::array<std::uint8_t, 6>& digits) {
  for (int i = 0; i < 6; ++i) setMemory(kIdentAddress + 6 + i, digits[static_cast<std::size_t>(i)]);
}

void RadioCore::setBand(std::uint8_t band) { setMemory(kIdentAddress + 5, band); }

void RadioCore::setTuning(std::uint8_t low, std::uint8_t high) {
  setMemory(kTuningAddress, low);
  setMemory(kTuningAddress + 1, high);
}

Bytes RadioCore::healthyHandshake() const {
  if (handshakeOverride) return *handshakeOverride;
  // The ident comes from the constant, not memory, so changing block 61's first bytes does not
  // change the handshake; the result is 5+3+1 = 9 bytes.
  Bytes h(kIdent.begin(), kIdent.end());
  h.push_back(memory(kIdentAddress + 5));
  h.push_back(memory(kTuningAddress));
  h.push_back(memory(kTuningAddress + 1));
  h.push_back(0x00);
  return h;
}

Bytes RadioCore::healthyPasswordReply() const {
  // Seven bytes: a leading 00, then the six stored password bytes.
  Bytes p{0x00};
  for (int i = 0; i < 6; ++i) p.push_back(memory(kIdentAddress + 6 + i));
  return p;
}

int RadioCore::count(TokenKind kind) const {
  return static_cast<int>(
      std::count_if(tokens_.begin(), tokens_.end(), [kind](const Token& t) { return t.kind == kind; }));
}

// ---- the line -----------------------------------------------------------------

Response RadioCore::receive(std::uint8_t byte) {
  pending_.push_back(byte);
  Response out;
  parse(out);
  return out;
}

// Faults are tried in the order added, and the first one for this stage and block wins. times 0
// means spent, a negative value never runs out, and a positive one counts down. A fault with skip
// left lets this frame pass healthy and ends the search, so later faults are not tried for it.
const Fault* RadioCore::matchFault(Stage stage, int block) {
  for (auto& f : faults_) {
    if (f.stage != stage || f.times == 0) continue;
    if (f.block >= 0 && f.block != block) continue;
    if (f.skip > 0) {
      --f.skip;
      return nullptr;
    }
    if (f.times > 0) --f.times;
    return &f;
  }
  return nullptr;
}

void RadioCore::finish(Token token, Bytes answer, Stage stage, Response& out) {
  const Fault* f = matchFault(stage, token.block);
  Emission reply;
  reply.delayUs = latencyUs;
  if (f) {
    // A disconnect records the frame but leaves memory unchanged and sends nothing, not even late
    // bytes.
    if (f->disconnect) {
      tokens_.push_back(token);
      out.disconnect = true;
      return;
    }
    // silent empties the answer before spoiled() applies the fault's other changes; the fault's
    // delay adds to latencyUs.
    if (f->silent) answer.clear();
    answer = simcommon::spoiled(std::move(answer), *f);
    reply.delayUs += f->delayUs;
  }
  // The frame's effect on the memory.
  if (token.kind == TokenKind::Write || token.kind == TokenKind::Power) {
    // pending_ still holds the frame here; data bytes 4..19 go to the addressed block, e.g. a
    // power frame at 0x3F0 rewrites block 63. Only writes are listed in written_.
    for (int i = 0; i < 16; ++i) setMemory(token.block * 16 + i, pending_[static_cast<std::size_t>(4 + i)]);
    if (token.kind == TokenKind::Write) written_.push_back(token.block);
  }
  tokens_.push_back(token);
  reply.bytes = std::move(answer);
  // An empty answer emits nothing, but the frame is still recorded.
  if (!reply.bytes.empty()) out.emissions.push_back(std::move(reply));
  if (f && !f->late.empty()) out.emissions.push_back(Emission{f->lateDelayUs, f->late});
}

void RadioCore::parse(Response& out) {
  while (!pending_.empty()) {
    const std::uint8_t first = pending_[0];
    std::size_t need = 1;
    switch (first) {
      case 0x50: need = kEntry.size(); break;
      case 0x52: need = 4; break;
      case 0x57: need = 20; break;
      case 0x67: need = 20; break;
      default: need = 1; break;
    }
    if (first == 0x50) {
      // Check the entry frame as it comes, so a broken one does not swallow
      // the bytes after it.
      bool mismatch = false;
      for (std::size_t i = 0; i < pending_.size() && i < kEntry.size(); ++i) {
        if (pending_[i] != kEntry[i]) mismatch = true;
      }
      if (mismatch) {
        // Only the leading byte is dropped as a violation and the rest is parsed again: 50 06
        // records 50, then an Ack.
        violations_.push_back(first);
        pending_.erase(pending_.begin());
        continue;
      }
    }
    // An incomplete frame waits for bytes from later receive() calls.
    if (pending_.size() < need) return;

    const bool blockFrame = first == 0x52 || first == 0x57 || first == 0x67;
    const int address = blockFrame ? pending_[1] * 256 + pending_[2] : -1;
    // A block frame needs length byte 10 and a 16-aligned address below 1024 (hi lo, big-endian);
    // a power frame must also target 1008. For example, 52 03 F8 10 fails because 1016 is not a
    // multiple of 16.
    const bool wellFormed = !blockFrame || (pending_[3] == 0x10 && address % 16 == 0 && address < kMemoryBytes &&
                                            (first != 0x67 || address == kTuningAddress));
    Token token{TokenKind::Ack};
    token.block = blockFrame ? address / 16 : -1;
    switch (first) {
      case 0x50:
        // Programming mode starts before finish(), so it holds even when a fault silences the
        // handshake or disconnects.
        entered_ = true;
        token.kind = TokenKind::Entry;
        finish(token, healthyHandshake(), Stage::Handshake, out);
        break;
      case 0x06:
        token.kind = TokenKind::Ack;
        tokens_.push_back(token);
        break;
      case 0x03:
        token.kind = TokenKind::PasswordRequest;
        if (entered_) {
          finish(token, healthyPasswordReply(), Stage::Password, out);
        } else {
          // Before an entry the request is recorded as unanswered and gets no reply.
          token.answered = false;
          tokens_.push_back(token);
        }
        break;
      case 0x52:
      case 0x57:
      case 0x67: {
        token.kind = first == 0x52 ? TokenKind::Read : first == 0x57 ? TokenKind::Write : TokenKind::Power;
        if (!wellFormed) {
          // A malformed block frame sends all its bytes to violations_, with no token and no
          // answer.
          violations_.insert(violations_.end(), pending_.begin(), pending_.begin() + static_cast<long>(need));
          break;
        }
        if (!entered_) {
          token.answered = false;
          tokens_.push_back(token);
          break;
        }
        if (first == 0x52) {
          Bytes reply{0x52, pending_[1], pending_[2], 0x10, 0xA5};
          for (int i = 0; i < 16; ++i) reply.push_back(memory(address + i));
          finish(token, std::move(reply), Stage::Read, out);
        } else {
          finish(token, Bytes{0x06}, first == 0x57 ? Stage::Write : Stage::Power, out);
        }
        break;
      }
      case 0x45:
        token.kind = TokenKind::End;
        tokens_.push_back(token);
        // After end or exit, password, read, write and power frames go unanswered until a new
        // entry.
        entered_ = false;
        break;
      case 0x62:
        token.kind = TokenKind::Exit;
        tokens_.push_back(token);
        entered_ = false;
        break;
      default: violations_.push_back(first); break;
    }
    // The frame is erased only after it has been handled, since finish() reads a write frame's
    // data from pending_.
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<long>(need));
  }
}

}  // namespace lk5sim
