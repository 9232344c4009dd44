#pragma once
// LK-T5's main window: menus, tool bar, eight status panels and the client
// area that hosts every other window.
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QToolBar>
#include <array>
#include <memory>

#include "lk-t5/ui/app_context.h"
#include "lk-t5/ui/system_info.h"

class QAction;
class QMenu;

namespace lk5 {

class MDImain : public QMainWindow, public AppContext {
  Q_OBJECT
 public:
  explicit MDImain(std::unique_ptr<SystemInfoTool> sysInfo = nullptr);
  ~MDImain() override;

  // The start-up: language, size, show, panels, tables and memory image.
  void startUp();

  // Menu and tool-bar commands by the action's name ("File_Open", "open", ...).
  void command(const QString& name);
  // The language items.
  void setLanguage(bool chinese);

  QAction* action(const QString& name) const;
  QMdiArea* mdiArea() const { return area_; }

  platform::WindowHost& host() override { return *host_; }
  QSize outerSize() const override;
  QSize innerSize() const override;
  void setPanel(int panel, const QString& text) override;
  QString panel(int panel) const override;
  SystemInfoTool& systemInfo() override { return *sysInfo_; }
  QWidget* mainWidget() override { return this; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildMenus();
  void buildToolBar();
  void buildStatusBar();
  void setPanelWidths();
  void applyTexts(bool startUp);
  QAction* addItem(QMenu* menu, const char* name, const QKeySequence& shortcut = {});

  QMdiArea* area_;
  platform::WindowHost* host_;
  std::unique_ptr<SystemInfoTool> sysInfo_;
  QToolBar* toolbar_ = nullptr;
  QWidget* panels_ = nullptr;
  std::array<QLabel*, 8> panelLabels_{};
  std::map<QString, QAction*> actions_;
  std::map<QString, QMenu*> menus_;
};

}  // namespace lk5
