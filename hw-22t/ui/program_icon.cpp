/*
 * Paints a hand-held radio in code on a 64-unit grid, scaled to each size. Copies at 16, 24, 32,
 * 48 and 64 pixels are gathered into one icon, so Qt can pick the closest size for each place it
 * is shown.
 */
#include "hw-22t/ui/program_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace hw {

namespace {

// A hand-held radio: antenna, body, speaker grille and display.
QPixmap drawRadio(int size) {
  QPixmap pm(size, size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // Every shape below is in 64-unit coordinates. At 16 pixels one unit is a quarter pixel.
  p.scale(size / 64.0, size / 64.0);

  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x30, 0x30, 0x34));
  p.drawRoundedRect(QRectF(20, 2, 6, 20), 3, 3);  // antenna

  QLinearGradient body(QPointF(14, 16), QPointF(50, 62));
  body.setColorAt(0, QColor(0x2f, 0x6f, 0xb5));
  body.setColorAt(1, QColor(0x17, 0x3c, 0x6e));
  p.setBrush(body);
  p.setPen(QPen(QColor(0x0e, 0x26, 0x47), 1.5));
  p.drawRoundedRect(QRectF(14, 16, 36, 46), 7, 7);

  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xc8, 0xe6, 0xc9));
  p.drawRoundedRect(QRectF(19, 22, 26, 12), 2, 2);  // display

  p.setBrush(QColor(0x0e, 0x26, 0x47));
  // Twelve speaker dots in three rows of four, 6.3 units apart across and 6 down.
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col) p.drawEllipse(QPointF(22.5 + col * 6.3, 42 + row * 6), 1.8, 1.8);

  p.setBrush(QColor(0xf5, 0x9e, 0x0b));
  p.drawRoundedRect(QRectF(46, 6, 5, 8), 2, 2);  // knob
  return pm;
}

}  // namespace

QIcon programIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64}) icon.addPixmap(drawRadio(size));
  return icon;
}

}  // namespace hw
