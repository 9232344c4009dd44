/*
 * Checks that FitMainToChild widens a centred main window so that a child wider than the client
 * part fits, and that it returns the child width that results. The window grows about its centre
 * by what the child lacks, with the frame's border added on top. It stops at the width of the
 * available part of the screen and is shifted to stay inside that part.
 */
#include "hw-22t/core/main_size.h"

#include <gtest/gtest.h>

namespace {

using hw::FitMainToChild;
using hw::ScreenRect;

TEST(MainSize, TheMainWindowWidensForItsChildWithinTheScreen) {
  const ScreenRect screen{0, 0, 1366, 768};
  const ScreenRect outer{251, 96, 864, 576};  // centred, 1.5 x 0.75 x 768
  struct Case {
    const char* name;
    ScreenRect available;
    int clientWidth;
    int childWidth;
    ScreenRect outer;
    int child;
  };
  // Rects read left, top, width, height. An 8-pixel border makes a 902-wide child need 910, so x
  // moves from 251 to 251 - 46 / 2 = 228. With only 1000 available, a centred x of 188 would end
  // at 1178, so the window is moved to x = 1000 - 990 = 10.
  const Case cases[] = {
      {"a child that fits changes nothing", screen, 864, 850, outer, 850},
      {"a child exactly as wide as the client changes nothing", screen, 864, 864, outer, 864},
      {"a wider child widens the window by what it misses, centred", screen, 864, 902, {232, 96, 902, 576}, 902},
      {"the frame's own border counts", screen, 856, 902, {228, 96, 910, 576}, 902},
      {"the window stops at the screen; the child is held to the client", screen, 864, 1500, {0, 96, 1366, 576}, 1366},
      {"a panel on the left keeps the window right of it", {60, 0, 1306, 768}, 864, 1400, {60, 96, 1306, 576}, 1306},
      {"a panel on the right keeps the window left of it", {0, 0, 1000, 768}, 864, 990, {10, 96, 990, 576}, 990},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const hw::MainFit fit = FitMainToChild(screen, c.available, outer, c.clientWidth, c.childWidth);
    EXPECT_EQ(fit.outer, c.outer);
    EXPECT_EQ(fit.childWidth, c.child);
  }
}

}  // namespace
