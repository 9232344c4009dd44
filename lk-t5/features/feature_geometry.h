#pragma once
// Where each feature window opens, from the main window's outer size. All
// lengths in twips; the windows convert the result to pixels.

namespace lk::features {

enum class FeatureWindow { Option, Dtmf, Key, Message, Scan, Fm };

struct TwipRect {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

// Width and height are the main window's divided by the window's factors;
// every window is centred horizontally. The top is 0 (options, DTMF),
// 200 (side keys), or a share of the room left below it: a quarter
// (message), an eighth (scan), a tenth (FM).
TwipRect featureWindowRect(FeatureWindow window, double mainWidth, double mainHeight);

}  // namespace lk::features
