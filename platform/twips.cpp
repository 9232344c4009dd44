/*
 * Converts lengths in twips to pixels at the primary screen's logical DPI.
 */
#include "platform/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace platform {

double logicalDpi() {
  if (QScreen* s = QGuiApplication::primaryScreen()) {
    const double dpi = s->logicalDotsPerInchX();
    if (dpi > 0) return dpi;
  }
  return 96.0;
}

// At 96 dpi, 100 twips give 6.67 px, rounded once to 7.
int twipsToPx(double twips, double dpi) { return static_cast<int>(std::lround(twips * dpi / 1440.0)); }

int twipsToPx(double twips) { return twipsToPx(twips, logicalDpi()); }

}  // namespace platform
