#include "lk-t5/features/feature_geometry.h"

namespace lk::features {

// clang-format off
TwipRect featureWindowRect(FeatureWindow window, double mainWidth, double mainHeight) {
  double wf = 1.2, hf = 1.5;
  switch (window) {
    case FeatureWindow::Option:
    case FeatureWindow::Dtmf: wf = 1.2; hf = 1.5; break;
    case FeatureWindow::Key: wf = 1.5; hf = 1.4; break;
    case FeatureWindow::Message: wf = 2; hf = 2.8; break;
    case FeatureWindow::Scan: wf = 1.8; hf = 1.4; break;
    case FeatureWindow::Fm: wf = 2; hf = 1.3; break;
  }
  TwipRect r;
  r.width = mainWidth / wf;
  r.height = mainHeight / hf;
  r.left = (mainWidth - r.width) / 2;
  const double room = mainHeight - r.height;
  switch (window) {
    case FeatureWindow::Option:
    case FeatureWindow::Dtmf: r.top = 0; break;
    case FeatureWindow::Key: r.top = 200; break;
    case FeatureWindow::Message: r.top = room / 4; break;
    case FeatureWindow::Scan: r.top = room / 8; break;
    case FeatureWindow::Fm: r.top = room / 10; break;
  }
  return r;
}
// clang-format on

}  // namespace lk::features
