#include "lk-t5/features/feature_widgets.h"

#include <QLabel>
#include <QSignalBlocker>

#include "lk-t5/features/text_rules.h"
#include "platform/named_widget.h"
#include "platform/twips.h"

namespace lk5::featureui {

namespace {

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
