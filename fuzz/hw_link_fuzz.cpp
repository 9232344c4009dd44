// libFuzzer entry over the HW-22T link engines: the clone engine in read and
// write mode and the tuning engine, fed arbitrary reply bytes in chunks of
// any size, timer ticks, window events, prompt answers (with events delivered
// while the prompt is open) and ports that cannot be opened, with the
// simulated radio for healthy answers so that whole transfers are reached.
// Checks, after every event:
//   - no fault, no read past the received bytes (library assertions on, and
//     the line refuses a read of more than is waiting), nothing written to a
//     closed port;
//   - a read leaves the image and the snapshot as they were until its last
//     data step has been accepted; then the image holds exactly what the
//     accepted replies carried over the read areas, the snapshot equals it,
//     and the band and the grid are refreshed once, after the snapshot;
//   - each clone frame follows the reply of the one before it, in step order
//     (no step skipped on a stray byte), and a write sends data only after an
//     entry reply with a usable band;
//   - a write and every tuning action leave the image and the snapshot alone;
//     the slider is only given values within its range, and a user action
//     opens one tuning connection, plus one follow-up adjust at most;
//   - once a write has sent its end frame, the radio's memory holds the image
//     as the write sends it (the grid's write copy, band-checked with the band
//     of the entry reply the write went on with, and the three fixed bytes at
//     0xED3) over every area a write covers, and its own bytes elsewhere.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <span>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "hw-22t/core/core_state.h"
#include "hw-22t/core/grid_cells.h"
#include "hw-22t/link/clone_engine.h"
#include "hw-22t/link/clone_frames.h"
#include "hw-22t/link/tuning_engine.h"
#include "tools/hw22_sim/radio_core.h"

namespace {

using fuzz::fail;
using fuzz::Input;

// The port and the timers on a virtual clock (milliseconds).
class Line : public hw::LinkIo {
 public:
  bool openPort(int) override {
    ++opens;
    if (failOpen) return false;
    open = true;
    return true;
  }
  std::string portErrorText() const override { return "The port cannot be opened"; }
  bool isPortOpen() const override { return open; }
  void closePort() override {
    open = false;
    rx.clear();
  }
  bool write(std::span<const std::uint8_t> bytes) override {
    if (!open) fail();
    frames.emplace_back(bytes.begin(), bytes.end());
    log.push_back({true, frames.back()});
    toRadio.insert(toRadio.end(), bytes.begin(), bytes.end());
    return true;
  }
  std::size_t waiting() override { return open ? rx.size() : 0; }
  std::vector<std::uint8_t> read(std::size_t n) override {
    if (n > waiting()) fail();  // more than was received
    std::vector<std::uint8_t> out(rx.begin(), rx.begin() + static_cast<std::ptrdiff_t>(n));
    rx.erase(rx.begin(), rx.begin() + static_cast<std::ptrdiff_t>(n));
    log.push_back({false, out});
    return out;
  }
  void clearInput() override { rx.clear(); }
  void clearOutput() override {}
  void setReceiveEvents(bool enabled) override { events = enabled; }
  void startTimer(hw::LinkTimer t, int ms) override { arm(t, ms, 0); }
  void startRepeatingTimer(hw::LinkTimer t, int ms) override { arm(t, ms, ms); }
  void arm(hw::LinkTimer t, int ms, int every) {
    if (ms <= 0) fail();
    const auto i = static_cast<std::size_t>(t);
    on[i] = true;
    due[i] = now + ms;
    period[i] = every;
  }
  void stopTimer(hw::LinkTimer t) override { on[static_cast<std::size_t>(t)] = false; }

  // The earliest running timer, or -1.
  int earliest() const {
    int best = -1;
    for (int t = 0; t < hw::kLinkTimers; ++t) {
      const auto i = static_cast<std::size_t>(t);
      if (on[i] && (best < 0 || due[i] < due[static_cast<std::size_t>(best)])) best = t;
    }
    return best;
  }

  bool open = false;
  bool failOpen = false;
  bool events = false;
  int opens = 0;
  std::int64_t now = 0;
  std::array<bool, hw::kLinkTimers> on{};
  std::array<std::int64_t, hw::kLinkTimers> due{};
  std::array<int, hw::kLinkTimers> period{};  // 0: one-shot
  std::deque<std::uint8_t> rx;
  std::vector<std::uint8_t> toRadio;
  std::vector<hw::Bytes> frames;
  // Every frame written and every read taken, in order.
  struct Event {
    bool written;
    hw::Bytes bytes;
  };
  std::vector<Event> log;
};

// The line with the simulated radio behind it, and the bytes and ticks
// that reach the engine `H::engine`, for both harnesses.
template <class H>
struct RadioRig {
  // Bytes from the line; `delivered` counts every byte offered, the most
  // the engine may ever have read.
  void deliver(std::span<const std::uint8_t> bytes) {
    delivered += bytes.size();
    if (!line.open) return;
    line.rx.insert(line.rx.end(), bytes.begin(), bytes.end());
    if (line.events) self().engine.OnReceive();
  }
  // The radio answers what was written to it so far.
  void radioListens() {
    for (std::uint8_t b : line.toRadio) {
      const hw22sim::Response r = radio.receive(b);
      for (const auto& e : r.emissions) fromRadio.insert(fromRadio.end(), e.bytes.begin(), e.bytes.end());
    }
    line.toRadio.clear();
  }
  // The first `n` bytes of the radio's answer (all of it when shorter).
  void deliverFromRadio(std::size_t n) {
    n = std::min(n, fromRadio.size());
    std::vector<std::uint8_t> chunk(fromRadio.begin(), fromRadio.begin() + static_cast<std::ptrdiff_t>(n));
    fromRadio.erase(fromRadio.begin(), fromRadio.begin() + static_cast<std::ptrdiff_t>(n));
    deliver(chunk);
  }
  // The earliest running timer fires.
  void tick() {
    const int t = line.earliest();
    if (t < 0) return;
    const auto i = static_cast<std::size_t>(t);
    line.now = line.due[i];
    if (line.period[i] > 0) {
      line.due[i] += line.period[i];
    } else {
      line.on[i] = false;
    }
    self().engine.Tick(static_cast<hw::LinkTimer>(t));
  }
  // Up to `n` healthy exchanges: the radio's answers as they come, else the
  // next tick, checking after each.
  void runHealthy(int n) {
    for (int i = 0; i < n && !self().view.closed; ++i) {
      radioListens();
      if (!fromRadio.empty() && line.open) {
        deliverFromRadio(fromRadio.size());
      } else {
        fromRadio.clear();
        if (line.earliest() < 0) break;
        tick();
      }
      self().check();
    }
  }

  Line line;
  hw22sim::RadioCore radio;
  std::deque<std::uint8_t> fromRadio;
  std::size_t delivered = 0;

 private:
  H& self() { return static_cast<H&>(*this); }
};

struct Grid : hw::ChannelGridCells {
  std::array<std::string, 3> texts{};  // rx and tx texts, picked per row
  int mode = 0;
  std::string cellText(int row, int col) const override {
    if (row < 1 || row > hw::kChannels || col < 1 || col > 2 || mode == 0) return {};
    if (mode == 1) return "146.52000";
    return texts[static_cast<std::size_t>((row * 7 + col) % 3)];
  }
};

bool isReadArea(int a) {
  if (a < 0xE00 && (a / 256) % 2 == 0) return (a % 512) < 252;
  if (a >= 0xE00 && a < 0xE1C) return true;
  return (a >= 0xE90 && a < 0xEA0) || (a >= 0xEB0 && a < 0xEE0);
}

// The image addresses a write sends: the first half of the channel pages
// 0x000..0xC00, 0xE00..0xE1F, the settings block and the three bytes at 0xED3.
bool isWriteArea(int a) {
  if (a < 0xE00) return (a % 512) < 256;
  return a < 0xE20 || (a >= 0xE90 && a < 0xEA0) || (a >= 0xED3 && a < 0xED6);
}

// Events the harness runs while a prompt is open (the nested event loop).
struct Nested;

struct CloneHarness;

class CloneView : public hw::CloneView {
 public:
  void setProgress(int v) override {
    if (v < 0 || v > 131) fail();
  }
  void setLabel(const std::string&) override {}
  void setBeginEnabled(bool) override {}
  void portError(const std::string&) override {}
  bool askRetry(const std::string&) override;
  void completed(const std::string&) override { ++completions; }
  void hideWindow() override {}
  void closeWindow() override { closed = true; }
  void readBand() override;
  void refreshChannel() override;

  CloneHarness* h = nullptr;
  bool closed = false;
  int completions = 0;
  int bandReads = 0;
  int refreshes = 0;
};

struct CloneHarness : RadioRig<CloneHarness> {
  explicit CloneHarness(Input& input) : in(input), engine(core, &grid, line, view) { view.h = this; }

  // What the frames and the bytes read say about the transfer, kept apart
  // from the engine: the step each frame stands for, whether its reply was
  // taken, and the image a read has gathered from its accepted replies.
  void observe() {
    for (; seen < line.log.size(); ++seen) {
      const Line::Event& e = line.log[seen];
      if (e.written) {
        frameWritten(e.bytes);
      } else {
        replyTaken(e.bytes);
      }
    }
  }
  void frameWritten(const hw::Bytes& f) {
    lastFrame = f;
    if (f == hw::EntryWord()) {
      step = 0;
      replied = false;
      bandUsable = false;
      return;
    }
    if (f == hw::EndFrame()) return;
    // A data frame: the reply of the frame before it must have been taken.
    if (!replied) fail();
    replied = false;
    ++step;
    const hw::CloneFrame want =
        engine.direction() == hw::kCloneRead ? hw::ReadFrame(step) : hw::WriteFrame(step, hw::MemoryImage{});
    if (want.bytes.size() < 4 || f.size() != want.bytes.size() ||
        !std::equal(f.begin(), f.begin() + 4, want.bytes.begin()))
      fail();
    if (engine.direction() == hw::kCloneWrite && !bandUsable) fail();
  }
  void replyTaken(const hw::Bytes& all) {
    replied = true;
    if (lastFrame == hw::EntryWord()) {
      if (all.size() >= 18) {
        const std::size_t s = all.size() - 18;
        const int low = all[s + 14] << 8 | all[s + 15];
        const int high = all[s + 16] << 8 | all[s + 17];
        bandUsable = low < high;
        band = {static_cast<std::uint16_t>(low), static_cast<std::uint16_t>(high)};
      }
      return;
    }
    if (engine.direction() != hw::kCloneRead || lastFrame.size() != 4 || lastFrame[0] != 0x52) return;
    const std::size_t len = lastFrame[1];
    if (all.size() < len + 1) return;
    const std::size_t s = all.size() - (len + 1);
    if (all[s] != 0x06) return;
    const int address = (lastFrame[2] << 8 | lastFrame[3]) - hw::kRadioBase;
    for (std::size_t k = 0; k < len; ++k) shadow[static_cast<std::size_t>(address) + k] = all[s + 1 + k];
    if (address == 0xED0) lastStepTaken = true;
  }

  void check() {
    observe();
    if (line.waiting() > delivered) fail();
    if (engine.direction() == hw::kCloneWrite) {
      if (core.RadioMemory != before || core.MemorySnapshot != before) fail();
      if (engine.Finished()) checkRadioWritten();
      return;
    }
    if (core.RadioMemory == before && core.MemorySnapshot == before && view.bandReads == 0 && view.refreshes == 0)
      return;
    // The read is in the image: only after its last step was accepted, and
    // only once.
    if (!lastStepTaken || !engine.readCompleted()) fail();
    if (core.RadioMemory != shadow || core.MemorySnapshot != core.RadioMemory) fail();
    for (int a = 0; a < hw::kMemorySize; ++a)
      if (!isReadArea(a) && core.RadioMemory[static_cast<std::size_t>(a)] != before[static_cast<std::size_t>(a)])
        fail();
    if (view.bandReads != 1 || view.refreshes != 1) fail();
  }

  // The radio after a write that has sent its end frame.
  void checkRadioWritten() {
    radioListens();  // the frames still on the line reach the radio
    hw::MemoryImage sent = hw::BuildWriteData(before, &grid);
    hw::BandCheck(sent, &grid, band);
    sent[0xED3] = 0x09;
    sent[0xED4] = 0x0A;
    sent[0xED5] = 0x1B;
    for (int a = 0; a < hw::kMemorySize; ++a) {
      const std::uint8_t want = isWriteArea(a) ? sent[static_cast<std::size_t>(a)] : hw22sim::RadioCore::patternByte(a);
      if (radio.image()[static_cast<std::size_t>(a)] != want) fail();
    }
  }

  void begin() {
    engine.CmdBegin_Click();
    if (line.open && engine.CloneStep() == 0) {
      shadow = core.RadioMemory;
      lastStepTaken = false;
    }
  }

  Input& in;
  hw::HwCore core;
  Grid grid;
  CloneView view;
  hw::CloneEngine engine;
  hw::MemoryImage before{};
  hw::MemoryImage shadow{};
  bool lastStepTaken = false;
  bool bandUsable = false;
  hw::BandLimits band;  // of the last entry reply taken
  int step = 0;
  hw::Bytes lastFrame;
  bool replied = false;
  std::size_t seen = 0;
  int promptDepth = 0;
};

bool CloneView::askRetry(const std::string&) {
  const std::uint8_t a = h->in.next();
  // The prompt runs its own event loop: late bytes and ticks reach the
  // engine while it is open.
  if ((a & 0x02) && h->promptDepth == 0) {
    ++h->promptDepth;
    std::vector<std::uint8_t> late(a >> 4);
    for (auto& b : late) b = h->in.next();
    h->deliver(late);
    h->engine.OnReceive();
    for (int t = 0; t < hw::kLinkTimers; ++t) {
      if (!h->line.on[static_cast<std::size_t>(t)]) continue;
      h->line.on[static_cast<std::size_t>(t)] = false;
      h->engine.Tick(static_cast<hw::LinkTimer>(t));
    }
    --h->promptDepth;
  }
  if (a & 0x04) h->line.failOpen = !h->line.failOpen;
  return a & 0x01;
}

void CloneView::readBand() {
  if (h->core.MemorySnapshot != h->core.RadioMemory) fail();
  ++bandReads;
}
void CloneView::refreshChannel() {
  if (bandReads != refreshes + 1) fail();
  ++refreshes;
}

void runClone(Input& in, std::uint8_t setup) {
  CloneHarness h(in);
  h.core.CloneDirection = (setup & 0x01) ? hw::kCloneWrite : hw::kCloneRead;
  for (int a = 0; a < hw::kMemorySize; ++a)
    h.core.RadioMemory[static_cast<std::size_t>(a)] = static_cast<std::uint8_t>(0xAA ^ (a * 5));
  h.core.MemorySnapshot = h.core.RadioMemory;
  h.grid.mode = (setup >> 2) % 3;
  h.grid.texts = {"146.52000", "", "175.00000"};
  h.before = h.core.RadioMemory;
  h.shadow = h.core.RadioMemory;
  h.line.failOpen = (setup & 0xC0) == 0xC0;
  if (setup & 0x10) {
    h.radio.bandLow = static_cast<std::uint16_t>(in.next() << 8 | in.next());
    h.radio.bandHigh = static_cast<std::uint16_t>(in.next() << 8 | in.next());
  }

  h.engine.Form_Load();
  if (!(setup & 0x20)) h.begin();
  h.check();

  for (int steps = 0; !in.done() && steps < 6000 && !h.view.closed; ++steps) {
    const std::uint8_t op = in.next();
    switch (op % 13) {
      case 0: {  // raw bytes from the line
        std::vector<std::uint8_t> raw(op / 13 % 20 + 1);
        for (auto& b : raw) b = in.next();
        h.deliver(raw);
        break;
      }
      case 1:
      case 2: {  // the radio's answer, in a chunk of the input's size
        h.radioListens();
        h.deliverFromRadio(static_cast<std::size_t>(in.next()) % 40 + 1);
        break;
      }
      case 3:
      case 4: h.tick(); break;
      case 5:  // run healthily for a while
        h.runHealthy((in.next() + 1) * 8);
        break;
      case 6: {  // the radio's answer with one byte changed
        h.radioListens();
        if (!h.fromRadio.empty()) {
          const std::size_t at = in.next() % h.fromRadio.size();
          h.fromRadio[at] = in.next();
        }
        break;
      }
      case 7:  // the radio's answer lost, or cut
        h.radioListens();
        if (op & 0x80) {
          h.fromRadio.clear();
        } else if (!h.fromRadio.empty()) {
          h.fromRadio.pop_back();
        }
        break;
      case 8: h.begin(); break;
      case 9: h.engine.CmdCancel_Click(); break;
      case 10:
        h.engine.Form_Unload();
        h.check();
        return;
      case 11:  // a stray receive event, with or without bytes
        h.engine.OnReceive();
        break;
      case 12: h.line.failOpen = !h.line.failOpen; break;
    }
    h.check();
  }
}

// ---- tuning

struct TuningHarness;

class TuningView : public hw::TestModeView {
 public:
  int item() const override { return item_; }
  int variant() const override { return variant_; }
  std::string valueText() const override { return text_; }
  int sliderMax() const override { return item_ == 4 ? 511 : 255; }
  int sliderValue() const override { return value_; }
  void setSliderValue(int value) override;
  void setTuningFace(bool) override {}
  void portError(const std::string&) override {}
  void closeWindow() override { closed = true; }

  // The slider's change handler, as the window runs it.
  void changeTo(int value);

  TuningHarness* h = nullptr;
  int item_ = 1;
  int variant_ = 0;
  std::string text_ = "0";
  int value_ = 0;
  bool closed = false;
};

struct TuningHarness : RadioRig<TuningHarness> {
  TuningHarness() : engine(core, line, view) { view.h = this; }
  void check() {
    if (line.waiting() > delivered) fail();
    if (core.RadioMemory != before || core.MemorySnapshot != before) fail();
    const int s = engine.TestState();
    if (s < 0 || s > 6) fail();
    if (view.value_ < 0 || view.value_ > view.sliderMax()) fail();
    // One connection per user action, and one more adjust at most.
    if (line.opens - opensAtAction > 2) fail();
    // Every frame is one the engine's state can send, with a codable value.
    for (; seenFrames < line.frames.size(); ++seenFrames) {
      const hw::Bytes& f = line.frames[seenFrames];
      if (f.empty()) fail();
      if (f[0] == 0x41 && view.item_ == 4 && (f[3] & 0x1F) != 0) fail();
      if (f[0] == 0x57 && (f.size() != 6 || f[2] != 0xAE || f[4 + 1] != 0x00) && !(view.item_ == 4 && f.size() == 6))
        fail();
    }
  }

  hw::HwCore core;
  TuningView view;
  hw::TuningEngine engine;
  hw::MemoryImage before{};
  std::size_t seenFrames = 0;
  int opensAtAction = 0;
};

void TuningView::setSliderValue(int value) {
  if (value < 0 || value > sliderMax()) fail();
  changeTo(value);
}

void TuningView::changeTo(int value) {
  if (value == value_) return;
  value_ = value;
  text_ = std::to_string(value);
  h->engine.SliderChanged();
}

void runTuning(Input& in, std::uint8_t setup) {
  TuningHarness h;
  for (int a = 0; a < hw::kMemorySize; ++a)
    h.core.RadioMemory[static_cast<std::size_t>(a)] = static_cast<std::uint8_t>(a * 11 + 1);
  h.core.MemorySnapshot = h.core.RadioMemory;
  h.before = h.core.RadioMemory;
  h.view.item_ = (setup >> 2) % 6 + 1;
  h.view.variant_ = (setup >> 5) & 0x03;
  h.line.failOpen = (setup & 0x80) && (setup & 0x10);
  for (int c = 0; c < hw22sim::kTuningCodes; ++c) h.radio.setLiveValue(c, in.next(), in.next());

  for (int steps = 0; !in.done() && steps < 6000 && !h.view.closed; ++steps) {
    const std::uint8_t op = in.next();
    if (op % 14 >= 6 && op % 14 <= 9) h.opensAtAction = h.line.opens;
    switch (op % 14) {
      case 0: {
        std::vector<std::uint8_t> raw(op / 14 % 18 + 1);
        for (auto& b : raw) b = in.next();
        h.deliver(raw);
        break;
      }
      case 1:
      case 2: {
        h.radioListens();
        h.deliverFromRadio(static_cast<std::size_t>(in.next()) % 24 + 1);
        break;
      }
      case 3:
      case 4: h.tick(); break;
      case 5:  // run healthily for a while
        h.runHealthy(in.next() % 64 + 1);
        break;
      case 6: h.engine.CmdDev0_Click(); break;
      case 7: h.engine.CmdDev1_Click(); break;
      case 8:  // the slider settles at a new value
        h.view.changeTo(std::min(static_cast<int>(in.next()) * ((op & 0x80) ? 2 : 1), h.view.sliderMax()));
        break;
      case 9: {  // a typed text, any digits or none
        std::string t;
        const int len = in.next() % 6;
        for (int k = 0; k < len; ++k) t.push_back(static_cast<char>(in.next()));
        h.view.text_ = t;
        break;
      }
      case 10: h.engine.OnLineState(); break;
      case 11: h.engine.OnPortError(); break;
      case 12:
        if (op & 0x80) {
          h.line.failOpen = !h.line.failOpen;
        } else {
          h.view.variant_ = (op >> 4) & 0x03;
        }
        break;
      case 13:
        if (op & 0x80) {
          h.engine.Form_Unload();
          h.check();
          return;
        }
        h.engine.OnReceive();
        break;
    }
    h.check();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in{data, size};
  const std::uint8_t setup = in.next();
  if ((setup & 0x03) == 0x03) {
    runTuning(in, setup);
  } else {
    runClone(in, setup);
  }
  return 0;
}
