#include "tests/support/screen_reach.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QScrollBar>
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
  // A frame that fits has no reason to stand partly outside.
  if (frame->width() <= view.width() && frame->height() <= view.height()) {
    return QStringLiteral("frame at %1 fits but lies outside %2")
        .arg(where(frame->geometry()), where(view))
        .toStdString();
  }

  // Everything scrolling can bring into view, in viewport coordinates.
  const QScrollBar* h = area->horizontalScrollBar();
  const QScrollBar* v = area->verticalScrollBar();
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
    const QSize need = platform::textNeed(w);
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

std::vector<DesktopFont> desktopFonts() {
  return {
      {"KDE", QStringLiteral("Noto Sans"), 10},       {"GNOME", QStringLiteral("Cantarell"), 11},
      {"X small", QStringLiteral("DejaVu Sans"), 9},  {"X medium", QStringLiteral("DejaVu Sans"), 10},
      {"X large", QStringLiteral("DejaVu Sans"), 11}, {"fallback", QString(), 0},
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
