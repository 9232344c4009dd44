// libFuzzer entry over the LK-T5 link engine: arbitrary reply bytes, timer
// ticks and window events in read, write and test mode, with a simulated
// radio the input can call on for healthy answers (so whole transfers are
// reached) and raw bytes in between. Checks, after every event:
//   - no fault, and no read past the received bytes (library assertions on);
//   - nothing is written to a closed port;
//   - the image is unchanged, except blocks 0..63 once a read has completed,
//     the write preparation in the write window, and block 63 bytes 0..2 in
//     the test window;
//   - once a read has completed in a run that was clean (no raw, changed or
//     lost reply bytes and no reply time-out), blocks 0..63 of the image equal
//     the simulated radio's memory;
//   - once a write has completed, the radio's memory holds the prepared image
//     in every block a write sends (0..62, and 63 when the tuning block was
//     marked changed) and its own bytes in the others.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "lk-t5/core/radio_image.h"
#include "lk-t5/link/link_engine.h"
#include "lk-t5/link/link_frames.h"
#include "tools/lk5_sim/radio_core.h"

namespace {

using fuzz::fail;
using fuzz::Input;

struct Timers {
  std::array<bool, 4> on{};
  std::array<std::int64_t, 4> due{};
  std::array<int, 4> interval{};
};

class Io : public lk::LinkIo {
 public:
  bool openPort(int, bool) override {
    if (failOpen) return false;
    open = true;
    return true;
  }
  bool isPortOpen() const override { return open; }
  void closePort() override { open = false; }
  void write(std::span<const std::uint8_t> bytes) override {
    if (!open) fail();
    toRadio.insert(toRadio.end(), bytes.begin(), bytes.end());
  }
  void clearInput() override {}
  void startTimer(lk::LinkTimer t, int ms) override {
    const auto i = static_cast<std::size_t>(t);
    if (ms <= 0) fail();
    timers.on[i] = true;
    timers.interval[i] = ms;
    timers.due[i] = now + ms;
  }
  void stopTimer(lk::LinkTimer t) override { timers.on[static_cast<std::size_t>(t)] = false; }

  bool open = false;
  bool failOpen = false;
  std::int64_t now = 0;
  Timers timers;
  std::vector<std::uint8_t> toRadio;
};

class View : public lk::LinkView {
 public:
  void showMessage(const std::string&, const std::string&) override {}
  void setProgress(int v) override {
    if (v < 0 || v > 100) fail();
  }
  void setLabel(const std::string&) override {}
  void closeWindow() override { closed = true; }
  void showLowPower(int v) override {
    if (v < 0 || v > 255) fail();
  }
  void showHighPower(int v) override {
    if (v < 0 || v > 255) fail();
  }
  bool closed = false;
};

struct Harness {
  Harness(lk::LinkKind k, lk::LkCore& c) : kind(k), core(c), engine(k, c, io, view) {}

  // The earliest running timer ticks (periodic timers run on). A reply
  // time-out spoils the run: what the radio still sends belongs to a frame
  // the engine has given up on.
  void tick() {
    int best = -1;
    for (int t = 0; t < 4; ++t) {
      if (io.timers.on[static_cast<std::size_t>(t)] &&
          (best < 0 || io.timers.due[static_cast<std::size_t>(t)] < io.timers.due[static_cast<std::size_t>(best)]))
        best = t;
    }
    if (best < 0) return;
    const auto i = static_cast<std::size_t>(best);
    io.now = io.timers.due[i];
    if (best == static_cast<int>(lk::LinkTimer::Timer2)) spoiled = true;
    const std::int64_t dueBefore = io.timers.due[i];
    engine.Timer_Tick(static_cast<lk::LinkTimer>(best));
    if (io.timers.on[i] && io.timers.due[i] == dueBefore) io.timers.due[i] += io.timers.interval[i];
  }

  // The radio takes what the program wrote and queues its answers.
  void radioListens() {
    for (std::uint8_t b : io.toRadio) {
      const lk5sim::Response r = radio.receive(b);
      for (const auto& e : r.emissions) fromRadio.insert(fromRadio.end(), e.bytes.begin(), e.bytes.end());
    }
    io.toRadio.clear();
  }

  void deliver(std::span<const std::uint8_t> bytes) {
    delivered += bytes.size();
    engine.OnComm(bytes);
  }
  void deliverFromRadio(std::size_t n) {
    n = std::min(n, fromRadio.size());
    std::vector<std::uint8_t> chunk(fromRadio.begin(), fromRadio.begin() + static_cast<std::ptrdiff_t>(n));
    fromRadio.erase(fromRadio.begin(), fromRadio.begin() + static_cast<std::ptrdiff_t>(n));
    if (io.open) {
      deliver(chunk);
    } else if (n > 0) {
      spoiled = true;  // lost on a closed port
    }
  }
  void loseAnswer() {
    if (!fromRadio.empty()) spoiled = true;
    fromRadio.clear();
  }

  lk::LinkKind kind;
  lk::LkCore& core;
  Io io;
  View view;
  lk::Link_Engine engine;
  lk5sim::RadioCore radio;
  std::deque<std::uint8_t> fromRadio;
  std::size_t delivered = 0;
  // Set by anything but the radio's own answers, whole and in order.
  bool spoiled = false;
  // The radio's memory before the run.
  std::array<lk::Block, lk::kReadBlocks> radioBefore{};
  bool tuningWritten = false;  // a write sends block 63 too
};

bool sameBlocks(const lk::RadioImage& a, const lk::RadioImage& b, int first, int last) {
  for (int r = first; r <= last; ++r)
    if (a.block(r) != b.block(r)) return false;
  return true;
}

// Blocks 0..63 of the image against the radio's memory after a clean read.
void checkRead(Harness& h) {
  for (int b = 0; b < lk::kReadBlocks; ++b)
    if (h.core.Radio_Data.block(b) != h.radio.block(b)) fail();
}

// The radio's memory after a completed write: the prepared image where the
// write sends blocks, the radio's own bytes elsewhere.
void checkWrite(Harness& h, const lk::RadioImage& prepared) {
  h.radioListens();  // the last frames reach the radio
  for (int b = 0; b < lk::kReadBlocks; ++b) {
    const bool sent = b < lk::kWriteBlocks || h.tuningWritten;
    const lk::Block want = sent ? prepared.block(b) : h.radioBefore[static_cast<std::size_t>(b)];
    if (h.radio.block(b) != want) fail();
  }
}

void check(Harness& h, const lk::RadioImage& before, const std::optional<lk::RadioImage>& prepared, bool readDone) {
  if (h.engine.waitingBytes() > lk::Link_Engine::kInBufferSize || h.engine.waitingBytes() > h.delivered) fail();
  const lk::RadioImage& now = h.core.Radio_Data;
  switch (h.kind) {
    case lk::LinkKind::Read:
      if (!sameBlocks(now, before, readDone ? 64 : 0, 255)) fail();
      if (readDone && !h.spoiled) checkRead(h);
      break;
    case lk::LinkKind::Write:
      if (!(now == before) && !(prepared && now == *prepared)) fail();
      if (h.engine.linkDone()) checkWrite(h, *prepared);
      break;
    case lk::LinkKind::Txp: {
      lk::RadioImage masked = now;
      for (int i = 0; i < 3; ++i) masked.set(lk::kTxpBlock, i, before.get(lk::kTxpBlock, i));
      if (!(masked == before)) fail();
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in{data, size};
  const std::uint8_t setup = in.next();
  const lk::LinkKind kind = static_cast<lk::LinkKind>((setup & 0x03) % 3);

  lk::LkCore core;
  lk::Init_Memory_Image(core);
  core.Txp_Block_Changed = (setup & 0x04) ? 1 : 0;
  if (setup & 0x08) {
    for (int i = 0; i < 6; ++i) core.Radio_Data.set(61, 6 + i, static_cast<std::uint8_t>(i + 1));
  }
  if (setup & 0x10) {  // some channels, so the write preparation has flags to set
    for (int b = 1; b <= 16; b += 3) {
      const std::array<std::uint8_t, 8> f{0x00, 0x00, 0x60, 0x44, 0x25, 0x06, 0x60, 0x44};
      for (int i = 0; i < 8; ++i) core.Radio_Data.set(b, i, f[static_cast<std::size_t>(i)]);
    }
  }
  const lk::RadioImage before = core.Radio_Data;
  std::optional<lk::RadioImage> prepared;
  if (kind == lk::LinkKind::Write) {
    lk::LkCore copy = core;
    lk::Prepare_Write_Image(copy);
    prepared = copy.Radio_Data;
  }

  Harness h(kind, core);
  if (setup & 0x20) h.radio.setPassword({1, 2, 3, 4, 5, 6});
  for (int b = 0; b < lk::kReadBlocks; ++b) h.radioBefore[static_cast<std::size_t>(b)] = h.radio.block(b);
  h.tuningWritten = core.Txp_Block_Changed != 0;
  h.io.failOpen = (setup & 0xC0) == 0xC0;
  bool readDone = false;

  h.engine.Form_Load();
  h.engine.Form_Shown();
  if (kind != lk::LinkKind::Txp) h.engine.Command_Start();
  check(h, before, prepared, readDone);

  for (int steps = 0; !in.done() && steps < 4000 && !h.view.closed; ++steps) {
    const std::uint8_t op = in.next();
    switch (op % 12) {
      case 0: {  // raw bytes from the line
        std::vector<std::uint8_t> raw(op / 12 % 24 + 1);
        for (auto& b : raw) b = in.next();
        if (h.io.open) {
          h.deliver(raw);
          h.spoiled = true;
        }
        break;
      }
      case 1:
      case 2:  // the radio's answer, in a chunk of the input's size
        h.radioListens();
        h.deliverFromRadio(static_cast<std::size_t>(in.next()) % 40 + 1);
        break;
      case 3:
      case 4: h.tick(); break;
      case 5: {  // run healthily for a while: answers as they come, else the next tick
        const int n = in.next() % 200 + 1;
        for (int i = 0; i < n && !h.view.closed; ++i) {
          h.radioListens();
          if (!h.fromRadio.empty() && h.io.open) {
            h.deliverFromRadio(h.fromRadio.size());
          } else {
            h.loseAnswer();
            h.tick();
          }
          if (kind == lk::LinkKind::Read && h.engine.linkDone()) readDone = true;
          check(h, before, prepared, readDone);
        }
        break;
      }
      case 6: {  // the radio's answer with one byte changed
        h.radioListens();
        if (!h.fromRadio.empty()) {
          const std::size_t at = in.next() % h.fromRadio.size();
          const std::uint8_t b = in.next();
          if (h.fromRadio[at] != b) h.spoiled = true;
          h.fromRadio[at] = b;
        }
        break;
      }
      case 7:  // the radio's answer lost
        h.radioListens();
        h.loseAnswer();
        break;
      case 8: h.engine.Command_Start(); break;
      case 9:
        if (op & 0x80) {
          h.engine.Command_Cancel();
        } else {
          h.engine.Command_Close();
        }
        break;
      case 10: h.engine.HScroll_L_Change(static_cast<int>(in.next()) - (op & 0x10 ? 300 : 0)); break;
      case 11: h.engine.HScroll_H_Change(static_cast<int>(in.next()) + (op & 0x10 ? 300 : 0)); break;
    }
    if (kind == lk::LinkKind::Read && h.engine.linkDone()) readDone = true;
    check(h, before, prepared, readDone);
  }
  return 0;
}
