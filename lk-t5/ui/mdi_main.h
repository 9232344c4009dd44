#pragma once
// LK-T5's main window: menus, tool bar, eight status panels and the client
// area that hosts every other window.
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QToolBar>
#include <array>
#include <memory>
#include <vector>

#include "lk-t5/ui/app_context.h"
#include "lk-t5/ui/system_info.h"
#include "platform/window_frame.h"

class QAction;
class QMenu;

namespace lk5 {

// Status-panel widths within `room` pixels: each panel its `design` width,
// or the width its text `need`s where that is more; the growth is taken
// from the room the panels on its right (the last first) have beyond their
// own need, so that the row stays within `room` while their texts allow.
std::vector<int> fitPanelWidths(const std::vector<int>& design, const std::vector<int>& need, int room);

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
  void layoutPanels();
  void applyTexts(bool startUp);
  QAction* addItem(QMenu* menu, const char* name, const QKeySequence& shortcut = {});

  QMdiArea* area_;
  platform::WindowHost* host_;
  platform::OuterGeometry* outer_;
  std::unique_ptr<SystemInfoTool> sysInfo_;
  QToolBar* toolbar_ = nullptr;
  QWidget* panels_ = nullptr;
  std::array<QLabel*, 8> panelLabels_{};
  // The panels' widths and the room of their row, fixed at start-up; empty
  // before.
  std::vector<int> panelDesign_;
  int panelRoom_ = 0;
  std::map<QString, QAction*> actions_;
  std::map<QString, QMenu*> menus_;
};

}  // namespace lk5
