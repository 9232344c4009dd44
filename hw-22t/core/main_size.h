#pragma once
// Where the main window stands and how wide it is, from the screen and from
// the width its channel window asks for. Plain geometry in pixels.

namespace hw {

struct ScreenRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

struct MainFit {
  ScreenRect outer;    // the main window's outer rectangle, frame included
  int childWidth = 0;  // the channel window's outer width
};

// Widens the main window (`outer`, whose client area is `clientWidth` wide)
// until a child window of `childWidth` fits its client area: centred on
// `screen`, never past `available`. Where even that is too narrow, the child
// is held to the client width the main window then has. Nothing changes
// where the child fits already.
MainFit FitMainToChild(const ScreenRect& screen, const ScreenRect& available, const ScreenRect& outer, int clientWidth,
                       int childWidth);

}  // namespace hw
