/*
 * Text drawn through a painter on TextDevice reaches TextEngine, which drops every other drawing
 * call and appends each text item, with its box mapped through the painter's current transform, to
 * a vector the caller owns. The engine holds only a reference to that vector, so the vector must
 * outlive the device and painter, as it does inside each drawnText. The other functions then judge
 * those recorded runs against a room, or search widths with such a judgement.
 */
#include "platform/drawn_text.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>
#include <QWidget>
#include <algorithm>
#include <climits>

namespace platform {
namespace {

// Takes in every feature, so that the painter hands over text as text
// (not as outlines) with the transform it is drawn under.
class TextEngine : public QPaintEngine {
 public:
  explicit TextEngine(std::vector<DrawnRun>& runs) : QPaintEngine(QPaintEngine::AllFeatures), runs_(runs) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState& changed) override {
    // Only a changed transform is taken; every later text item is mapped through the last one set.
    if (changed.state() & QPaintEngine::DirtyTransform) transform_ = changed.transform();
  }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
  void drawPath(const QPainterPath&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawTextItem(const QPointF& at, const QTextItem& item) override {
    // The box stands on the baseline point: its top is the baseline minus the ascent, its height
    // ascent plus descent, its width the advance. At (10, 20) with ascent 12, descent 3 and width
    // 40 it is (10, 8, 40 by 15).
    const QRectF line(at.x(), at.y() - item.ascent(), item.width(), item.ascent() + item.descent());
    runs_.push_back({item.text(), transform_.mapRect(line)});
  }
  Type type() const override { return QPaintEngine::User; }

 private:
  std::vector<DrawnRun>& runs_;
  QTransform transform_;
};

class TextDevice : public QPaintDevice {
 public:
  TextDevice(const QSize& size, const QPaintDevice& like, std::vector<DrawnRun>& runs)
      : size_(size),
        dpiX_(like.logicalDpiX()),
        dpiY_(like.logicalDpiY()),
        physicalX_(like.physicalDpiX()),
        physicalY_(like.physicalDpiY()),
        engine_(runs) {}
  QPaintEngine* paintEngine() const override { return &engine_; }

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth: return size_.width();
      case PdmHeight: return size_.height();
      // Pixels over physical dots per inch, times 25.4 mm per inch: 960 pixels at 96 dpi give 960
      // * 254 / 960 = 254 mm.
      case PdmWidthMM: return size_.width() * 254 / (10 * physicalX_);
      case PdmHeightMM: return size_.height() * 254 / (10 * physicalY_);
      case PdmNumColors: return INT_MAX;
      case PdmDepth: return 32;
      case PdmDpiX: return dpiX_;
      case PdmDpiY: return dpiY_;
      case PdmPhysicalDpiX: return physicalX_;
      case PdmPhysicalDpiY: return physicalY_;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
    }
    return 0;
  }

 private:
  QSize size_;
  int dpiX_, dpiY_, physicalX_, physicalY_;
  // Mutable because paintEngine() is const yet must hand out a writable engine.
  mutable TextEngine engine_;
};

}  // namespace

std::vector<DrawnRun> drawnText(const QSize& size, const QPaintDevice& like,
                                const std::function<void(QPainter&)>& draw) {
  std::vector<DrawnRun> runs;
  TextDevice device(size, like, runs);
  QPainter painter(&device);
  draw(painter);
  return runs;
}

std::vector<DrawnRun> drawnText(QWidget* widget) {
  std::vector<DrawnRun> runs;
  TextDevice device(widget->size(), *widget, runs);
  // Paints the widget and its children onto the text device instead of the screen.
  widget->render(&device);
  return runs;
}

QString shownCaption(const QString& caption) {
  QString shown;
  shown.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    // An '&' with a character after it is dropped and that character kept: "&File" gives "File",
    // "&&" gives "&"; a lone trailing '&' stays.
    if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
    shown += caption[i];
  }
  return shown;
}

namespace {

// A run belongs to the room when its vertical middle lies within the room's height and its left
// edge lies from half a pixel before the room's left up to, but not at, its right.
bool startsIn(const DrawnRun& run, const QRectF& room) {
  const qreal middle = run.rect.center().y();
  return middle >= room.top() && middle <= room.bottom() && run.rect.left() >= room.left() - 0.5 &&
         run.rect.left() < room.right();
}

}  // namespace

QString readIn(const std::vector<DrawnRun>& runs, const QRectF& room) {
  QString read;
  for (const DrawnRun& run : runs) {
    if (startsIn(run, room)) read += run.text;
  }
  return read;
}

bool showsWhole(const std::vector<DrawnRun>& runs, const QString& text, const QRectF& room) {
  if (text.isEmpty()) return true;
  // A run's advance may end a fraction of a pixel past a whole-pixel room.
  const bool inside = std::none_of(runs.begin(), runs.end(), [&](const DrawnRun& run) {
    return startsIn(run, room) && run.rect.right() > room.right() + 0.5;
  });
  return inside && readIn(runs, room).contains(text);
}

int leastWholeWidth(int from, int to, const std::function<bool(int)>& whole) {
  if (whole(from)) return from;
  if (to <= from || !whole(to)) return from;
  // Binary search keeping whole(to) true and whole(cut) false; with whole first true at 14 between
  // 10 and 20 the middles are 15, 12, 13, 14, and 14 is returned.
  int cut = from;
  while (to - cut > 1) {
    const int middle = cut + (to - cut) / 2;
    (whole(middle) ? to : cut) = middle;
  }
  return to;
}

}  // namespace platform
