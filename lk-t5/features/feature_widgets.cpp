#include "lk-t5/features/feature_widgets.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalBlocker>
#include <algorithm>

#include "lk-t5/features/text_rules.h"
#include "platform/named_widget.h"
#include "platform/twips.h"

namespace lk5::featureui {

namespace {

constexpr const char* kTwipsProperty = "lk5TwipRect";

class KeyFilter : public QObject {
 public:
  KeyFilter(QLineEdit* edit, KeyRule rule) : QObject(edit), edit_(edit), rule_(std::move(rule)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<const QKeyEvent*>(event);
    const char32_t c = producedChar(key);
    if (c == 0) return false;
    const char32_t verdict = rule_(edit_->text(), c);
    if (verdict == lk::features::kRefused) return true;
    if (verdict == c) return false;
    // The filter changed the character (a to A): put in the new one.
    edit_->insert(QString::fromUcs4(&verdict, 1));
    return true;
  }

 private:
  QLineEdit* edit_;
  KeyRule rule_;
};

}  // namespace

void place(QWidget* w, int left, int top, int width, int height) {
  w->setProperty(kTwipsProperty, QRect(left, top, width, height));
  using platform::twipsToPx;
  const int x = twipsToPx(left);
  const int y = twipsToPx(top);
  const int wPx = twipsToPx(width);
  const int h = twipsToPx(height);
  const int needed = std::max(h, w->minimumSizeHint().height());
  QRect g(x, y - (needed - h) / 2, wPx, needed);
  // A caption longer than its box grows it: right-aligned labels to the
  // left, everything else to the right.
  if (qobject_cast<QLabel*>(w) || qobject_cast<QCheckBox*>(w)) {
    const int hint = w->sizeHint().width();
    if (hint > wPx) {
      const auto* label = qobject_cast<QLabel*>(w);
      if (label && (label->alignment() & Qt::AlignRight)) g.moveLeft(x + wPx - hint);
      g.setWidth(hint);
    }
  }
  w->setGeometry(g);
}

void fitTexts(QWidget* window) {
  for (QWidget* w : window->findChildren<QWidget*>()) {
    const QVariant twips = w->property(kTwipsProperty);
    if (!twips.isValid()) continue;
    const QRect t = twips.toRect();
    place(w, t.x(), t.y(), t.width(), t.height());
  }
}

QLabel* rightLabel(QWidget* parent, const char* name) {
  auto* l = platform::named<QLabel>(parent, name);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return l;
}

QComboBox* list(QWidget* parent, const char* name) {
  auto* l = platform::named<QComboBox>(parent, name);
  featureui::setupList(l);
  return l;
}

void placeWindow(platform::ChildWindow& window, AppContext& ctx, lk::features::FeatureWindow kind) {
  const QSize outer = ctx.outerSize();
  const double twipsPerPx = 1440.0 / platform::logicalDpi();
  const lk::features::TwipRect r =
      lk::features::featureWindowRect(kind, outer.width() * twipsPerPx, outer.height() * twipsPerPx);
  using platform::twipsToPx;
  window.setOuterGeometry(twipsToPx(r.left), twipsToPx(r.top), twipsToPx(r.width), twipsToPx(r.height));
}

void setupList(QComboBox* list) {
  list->setEditable(true);
  list->setInsertPolicy(QComboBox::NoInsert);
  list->setCompleter(nullptr);
  list->setMaxVisibleItems(8);
  // A long entry is shown from its start, not scrolled to its end.
  QObject::connect(list, &QComboBox::currentIndexChanged, list, [list] { list->lineEdit()->home(false); });
}

void fillList(QComboBox* list, const QStringList& entries) {
  const QSignalBlocker quiet(list);
  list->clear();
  list->addItems(entries);
  list->setCurrentIndex(-1);
}

void onListTyped(QComboBox* list, QObject* context, std::function<void()> store) {
  QObject::connect(list->lineEdit(), &QLineEdit::textEdited, context, [list, store = std::move(store)] {
    if (list->count() == 0) return;
    list->setCurrentIndex(0);
    store();
    list->setEditText(list->itemText(0));
    list->lineEdit()->home(false);
  });
}

char32_t producedChar(const QKeyEvent* event) {
  const Qt::KeyboardModifiers mods = event->modifiers();
  if ((mods & (Qt::ControlModifier | Qt::MetaModifier)) && !(mods & Qt::AltModifier)) return 0;
  switch (event->key()) {
    case Qt::Key_Backspace: return lk::features::kBackspace;
    case Qt::Key_Return:
    case Qt::Key_Enter: return lk::features::kEnter;
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape: return 0;
    default: break;
  }
  const QString text = event->text();
  if (text.isEmpty()) return 0;
  const QList<uint> ucs4 = text.toUcs4();
  if (ucs4.isEmpty()) return 0;
  const char32_t c = ucs4.front();
  if (c < 0x20 || c == 0x7F) return 0;
  return c;
}

void installKeyFilter(QLineEdit* edit, KeyRule rule, QWidget* alsoOn) {
  auto* filter = new KeyFilter(edit, std::move(rule));
  edit->installEventFilter(filter);
  if (alsoOn) alsoOn->installEventFilter(filter);
}

}  // namespace lk5::featureui
