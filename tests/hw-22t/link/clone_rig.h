#pragma once
// A clone engine on the virtual clock, wired to the in-process radio through
// the real LinkSession, with a view that records what the window would show.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hw-22t/link/clone_engine.h"
#include "hw-22t/link/link_session.h"
#include "tools/hw22_sim/sim_line.h"

namespace hwlinktest {

struct Grid : hw::ChannelGridCells {
  std::map<std::pair<int, int>, std::string> cells;
  std::string cellText(int row, int col) const override {
    auto it = cells.find({row, col});
    return it == cells.end() ? std::string() : it->second;
  }
};

struct RecordingView : hw::CloneView {
  platform::VirtualClock* clock = nullptr;
  hw::HwCore* core = nullptr;
  std::vector<std::string> log;  // "readBand", "refresh", "prompt", "box:<text>", "error:<text>", "hide", "close"
  std::vector<std::string> labels;
  int progressValue = 0;
  bool beginEnabled = true;
  std::deque<bool> answers;  // prompt answers (true: Retry); Cancel when empty
  std::function<void()> duringPrompt;
  bool snapshotAtReadBand = false;  // MemorySnapshot equalled the image when readBand ran
  std::int64_t completedAtUs = -1;
  std::int64_t hiddenAtUs = -1;
  std::int64_t closedAtUs = -1;
  bool closed = false;

  void setProgress(int v) override { progressValue = v; }
  void setLabel(const std::string& t) override { labels.push_back(t); }
  void setBeginEnabled(bool on) override { beginEnabled = on; }
  void portError(const std::string& d) override { log.push_back("error:" + d); }
  bool askRetry(const std::string& t) override {
    log.push_back("prompt:" + t);
    if (duringPrompt) duringPrompt();
    if (answers.empty()) return false;
    const bool a = answers.front();
    answers.pop_front();
    return a;
  }
  void completed(const std::string& t) override {
    completedAtUs = clock->nowUs();
    log.push_back("box:" + t);
  }
  void hideWindow() override {
    hiddenAtUs = clock->nowUs();
    log.push_back("hide");
  }
  void closeWindow() override {
    closedAtUs = clock->nowUs();
    closed = true;
    log.push_back("close");
  }
  void readBand() override {
    snapshotAtReadBand = core->MemorySnapshot == core->RadioMemory;
    log.push_back("readBand");
  }
  void refreshChannel() override { log.push_back("refresh"); }
  int count(const std::string& prefix) const {
    int n = 0;
    for (const auto& e : log) n += e.rfind(prefix, 0) == 0;
    return n;
  }
};

// The window's port and timers, with every look at the input costing
// `lookCostUs` of the virtual clock, as a slow machine spends it.
struct SlowLooks : hw::LinkIo {
  SlowLooks(hw::LinkIo& inner, platform::VirtualClock& clock) : io(inner), clock_(clock) {}
  hw::LinkIo& io;
  std::int64_t lookCostUs = 0;
  std::vector<std::int64_t> lookTimesUs;  // when each look counted

  bool openPort(int comPort) override { return io.openPort(comPort); }
  std::string portErrorText() const override { return io.portErrorText(); }
  bool isPortOpen() const override { return io.isPortOpen(); }
  void closePort() override { io.closePort(); }
  bool write(std::span<const std::uint8_t> bytes) override { return io.write(bytes); }
  std::size_t waiting() override {
    if (lookCostUs > 0) clock_.advanceBy(lookCostUs);
    lookTimesUs.push_back(clock_.nowUs());
    return io.waiting();
  }
  std::vector<std::uint8_t> read(std::size_t n) override { return io.read(n); }
  void clearInput() override { io.clearInput(); }
  void clearOutput() override { io.clearOutput(); }
  void setReceiveEvents(bool on) override { io.setReceiveEvents(on); }
  void startTimer(hw::LinkTimer timer, int ms) override { io.startTimer(timer, ms); }
  void startRepeatingTimer(hw::LinkTimer timer, int ms) override { io.startRepeatingTimer(timer, ms); }
  void stopTimer(hw::LinkTimer timer) override { io.stopTimer(timer); }

 private:
  platform::VirtualClock& clock_;
};

struct CloneRig {
  platform::VirtualClock clock;
  hw22sim::RadioCore radio;
  hw22sim::SimLine line{clock, radio};
  hw::HwCore core;
  Grid grid;
  RecordingView view;
  std::int64_t lookCostUs = 0;  // for SlowLooks, set before open()
  std::unique_ptr<hw::LinkSession> session;
  std::unique_ptr<SlowLooks> looks;
  std::unique_ptr<hw::CloneEngine> engine;

  CloneRig() {
    core.RadioMemory.fill(0xAA);
    core.MemorySnapshot = core.RadioMemory;
    view.clock = &clock;
    view.core = &core;
  }

  void open(int direction) {
    core.CloneDirection = direction;
    session = std::make_unique<hw::LinkSession>(line.makePort(), clock);
    looks = std::make_unique<SlowLooks>(*session, clock);
    looks->lookCostUs = lookCostUs;
    engine = std::make_unique<hw::CloneEngine>(core, &grid, *looks, view);
    session->setHandlers({[this] { engine->OnReceive(); }, {}, [this](hw::LinkTimer t) { engine->Tick(t); }, {}});
    engine->Form_Load();
  }
  // Runs until the window closes (or nothing is left to do within limitMs).
  bool run(std::int64_t limitMs = 60000) {
    return clock.runUntil([this] { return view.closed; }, clock.nowUs() + limitMs * 1000);
  }
  void runFor(std::int64_t ms) { clock.advanceBy(ms * 1000); }
  std::vector<hw::Bytes> writes() const { return line.programWrites(); }
};

}  // namespace hwlinktest
