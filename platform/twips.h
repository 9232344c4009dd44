#pragma once
// Window geometry given in twips (1/1440 inch) converted to pixels.

namespace platform {

// The logical DPI of the primary screen (96 when there is none).
double logicalDpi();
// Pixels for a length in twips, rounded once: 15 twips a pixel at 96 dpi.
int twipsToPx(double twips);
int twipsToPx(double twips, double dpi);

}  // namespace platform
