#pragma once
// The main window's menu and tool-bar layer, built in code from one table.
//
// Tools are addressed by (band, key), as the program's commands name them: a
// band is the menu bar ("Menu Bar"), a menu (named by the key of the entry that
// opens it) or a tool bar ("tlbAction", "tlbFreqSel"). The same key may sit in
// several bands (a menu entry and a tool-bar button); each placement is an
// action of its own, so a caption set in a menu and a tooltip set on the tool
// bar stay apart, and every click reports the key alone.
//
// Check marks belong to the program: a click never changes a mark by itself.
// Band-list selections made from code are silent; only the user's choice is
// reported.
#include <QObject>
#include <QString>
#include <map>
#include <utility>

class QAction;
class QComboBox;
class QLabel;
class QMainWindow;
class QMenu;
class QToolBar;
class QWidget;

namespace hw {

inline const QString kMenuBarBand = QStringLiteral("Menu Bar");

enum class ToolKind {
  Menu,       // a top-level menu; its entries form the band of its key
  SubMenu,    // a menu inside a menu; its entries form the band of its key
  Item,       // a menu entry or a tool-bar button
  Separator,  // a separator (addressable when it has a key)
  Label,      // a text on a tool bar
  Combo,      // a drop-down list on a tool bar
};

class ToolLayer : public QObject {
  Q_OBJECT
 public:
  // Builds every band and tool into the window's menu bar and tool bars.
  explicit ToolLayer(QMainWindow* window);

  // The action of a tool; nullptr when the band holds no such key.
  QAction* tool(const QString& band, const QString& key) const;
  bool hasTool(const QString& band, const QString& key) const { return tool(band, key) != nullptr; }
  QMenu* menu(const QString& band) const;
  QToolBar* toolBar(const QString& band) const;
  QComboBox* combo(const QString& band, const QString& key) const;
  QLabel* label(const QString& band, const QString& key) const;

  // Caption of a menu, entry, button or label. Unknown tools are ignored.
  void setCaption(const QString& band, const QString& key, const QString& text);
  QString caption(const QString& band, const QString& key) const;
  void setToolTip(const QString& band, const QString& key, const QString& text);
  QString toolTip(const QString& band, const QString& key) const;
  void setChecked(const QString& band, const QString& key, bool checked);
  bool isChecked(const QString& band, const QString& key) const;
  void setVisible(const QString& band, const QString& key, bool visible);
  bool isVisible(const QString& band, const QString& key) const;

  // The items of a combo tool. Selections made here are not reported.
  int comboCount(const QString& band, const QString& key) const;
  void comboAdd(const QString& band, const QString& key, const QString& text);
  void comboRemove(const QString& band, const QString& key, int index);
  int comboIndex(const QString& band, const QString& key) const;
  void setComboIndex(const QString& band, const QString& key, int index);
  QString comboItem(const QString& band, const QString& key, int index) const;

 signals:
  // A menu entry or button was clicked (by the user or through its action).
  void toolClicked(const QString& key);
  // The user chose an item of a combo tool.
  void comboChanged(const QString& key);

 private:
  using Address = std::pair<QString, QString>;
  void warnUnknown(const QString& band, const QString& key) const;

  QMainWindow* window_;
  std::map<Address, QAction*> tools_;
  std::map<QString, QMenu*> menus_;
  std::map<QString, QToolBar*> toolBars_;
  std::map<Address, QComboBox*> combos_;
  std::map<Address, QLabel*> labels_;
};

}  // namespace hw
