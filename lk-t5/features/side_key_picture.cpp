#include "lk-t5/features/side_key_picture.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace lk5 {

namespace {

void drawRoundKey(QPainter& p, QPointF centre, bool marked) {
  const double r = 8.5;
  QRadialGradient fill(centre - QPointF(2.5, 2.5), r * 1.6);
  if (marked) {
    fill.setColorAt(0, QColor(0xFF, 0x7A, 0x6E));
    fill.setColorAt(0.45, QColor(0xE0, 0x1E, 0x1E));
    fill.setColorAt(1, QColor(0x8C, 0x0C, 0x0C));
  } else {
    fill.setColorAt(0, QColor(0x9A, 0x9A, 0x9A));
    fill.setColorAt(0.5, QColor(0x62, 0x62, 0x62));
    fill.setColorAt(1, QColor(0x38, 0x38, 0x38));
  }
  p.setPen(QPen(QColor(0x14, 0x14, 0x14), 1.2));
  p.setBrush(fill);
  p.drawEllipse(centre, r, r);
}

}  // namespace

QPixmap sideKeyPicture(int key, const QColor& background) {
  QImage image(kSideKeyPictureWidth, kSideKeyPictureHeight, QImage::Format_RGB888);
  image.fill(background);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);

  // Antenna and the knob on top.
  QLinearGradient antenna(56, 0, 70, 0);
  antenna.setColorAt(0, QColor(0x55, 0x55, 0x55));
  antenna.setColorAt(0.4, QColor(0x2E, 0x2E, 0x2E));
  antenna.setColorAt(1, QColor(0x18, 0x18, 0x18));
  p.setPen(QPen(QColor(0x10, 0x10, 0x10), 1));
  p.setBrush(antenna);
  p.drawRoundedRect(QRectF(57, 6, 12, 58), 5, 5);
  p.drawRoundedRect(QRectF(54, 48, 18, 14), 3, 3);
  QLinearGradient knob(76, 0, 92, 0);
  knob.setColorAt(0, QColor(0x60, 0x60, 0x60));
  knob.setColorAt(1, QColor(0x22, 0x22, 0x22));
  p.setBrush(knob);
  p.drawRoundedRect(QRectF(76, 32, 15, 28), 2, 2);
  p.setPen(QPen(QColor(0x16, 0x16, 0x16), 1));
  for (int y = 36; y < 58; y += 4) p.drawLine(QPointF(77, y), QPointF(90, y));

  // The body, rounder at the front.
  QPainterPath body;
  body.addRoundedRect(QRectF(30, 58, 68, 192), 11, 11);
  QLinearGradient shade(30, 0, 98, 0);
  shade.setColorAt(0, QColor(0x5A, 0x5A, 0x5A));
  shade.setColorAt(0.35, QColor(0x44, 0x44, 0x44));
  shade.setColorAt(1, QColor(0x26, 0x26, 0x26));
  p.setPen(QPen(QColor(0x12, 0x12, 0x12), 1.4));
  p.setBrush(shade);
  p.drawPath(body);
  // Battery seam.
  p.setPen(QPen(QColor(0x1C, 0x1C, 0x1C), 1));
  p.drawLine(QPointF(31, 214), QPointF(97, 214));
  p.setPen(QPen(QColor(0x66, 0x66, 0x66), 1));
  p.drawLine(QPointF(31, 215.5), QPointF(97, 215.5));

  // Belt clip along the back.
  QLinearGradient clip(12, 0, 30, 0);
  clip.setColorAt(0, QColor(0x3A, 0x3A, 0x3A));
  clip.setColorAt(1, QColor(0x1A, 0x1A, 0x1A));
  p.setPen(QPen(QColor(0x0E, 0x0E, 0x0E), 1.2));
  p.setBrush(clip);
  p.drawRoundedRect(QRectF(13, 80, 14, 128), 6, 6);
  p.drawRect(QRectF(24, 84, 7, 16));
  p.setPen(QPen(QColor(0x70, 0x70, 0x70), 1));
  p.drawLine(QPointF(17, 90), QPointF(17, 198));

  // The talk key: large and ribbed.
  QLinearGradient ptt(48, 0, 82, 0);
  ptt.setColorAt(0, QColor(0x74, 0x74, 0x74));
  ptt.setColorAt(1, QColor(0x3C, 0x3C, 0x3C));
  p.setPen(QPen(QColor(0x14, 0x14, 0x14), 1.2));
  p.setBrush(ptt);
  p.drawRoundedRect(QRectF(48, 82, 33, 64), 7, 7);
  for (int y = 90; y <= 138; y += 6) {
    p.setPen(QPen(QColor(0x2A, 0x2A, 0x2A), 1.4));
    p.drawLine(QPointF(53, y), QPointF(76, y));
    p.setPen(QPen(QColor(0x8C, 0x8C, 0x8C), 0.8));
    p.drawLine(QPointF(53, y + 1.5), QPointF(76, y + 1.5));
  }

  // The two side keys, and a pointer at the one in question.
  const QPointF key2(64.5, 166);
  const QPointF key3(64.5, 193);
  drawRoundKey(p, key2, key == 2);
  drawRoundKey(p, key3, key == 3);
  const QPointF at = key == 3 ? key3 : key2;
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xD0, 0x1A, 0x1A));
  QPainterPath arrow;
  arrow.moveTo(at.x() + 36, at.y());
  arrow.lineTo(at.x() + 44, at.y() - 6);
  arrow.lineTo(at.x() + 44, at.y() + 6);
  arrow.closeSubpath();
  p.drawPath(arrow);
  p.setPen(QPen(QColor(0xD0, 0x1A, 0x1A), 2));
  p.drawLine(QPointF(at.x() + 43, at.y()), QPointF(at.x() + 47, at.y()));
  p.end();
  return QPixmap::fromImage(image);
}

}  // namespace lk5
