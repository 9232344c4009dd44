#pragma once
// Fonts named by their Chinese family names, with installed CJK fallbacks
// where the named family does not exist.
#include <QFont>
#include <QString>

namespace platform {

// A font of `family` at `pointSize`, falling back on an installed CJK font.
QFont cjkFont(const QString& family, double pointSize);
// Adds the CJK fallbacks to the application's default font.
void installCjkFallback();

}  // namespace platform
