// Cases the link fuzz target (fuzz/hw_link_fuzz.cpp) found, replayed against
// the in-process radio on the virtual clock.
#include <gtest/gtest.h>

#include "hw-22t/link/link_session.h"
#include "hw-22t/link/tuning_engine.h"
#include "tools/hw22_sim/sim_line.h"

namespace {

using hw22sim::Cmd;

// The tuning window as the engine sees it: the slider's change handler sets
// the text and starts an adjust in state 1; a typed text stays as typed.
struct View : hw::TestModeView {
  hw::TuningEngine* engine = nullptr;
  int slider = 0;
  std::string text = "0";
  int item() const override { return 1; }
  int variant() const override { return 0; }
  std::string valueText() const override { return text; }
  int sliderMax() const override { return 255; }
  int sliderValue() const override { return slider; }
  void setSliderValue(int value) override { change(value); }
  void setTuningFace(bool) override {}
  void portError(const std::string&) override {}
  void closeWindow() override {}
  void change(int value) {
    if (value == slider) return;
    slider = value;
    text = std::to_string(value);
    engine->SliderChanged();
  }
};

struct Rig {
  platform::VirtualClock clock;
  hw22sim::RadioCore radio;
  hw22sim::SimLine line{clock, radio};
  hw::HwCore core;
  View view;
  hw::LinkSession session{line.makePort(), clock};
  hw::TuningEngine engine{core, session, view};
  Rig() {
    view.engine = &engine;
    session.setHandlers({[this] { engine.OnReceive(); }, [this](platform::SerialError) { engine.OnPortError(); },
                         [this](hw::LinkTimer t) { engine.Tick(t); }, [this] { engine.OnLineState(); }});
  }
};

// The slider moves to 64 and, before the adjust frame leaves, "7" is typed
// into the text box without Enter. The adjust sends 7 (the text), the shown
// slider value 64 differs, so one more adjust follows; it sends the text's 7
// again, and so on for as long as the radio answers. One more adjust at most.
// Disabled until the engine bounds the follow-up adjust.
TEST(LinkFuzzRegressions, TypedTextDuringAnAdjustGivesOneMoreAdjustAtMost) {
  Rig rig;
  rig.engine.CmdDev0_Click();  // Run
  rig.clock.advanceBy(3'000'000);
  ASSERT_EQ(rig.engine.TestState(), 1);

  rig.view.change(64);
  rig.view.text = "7";
  rig.clock.advanceBy(3'000'000);
  EXPECT_LE(rig.radio.count(Cmd::Adjust), 2);
  EXPECT_EQ(rig.engine.TestState(), 1);
  EXPECT_FALSE(rig.engine.connectionOpen());
}

}  // namespace
