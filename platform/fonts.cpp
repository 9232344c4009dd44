/*
 * Both functions put the named family, or the application font's present families, first and
 * append the same fixed list of CJK family names, so font matching tries those for glyphs the
 * first families lack.
 */
#include "platform/fonts.h"

#include <QApplication>
#include <QStringList>

namespace platform {
namespace {

QStringList fallbacks() {
  return {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("WenQuanYi Zen Hei"),
          QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Droid Sans Fallback"), QStringLiteral("AR PL UMing CN")};
}

}  // namespace

QFont cjkFont(const QString& family, double pointSize) {
  QFont font;
  QStringList families{family};
  families << fallbacks();
  font.setFamilies(families);
  font.setPointSizeF(pointSize);
  return font;
}

void installCjkFallback() {
  QFont font = QApplication::font();
  QStringList families = font.families();
  // A font set by one family may report no families list; its family is kept first.
  if (families.isEmpty()) families << font.family();
  families << fallbacks();
  font.setFamilies(families);
  QApplication::setFont(font);
}

}  // namespace platform
