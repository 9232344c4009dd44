#pragma once
// A radio-link window without a window: engine and session on a virtual
// clock, with the simulated radio on COM1 and a view that records.
#include <memory>
#include <string>
#include <vector>

#include "lk-t5/core/radio_image.h"
#include "lk-t5/link/link_session.h"
#include "platform/timer_service.h"
#include "tools/lk5_sim/radio_core.h"
#include "tools/lk5_sim/sim_line.h"

namespace lk5test {

inline constexpr std::int64_t kMs = 1000;

struct RecordingView : lk::LinkView {
  struct Message {
    std::int64_t atUs;
    std::string title;
    std::string text;
  };
  explicit RecordingView(const platform::VirtualClock& c) : clock(c) {}

  void showMessage(const std::string& title, const std::string& text) override {
    messages.push_back({clock.nowUs(), title, text});
  }
  void setProgress(int value) override { progress.push_back(value); }
  void setLabel(const std::string& text) override { labels.push_back(text); }
  void closeWindow() override {
    closed = true;
    closedAtUs = clock.nowUs();
  }
  void showLowPower(int v) override { low.push_back(v); }
  void showHighPower(int v) override { high.push_back(v); }
  void hideProgress() override { progressHidden = true; }

  const platform::VirtualClock& clock;
  std::vector<Message> messages;
  std::vector<int> progress;
  std::vector<std::string> labels;
  std::vector<int> low;
  std::vector<int> high;
  bool closed = false;
  bool progressHidden = false;
  std::int64_t closedAtUs = -1;
};

// One window on the shared line; several can exist on one rig.
struct Window {
  Window(lk::LinkKind kind, lk::LkCore& core, lk5sim::SimLine& line, platform::VirtualClock& clock)
      : view(clock),
        session(std::make_unique<lk::LinkSession>(
            kind, core, view, [&line] { return line.makePort(); }, clock)) {}
  lk::Link_Engine& engine() { return session->engine(); }

  RecordingView view;
  std::unique_ptr<lk::LinkSession> session;
};

struct Rig {
  Rig() {
    lk::Init_Memory_Image(core);
    core.Lang_Chn = 0;  // English texts unless a test says otherwise
  }

  // A window, loaded (and, for the test window, shown).
  std::unique_ptr<Window> open(lk::LinkKind kind) {
    auto w = std::make_unique<Window>(kind, core, line, clock);
    w->engine().Form_Load();
    w->engine().Form_Shown();
    return w;
  }

  // Runs the clock until done() holds or `limitUs` of virtual time is used up.
  bool runUntil(const std::function<bool()>& done, std::int64_t limitUs = 60'000 * kMs) {
    return clock.runUntil(done, clock.nowUs() + limitUs);
  }
  void runFor(std::int64_t us) { clock.advanceBy(us); }

  platform::VirtualClock clock;
  lk5sim::RadioCore radio;
  lk5sim::SimLine line{clock, radio, 1};
  lk::LkCore core;
};

// Entry frames the program wrote, with their times.
inline std::vector<std::int64_t> entryTimes(const lk5sim::SimLine& line) {
  std::vector<std::int64_t> t;
  for (const auto& r : line.transcript()) {
    if (r.toRadio && r.bytes.size() == 8 && r.bytes[0] == 0x50) t.push_back(r.atUs);
  }
  return t;
}

}  // namespace lk5test
