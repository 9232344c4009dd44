/*
 * Builds the main window's menus and tool bars from one row table, then finds each tool by its
 * band and key. The constructor walks the rows in order. A band that names a menu from an earlier
 * row puts the row into that menu; any other band except the menu bar gets a tool bar the first
 * time it appears. Actions, menus, labels and combos sit in maps, so one key can exist as separate
 * actions in a menu and a tool bar. Setters log a qDebug line when nothing matches, and only user
 * actions emit toolClicked or comboChanged.
 */
#include "hw-22t/ui/tool_layer.h"

#include <QAction>
#include <QComboBox>
#include <QDebug>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolBar>

#include "hw-22t/core/band.h"
#include "platform/whole_menus.h"

namespace hw {
namespace {

constexpr int kNoIcon = -1;

// A menu row must come before any row that names it as its band, since the constructor looks the
// menu up when it reaches the row.
struct ToolRow {
  const char* band;
  // Separators with a key, such as "miSeparator", are stored and can be hidden.
  const char* key;  // "" for a separator nothing addresses
  ToolKind kind;
  bool checkable;
  int icon;  // a QStyle::StandardPixmap, or kNoIcon
  QKeyCombination shortcut;
  // Shown until setCaption replaces it; empty for most rows.
  const char* text;  // the fixed caption of tools the program never captions
};

// The default combination, meaning no shortcut.
constexpr QKeyCombination kNone{};
constexpr QKeyCombination ctrl(Qt::Key k) { return QKeyCombination(Qt::ControlModifier, k); }

// The whole layout, in the order the tools appear.
const ToolRow kLayout[] = {
    {"Menu Bar", "miFile", ToolKind::Menu, false, kNoIcon, kNone, ""},
    {"Menu Bar", "miProgram", ToolKind::Menu, false, kNoIcon, kNone, ""},
    {"Menu Bar", "miClone", ToolKind::Menu, false, kNoIcon, kNone, ""},
    {"Menu Bar", "miSetup", ToolKind::Menu, false, kNoIcon, kNone, ""},
    {"Menu Bar", "miHelp", ToolKind::Menu, false, kNoIcon, kNone, ""},

    {"miFile", "miNew", ToolKind::Item, false, QStyle::SP_FileIcon, ctrl(Qt::Key_N), ""},
    {"miFile", "miOpen", ToolKind::Item, false, QStyle::SP_DialogOpenButton, ctrl(Qt::Key_O), ""},
    {"miFile", "miSave", ToolKind::Item, false, QStyle::SP_DialogSaveButton, ctrl(Qt::Key_S), ""},
    {"miFile", "miSaveAs", ToolKind::Item, false, kNoIcon, kNone, ""},
    {"miFile", "", ToolKind::Separator, false, kNoIcon, kNone, ""},
    {"miFile", "miPrint", ToolKind::Item, false, QStyle::SP_FileDialogContentsView, ctrl(Qt::Key_P), ""},
    {"miFile", "miPrintPreview", ToolKind::Item, false, kNoIcon, kNone, ""},
    {"miFile", "", ToolKind::Separator, false, kNoIcon, kNone, ""},
    {"miFile", "miExit", ToolKind::Item, false, kNoIcon, kNone, ""},

    {"miProgram", "miCH-Information", ToolKind::Item, true, kNoIcon, kNone, ""},
    {"miProgram", "miFunctionSet", ToolKind::Item, true, kNoIcon, kNone, ""},
    {"miProgram", "miBatchEdit", ToolKind::Item, true, kNoIcon, kNone, "Batch Edit"},

    {"miClone", "miRead", ToolKind::Item, false, QStyle::SP_ArrowDown, ctrl(Qt::Key_R), ""},
    {"miClone", "miWrite", ToolKind::Item, false, QStyle::SP_ArrowUp, ctrl(Qt::Key_W), ""},

    {"miSetup", "miCommunicationPort", ToolKind::Item, false, kNoIcon, kNone, ""},
    {"miSetup", "miLanguage", ToolKind::SubMenu, false, kNoIcon, kNone, ""},
    {"miSetup", "miModel", ToolKind::Item, false, kNoIcon, kNone, "Model"},
    {"miSetup", "miSeparator", ToolKind::Separator, false, kNoIcon, kNone, ""},
    {"miSetup", "miTestMode", ToolKind::Item, false, kNoIcon, kNone, ""},

    {"miLanguage", "miChinese", ToolKind::Item, true, kNoIcon, kNone, ""},
    {"miLanguage", "miEnglish", ToolKind::Item, true, kNoIcon, kNone, ""},

    {"miHelp", "miAbout", ToolKind::Item, false, QStyle::SP_MessageBoxInformation, kNone, ""},

    {"tlbAction", "miNew", ToolKind::Item, false, QStyle::SP_FileIcon, kNone, ""},
    {"tlbAction", "miOpen", ToolKind::Item, false, QStyle::SP_DialogOpenButton, kNone, ""},
    {"tlbAction", "miSave", ToolKind::Item, false, QStyle::SP_DialogSaveButton, kNone, ""},
    {"tlbAction", "", ToolKind::Separator, false, kNoIcon, kNone, ""},
    {"tlbAction", "miPrint", ToolKind::Item, false, QStyle::SP_FileDialogContentsView, kNone, ""},
    {"tlbAction", "", ToolKind::Separator, false, kNoIcon, kNone, ""},
    {"tlbAction", "miRead", ToolKind::Item, false, QStyle::SP_ArrowDown, kNone, ""},
    {"tlbAction", "miWrite", ToolKind::Item, false, QStyle::SP_ArrowUp, kNone, ""},
    {"tlbAction", "", ToolKind::Separator, false, kNoIcon, kNone, ""},
    {"tlbAction", "miAbout", ToolKind::Item, false, QStyle::SP_MessageBoxInformation, kNone, ""},

    {"tlbFreqSel", "lblFreqSel", ToolKind::Label, false, kNoIcon, kNone, ""},
    {"tlbFreqSel", "cboFreqSel", ToolKind::Combo, false, kNoIcon, kNone, ""},
};

// The desktop theme's picture for a tool where the theme has one, else the
// style's own.
QIcon toolIcon(QStyle* style, int icon) {
  // Only the icons listed get a desktop-theme lookup, with the style's icon as fallback; any other
  // value uses the style's icon alone.
  const auto standard = static_cast<QStyle::StandardPixmap>(icon);
  const char* themeName = nullptr;
  switch (standard) {
    case QStyle::SP_FileIcon: themeName = "document-new"; break;
    case QStyle::SP_DialogOpenButton: themeName = "document-open"; break;
    case QStyle::SP_DialogSaveButton: themeName = "document-save"; break;
    case QStyle::SP_FileDialogContentsView: themeName = "document-print"; break;
    case QStyle::SP_ArrowDown: themeName = "go-down"; break;
    case QStyle::SP_ArrowUp: themeName = "go-up"; break;
    case QStyle::SP_MessageBoxInformation: themeName = "help-about"; break;
    default: break;
  }
  const QIcon fallback = style->standardIcon(standard);
  return themeName ? QIcon::fromTheme(QString::fromLatin1(themeName), fallback) : fallback;
}

// The fixed items of the band list.
const char* const kBandListItems[] = {kBandItem0, kBandItem1};

}  // namespace

ToolLayer::ToolLayer(QMainWindow* window) : QObject(window), window_(window) {
  QMenuBar* bar = window->menuBar();
  // Rows whose band equals kMenuBarBand go straight into this bar.
  bar->setObjectName(kMenuBarBand);
  QStyle* style = window->style();

  for (const ToolRow& row : kLayout) {
    const QString band = QString::fromLatin1(row.band);
    const QString key = QString::fromLatin1(row.key);
    const bool inMenuBar = band == kMenuBarBand;
    // menus_ is keyed by the menu's own key, so a row's band matches a menu made by an earlier
    // row.
    QMenu* parentMenu = inMenuBar ? nullptr : menu(band);
    QToolBar* parentBar = nullptr;
    // Any band that is neither the menu bar nor a known menu is a tool bar, such as "tlbAction" or
    // "tlbFreqSel".
    if (!inMenuBar && !parentMenu) {
      auto it = toolBars_.find(band);
      if (it == toolBars_.end()) {
        parentBar = window->addToolBar(QString());
        parentBar->setObjectName(band);
        parentBar->setMovable(false);
        parentBar->setFloatable(false);
        parentBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
        parentBar->setIconSize(QSize(22, 22));
        toolBars_[band] = parentBar;
      } else {
        parentBar = it->second;
      }
    }
    // Labels and combos use parentBar below rather than this container, so their rows must name a
    // tool-bar band.
    QWidget* container = inMenuBar    ? static_cast<QWidget*>(bar)
                         : parentMenu ? static_cast<QWidget*>(parentMenu)
                                      : parentBar;

    QAction* action = nullptr;
    switch (row.kind) {
      case ToolKind::Menu:
      case ToolKind::SubMenu: {
        auto* m = new QMenu(container);
        m->setObjectName(key);
        m->setTitle(QString::fromUtf8(row.text));
        platform::showWholeEntries(m);
        // Keyed by key alone, so "miLanguage" works as the band of its items even though it sits
        // in "miSetup".
        menus_[key] = m;
        action = m->menuAction();
        container->addAction(action);
        break;
      }
      case ToolKind::Separator: {
        action = new QAction(container);
        action->setSeparator(true);
        container->addAction(action);
        break;
      }
      case ToolKind::Label: {
        auto* l = new QLabel(QString::fromUtf8(row.text), parentBar);
        l->setObjectName(key);
        l->setContentsMargins(8, 0, 4, 0);
        labels_[{band, key}] = l;
        action = parentBar->addWidget(l);
        break;
      }
      case ToolKind::Combo: {
        auto* c = new QComboBox(parentBar);
        c->setObjectName(key);
        c->setEditable(false);
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        // The combo starts with the fixed band items and the first one selected.
        for (const char* item : kBandListItems) c->addItem(QString::fromLatin1(item));
        c->setCurrentIndex(0);
        combos_[{band, key}] = c;
        action = parentBar->addWidget(c);
        // activated fires only on a user's choice, not when the program sets the index.
        connect(c, &QComboBox::activated, this, [this, key] { emit comboChanged(key); });
        break;
      }
      case ToolKind::Item: {
        action = new QAction(QString::fromUtf8(row.text), container);
        if (row.icon != kNoIcon) action->setIcon(toolIcon(style, row.icon));
        if (row.shortcut != kNone) {
          // A window-wide context lets the shortcut work from any child window.
          action->setShortcut(QKeySequence(row.shortcut));
          action->setShortcutContext(Qt::WindowShortcut);
        }
        if (row.checkable) action->setCheckable(true);
        container->addAction(action);
        connect(action, &QAction::triggered, this, [this, action, key] {
          // A checkable action has flipped its own mark by now; the mark is
          // the program's to set, so put it back before the command runs.
          if (action->isCheckable()) {
            const QSignalBlocker block(action);
            action->setChecked(!action->isChecked());
          }
          emit toolClicked(key);
        });
        break;
      }
    }
    // Separators without a key are not stored. A repeated band and key pair would replace the
    // earlier entry.
    if (!key.isEmpty()) {
      action->setObjectName(key);
      tools_[{band, key}] = action;
    }
  }
}

void ToolLayer::warnUnknown(const QString& band, const QString& key) const {
  qDebug() << "no tool" << key << "in band" << band;
}

QAction* ToolLayer::tool(const QString& band, const QString& key) const {
  auto it = tools_.find({band, key});
  return it == tools_.end() ? nullptr : it->second;
}

QMenu* ToolLayer::menu(const QString& band) const {
  auto it = menus_.find(band);
  return it == menus_.end() ? nullptr : it->second;
}

QToolBar* ToolLayer::toolBar(const QString& band) const {
  auto it = toolBars_.find(band);
  return it == toolBars_.end() ? nullptr : it->second;
}

QComboBox* ToolLayer::combo(const QString& band, const QString& key) const {
  auto it = combos_.find({band, key});
  return it == combos_.end() ? nullptr : it->second;
}

QLabel* ToolLayer::label(const QString& band, const QString& key) const {
  auto it = labels_.find({band, key});
  return it == labels_.end() ? nullptr : it->second;
}

// Tried in order: a label, then a menu whose own action is the tool under this band and key, then
// a plain action. For example, ("Menu Bar", "miFile") retitles the File menu.
void ToolLayer::setCaption(const QString& band, const QString& key, const QString& text) {
  if (QLabel* l = label(band, key)) {
    l->setText(text);
    return;
  }
  if (QMenu* m = menu(key); m && tool(band, key) == m->menuAction()) {
    m->setTitle(text);
    return;
  }
  if (QAction* a = tool(band, key)) {
    a->setText(text);
    return;
  }
  warnUnknown(band, key);
}

QString ToolLayer::caption(const QString& band, const QString& key) const {
  if (QLabel* l = label(band, key)) return l->text();
  if (QAction* a = tool(band, key)) return a->text();
  return {};
}

void ToolLayer::setToolTip(const QString& band, const QString& key, const QString& text) {
  if (QAction* a = tool(band, key)) {
    a->setToolTip(text);
  } else {
    warnUnknown(band, key);
  }
}

QString ToolLayer::toolTip(const QString& band, const QString& key) const {
  QAction* a = tool(band, key);
  return a ? a->toolTip() : QString();
}

// Also warns when the tool exists but cannot be checked.
void ToolLayer::setChecked(const QString& band, const QString& key, bool checked) {
  QAction* a = tool(band, key);
  if (a && a->isCheckable()) {
    a->setChecked(checked);
  } else {
    warnUnknown(band, key);
  }
}

bool ToolLayer::isChecked(const QString& band, const QString& key) const {
  QAction* a = tool(band, key);
  return a && a->isChecked();
}

void ToolLayer::setVisible(const QString& band, const QString& key, bool visible) {
  if (QAction* a = tool(band, key)) {
    a->setVisible(visible);
  } else {
    warnUnknown(band, key);
  }
}

bool ToolLayer::isVisible(const QString& band, const QString& key) const {
  QAction* a = tool(band, key);
  return a && a->isVisible();
}

int ToolLayer::comboCount(const QString& band, const QString& key) const {
  QComboBox* c = combo(band, key);
  return c ? c->count() : 0;
}

void ToolLayer::comboAdd(const QString& band, const QString& key, const QString& text) {
  if (QComboBox* c = combo(band, key)) {
    // The blocker keeps the combo from signalling even when the first item added becomes current.
    const QSignalBlocker block(c);
    c->addItem(text);
  } else {
    warnUnknown(band, key);
  }
}

void ToolLayer::comboRemove(const QString& band, const QString& key, int index) {
  QComboBox* c = combo(band, key);
  // An index outside the list is ignored without a warning, unlike a missing combo in comboAdd.
  if (!c || index < 0 || index >= c->count()) return;
  const QSignalBlocker block(c);
  c->removeItem(index);
}

int ToolLayer::comboIndex(const QString& band, const QString& key) const {
  QComboBox* c = combo(band, key);
  return c ? c->currentIndex() : -1;
}

void ToolLayer::setComboIndex(const QString& band, const QString& key, int index) {
  QComboBox* c = combo(band, key);
  if (!c || index < 0 || index >= c->count()) return;
  const QSignalBlocker block(c);
  c->setCurrentIndex(index);
}

QString ToolLayer::comboItem(const QString& band, const QString& key, int index) const {
  QComboBox* c = combo(band, key);
  // An index outside the list gives an empty string.
  return c ? c->itemText(index) : QString();
}

}  // namespace hw
