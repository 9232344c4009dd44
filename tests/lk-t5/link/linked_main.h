#pragma once
// LK-T5's main window with every window, the radio-link ones on the simulated
// radio on COM1 and a virtual clock, and message boxes recorded.
#include <QApplication>
#include <cstdint>
#include <functional>

#include "lk-t5/app_windows.h"
#include "lk-t5/link/link_windows.h"
#include "lk-t5/ui/mdi_main.h"
#include "platform/message_box.h"
#include "platform/timer_service.h"
#include "tools/lk5_sim/radio_core.h"
#include "tools/lk5_sim/sim_line.h"

namespace lk5test {

struct LinkedMain {
  platform::RecordingMessages messages;
  platform::VirtualClock clock;
  lk5sim::RadioCore radio;
  lk5sim::SimLine line{clock, radio, 1};
  lk5::MDImain main;  // last: its windows go before the line and the clock

  LinkedMain() {
    lk5::registerAllWindows(main);
    lk5::registerLinkWindows(main, {[this] { return line.makePort(); }, &clock});
    main.startUp();
  }

  // Runs the clock and the Qt event loop (queued closes) until done() holds
  // or `limitUs` of virtual time have passed.
  bool runUntil(const std::function<bool()>& done, std::int64_t limitUs = 60'000'000) {
    const std::int64_t end = clock.nowUs() + limitUs;
    QApplication::processEvents();
    while (!done()) {
      const auto next = clock.nextEventTime();
      if (!next || *next > end) break;
      clock.runNext();
      QApplication::processEvents();
    }
    return done();
  }
};

}  // namespace lk5test
