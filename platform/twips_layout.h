#pragma once
// Controls placed by their design rectangles in twips that still show their
// whole text in the current font.
//
// placeTwips() puts a control at its rectangle and remembers it. fitTwips()
// then lays out a window again: every remembered control starts from its
// rectangle; one whose own text does not fit (a label, check box, option
// button, push button, frame title, or a list's longest entry) is widened
// by the missing amount, and heightened too where it shows one line; a text
// box gets a line of its font and the width of the values it is made for
// (setValueRoom()), a wrapped label the height of its lines; nothing becomes
// smaller than its rectangle. A right-aligned label grows to
// the left where there is room. A control that now reaches into its right or
// lower neighbour pushes that neighbour away by the overlap (on the right,
// far enough to leave a few pixels of the design's gap), and so on along the
// row or column; controls lined up on one left (or right) edge in the
// design stay lined up, and controls that stand beside each other in one
// row of the design move down as one. A caption (a label, check box or option button)
// keeps the design's gap to the controls beside it in its row, and at least
// a space's width where it or its neighbour grew into a smaller gap. A frame
// holding placed controls is laid out first, as a window of its own. The
// window keeps its size unless a control now reaches past its edge, or
// grows to within a few pixels of it; it then grows so that the controls
// keep the margin the outermost one had in the design, or those few pixels. fitTwips() can run again whenever texts
// change.
#include <QRect>
#include <QSize>
#include <vector>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QString;
class QWidget;

namespace platform {

// The pixel rectangle of a design rectangle in twips.
QRect twipsToPxRect(int left, int top, int width, int height);

// Puts `control` at its design rectangle inside its parent and remembers
// the rectangle for fitTwips().
void placeTwips(QWidget* control, int left, int top, int width, int height);

// The design rectangle in pixels that placeTwips() gave `control`; a null
// rectangle for a control it did not place.
QRect placedRect(const QWidget* control);

// Marks `box` as made for values as wide as `widest` (a frequency, a file
// name of ordinary length): fitTwips() widens it until that text shows whole.
// Every placed text box also gets the height of a line of its font.
void setValueRoom(QLineEdit* box, const QString& widest);
// The text setValueRoom() gave `box`; empty where none was given.
QString valueRoom(const QLineEdit* box);

// Lays out every control placed inside `window` for its current texts and
// font, and grows the window (its frame, where it sits in a child-window
// frame) where the controls no longer fit.
void fitTwips(QWidget* window);

// The least top a control inside `frame` may have: below the frame's title
// and its top line at the frame's font; 0 for a frame without a title.
int frameTitleRoom(const QGroupBox* frame);

// The size a control needs for its own text, per side; 0 where the control
// does not follow its text on that side.
QSize textNeed(const QWidget* control);

// A drop-down list laid over a grid cell as its in-cell editor. `at` is
// its place by the design, in its parent's coordinates; it grows to the
// right until its longest entry shows whole, and moves left where it would
// reach past the right edge of `bounds` (the grid's visible part), and up
// or down where it would reach past its top or bottom, staying inside it. Its open list is made at least as wide as its
// longest entry.
void placeListOverCell(QComboBox* list, QRect at, QRect bounds);
// The rectangle behind it: `at` at least `needWidth` wide (at most as wide
// as `bounds`), moved left (and up or down) to lie inside `bounds`.
QRect listOverCell(QRect at, int needWidth, QRect bounds);
// The open list of `list` is at least as wide as its longest entry, with
// room for its frame and scroll bar.
void widenPopup(QComboBox* list);

// The geometry behind fitTwips(), without widgets.
//
// The rectangles of controls after growing each from its `design` to at
// least its `need` and pushing its neighbours. A control marked in
// `growsLeft` (a right-aligned label) takes its growth on the left first,
// where the design leaves room. Controls that share a left edge in the
// design keep sharing it (a pushed column moves as one), and so do controls
// that share a right edge. A control with a positive `captionSpace` is a
// caption: it keeps its design gap to the controls directly beside it in its
// row, on both sides, and at least that many pixels (its font's space) where
// its text, or the neighbour on its left, grew into a smaller gap; other
// controls may take up the gaps between them as they grow but for a few
// pixels. A control that grew taller pushes down the controls below it in
// its columns; two controls directly beside each other in a row, each with
// its middle within the other's height, move down as one, and a caption
// whose middle lies within a taller neighbour beside it moves down at least
// as far as that neighbour.
std::vector<QRect> fitBoxes(const std::vector<QRect>& design, const std::vector<QSize>& need,
                            const std::vector<bool>& growsLeft = {}, const std::vector<int>& captionSpace = {});

// A control as it was designed and as it is now, in its window's
// coordinates; `counts` when it can make the window grow (it is shown and
// shows something of its own).
struct BoxExtent {
  QRect design;
  QRect now;
  bool counts = true;
};
// The window size that holds the counting controls where they now reach
// past `client`, keeping the margin the outermost control had to that edge
// in the design, and that leaves a few pixels (or the design's margin, when
// smaller) to a control grown close to the edge; never smaller than `client`.
// A client that `keepsMargins` (a frame around its controls) keeps the
// design's margin to the outermost control on each side as soon as that
// control reaches further than it did in the design.
QSize grownClient(const std::vector<BoxExtent>& extents, QSize client, bool keepsMargins = false);

}  // namespace platform
