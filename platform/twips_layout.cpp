#include "platform/twips_layout.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QStyleOptionTitleBar>
#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <utility>

#include "platform/twips.h"

namespace platform {

namespace {

constexpr const char* kTwipsProperty = "platformTwipRect";
constexpr const char* kValueRoomProperty = "platformValueRoom";

// The least room a grown control leaves to the edge of its window or frame.
constexpr int kEdgeGap = 4;
// Room a one-line text needs above and below inside a framed box.
constexpr int kBoxFrame = 4;
// The line edit of an editable list keeps a margin on either side and room
// for the cursor.
constexpr int kEditMargins = 6;
// A text box keeps this margin on either side of its text inside its frame,
// and a pixel for the cursor after it.
constexpr int kLineEditMargin = 2;
constexpr int kCursorWidth = 1;

bool isPlaced(const QWidget* w) { return w->property(kTwipsProperty).isValid(); }

QRect designRect(const QWidget* w) {
  const QRect t = w->property(kTwipsProperty).toRect();
  return twipsToPxRect(t.x(), t.y(), t.width(), t.height());
}

bool holdsPlaced(const QWidget* w) {
  for (const QObject* o : w->children()) {
    const auto* c = qobject_cast<const QWidget*>(o);
    if (c && !c->isWindow() && (isPlaced(c) || holdsPlaced(c))) return true;
  }
  return false;
}

int longestItem(const QComboBox* box) {
  const QFontMetrics fm = box->fontMetrics();
  int widest = fm.horizontalAdvance(box->currentText());
  for (int i = 0; i < box->count(); ++i) widest = std::max(widest, fm.horizontalAdvance(box->itemText(i)));
  return widest;
}

QSize comboNeed(const QComboBox* box) {
  const QFontMetrics fm = box->fontMetrics();
  QStyleOptionComboBox opt;
  opt.initFrom(box);
  opt.editable = box->isEditable();
  opt.frame = box->hasFrame();
  const int text = longestItem(box) + (box->isEditable() ? kEditMargins : 0);
  const QSize size = box->style()->sizeFromContents(QStyle::CT_ComboBox, &opt, QSize(text, fm.height()), box);
  return {size.width(), fm.height() + kBoxFrame};
}

// What a text box shows for `text`: a password as its echo characters.
QString shownText(const QLineEdit* box, const QString& text) {
  if (box->echoMode() == QLineEdit::Normal || text.isEmpty()) return text;
  if (box->echoMode() == QLineEdit::NoEcho) return {};
  const QChar echo(box->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, box));
  return QString(text.size(), echo);
}

// A text box needs a line of its font inside its frame, and the width of the
// widest value it is made for with its margins and the cursor; what the user
// typed never widens it. The frame is what the style keeps around the box's
// contents.
QSize lineEditNeed(const QLineEdit* box) {
  const QFontMetrics fm = box->fontMetrics();
  const int text = fm.horizontalAdvance(shownText(box, valueRoom(box)));
  QStyleOptionFrame opt;
  opt.initFrom(box);
  opt.rect = QRect(0, 0, 1000, 1000);
  opt.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box) : 0;
  opt.midLineWidth = 0;
  opt.state |= QStyle::State_Sunken;
  const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &opt, box);
  const QMargins m = box->textMargins();
  const int width = valueRoom(box).isEmpty() ? 0
                                             : text + 2 * kLineEditMargin + kCursorWidth + m.left() + m.right() +
                                                   opt.rect.width() - contents.width();
  return {width, fm.height() + m.top() + m.bottom() + opt.rect.height() - contents.height()};
}

// A button draws its caption inside its frame (and the default button's
// indicator); a space either side keeps it clear of the frame.
int pushButtonTextWidth(const QPushButton* b) {
  const QStyle* s = b->style();
  int inset = s->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b) +
              std::max(1, b->fontMetrics().horizontalAdvance(QLatin1Char(' ')));
  if (b->autoDefault() || b->isDefault()) inset += s->pixelMetric(QStyle::PM_ButtonDefaultIndicator, nullptr, b);
  int w = b->fontMetrics().size(Qt::TextShowMnemonic, b->text()).width() + 2 * inset;
  if (!b->icon().isNull()) w += b->iconSize().width() + 4;
  return w;
}

// A label whose text stands at its right edge, next to what it names.
bool textAtRight(const QWidget* w) {
  const auto* label = qobject_cast<const QLabel*>(w);
  return label && (QStyle::visualAlignment(label->layoutDirection(), label->alignment()) & Qt::AlignRight);
}

// A label, check box or option button whose text ends at its right edge.
bool endsInText(const QWidget* w) {
  if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) return true;
  const auto* label = qobject_cast<const QLabel*>(w);
  return label && label->pixmap().isNull() && !textAtRight(w);
}

// A label, check box or option button that shows a line of text beside
// other controls.
bool isCaption(const QWidget* w) {
  if (const auto* label = qobject_cast<const QLabel*>(w)) {
    return label->pixmap().isNull() && !label->text().isEmpty() && !label->wordWrap();
  }
  return endsInText(w) && !static_cast<const QAbstractButton*>(w)->text().isEmpty();
}

// The window or frame size to lay out against, and what grows it.
QSize clientSize(const QWidget* window) {
  if (const auto* sub = qobject_cast<const QMdiSubWindow*>(window->parentWidget()); sub && sub->widget() == window) {
    // The frame sets its margins when it is first shown; before that they
    // come from its style.
    QMargins m = sub->contentsMargins();
    if (m.isNull()) {
      QStyleOptionTitleBar opt;
      opt.initFrom(sub);
      opt.titleBarFlags = sub->windowFlags();
      const int border = sub->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub);
      const int title = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opt, sub);
      m = QMargins(border, title + border, border, border);
    }
    return sub->size().shrunkBy(m);
  }
  return window->size();
}

void growBy(QWidget* window, QSize delta) {
  if (delta.width() <= 0 && delta.height() <= 0) return;
  delta = delta.expandedTo(QSize(0, 0));
  QWidget* outer = window;
  if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()); sub && sub->widget() == window) outer = sub;
  for (QWidget* w : {outer, window}) {
    const QSize grown = w->size() + delta;
    if (w->minimumSize() == w->maximumSize()) {
      w->setFixedSize(grown);
    } else {
      w->setMinimumSize(w->minimumSize().expandedTo(grown.boundedTo(w->maximumSize())));
      w->resize(grown);
    }
    if (w == outer && outer == window) break;
  }
}

// Lays out the placed controls inside `container`, nested ones first.
// Answers every placed control inside it, in the
// container's coordinates, for the container's own growth.
std::vector<BoxExtent> fitContainer(QWidget* container) {
  std::vector<QWidget*> controls;
  std::vector<QRect> design;
  std::vector<QSize> need;
  std::vector<bool> growsLeft;
  std::vector<int> spaces;
  std::vector<std::vector<BoxExtent>> inner;
  std::vector<BoxExtent> extents;
  for (QObject* o : container->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->isWindow()) continue;
    if (!isPlaced(w)) {
      // A plain holder of placed controls keeps its place and grows.
      if (!holdsPlaced(w)) continue;
      const std::vector<BoxExtent> held = fitContainer(w);
      growBy(w, grownClient(held, w->size()) - w->size());
      for (BoxExtent e : held) {
        e.design.translate(w->pos());
        e.now.translate(w->pos());
        extents.push_back(e);
      }
      continue;
    }
    const QRect d = designRect(w);
    QSize n = textNeed(w);
    std::vector<BoxExtent> held;
    if (holdsPlaced(w)) {
      held = fitContainer(w);
      // A frame keeps the room its design left below its controls.
      n = n.expandedTo(grownClient(held, d.size(), qobject_cast<const QGroupBox*>(w) != nullptr));
    }
    controls.push_back(w);
    design.push_back(d);
    need.push_back(n);
    growsLeft.push_back(textAtRight(w));
    spaces.push_back(isCaption(w) ? w->fontMetrics().horizontalAdvance(QLatin1Char(' ')) : 0);
    inner.push_back(std::move(held));
  }
  std::vector<QRect> rects = fitBoxes(design, need, growsLeft, spaces);
  // A frame's title at a large font reaches down over the controls its design
  // put close under it: they move down together, and the frame grows by as
  // much, since its own growth follows how far they moved from their design.
  if (const auto* frame = qobject_cast<const QGroupBox*>(container); frame && !rects.empty()) {
    int top = rects.front().top();
    for (const QRect& r : rects) top = std::min(top, r.top());
    // Once the title reaches them, they keep a few pixels below its line.
    const int room = frameTitleRoom(frame);
    if (room > top) {
      for (QRect& r : rects) r.translate(0, room - top + kEdgeGap);
    }
  }
  for (std::size_t i = 0; i < controls.size(); ++i) {
    QWidget* w = controls[i];
    w->setGeometry(rects[i]);
    // A plain holder shows nothing of its own: only what it holds counts.
    const bool shows = w->metaObject() != &QWidget::staticMetaObject;
    extents.push_back({design[i], rects[i], shows && !w->isHidden()});
    for (BoxExtent e : inner[i]) {
      e.design.translate(design[i].topLeft());
      e.now.translate(rects[i].topLeft());
      e.counts = e.counts && !w->isHidden();
      extents.push_back(e);
    }
  }
  return extents;
}

}  // namespace

QRect twipsToPxRect(int left, int top, int width, int height) {
  return {twipsToPx(left), twipsToPx(top), twipsToPx(width), twipsToPx(height)};
}

void placeTwips(QWidget* control, int left, int top, int width, int height) {
  control->setProperty(kTwipsProperty, QRect(left, top, width, height));
  control->setGeometry(twipsToPxRect(left, top, width, height));
}

QRect placedRect(const QWidget* control) { return isPlaced(control) ? designRect(control) : QRect(); }

void setValueRoom(QLineEdit* box, const QString& widest) { box->setProperty(kValueRoomProperty, widest); }

QString valueRoom(const QLineEdit* box) { return box->property(kValueRoomProperty).toString(); }

int frameTitleRoom(const QGroupBox* frame) {
  if (frame->title().isEmpty()) return 0;
  QStyleOptionGroupBox opt;
  opt.initFrom(frame);
  opt.text = frame->title();
  opt.textAlignment = frame->alignment();
  opt.lineWidth = 1;
  opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  if (frame->isFlat()) opt.features |= QStyleOptionFrame::Flat;
  const QStyle* style = frame->style();
  const QRect label = style->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, frame);
  const QRect box = style->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxFrame, frame);
  const QRect contents = style->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxContents, frame);
  // The style insets a frame's contents from its lines by the same amount on
  // every side: a control may use that inset under the title, but neither the
  // title's text nor the top line it stands on.
  const int topLine = contents.top() - std::max(0, contents.left() - box.left());
  return std::max(label.bottom() + 1, topLine + opt.lineWidth);
}

QSize textNeed(const QWidget* control) {
  if (const auto* box = qobject_cast<const QComboBox*>(control)) return comboNeed(box);
  if (const auto* group = qobject_cast<const QGroupBox*>(control)) {
    return group->title().isEmpty() ? QSize() : QSize(group->minimumSizeHint().width(), 0);
  }
  if (const auto* label = qobject_cast<const QLabel*>(control)) {
    // A picture shows whole; wrapped text keeps its width and takes the
    // height its lines need at that width.
    if (!label->pixmap().isNull()) return label->sizeHint();
    if (label->text().isEmpty()) return {};
    if (label->wordWrap()) return {0, label->heightForWidth(label->width())};
    return label->sizeHint();
  }
  if (const auto* box = qobject_cast<const QLineEdit*>(control)) return lineEditNeed(box);
  if (const auto* b = qobject_cast<const QPushButton*>(control)) {
    if (b->text().isEmpty()) return {};
    return {pushButtonTextWidth(b), b->fontMetrics().height() + kBoxFrame};
  }
  if (qobject_cast<const QCheckBox*>(control) || qobject_cast<const QRadioButton*>(control)) {
    if (static_cast<const QAbstractButton*>(control)->text().isEmpty()) return {};
    return control->sizeHint();
  }
  return {};
}

void fitTwips(QWidget* window) {
  for (QComboBox* box : window->findChildren<QComboBox*>()) widenPopup(box);
  const QSize client = clientSize(window);
  growBy(window, grownClient(fitContainer(window), client) - client);
}

void widenPopup(QComboBox* box) {
  QAbstractItemView* view = box->view();
  if (!view || box->count() == 0) return;
  const int bar = view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
  int items = 0;
  for (int i = 0; i < box->count(); ++i)
    items = std::max(items, view->sizeHintForIndex(box->model()->index(i, 0)).width());
  view->setMinimumWidth(std::max(items, longestItem(box)) + 2 * view->frameWidth() + bar);
}

QRect listOverCell(QRect at, int needWidth, QRect bounds) {
  const int width = std::min(std::max(at.width(), needWidth), bounds.width());
  const int left = std::max(bounds.left(), std::min(at.x(), bounds.right() + 1 - width));
  const int top = std::max(bounds.top(), std::min(at.y(), bounds.bottom() + 1 - at.height()));
  return {left, top, width, at.height()};
}

void placeListOverCell(QComboBox* list, QRect at, QRect bounds) {
  list->setGeometry(listOverCell(at, textNeed(list).width(), bounds));
  widenPopup(list);
}

std::vector<QRect> fitBoxes(const std::vector<QRect>& design, const std::vector<QSize>& need,
                            const std::vector<bool>& growsLeft, const std::vector<int>& captionSpace) {
  const std::size_t n = design.size();
  std::vector<QRect> rects = design;
  for (std::size_t i = 0; i < n && i < need.size(); ++i) rects[i].setSize(design[i].size().expandedTo(need[i]));
  const auto text = [&](std::size_t i) { return i < need.size() ? need[i] : QSize(); };
  const auto space = [&](std::size_t i) { return i < captionSpace.size() ? std::max(0, captionSpace[i]) : 0; };
  const auto sharesRows = [](const QRect& a, const QRect& b) { return a.top() <= b.bottom() && b.top() <= a.bottom(); };
  const auto sharesColumns = [](const QRect& a, const QRect& b) {
    return a.left() <= b.right() && b.left() <= a.right();
  };
  const auto right = [](const QRect& r) { return r.x() + r.width(); };
  // The design's gap from a to b, which stands on its right (0 where they
  // overlapped), and the part of it a grown or pushed control leaves.
  const auto gap = [&](std::size_t a, std::size_t b) { return std::max(0, design[b].x() - right(design[a])); };
  const auto fewOfGap = [&](std::size_t a, std::size_t b) { return std::min(gap(a, b), kEdgeGap); };

  // A control whose text stands at its right edge grows to the left first,
  // as far as the window's own margin (the design's leftmost control) lets
  // it; the rest of its growth goes to the right. A left neighbour in its
  // row stops it a few pixels right of that neighbour's design edge (at its
  // own design edge where the gap is narrower), or, for a caption, at its
  // own, so that it keeps the design's gap.
  int margin = 0;
  for (std::size_t i = 0; i < n; ++i) margin = i == 0 ? design[i].x() : std::min(margin, design[i].x());
  for (std::size_t i = 0; i < n && i < growsLeft.size(); ++i) {
    const int extra = rects[i].width() - design[i].width();
    if (!growsLeft[i] || extra <= 0) continue;
    int floor = margin;
    for (std::size_t a = 0; a < n; ++a) {
      if (a == i || design[a].x() >= design[i].x() || !sharesRows(rects[a], rects[i])) continue;
      floor =
          std::max(floor, space(i) > 0 ? design[i].x() : std::min(design[i].x(), right(design[a]) + fewOfGap(a, i)));
    }
    rects[i].moveLeft(design[i].x() - std::min(extra, std::max(0, design[i].x() - floor)));
  }

  // Neighbours in a row: b stands directly right of a when they share a row
  // in the design and no control of that row starts between them.
  std::vector<std::vector<bool>> beside(n, std::vector<bool>(n, false));
  for (std::size_t a = 0; a < n; ++a) {
    for (std::size_t b = 0; b < n; ++b) {
      if (design[a].x() >= design[b].x() || !sharesRows(design[a], design[b])) continue;
      bool between = false;
      for (std::size_t c = 0; c < n && !between; ++c) {
        between = design[c].x() > design[a].x() && design[c].x() < design[b].x() && sharesRows(design[c], design[a]) &&
                  sharesRows(design[c], design[b]);
      }
      beside[a][b] = !between;
    }
  }
  // How far b must stand right of where a now ends. A caption keeps the
  // design's gap to the controls directly beside it, and where its text or
  // its left neighbour grew into a gap smaller than a space, a space.
  // Elsewhere a grown or pushed control may take up the gap but for a few
  // pixels, so that it does not touch its neighbour (a list, a frame).
  const auto keep = [&](std::size_t a, std::size_t b, bool overlapped) {
    if (!beside[a][b]) return 0;
    if (space(a) == 0 && space(b) == 0) return fewOfGap(a, b);
    const bool grew =
        overlapped ? text(a).width() > design[b].x() - design[a].x() : rects[a].width() > design[a].width();
    return grew ? std::max({gap(a, b), space(a), space(b)}) : gap(a, b);
  };

  // The design's columns: controls that share their left edge, and controls
  // that share their right edge.
  std::vector<std::vector<std::size_t>> lefts;
  std::vector<std::vector<std::size_t>> rights;
  const auto group = [&](std::vector<std::vector<std::size_t>>& groups, auto edge) {
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return edge(a) < edge(b); });
    for (std::size_t i : order) {
      if (groups.empty() || edge(groups.back().front()) != edge(i)) groups.emplace_back();
      groups.back().push_back(i);
    }
  };
  group(lefts, [&](std::size_t i) { return design[i].x(); });
  group(rights, [&](std::size_t i) { return design[i].x() + design[i].width(); });
  std::vector<bool> tied(n, false);
  for (const std::vector<std::size_t>& column : lefts) {
    for (std::size_t i : column) tied[i] = column.size() > 1;
  }

  // The rows a control stands in as it pushes sideways: its design's, so that
  // one grown taller does not push the row under it aside (that row moves
  // down below it); a control sized to its contents has no design height and
  // stands in its own.
  const auto rowBox = [&](std::size_t i) { return design[i].height() > 0 ? design[i] : rects[i]; };
  // A control that now reaches into a neighbour that started to its right
  // in the design pushes that neighbour by the overlap, and the neighbour's
  // whole column with it; a column of right edges follows its member that
  // reaches furthest. Where two controls overlapped in the design already
  // (a label running under its list), only the text counts. Columns are
  // visited in design order, so a push runs along the row; a column that
  // lines up again may push once more, so this repeats until nothing moves.
  for (std::size_t round = 0; round <= n; ++round) {
    bool moved = false;
    for (const std::vector<std::size_t>& column : lefts) {
      int shift = 0;
      for (std::size_t b : column) {
        for (std::size_t a = 0; a < n; ++a) {
          if (design[a].x() >= design[b].x() || !sharesRows(rowBox(a), rowBox(b))) continue;
          const bool overlapped = right(design[a]) > design[b].x();
          const int edge = rects[a].x() + (overlapped ? text(a).width() : rects[a].width());
          shift = std::max(shift, edge + keep(a, b, overlapped) - rects[b].x());
        }
      }
      if (shift <= 0) continue;
      for (std::size_t b : column) rects[b].translate(shift, 0);
      moved = true;
    }
    for (const std::vector<std::size_t>& column : rights) {
      int edge = 0;
      for (std::size_t b : column) edge = std::max(edge, rects[b].x() + rects[b].width());
      for (std::size_t b : column) {
        const int shortBy = edge - (rects[b].x() + rects[b].width());
        if (shortBy <= 0) continue;
        // A control whose left edge is held by its own column widens; one
        // standing alone (a button under a frame) moves along.
        if (tied[b]) {
          rects[b].setWidth(rects[b].width() + shortBy);
        } else {
          rects[b].translate(shortBy, 0);
        }
        moved = true;
      }
    }
    if (!moved) break;
  }

  // The design's rows: two controls directly beside each other whose tops
  // and bottoms each lie closer than the smaller one's height (a caption and
  // its list, a list and its hint) move down as one, so that a row pushed by
  // what grew above it stays a row. A caption standing at the top of a
  // taller neighbour beside it (a list box of many lines) moves down at least
  // as far as that neighbour. A line or frame beside many rows ties none of
  // them.
  std::vector<std::size_t> row(n);
  std::iota(row.begin(), row.end(), std::size_t{0});
  const auto rowOf = [&](std::size_t i) {
    while (row[i] != i) i = row[i] = row[row[i]];
    return i;
  };
  const auto bottom = [](const QRect& r) { return r.y() + r.height(); };
  std::vector<std::pair<std::size_t, std::size_t>> follows;  // (caption, its taller neighbour)
  for (std::size_t a = 0; a < n; ++a) {
    for (std::size_t b = 0; b < n; ++b) {
      if (!beside[a][b]) continue;
      const QRect& da = design[a];
      const QRect& db = design[b];
      const int least = std::min(da.height(), db.height());
      if (std::abs(da.y() - db.y()) < least && std::abs(bottom(da) - bottom(db)) < least) {
        row[rowOf(a)] = rowOf(b);
        continue;
      }
      for (const auto& [caption, neighbour] : {std::pair{a, b}, std::pair{b, a}}) {
        const QRect& c = design[caption];
        const QRect& t = design[neighbour];
        if (space(caption) > 0 && t.height() > c.height() && std::abs(c.y() - t.y()) < c.height() &&
            c.y() + c.height() / 2 < bottom(t)) {
          follows.emplace_back(caption, neighbour);
        }
      }
    }
  }

  // Below a control that grew taller, a neighbour that shares its columns
  // (now, or in the design, so that what stood above stays above) is pushed
  // down by the overlap, with its whole row, in design order along the
  // column; this repeats until nothing moves.
  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return design[a].y() < design[b].y(); });
  const auto down = [&](std::size_t i) { return rects[i].y() - design[i].y(); };
  // A control beside a column of others, two or more stacked within its
  // height (a separator line, a frame), reaches as far below the lowest of
  // them as in the design.
  std::vector<std::vector<std::size_t>> spans(n);
  for (std::size_t t = 0; t < n; ++t) {
    int top = bottom(design[t]);
    int lowest = design[t].y();
    for (std::size_t a = 0; a < n; ++a) {
      if (!(beside[a][t] || beside[t][a]) || design[a].y() < design[t].y() || bottom(design[a]) > bottom(design[t]))
        continue;
      spans[t].push_back(a);
      top = std::min(top, bottom(design[a]));
      lowest = std::max(lowest, design[a].y());
    }
    if (lowest < top) spans[t].clear();
  }
  for (std::size_t round = 0; round <= n; ++round) {
    bool moved = false;
    for (std::size_t t = 0; t < n; ++t) {
      int reach = bottom(rects[t]);
      for (std::size_t a : spans[t]) reach = std::max(reach, bottom(rects[a]) + bottom(design[t]) - bottom(design[a]));
      if (reach == bottom(rects[t])) continue;
      rects[t].setBottom(reach - 1);
      moved = true;
    }
    for (std::size_t b : order) {
      int shift = 0;
      for (std::size_t a : order) {
        if (design[a].y() >= design[b].y() || rowOf(a) == rowOf(b)) continue;
        if (!sharesColumns(rects[a], rects[b]) && !sharesColumns(design[a], design[b])) continue;
        const bool overlapped = bottom(design[a]) > design[b].y();
        shift = std::max(shift, rects[a].y() + (overlapped ? text(a).height() : rects[a].height()) - rects[b].y());
      }
      for (const auto& [caption, neighbour] : follows) {
        if (caption == b) shift = std::max(shift, down(neighbour) - down(b));
      }
      if (shift <= 0) continue;
      for (std::size_t m = 0; m < n; ++m) {
        if (rowOf(m) == rowOf(b)) rects[m].translate(0, shift);
      }
      moved = true;
    }
    if (!moved) break;
  }
  return rects;
}

QSize grownClient(const std::vector<BoxExtent>& extents, QSize client, bool keepsMargins) {
  // The controls' outer edges, as designed and as they are now.
  int designRight = 0;
  int designBottom = 0;
  int right = 0;
  int bottom = 0;
  for (const BoxExtent& e : extents) {
    if (!e.counts) continue;
    designRight = std::max(designRight, e.design.x() + e.design.width());
    designBottom = std::max(designBottom, e.design.y() + e.design.height());
    right = std::max(right, e.now.x() + e.now.width());
    bottom = std::max(bottom, e.now.y() + e.now.height());
  }
  // A design that already reaches past the edge grows only by what it
  // grew. Otherwise the outermost control keeps its margin to the edge once
  // it reaches past the edge; one that grows to within a few pixels of the
  // edge (where a frame draws its border) keeps those few pixels.
  const auto side = [keepsMargins](int size, int designEdge, int edge) {
    if (designEdge > size) return size + std::max(0, edge - designEdge);
    if (keepsMargins) return std::max(size, edge + size - designEdge);
    if (edge > size) return edge + size - designEdge;
    const int keep = std::min(size - designEdge, kEdgeGap);
    return edge > size - keep ? edge + keep : size;
  };
  return {side(client.width(), designRight, right), side(client.height(), designBottom, bottom)};
}

}  // namespace platform
