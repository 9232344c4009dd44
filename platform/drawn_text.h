#pragma once
// What a style really draws as text. A paint device that paints nothing
// keeps each run of text drawn on it and where it stands, so that a caller
// can tell whether a text shows whole in the room it was given, whatever
// arithmetic the style used to size that room.
#include <QRectF>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

class QPainter;
class QPaintDevice;
class QWidget;

namespace platform {

struct DrawnRun {
  QString text;
  QRectF rect;  // its advance and line height, in the device's coordinates
};

// The runs of text that `draw` paints on a device of `size` with the
// resolution of `like` (fonts take their pixel size from it), in the order
// they are drawn.
std::vector<DrawnRun> drawnText(const QSize& size, const QPaintDevice& like,
                                const std::function<void(QPainter&)>& draw);
// The runs of text `widget` and its children paint at their present size.
std::vector<DrawnRun> drawnText(QWidget* widget);

// A caption as the user sees it: its access-key marks taken out, "&&"
// shown as "&".
QString shownCaption(const QString& caption);

// The runs that start inside `room` (their middle within its height, their
// left edge within its width), read one after the other.
QString readIn(const std::vector<DrawnRun>& runs, const QRectF& room);

// Whether the runs that start inside `room` show `text` whole: read one
// after the other they hold it, and none of them reaches past the room's
// right edge. An empty text always shows.
bool showsWhole(const std::vector<DrawnRun>& runs, const QString& text, const QRectF& room);

// The least width from `from` to `to` at which `whole(width)` holds, for a
// `whole` that, once it holds, holds at every greater width; `from` where it
// holds at none.
int leastWholeWidth(int from, int to, const std::function<bool(int)>& whole);

}  // namespace platform
