#include "tests/support/screen_reach.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QTreeView>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/fonts.h"
#include "platform/twips_layout.h"

namespace testsupport {

QSize requestedScreen() {
  const QStringList parts = qEnvironmentVariable("RADIO_SCREEN").split(QLatin1Char('x'));
  if (parts.size() != 2) return {};
  return {parts[0].toInt(), parts[1].toInt()};
}

std::string outOfReach(QMdiArea* area, QMdiSubWindow* frame) {
  if (!area || !frame) return "no window";
  QApplication::processEvents();  // the area sets its scroll range after a layout pass
  QWidget* viewport = area->viewport();
  const QRect view = viewport->rect();
  if (view.contains(frame->geometry())) return {};
  auto where = [](const QRect& r) {
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
  };
  // A frame that fits has no reason to stand partly outside, but for the
  // strip that the area's scroll bars, shown for another window, now cover.
  const QScrollBar* h = area->horizontalScrollBar();
  const QScrollBar* v = area->verticalScrollBar();
  const QRect barless = view.adjusted(0, 0, v->isVisible() ? v->width() : 0, h->isVisible() ? h->height() : 0);
  if (frame->width() <= view.width() && frame->height() <= view.height() && !barless.contains(frame->geometry())) {
    return QStringLiteral("frame at %1 fits but lies outside %2")
        .arg(where(frame->geometry()), where(view))
        .toStdString();
  }

  // Everything scrolling can bring into view, in viewport coordinates.
  const QRect reach = view.adjusted(-(h->value() - h->minimum()), -(v->value() - v->minimum()),
                                    h->maximum() - h->value(), v->maximum() - v->value());
  const QRect titleBar(frame->pos(), QSize(frame->width(), 1));
  if (!reach.contains(titleBar)) {
    return QStringLiteral("title bar at %1, reach %2").arg(where(titleBar), where(reach)).toStdString();
  }
  for (QWidget* w : frame->findChildren<QWidget*>()) {
    if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")) || !w->isVisibleTo(frame))
      continue;
    const QRect r(w->mapTo(viewport, QPoint(0, 0)), w->size());
    if (!reach.contains(r)) {
      return QStringLiteral("%1 at %2, reach %3").arg(w->objectName(), where(r), where(reach)).toStdString();
    }
  }
  return {};
}

}  // namespace testsupport

namespace testsupport {

namespace {

QString describe(const QWidget* w, const QRect& r) {
  return QStringLiteral("%1 \"%2\" at (%3,%4 %5x%6)")
      .arg(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName())
      .arg(w->property("text").toString().isEmpty() ? w->property("title").toString() : w->property("text").toString())
      .arg(r.x())
      .arg(r.y())
      .arg(r.width())
      .arg(r.height());
}

bool showsText(const QWidget* w) {
  return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
         qobject_cast<const QComboBox*>(w) || qobject_cast<const QGroupBox*>(w);
}

// A control inside a scrolled view moves with the view; only the view
// itself must fit its parent.
bool scrolls(const QWidget* w) {
  const QWidget* parent = w->parentWidget();
  const auto* area = parent ? qobject_cast<const QAbstractScrollArea*>(parent->parentWidget()) : nullptr;
  return area && area->viewport() == parent;
}

bool rightAligned(const QWidget* w) {
  const auto* label = qobject_cast<const QLabel*>(w);
  return label && (label->alignment() & Qt::AlignRight);
}

}  // namespace

std::string cutText(QWidget* window) {
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(window) || w->objectName().startsWith(QLatin1String("qt_")) || !showsText(w)) continue;
    QSize need = platform::textNeed(w);
    // A wrapped label needs the height of its lines at its width.
    if (const auto* label = qobject_cast<const QLabel*>(w); label && label->wordWrap() && label->pixmap().isNull()) {
      const QRect room = label->contentsRect().marginsRemoved(
          QMargins(label->margin(), label->margin(), label->margin(), label->margin()));
      const QRect lines = label->fontMetrics().boundingRect(QRect(0, 0, room.width(), 100000),
                                                            Qt::TextWordWrap | int(label->alignment()), label->text());
      need = QSize(lines.width() + label->width() - room.width(), lines.height() + label->height() - room.height());
    }
    if (need.width() > w->width() || need.height() > w->height()) {
      return QStringLiteral("%1 needs %2x%3")
          .arg(describe(w, w->geometry()))
          .arg(need.width())
          .arg(need.height())
          .toStdString();
    }
    if (w->parentWidget() && !scrolls(w) && !w->parentWidget()->rect().contains(w->geometry())) {
      return QStringLiteral("%1 reaches out of its parent (%2x%3)")
          .arg(describe(w, w->geometry()))
          .arg(w->parentWidget()->width())
          .arg(w->parentWidget()->height())
          .toStdString();
    }
  }
  // Nothing inside a frame covers its title or the line the title stands on.
  for (const QGroupBox* frame : window->findChildren<QGroupBox*>()) {
    if (!frame->isVisibleTo(window)) continue;
    const int room = platform::frameTitleRoom(frame);
    for (const QWidget* w : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!w->isVisibleTo(window) || w->objectName().startsWith(QLatin1String("qt_")) || w->y() >= room) continue;
      return QStringLiteral("%1 covers the title of %2 (%3), which needs the top %4 px")
          .arg(describe(w, w->geometry()), frame->objectName(), frame->title())
          .arg(room)
          .toStdString();
    }
  }
  return {};
}

namespace {

// The room a line of `text` takes at `font`: its width in whole pixels
// rounded up, as the style counts fractions of one when it decides to elide,
// and the font's line height.
QSize lineNeed(const QFont& font, const QString& text) {
  const QFontMetricsF fm(font);
  qreal width = 0;
  for (const QString& line : text.split(QLatin1Char('\n'))) width = std::max(width, fm.horizontalAdvance(line));
  return {static_cast<int>(std::ceil(width)), QFontMetrics(font).height()};
}

// lineNeed() at one font, remembered per text: a grid repeats its texts.
class LineNeeds {
 public:
  explicit LineNeeds(const QFont& font) : font_(font) {}
  QSize operator()(const QString& text) {
    auto it = seen_.constFind(text);
    if (it == seen_.cend()) it = seen_.insert(text, lineNeed(font_, text));
    return *it;
  }

 private:
  QFont font_;
  QHash<QString, QSize> seen_;
};

QString windowName(const QWidget* window) {
  const QWidget* named = window;
  while (named && named->objectName().isEmpty()) named = named->parentWidget();
  return named ? named->objectName() : QString::fromLatin1(window->metaObject()->className());
}

QString controlName(const QWidget* w) {
  return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// "needs WxH, has WxH": what a text needs against the room it has.
QString needsRoom(const QSize& need, const QSize& room) {
  return QStringLiteral("needs %1x%2, has %3x%4")
      .arg(need.width())
      .arg(need.height())
      .arg(room.width())
      .arg(room.height());
}

// The first header section of `header` too small for its text.
QString cutSection(const QHeaderView* header) {
  if (header->isHidden() || !header->model()) return {};
  const Qt::Orientation o = header->orientation();
  const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
  for (int s = 0; s < header->count(); ++s) {
    if (header->isSectionHidden(s)) continue;
    const QString text = header->model()->headerData(s, o, Qt::DisplayRole).toString();
    if (text.isEmpty()) continue;
    const QVariant fontData = header->model()->headerData(s, o, Qt::FontRole);
    const QSize need =
        lineNeed(fontData.isValid() ? fontData.value<QFont>() : header->font(), text) + QSize(2 * margin, 0);
    const QSize room = o == Qt::Horizontal ? QSize(header->sectionSize(s), header->height())
                                           : QSize(header->width(), header->sectionSize(s));
    if (need.width() > room.width() || need.height() > room.height()) {
      return QStringLiteral("%1 header section %2 \"%3\" %4")
          .arg(o == Qt::Horizontal ? QStringLiteral("column") : QStringLiteral("row"))
          .arg(s)
          .arg(text, needsRoom(need, room));
    }
  }
  return {};
}

// The first cell of `view` (its shown rows and, in a tree, their expanded
// children) too small for its text.
QString cutCell(const QAbstractItemView* view, LineNeeds& needs, const QModelIndex& parent = {}) {
  const QAbstractItemModel* model = view->model();
  const auto* table = qobject_cast<const QTableView*>(view);
  const int inset = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
  for (int r = 0; r < model->rowCount(parent); ++r) {
    for (int c = 0; c < model->columnCount(parent); ++c) {
      const QModelIndex index = model->index(r, c, parent);
      // A grid's cell is its column and row less the grid line. A row under
      // a collapsed parent has no height; a child indented past its column
      // has no width, which counts.
      QSize room;
      if (table) {
        if (table->isColumnHidden(c) || table->isRowHidden(r)) continue;
        const int line = table->showGrid() ? 1 : 0;
        room = QSize(table->columnWidth(c) - line, table->rowHeight(r) - line);
      } else {
        room = view->visualRect(index).size();
      }
      if (room.height() <= 0) continue;
      const QString text = index.data(Qt::DisplayRole).toString();
      if (text.isEmpty()) continue;
      const QVariant fontData = index.data(Qt::FontRole);
      QSize need = (fontData.isValid() ? lineNeed(fontData.value<QFont>(), text) : needs(text)) + QSize(inset, 0);
      if (index.data(Qt::DecorationRole).isValid()) need.rwidth() += view->iconSize().width() + inset;
      if (need.width() > room.width() || need.height() > room.height()) {
        return QStringLiteral("cell (%1,%2) \"%3\" %4").arg(r).arg(c).arg(text, needsRoom(need, room));
      }
    }
    if (model->hasChildren(model->index(r, 0, parent))) {
      const QString child = cutCell(view, needs, model->index(r, 0, parent));
      if (!child.isEmpty()) return child;
    }
  }
  return {};
}

}  // namespace

std::string cutCellText(QWidget* window) {
  QList<QAbstractItemView*> views = window->findChildren<QAbstractItemView*>();
  if (auto* self = qobject_cast<QAbstractItemView*>(window)) views.prepend(self);
  for (QAbstractItemView* view : views) {
    if (!view->isVisibleTo(window) || !view->model()) continue;
    LineNeeds needs(view->font());
    QString fault = cutCell(view, needs);
    if (const auto* table = qobject_cast<const QTableView*>(view); table && fault.isEmpty()) {
      fault = cutSection(table->horizontalHeader());
      if (fault.isEmpty()) fault = cutSection(table->verticalHeader());
    }
    if (const auto* tree = qobject_cast<const QTreeView*>(view); tree && fault.isEmpty()) {
      fault = cutSection(tree->header());
    }
    if (!fault.isEmpty()) {
      return QStringLiteral("%1: %2 %3").arg(windowName(window), controlName(view), fault).toStdString();
    }
  }
  return {};
}

std::string brokenColumn(QWidget* window) {
  struct Member {
    QWidget* control;
    int now;
  };
  // Per parent and design edge: the controls on it and where they stand now.
  std::map<std::tuple<QWidget*, bool, int>, std::vector<Member>> columns;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    const QRect design = platform::placedRect(w);
    if (design.isNull() || !w->isVisibleTo(window)) continue;
    if (!rightAligned(w)) columns[{w->parentWidget(), false, design.x()}].push_back({w, w->x()});
    columns[{w->parentWidget(), true, design.x() + design.width()}].push_back({w, w->x() + w->width()});
  }
  for (const auto& [key, members] : columns) {
    for (const Member& m : members) {
      if (m.now == members.front().now) continue;
      return QStringLiteral("%1 edge %2 of the design: %3 at %4, %5 at %6")
          .arg(std::get<1>(key) ? QStringLiteral("right") : QStringLiteral("left"))
          .arg(std::get<2>(key))
          .arg(describe(members.front().control, members.front().control->geometry()))
          .arg(members.front().now)
          .arg(describe(m.control, m.control->geometry()))
          .arg(m.now)
          .toStdString();
    }
  }
  return {};
}

namespace {

// A control that shows a one-line text of its own beside other controls.
bool isCaption(const QWidget* w) {
  if (const auto* label = qobject_cast<const QLabel*>(w)) {
    return label->pixmap().isNull() && !label->text().isEmpty() && !label->wordWrap();
  }
  return (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) &&
         !static_cast<const QAbstractButton*>(w)->text().isEmpty();
}

}  // namespace

std::string crampedCaption(QWidget* window) {
  std::vector<QWidget*> placed;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!platform::placedRect(w).isNull()) placed.push_back(w);
  }
  // Rows as the design has them.
  const auto sharesRow = [](const QWidget* a, const QWidget* b) {
    const QRect ad = platform::placedRect(a);
    const QRect bd = platform::placedRect(b);
    return ad.y() < bd.y() + bd.height() && bd.y() < ad.y() + ad.height();
  };
  // Whether no control of their row starts between `left` and `right`.
  const auto beside = [&](const QWidget* left, const QWidget* right) {
    const int from = platform::placedRect(left).x();
    const int to = platform::placedRect(right).x();
    return std::none_of(placed.begin(), placed.end(), [&](const QWidget* w) {
      const int x = platform::placedRect(w).x();
      return w->parentWidget() == left->parentWidget() && x > from && x < to && sharesRow(w, left) &&
             sharesRow(w, right);
    });
  };
  const auto report = [](const QWidget* c, const QWidget* s, int gap, int least) {
    return QStringLiteral("%1 stands %2 px from %3, wants %4")
        .arg(describe(c, c->geometry()))
        .arg(gap)
        .arg(describe(s, s->geometry()))
        .arg(least)
        .toStdString();
  };
  for (QWidget* c : placed) {
    if (!isCaption(c) || !c->isVisibleTo(window)) continue;
    const QRect cd = platform::placedRect(c);
    const QRect cr = c->geometry();
    const int text = platform::textNeed(c).width();
    const int space = c->fontMetrics().horizontalAdvance(QLatin1Char(' '));
    for (QWidget* s : placed) {
      if (s == c || s->parentWidget() != c->parentWidget() || !s->isVisibleTo(window) || !sharesRow(s, c)) continue;
      const QRect sd = platform::placedRect(s);
      const QRect sr = s->geometry();
      if (sd.x() > cd.x()) {
        if (!beside(c, s)) continue;
        // On its right: a caption whose box runs under its neighbour in the
        // design counts by its text alone.
        if (cd.x() + cd.width() > sd.x()) {
          const int end = rightAligned(c) ? cr.x() + cr.width() : cr.x() + text;
          const int least = text > sd.x() - cd.x() ? space : 0;
          if (sr.x() - end < least) return report(c, s, sr.x() - end, least);
          continue;
        }
        const int design = sd.x() - (cd.x() + cd.width());
        const int least = text > cd.width() ? std::max(design, space) : design;
        const int gap = sr.x() - (cr.x() + cr.width());
        if (gap < least) return report(c, s, gap, least);
      } else if (sd.x() + sd.width() <= cd.x() && beside(s, c)) {
        // On its left.
        const int design = cd.x() - (sd.x() + sd.width());
        const int least = sr.width() > sd.width() ? std::max(design, space) : design;
        const int gap = cr.x() - (sr.x() + sr.width());
        if (gap < least) return report(c, s, gap, least);
      }
    }
  }
  return {};
}

std::string driftedCaption(QWidget* window) {
  std::vector<QWidget*> placed;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!platform::placedRect(w).isNull() && w->isVisibleTo(window)) placed.push_back(w);
  }
  const auto middle = [](const QRect& r) { return r.y() + r.height() / 2; };
  const auto within = [](int y, const QRect& r) { return y >= r.y() && y < r.y() + r.height(); };
  for (QWidget* c : placed) {
    if (!isCaption(c)) continue;
    const QRect cd = platform::placedRect(c);
    // The control directly beside the caption on either side in its row of
    // the design: the nearest one whose height holds the caption's middle.
    for (const bool onRight : {true, false}) {
      QWidget* nearest = nullptr;
      for (QWidget* s : placed) {
        const QRect sd = platform::placedRect(s);
        if (s == c || s->parentWidget() != c->parentWidget() || !within(middle(cd), sd)) continue;
        if (onRight ? sd.x() <= cd.x() : sd.x() + sd.width() > cd.x()) continue;
        if (!nearest ||
            (onRight ? sd.x() < platform::placedRect(nearest).x() : sd.x() > platform::placedRect(nearest).x()))
          nearest = s;
      }
      if (!nearest || within(middle(c->geometry()), nearest->geometry())) continue;
      return QStringLiteral("%1: %2 has its middle at %3, outside the row of %4 (%5 to %6)")
          .arg(windowName(window), describe(c, c->geometry()))
          .arg(middle(c->geometry()))
          .arg(describe(nearest, nearest->geometry()))
          .arg(nearest->y())
          .arg(nearest->y() + nearest->height() - 1)
          .toStdString();
    }
  }
  return {};
}

std::string crampedTextBox(QWidget* window) {
  for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
    // A list's own text box is the list's to size.
    if (!box->isVisibleTo(window) || qobject_cast<QComboBox*>(box->parentWidget())) continue;
    QStyleOptionFrame opt;
    opt.initFrom(box);
    opt.rect = box->rect();
    opt.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box) : 0;
    opt.state |= QStyle::State_Sunken;
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &opt, box) - box->textMargins();
    const QFontMetrics fm = box->fontMetrics();
    // What the box shows for its widest value and for its text: a password
    // as its echo characters. The text stands between margins of 2 px.
    const auto shown = [box](const QString& text) {
      if (box->echoMode() != QLineEdit::Password) return text;
      return QString(text.size(), QChar(box->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, box)));
    };
    const QString widest =
        platform::valueRoom(box).size() > box->text().size() ? platform::valueRoom(box) : box->text();
    const QSize need(
        std::max(fm.horizontalAdvance(shown(platform::valueRoom(box))), fm.horizontalAdvance(shown(box->text()))) + 4,
        fm.height());
    if (need.width() > contents.width() || need.height() > contents.height()) {
      return QStringLiteral("%1: %2 for \"%3\" %4")
          .arg(windowName(window), describe(box, box->geometry()), widest, needsRoom(need, contents.size()))
          .toStdString();
    }
  }
  return {};
}

std::string formFaults(QWidget* window) {
  std::string faults;
  for (const auto check : {cutText, cutCellText, brokenColumn, crampedCaption, driftedCaption, crampedTextBox}) {
    const std::string fault = check(window);
    if (!fault.empty()) faults += fault + "\n";
  }
  return faults;
}

std::vector<DesktopFont> desktopFonts() {
  return {
      {"KDE", QStringLiteral("Noto Sans"), 10},       {"GNOME", QStringLiteral("Cantarell"), 11},
      {"X small", QStringLiteral("DejaVu Sans"), 9},  {"X medium", QStringLiteral("DejaVu Sans"), 10},
      {"X large", QStringLiteral("DejaVu Sans"), 11}, {"fallback", QString(), 0},
      {"KDE large", QStringLiteral("Noto Sans"), 14},
  };
}

std::string testName(const DesktopFont& font) {
  std::string name = font.name;
  for (char& c : name) {
    if (c == ' ') c = '_';
  }
  return name;
}

ScopedDesktopFont::ScopedDesktopFont(const DesktopFont& font) : before_(QApplication::font()) {
  // The toolkit's own default, as the first call finds it.
  static const QFont toolkit = QApplication::font();
  QFont f = toolkit;
  if (!font.family.isEmpty()) {
    f = QFont(font.family, font.points);
    const QString got = QFontInfo(f).family();
    if (got != font.family) {
      missing_ = QStringLiteral("font %1 is not installed (%2 stands in); scripts/setup.sh installs it")
                     .arg(font.family, got)
                     .toStdString();
    }
  }
  QApplication::setFont(f);
  platform::installCjkFallback();
}

ScopedDesktopFont::~ScopedDesktopFont() { QApplication::setFont(before_); }

}  // namespace testsupport

// Menus and message boxes: what their styles draw, read back from the
// drawing, against the room they have.

#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStyleOption>

#include "platform/drawn_text.h"

namespace testsupport {
namespace {

QString where(const QRect& r) {
  return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The first shown entry of `bar` or `menu` (one of them given) whose text or
// shortcut its drawing does not show whole in its place; then, for a menu
// bar or a menu, the first of the menus it opens.
QString cutEntry(QMenuBar* bar, QMenu* menu) {
  QWidget* widget = bar ? static_cast<QWidget*>(bar) : menu;
  if (menu) {
    // As it opens.
    menu->ensurePolished();
    menu->resize(menu->sizeHint());
  }
  const std::vector<platform::DrawnRun> runs = platform::drawnText(widget);
  for (QAction* action : widget->actions()) {
    if (!action->isVisible() || action->isSeparator()) continue;
    const QRect place = bar ? bar->actionGeometry(action) : menu->actionGeometry(action);
    // Only what lies inside the menu shows.
    const QRect room = place & widget->rect();
    const QString text = platform::shownCaption(action->text());
    // A menu bar shows no shortcuts.
    const QString shortcut = menu ? action->shortcut().toString(QKeySequence::NativeText) : QString();
    for (const QString& shown : {text, shortcut}) {
      if (platform::showsWhole(runs, shown, room)) continue;
      return QStringLiteral("%1 entry \"%2\" at %3 shows \"%4\"")
          .arg(controlName(widget), shown, where(place), platform::readIn(runs, room));
    }
  }
  for (QAction* action : widget->actions()) {
    if (!action->isVisible() || !action->menu()) continue;
    const QString fault = cutEntry(nullptr, action->menu());
    if (!fault.isEmpty()) return fault;
  }
  return {};
}

// The first shown label of `box` whose text its room does not hold at its
// font, wrapped where it wraps: a line wider than the room, or more lines
// than the room has the height for. A line's height is the font's own; a
// fallback font drawing some of its characters may take a pixel more.
QString cutLabel(const QMessageBox* box) {
  for (const QLabel* label : box->findChildren<QLabel*>()) {
    if (!label->isVisibleTo(box) || label->text().isEmpty() || !label->pixmap().isNull()) continue;
    const QRect room = label->contentsRect();
    const QFontMetrics fm = label->fontMetrics();
    const int flags = static_cast<int>(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    const QRect need = fm.boundingRect(QRect(room.topLeft(), QSize(room.width(), 1 << 20)), flags, label->text());
    const int lines = std::max(1, static_cast<int>(std::lround(need.height() / static_cast<double>(fm.lineSpacing()))));
    if (need.width() > room.width() || room.height() < (lines - 1) * fm.lineSpacing() + fm.height()) {
      return QStringLiteral("text \"%1\" %2").arg(label->text(), needsRoom(need.size(), room.size()));
    }
  }
  return {};
}

}  // namespace

std::string cutMenuEntry(QMainWindow* window) {
  QApplication::processEvents();  // the window lays out its menu bar after a change
  const QString fault = cutEntry(window->menuBar(), nullptr);
  return fault.isEmpty() ? std::string() : QStringLiteral("%1: %2").arg(windowName(window), fault).toStdString();
}

std::string cutMessageBox(QMessageBox* box) {
  QApplication::processEvents();
  const QString title = box->windowTitle().isEmpty() ? QGuiApplication::applicationDisplayName() : box->windowTitle();
  const QString name = QStringLiteral("message box \"%1\" (\"%2\")").arg(title, box->text());
  // A child window's title bar as the style draws it, as wide as the box
  // is outside, with every button a desktop puts there.
  QMdiArea area;
  area.resize(box->frameGeometry().width() + 100, 400);
  QMdiSubWindow* frame = area.addSubWindow(new QWidget);
  frame->setWindowTitle(title);
  frame->setWindowIcon(box->windowIcon());
  frame->setMinimumSize(1, 1);
  frame->resize(box->frameGeometry().width(), 200);
  QStyleOptionTitleBar bar;
  bar.initFrom(frame);
  const QRect titleBar(0, 0, frame->width(), frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, frame));
  const std::vector<platform::DrawnRun> runs = platform::drawnText(frame);
  if (frame->width() != box->frameGeometry().width() || !platform::showsWhole(runs, title, titleBar)) {
    return QStringLiteral("%1: a title bar %2 wide shows \"%3\"")
        .arg(name)
        .arg(frame->width())
        .arg(platform::readIn(runs, titleBar))
        .toStdString();
  }
  if (const QString fault = cutLabel(box); !fault.isEmpty())
    return QStringLiteral("%1: %2").arg(name, fault).toStdString();
  if (const std::string fault = cutText(box); !fault.empty()) return name.toStdString() + ": " + fault;
  return {};
}

}  // namespace testsupport
