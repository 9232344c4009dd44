#include "platform/whole_menus.h"

#include <QMenu>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

#include "platform/drawn_text.h"

namespace platform {
namespace {

// The application's style, with each menu entry as wide as that style needs
// to draw its text whole.
class WholeEntryStyle : public QProxyStyle {
 public:
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                         const QWidget* widget) const override {
    const QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (type != CT_MenuItem || !item || !widget || item->menuItemType == QStyleOptionMenuItem::Separator ||
        item->text.isEmpty())
      return size;
    const qsizetype tab = item->text.indexOf(u'\t');
    const QString text = shownCaption(item->text.left(tab));
    const QString shortcut = tab < 0 ? QString() : item->text.mid(tab + 1);
    const auto drawsWhole = [&](int width) {
      QStyleOptionMenuItem probe = *item;
      probe.rect = QRect(QPoint(0, 0), QSize(width, size.height()));
      const std::vector<DrawnRun> runs = drawnText(probe.rect.size(), *widget, [&](QPainter& painter) {
        painter.setFont(widget->font());
        QProxyStyle::drawControl(CE_MenuItem, &probe, &painter, widget);
      });
      return showsWhole(runs, text, probe.rect) && showsWhole(runs, shortcut, probe.rect);
    };
    // Room for the whole text once more is plenty; past that the style does
    // not show it whole at any width, and widening would not help.
    const int most = size.width() + item->fontMetrics.horizontalAdvance(text) + size.height();
    return {leastWholeWidth(size.width(), most, drawsWhole), size.height()};
  }
};

}  // namespace

void showWholeEntries(QMenu* menu) {
  if (dynamic_cast<WholeEntryStyle*>(menu->style())) return;
  auto* style = new WholeEntryStyle;
  style->setParent(menu);
  menu->setStyle(style);
}

}  // namespace platform
