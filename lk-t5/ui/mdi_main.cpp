/*
 * Builds the program's main window: a menu bar of named actions, a tool bar whose keys stand for
 * menu commands, an eight-label status row and the client area. Every action hands its object name
 * to command(), which turns a tool key into its menu name and then closes the window, switches the
 * language or opens a window kind through the host. applyTexts looks up each caption's action by
 * name, so it relies on buildMenus having made them all. Panel widths stay unset until
 * setPanelWidths runs after the window shows; from then on each setPanel lays the row out again.
 */
#include "lk-t5/ui/mdi_main.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "lk-t5/core/tables.h"
#include "platform/fonts.h"
#include "platform/whole_menus.h"

// Resources of a static library have to be registered by hand.
static void initResources() { Q_INIT_RESOURCE(lk5); }

namespace lk5 {
namespace {

// One caption per action: `name` is the action's object name, and the two texts are the pair
// handed to tx for the current language.
struct Caption {
  const char* name;
  const char* chinese;
  const char* english;
};

// Every caption the language items set; the Model item has its own start-up form.
const Caption kCaptions[] = {
    {"File", "文件", "File"},
    {"File_New", "新建", "New"},
    {"File_Open", "打开", "Open"},
    {"File_save", "保存", "Save"},
    {"File_saveas", "另存为", "Save As"},
    {"File_exit", "退出", "Exit"},
    {"proc_type", "机型", "Model"},
    {"Edit", "编辑", "Edit"},
    {"Channel_edit", "信道信息", "Channel Information "},
    {"Optional_edit", "可选功能", "Optional Features"},
    {"key_edit", "键设定", "Key Assignment"},
    {"Scan_edit", "扫描信息", "Scan Information"},
    {"Dtmf_edit", "DTMF(双音多频)", "DTMF"},
    {"Fleetsync_edit", "FleetSync(队列同步)", "FleetSync"},
    {"Test_edit", "收音机编辑", "Radio"},
    {"Message_edit", "嵌入信息", "Embedded Message"},
    {"Program", "编程", "Program"},
    {"Prog_read", "从对讲机读取数据", "Read from radio"},
    {"Prog_write", "向对讲机写入数据", "Write to radio"},
    {"Prog_test", "测试模式", "Test Mode"},
    {"Tools", "工具", "Tools"},
    {"Info", "对讲机信息", "Radio Information"},
    {"proc_setup", "端口设置", "Communication"},
    {"Language_Setup", "语言", "Language"},
    {"Menu_About", "关于", "About"},
    {"Menu_exit", "退出", "Exit"},
};

// Fresh goes to host_->openFresh and Raise to host_->openOrRaise; only the About item uses Raise.
enum class Open { Fresh, Raise };
struct Command {
  const char* name;
  const QString* kind;
  Open mode;
};

// Action names and the window kind each one opens. The kinds are held as pointers and read only
// when a command runs.
const Command kCommands[] = {
    {"File_Open", &kinds::OpenChann, Open::Fresh},   {"File_save", &kinds::SaveChann, Open::Fresh},
    {"File_saveas", &kinds::SaveChann, Open::Fresh}, {"proc_type", &kinds::Type, Open::Fresh},
    {"Channel_edit", &kinds::Chann, Open::Fresh},    {"Optional_edit", &kinds::Option, Open::Fresh},
    {"key_edit", &kinds::Key, Open::Fresh},          {"Scan_edit", &kinds::Scan, Open::Fresh},
    {"Dtmf_edit", &kinds::Dtmf, Open::Fresh},        {"Test_edit", &kinds::EditTest, Open::Fresh},
    {"Message_edit", &kinds::Message, Open::Fresh},  {"Prog_read", &kinds::Read, Open::Fresh},
    {"Prog_write", &kinds::Write, Open::Fresh},      {"Prog_test", &kinds::Txp, Open::Fresh},
    {"proc_setup", &kinds::Setup, Open::Fresh},      {"Menu_About", &kinds::About, Open::Raise},
};

// Tool-bar keys and the menu command each one stands for.
const std::pair<const char*, const char*> kToolKeys[] = {
    {"open", "File_Open"}, {"save", "File_save"},   {"edit_chann", "Channel_edit"},
    {"read", "Prog_read"}, {"write", "Prog_write"}, {"Exit", "Menu_exit"},
};

// The shares add up to 100, so the design widths together come to the window's outer width, give
// or take rounding. For example, at 900 px the last panel gets lround(315.0) = 315.
const int kPanelPercent[8] = {5, 15, 6, 8, 10, 5, 16, 35};

}  // namespace

// Example: design {50,50,50}, need {80,0,10}, room 150 gives {80,50,50} with a total of 180, 30
// over. The last panel can spare 50 - 10 = 40 and gives up 30, so the result is {80,50,20}. A need
// list shorter than design counts the missing needs as 0.
std::vector<int> fitPanelWidths(const std::vector<int>& design, const std::vector<int>& need, int room) {
  std::vector<int> widths(design.size());
  int total = 0;
  for (std::size_t i = 0; i < design.size(); ++i) {
    widths[i] = std::max(design[i], i < need.size() ? need[i] : 0);
    total += widths[i];
  }
  // Walks from the last panel down to the first and stops once the total fits. `i-- > 0` lets the
  // unsigned index reach 0 without wrapping. If every panel is already at its need, the total
  // stays above room.
  for (std::size_t i = widths.size(); i-- > 0 && total > room;) {
    const int spare = widths[i] - std::max(i < need.size() ? need[i] : 0, 0);
    const int take = std::min(spare, total - room);
    widths[i] -= take;
    total -= take;
  }
  return widths;
}

// The OuterGeometry callback runs setPanelWidths again whenever the outer size settles after the
// window is shown.
MDImain::MDImain(std::unique_ptr<SystemInfoTool> sysInfo)
    : area_(new QMdiArea(this)),
      host_(new platform::WindowHost(area_, this)),
      // A frame the window manager adds after the window shows takes its room
      // from the status bar as well.
      outer_(new platform::OuterGeometry(this, [this] { setPanelWidths(); })),
      sysInfo_(std::move(sysInfo)) {
  initResources();
  // A null tool is replaced, so systemInfo() always has an object to return.
  if (!sysInfo_) sysInfo_ = std::make_unique<NoSystemInfoTool>();
  setObjectName(QStringLiteral("MDImain"));
  area_->setObjectName(QStringLiteral("client"));
  area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  area_->setBackground(palette().brush(QPalette::Dark));
  setCentralWidget(area_);
  setWindowIcon(QIcon(QStringLiteral(":/lk5/icon.png")));
  host_->setFrameIcon(windowIcon());
  buildMenus();
  buildToolBar();
  buildStatusBar();
}

// The destructor body runs before Qt deletes the child widgets, so the hosted windows are closed
// while the area still exists.
MDImain::~MDImain() { host_->closeAll(); }

// With no menu, the action sits directly on the menu bar as a top-level item. The action is stored
// under its name, so adding the same name twice overwrites the earlier entry. An application-wide
// shortcut fires in whichever window of the program has the focus.
QAction* MDImain::addItem(QMenu* menu, const char* name, const QKeySequence& shortcut) {
  auto* a = new QAction(this);
  a->setObjectName(QString::fromLatin1(name));
  if (!shortcut.isEmpty()) {
    a->setShortcut(shortcut);
    a->setShortcutContext(Qt::ApplicationShortcut);
  }
  if (menu) {
    menu->addAction(a);
  } else {
    menuBar()->addAction(a);
  }
  const QString key = a->objectName();
  connect(a, &QAction::triggered, this, [this, key] { command(key); });
  actions_[key] = a;
  return a;
}

void MDImain::buildMenus() {
  // The menu's own action takes the same name and goes into actions_. That lets a kCaptions entry
  // such as "File" set the menu title, and lets hiding "Tools" hide the whole menu.
  auto topMenu = [this](const char* name) {
    auto* m = new QMenu(this);
    m->setObjectName(QString::fromLatin1(name));
    platform::showWholeEntries(m);
    menuBar()->addMenu(m);
    m->menuAction()->setObjectName(QString::fromLatin1(name));
    menus_[m->objectName()] = m;
    actions_[m->objectName()] = m->menuAction();
    return m;
  };

  QMenu* file = topMenu("File");
  addItem(file, "File_New", QKeySequence(Qt::CTRL | Qt::Key_N));
  addItem(file, "File_Open", QKeySequence(Qt::CTRL | Qt::Key_O));
  addItem(file, "File_save", QKeySequence(Qt::CTRL | Qt::Key_S));
  addItem(file, "File_saveas");
  addItem(file, "File_exit");

  addItem(nullptr, "proc_type");

  QMenu* edit = topMenu("Edit");
  addItem(edit, "Channel_edit");
  addItem(edit, "Optional_edit");
  addItem(edit, "key_edit");
  addItem(edit, "Scan_edit");
  addItem(edit, "Dtmf_edit");
  addItem(edit, "Fleetsync_edit");
  addItem(edit, "Test_edit");
  addItem(edit, "Message_edit");

  QMenu* program = topMenu("Program");
  addItem(program, "Prog_read", QKeySequence(Qt::CTRL | Qt::Key_R));
  addItem(program, "Prog_write", QKeySequence(Qt::CTRL | Qt::Key_W));
  addItem(program, "Prog_test", QKeySequence(Qt::CTRL | Qt::Key_T));

  QMenu* tools = topMenu("Tools");
  addItem(tools, "Info");

  addItem(nullptr, "proc_setup");

  QMenu* lang = topMenu("Language_Setup");
  // The language items get fixed texts here and have no kCaptions entry, so they read the same in
  // either language. Their check marks are set in applyTexts.
  QAction* chn = addItem(lang, "Language_chn");
  QAction* eng = addItem(lang, "Language_eng");
  chn->setText(QStringLiteral("中文"));
  eng->setText(QStringLiteral("English"));
  chn->setCheckable(true);
  eng->setCheckable(true);

  addItem(nullptr, "Menu_About");
  addItem(nullptr, "Menu_exit");

  // These are hidden and disabled, but they keep their actions_ entries, so applyTexts still finds
  // them and sets their captions.
  for (const char* hidden : {"Scan_edit", "Fleetsync_edit", "Test_edit", "Message_edit", "Tools"}) {
    QAction* a = actions_.at(QString::fromLatin1(hidden));
    a->setVisible(false);
    a->setEnabled(false);
  }
}

// Tool actions are not stored in actions_; action() finds them as direct children of toolbar_. The
// icons line up with kToolKeys entry by entry, six of each.
void MDImain::buildToolBar() {
  toolbar_ = addToolBar(QString());
  toolbar_->setObjectName(QStringLiteral("Toolbar1"));
  toolbar_->setMovable(false);
  toolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
  const QStyle::StandardPixmap icons[] = {
      QStyle::SP_DialogOpenButton, QStyle::SP_DialogSaveButton, QStyle::SP_FileDialogDetailedView,
      QStyle::SP_ArrowDown,        QStyle::SP_ArrowUp,          QStyle::SP_DialogCloseButton};
  int i = 0;
  for (const auto& [key, target] : kToolKeys) {
    auto* a = toolbar_->addAction(style()->standardIcon(icons[i++]), QString());
    a->setObjectName(QString::fromLatin1(key));
    a->setToolTip(QString());
    const QString k = a->objectName();
    connect(a, &QAction::triggered, this, [this, k] { command(k); });
  }
}

// panels_ has no layout of its own; layoutPanels places the labels inside it by hand.
void MDImain::buildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName(QStringLiteral("StatusBar1"));
  bar->setSizeGripEnabled(false);
  panels_ = new QWidget(bar);
  panels_->setMinimumWidth(0);
  for (int i = 0; i < 8; ++i) {
    auto* label = new QLabel(panels_);
    label->setObjectName(QStringLiteral("panel%1").arg(i + 1));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setIndent(2);
    panelLabels_[static_cast<size_t>(i)] = label;
  }
  panels_->setFixedHeight(panelLabels_[0]->sizeHint().height() + 2);
  // A stretch of 1 gives panels_ whatever width the bar has left, and setPanelWidths reads that
  // width as the room.
  bar->addWidget(panels_, 1);
}

void MDImain::setPanelWidths() {
  // Fixed once, from the window's width at this moment, within the room the
  // status bar then gives the panels.
  const int width = outerSize().width();
  panelDesign_.clear();
  for (int percent : kPanelPercent) panelDesign_.push_back(static_cast<int>(std::lround(width * percent / 100.0)));
  // Forces the bar's layout now, so the next line reads the width for the current window size
  // rather than a width still waiting to be applied.
  statusBar()->layout()->activate();
  panelRoom_ = panels_->width();
  layoutPanels();
}

// Widths are recomputed from the fixed design and room each time, and labels are placed left to
// right. An empty label needs 0, so it can give up its whole width.
void MDImain::layoutPanels() {
  // A panel grows where its text needs more than its share.
  if (panelDesign_.empty()) return;
  std::vector<int> need;
  for (const QLabel* label : panelLabels_) need.push_back(label->text().isEmpty() ? 0 : label->sizeHint().width());
  const std::vector<int> widths = fitPanelWidths(panelDesign_, need, panelRoom_);
  int x = 0;
  const int h = panels_->height();
  for (std::size_t i = 0; i < panelLabels_.size(); ++i) {
    panelLabels_[i]->setGeometry(x, 0, widths[i], h);
    x += widths[i];
  }
}

// The size includes the window frame, unlike innerSize, which is the client area's viewport.
QSize MDImain::outerSize() const { return platform::outerGeometry(this).size(); }

QSize MDImain::innerSize() const { return area_->viewport()->size(); }

// Panels are numbered 1 to 8, and other numbers are ignored. The row is laid out again because the
// new text may change a panel's need.
void MDImain::setPanel(int panel, const QString& text) {
  if (panel < 1 || panel > 8) return;
  panelLabels_[static_cast<size_t>(panel - 1)]->setText(text);
  layoutPanels();
}

QString MDImain::panel(int panel) const {
  return panel >= 1 && panel <= 8 ? panelLabels_[static_cast<size_t>(panel - 1)]->text() : QString();
}

// Menu names are checked before tool keys. A name found in neither gives nullptr.
QAction* MDImain::action(const QString& name) const {
  auto it = actions_.find(name);
  if (it != actions_.end()) return it->second;
  return toolbar_->findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
}

// Lang_Chn -1 selects Chinese, as in setLanguage.
void MDImain::startUp() {
  core.Soft_Version = "Ver1.2";
  core.Lang_Chn = -1;
  Set_About_Texts(*this);

  // Two thirds of the primary screen, falling back to 800x600 when there is none. For example,
  // 1920x1080 gives 1280x720.
  QSize target(800, 600);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect g = screen->geometry();
    target = QSize(static_cast<int>(g.width() / 1.5), static_cast<int>(g.height() / 1.5));
  }
  // The size is the outer one, frame included.
  outer_->show(target);
  // Runs after the show, so the design widths come from the window's shown width.
  setPanelWidths();

  applyTexts(true);

  core.Com_Port = 1;
  setPanel(3, QStringLiteral("COM%1").arg(core.Com_Port));
  core.Band_Index = 3;
  Build_Model_Band_Table(core);
  setPanel(5, QString::fromStdString(core.Soft_Version));
  // Panel 7 is filled only after Build_Model_Band_Table has run on core.
  setPanel(7, QString::fromStdString(lk::rangePanelText(core.Range_Low, core.Range_High)));
  lk::Init_Memory_Image(core);
  lk::Take_Txp_Copies(core);
}

// Sets panels 1 to 4, 6 and 8, and clears panel 2. Panels 5 and 7 are left alone, so the version
// and range texts survive a language change.
void MDImain::applyTexts(bool startUp) {
  const bool chinese = core.chinese();
  action(QStringLiteral("Language_chn"))->setChecked(chinese);
  action(QStringLiteral("Language_eng"))->setChecked(!chinese);
  for (const Caption& c : kCaptions) {
    action(QString::fromLatin1(c.name))->setText(tx(c.chinese, c.english));
  }
  if (startUp) action(QStringLiteral("proc_type"))->setText(tx("机 型", "Model"));

  setPanel(1, tx("状态", "State"));
  setPanel(2, QString());
  setPanel(3, QStringLiteral("COM%1").arg(core.Com_Port));
  setPanel(4, tx("软件版本", "  Version"));
  setPanel(6, startUp ? tx("频 段", "Band") : tx("频段", "Band"));
  setPanel(8, tx("澜州岚拓电子有限公司", "Lumara DORVEX Electronic Co.,Ltd. "));
  setWindowTitle(tx("澜州岚拓电子有限公司  LK-T5 系列对讲机编程软件 ",
                    "Lumara DORVEX Electronic Co.,Ltd. LK-T5 series program software "));
}

// core.Lang_Chn becomes -1 for Chinese and 0 for English, and the About texts are rebuilt only on
// a real change. Each flagged kind that is open is closed and opened fresh, so it is built again
// after the change.
void MDImain::setLanguage(bool chinese) {
  if (chinese != core.chinese()) {
    core.Lang_Chn = chinese ? -1 : 0;
    Set_About_Texts(*this);
  }
  applyTexts(false);
  for (const QString& kind : flaggedKinds()) {
    if (host_->isOpen(kind)) {
      host_->closeIfOpen(kind);
      host_->openFresh(kind);
    }
  }
}

// A tool key is turned into its menu name and handled again by this method, one level deep.
void MDImain::command(const QString& name) {
  for (const auto& [key, target] : kToolKeys) {
    if (name == QLatin1String(key)) {
      command(QString::fromLatin1(target));
      return;
    }
  }
  if (name == QLatin1String("File_exit") || name == QLatin1String("Menu_exit")) {
    // close() goes through closeEvent.
    close();
    return;
  }
  if (name == QLatin1String("Language_chn") || name == QLatin1String("Language_eng")) {
    setLanguage(name == QLatin1String("Language_chn"));
    return;
  }
  for (const Command& c : kCommands) {
    if (name == QLatin1String(c.name)) {
      if (c.mode == Open::Raise) {
        host_->openOrRaise(*c.kind);
      } else {
        host_->openFresh(*c.kind);
      }
      return;
    }
  }
  // File_New, Fleetsync_edit and Info have no command.
}

// Every hosted window is closed, and the close is always accepted.
void MDImain::closeEvent(QCloseEvent* event) {
  host_->closeAll();
  event->accept();
}

}  // namespace lk5
