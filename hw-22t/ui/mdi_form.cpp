/*
 * Builds the main window and drives it. Tool clicks and combo changes from the ToolLayer go to a
 * table-driven dispatcher. A three-panel status bar shows the clock and the port, and turns two
 * mouse gestures into the test-mode toggle and the login. A lazily made channel window is sized to
 * the client area. Shared state lives in `core`, which is handed with *this to free functions such
 * as ReadBand, ChangeBand and HiddenBandAfterLogin; they call back through the BandListHost
 * methods. startUp() must run after every window kind is registered, and exitProgram() runs its
 * teardown only once, from closeEvent.
 */
#include "hw-22t/ui/mdi_form.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <cmath>
#include <utility>

#include "hw-22t/core/hidden_band.h"
#include "hw-22t/core/main_size.h"
#include "hw-22t/core/string_table.h"
#include "hw-22t/core/text_ids.h"
#include "hw-22t/ui/frm_about.h"
#include "hw-22t/ui/frm_model.h"
#include "hw-22t/ui/frm_port.h"
#include "hw-22t/ui/frm_preview.h"
#include "hw-22t/ui/frm_show_hide.h"
#include "hw-22t/ui/ini_settings.h"
#include "hw-22t/ui/program_icon.h"
#include "hw-22t/ui/tool_layer.h"
#include "platform/message_box.h"
#include "platform/twips.h"
#include "platform/window_frame.h"

namespace hw {

// Reports each mouse press on the bar or on one of its panels.
class StatusBar : public QStatusBar {
 public:
  using PressHandler = std::function<void(Qt::MouseButton, Qt::KeyboardModifiers)>;
  // onPress_ is called on every press with no check, so the handler given here must be callable.
  explicit StatusBar(QWidget* parent, PressHandler onPress) : QStatusBar(parent), onPress_(std::move(onPress)) {}

  // A press on a panel label is taken by eventFilter below, so it reaches the same handler as a
  // press on the bar's bare area.
  void watch(QWidget* panel) { panel->installEventFilter(this); }

 protected:
  // Accepting keeps the press from travelling on to the main window.
  void mousePressEvent(QMouseEvent* event) override {
    onPress_(event->button(), event->modifiers());
    event->accept();
  }
  // Returning true consumes the press, so the label never sees it; every other event goes on to
  // the base filter.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress) {
      auto* me = static_cast<QMouseEvent*>(event);
      onPress_(me->button(), me->modifiers());
      return true;
    }
    return QStatusBar::eventFilter(watched, event);
  }

 private:
  PressHandler onPress_;
};

namespace {

// These band and key names must match strings in the tool layout, or every lookup through them
// finds nothing.
const QString kSetupBand = QStringLiteral("miSetup");
const QString kFreqBand = QStringLiteral("tlbFreqSel");
const QString kBandList = QStringLiteral("cboFreqSel");
const QString kLanguageBand = QStringLiteral("miLanguage");

// A command of the dispatcher: its key, whether the grid is stored first, and
// what it runs.
struct Command {
  // Compared with the clicked tool's key as Latin-1 text.
  const char* key;
  // When true, ToolClick calls SaveCHData on the channel window before run.
  bool storeGrid;
  void (*run)(MDIForm1&);
};

// ToolClick searches this table in order and stops at the first match. A key not listed, such as a
// top-level menu's, does nothing. For example, "miSave" first stores the grid and then calls
// FileSave, while "miEnglish" calls SwitchLanguage(0).
const Command kCommands[] = {
    {"miNew", false, [](MDIForm1& m) { m.FileNew(); }},
    {"miOpen", true, [](MDIForm1& m) { m.FileOpen(); }},
    {"miSave", true, [](MDIForm1& m) { m.FileSave(); }},
    {"miSaveAs", true, [](MDIForm1& m) { m.FileSaveAs(); }},
    {"miPrint", true, [](MDIForm1& m) { m.PrintData(); }},
    {"miPrintPreview", true, [](MDIForm1& m) { m.ShowPrintPreview(); }},
    {"miRead", false, [](MDIForm1& m) { m.StartRead(); }},
    {"miWrite", true, [](MDIForm1& m) { m.StartWrite(); }},
    {"miChinese", true, [](MDIForm1& m) { m.SwitchLanguage(1); }},
    {"miEnglish", true, [](MDIForm1& m) { m.SwitchLanguage(0); }},
    {"miCommunicationPort", true, [](MDIForm1& m) { m.ShowPort(); }},
    {"miBatchEdit", false, [](MDIForm1& m) { m.ToggleBatchEdit(); }},
    {"miFunctionSet", false, [](MDIForm1& m) { m.ToggleFunctionSet(); }},
    {"miCH-Information", false, [](MDIForm1& m) { m.ToggleChannelForm(); }},
    {"miModel", false, [](MDIForm1& m) { m.ShowModel(); }},
    {"miTestMode", false, [](MDIForm1& m) { m.ShowTestMode(); }},
    {"miAbout", false, [](MDIForm1& m) { m.ShowAbout(); }},
    {"miExit", false, [](MDIForm1& m) { m.close(); }},
};

// A probe port that finds no port, for a program without a serial layer.
class NoProbePort : public ProbeSerialPort {
 public:
  // Because open always fails, a probe through this port finds nothing.
  bool open(int, const SerialSettings&) override { return false; }
  bool write(std::span<const std::uint8_t>) override { return false; }
  void close() override {}
};

}  // namespace

// The initializers rely on the member order in the header: host_ needs area_, and windows_ needs
// *host_. A null settings store falls back to the ini-file store.
MDIForm1::MDIForm1(std::unique_ptr<SettingsStore> settings, QWidget* parent)
    : QMainWindow(parent),
      settings_(settings ? std::move(settings) : std::make_unique<IniSettingsStore>()),
      area_(new QMdiArea(this)),
      host_(new platform::WindowHost(area_, this)),
      // A frame the window manager adds after the window shows takes its room
      // from the client area, by which the channel window is sized.
      outer_(new platform::OuterGeometry(this, [this] { fitChannelWindow(); })),
      windows_(*host_),
      tools_(new ToolLayer(this)),
      probeWait_(WaitAtLeast) {
  setObjectName(QStringLiteral("MDIForm1"));
  // The program's icon on the main window and on the child windows' frames;
  // dialogs choose their own (most have none).
  setWindowIcon(programIcon());
  host_->setFrameIcon(programIcon());
  area_->setObjectName(QStringLiteral("client"));
  area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // A mid-grey background behind the child windows.
  area_->setBackground(QColor(0x80, 0x80, 0x80));
  setCentralWidget(area_);
  buildStatusBar();

  // Only user actions reach these slots; ToolLayer emits nothing for changes the program makes
  // itself.
  connect(tools_, &ToolLayer::toolClicked, this, &MDIForm1::ToolClick);
  connect(tools_, &ToolLayer::comboChanged, this, &MDIForm1::ComboChange);
}

MDIForm1::~MDIForm1() {
  // The child windows refer to this window's state: they go first.
  delete login_;
  host_->closeAll();
  // Pointers are gathered as QPointers first, because deleting one child can delete others; such a
  // pointer turns null, and deleting null does nothing.
  std::vector<QPointer<platform::ChildWindow>> children;
  for (platform::ChildWindow* child : findChildren<platform::ChildWindow*>()) children.emplace_back(child);
  for (const auto& child : children) delete child.data();
  // A channel window inside an MDI frame goes with its frame, since the frame owns it; without a
  // frame it is deleted directly.
  if (channel_) {
    if (QWidget* frame = channel_->frame()) {
      delete frame;
    } else {
      delete channel_.data();
    }
  }
}

// Passing null restores the built-in Qt dialogs.
void MDIForm1::setFileDialogs(FileDialogs* dialogs) { dialogs_ = dialogs ? dialogs : &qtDialogs_; }

void MDIForm1::setProbePorts(ProbePortFactory factory, ProbeWait wait) {
  probePorts_ = std::move(factory);
  // An empty wait falls back to WaitAtLeast. An empty factory is kept, and makeProbePort then
  // hands out a NoProbePort.
  probeWait_ = wait ? std::move(wait) : ProbeWait(WaitAtLeast);
}

void MDIForm1::buildStatusBar() {
  bar_ = new StatusBar(this, [this](Qt::MouseButton b, Qt::KeyboardModifiers m) { StatusBarPressed(b, m); });
  bar_->setObjectName(QStringLiteral("MSBar"));
  bar_->setSizeGripEnabled(false);
  setStatusBar(bar_);
  // Panels 1 and 2 get minimum widths of 110 and 80 pixels. Panel 3 has none and gets stretch 1
  // below, so it takes the remaining width.
  const int widths[3] = {110, 80, 0};
  for (int i = 0; i < 3; ++i) {
    auto* label = new QLabel(bar_);
    label->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setContentsMargins(4, 0, 4, 0);
    if (widths[i] > 0) label->setMinimumWidth(widths[i]);
    panels_[static_cast<size_t>(i)] = label;
    bar_->addPermanentWidget(label, i == 2 ? 1 : 0);
    bar_->watch(label);
  }
  // Ticks once a second. The direct call after start() fills the panels before the first tick.
  clock_ = new QTimer(this);
  clock_->setInterval(1000);
  connect(clock_, &QTimer::timeout, this, &MDIForm1::updateClock);
  clock_->start();
  updateClock();
}

// Only panels 1 and 2 are set here; panel 3 holds the port text from showPortPanel.
void MDIForm1::updateClock() {
  const QDateTime now = QDateTime::currentDateTime();
  panels_[0]->setText(now.toString(QStringLiteral("yyyy-MM-dd")));
  panels_[1]->setText(now.toString(QStringLiteral("HH:mm")));
}

// Panels are numbered from 1: panelText(3) reads panels_[2], and 0 or 4 gives an empty string.
QString MDIForm1::panelText(int panel) const {
  return panel >= 1 && panel <= 3 ? panels_[static_cast<size_t>(panel - 1)]->text() : QString();
}

QStatusBar* MDIForm1::statusBarWidget() const { return bar_; }

// A window missing at start-up is a wiring fault, in every build type.
void MDIForm1::requireWindows() const {
  // Each kind is checked with windows_.has, and qFatal stops the program naming the first missing
  // one.
  const std::pair<const QString&, const char*> required[] = {
      {kinds::Channel, "channel"}, {kinds::FunctionSet, "function-settings"},
      {kinds::Batch, "batch"},     {kinds::MemoryMap, "memory-map"},
      {kinds::Clone, "clone"},     {kinds::TestMode, "tuning"},
  };
  for (const auto& [kind, name] : required)
    if (!windows_.has(kind)) qFatal("MDIForm1: no %s window given", name);
}

// So is a window under the function-settings kind that is not one: the
// language switch could not re-caption it.
FunctionSetWindow* MDIForm1::asFunctionSet(platform::ChildWindow* window) {
  // A null window passes through as null; a non-null window of another type is fatal.
  if (!window) return nullptr;
  auto* set = dynamic_cast<FunctionSetWindow*>(window);
  if (!set) qFatal("MDIForm1: the function-settings window is not a FunctionSetWindow");
  return set;
}

// The order matters. ApplyLanguage ends in showPortPanel, which reads ComPort and LangCode, so
// both are set before it. fitChannelWindow returns early until channel_ exists.
void MDIForm1::startUp() {
  requireWindows();
  ReadStartupSettings(*settings_, core);
  // ComPort is set to 1 whatever the settings read gave.
  core.ComPort = 1;
  placeOnScreen();
  core.ChannelCount = kChannels;
  ApplyLanguage();
  core.DataFileName = "Untitled.dat";
  readBand();
  // The memory is reset first, so the snapshot records the reset state.
  ResetMemory(core);
  TakeSnapshot(core);
  channelWindow().RefreshChannel();
  fitChannelWindow();
  // The channel tool starts checked, matching the channel window that channelWindow() has just
  // made.
  setProgramMark(kChannelToolKey, true);
  // The test-mode item and its separator stay hidden until Ctrl+Alt+left-click on the status bar.
  tools_->setVisible(kSetupBand, QStringLiteral("miTestMode"), false);
  tools_->setVisible(kSetupBand, QStringLiteral("miSeparator"), false);
}

// Height is three quarters of the screen and width is half the height times three, both capped to
// the available area, and the window is centred on the whole screen. On 1920x1080: height 810,
// width 405*3 = 1215, position (352, 135). Halving first drops odd pixels: a height of 811 also
// gives 1215. With no screen an 800x600 area is assumed.
void MDIForm1::placeOnScreen() {
  QScreen* screen = QGuiApplication::primaryScreen();
  const QRect whole = screen ? screen->geometry() : QRect(0, 0, 800, 600);
  const QRect avail = screen ? screen->availableGeometry() : whole;
  int height = static_cast<int>(whole.height() * 0.75);
  int width = height / 2 * 3;
  // A screen narrower than the window would leave part of it unreachable.
  width = std::min(width, avail.width());
  height = std::min(height, avail.height());
  // The size and place are the outer ones, frame included.
  outer_->show(
      QRect(whole.x() + (whole.width() - width) / 2, whole.y() + (whole.height() - height) / 2, width, height));
}

// Does nothing until the channel window has a frame and a screen exists. It is also the
// OuterGeometry callback, so it runs again when a late window frame shrinks the client area.
void MDIForm1::fitChannelWindow() {
  QMdiSubWindow* frame = channel_ ? channel_->frame() : nullptr;
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!frame || !screen) return;
  QLayout* bars = layout();
  // Laying out the bars first makes area_ report the size they actually leave.
  if (bars) bars->activate();
  const auto rect = [](const QRect& r) { return ScreenRect{r.x(), r.y(), r.width(), r.height()}; };
  const QRect outer = platform::outerGeometry(this);
  // FitMainToChild returns the outer rectangle the window should take and the width to give the
  // child.
  const MainFit fit = FitMainToChild(rect(screen->geometry()), rect(screen->availableGeometry()), rect(outer),
                                     area_->maximumViewportSize().width(), frame->width());
  // The window moves only when the width changes. The bars are then laid out again so the height
  // below comes from the new client area.
  if (fit.outer.width != outer.width()) {
    outer_->set(QRect(fit.outer.x, fit.outer.y, fit.outer.width, fit.outer.height));
    if (bars) bars->activate();
  }
  // The bars have their texts by now; the height follows the client area
  // they leave.
  frame->resize(fit.childWidth, channelWindowHeight());
}

// Converts pixels to twips at 1440 per inch, rounded. For example, 480 pixels at 96 dpi gives
// 7200.
int MDIForm1::clientHeightTwips() const {
  return static_cast<int>(std::lround(area_->height() * 1440.0 / platform::logicalDpi()));
}

// Made on first use. channel_ is a QPointer, so if the window is destroyed it turns null and the
// next call makes a new one.
ChannelWindowBase& MDIForm1::channelWindow() {
  if (!channel_) {
    // The channel window takes its height from the client area: the menu,
    // tool and status bars are laid out first, with their texts.
    if (QLayout* bars = layout()) bars->activate();
    ChannelWindowBase* w = windows_.makeKept(kinds::Channel, *this);
    if (!w) qFatal("MDIForm1: the channel window could not be made");
    channel_ = w;
    w->attachTo(area_);
  }
  return *channel_;
}

void MDIForm1::readBand() { hw::ReadBand(core, *this); }

void MDIForm1::applyBand() { hw::ApplyBand(core, *this); }

void MDIForm1::showPortPanel() { panels_[2]->setText(QString::fromStdString(PortText(core.ComPort, core.LangCode))); }

std::unique_ptr<ProbeSerialPort> MDIForm1::makeProbePort() {
  if (probePorts_) {
    // A factory that returns null also falls back to NoProbePort.
    if (auto port = probePorts_()) return port;
  }
  return std::make_unique<NoProbePort>();
}

ProbeWait MDIForm1::probeWait() { return probeWait_; }

std::string MDIForm1::accessCode() { return ReadAccessCode(*settings_); }

// The dispatcher.

void MDIForm1::ToolClick(const QString& key) {
  // Focus leaves the channel window on every click, including keys with no command.
  channelWindow().TransferFocus();
  for (const Command& c : kCommands) {
    if (key == QLatin1String(c.key)) {
      // Runs before the command, so commands that store the grid first see its current edits.
      if (c.storeGrid) channelWindow().SaveCHData();
      c.run(*this);
      return;
    }
  }
}

void MDIForm1::ComboChange(const QString& key) {
  channelWindow().TransferFocus();
  // Only the band list is handled. ChangeBand receives the user's new index.
  if (key != kBandList) return;
  ChangeBand(core, *this, tools_->comboIndex(kFreqBand, kBandList));
}

void MDIForm1::StatusBarPressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  // Only Shift, Ctrl and Alt count, and they must match exactly: Ctrl+Alt+Shift with the left
  // button does nothing.
  const Qt::KeyboardModifiers held = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  if (button == Qt::LeftButton && held == (Qt::ControlModifier | Qt::AltModifier)) {
    // Flips the test-mode item and sets its separator to the same state.
    const bool visible = !tools_->isVisible(kSetupBand, QStringLiteral("miTestMode"));
    tools_->setVisible(kSetupBand, QStringLiteral("miTestMode"), visible);
    tools_->setVisible(kSetupBand, QStringLiteral("miSeparator"), visible);
  }
  if (button == Qt::RightButton && held == Qt::ShiftModifier) LoginGesture();
}

// Window procedures.

void MDIForm1::ToggleChannelForm() {
  // The program mark records whether the window is shown; checkable tools do not flip themselves,
  // so the mark is set here.
  if (programMark(kChannelToolKey)) {
    channelWindow().hideWindow();
    setProgramMark(kChannelToolKey, false);
  } else {
    channelWindow().showWindow();
    setProgramMark(kChannelToolKey, true);
  }
}

void MDIForm1::ToggleFunctionSet() {
  if (programMark(kFunctionSetToolKey)) {
    // Closes the window if one is open and clears the mark either way.
    host_->closeIfOpen(kinds::FunctionSet);
    setProgramMark(kFunctionSetToolKey, false);  // also when nothing was open
    return;
  }
  channelWindow().TransferFocus();
  // The mark is set before opening and taken back if no window came of it.
  setProgramMark(kFunctionSetToolKey, true);
  if (!asFunctionSet(host_->openOrRaise(kinds::FunctionSet))) setProgramMark(kFunctionSetToolKey, false);
}

void MDIForm1::ToggleBatchEdit() {
  if (programMark(kBatchToolKey)) {
    host_->closeIfOpen(kinds::Batch);
    setProgramMark(kBatchToolKey, false);
    return;
  }
  // The mark is set only when a window was actually opened or raised.
  if (host_->openOrRaise(kinds::Batch)) setProgramMark(kBatchToolKey, true);
}

void MDIForm1::ShowModel() {
  frmModel dialog(*this, this);
  dialog.exec();
}

void MDIForm1::ShowTestMode() { windows_.runModal(kinds::TestMode, *this); }

void MDIForm1::StartRead() {
  // The clone window runs modally with CloneDirection 0 for reading; StartWrite sets 1.
  core.CloneDirection = 0;
  windows_.runModal(kinds::Clone, *this);
}

void MDIForm1::StartWrite() {
  core.CloneDirection = 1;
  windows_.runModal(kinds::Clone, *this);
}

void MDIForm1::ShowAbout() {
  frmAbout dialog(*this, this);
  dialog.exec();
}

void MDIForm1::ShowPrintPreview() {
  frmPreview dialog(this);
  dialog.exec();
}

void MDIForm1::PrintData() {}

void MDIForm1::ShowPort() {
  frmPort dialog(*this, this);
  dialog.exec();
}

// Language.

void MDIForm1::ApplyLanguage() {
  // Captions and tool tips come from the language tables through resText. The band label's text
  // and the two language checks depend on core.LangCode.
  for (const ToolText& t : LanguageCaptions())
    tools_->setCaption(QString::fromLatin1(t.band), QString::fromLatin1(t.key), resText(t.text));
  for (const ToolText& t : LanguageToolTips())
    tools_->setToolTip(QString::fromLatin1(t.band), QString::fromLatin1(t.key), resText(t.text));
  tools_->setCaption(kFreqBand, QStringLiteral("lblFreqSel"), QString::fromStdString(FreqLabelText(core.LangCode)));
  tools_->setChecked(kLanguageBand, QStringLiteral("miEnglish"), core.LangCode == 0);
  tools_->setChecked(kLanguageBand, QStringLiteral("miChinese"), core.LangCode != 0);
  showPortPanel();
}

void MDIForm1::SwitchLanguage(int langCode) {
  // Any code other than 1 becomes 0; SwitchLanguage(2) selects English.
  core.LangCode = langCode == 1 ? 1 : 0;
  tools_->setChecked(kLanguageBand, QStringLiteral("miChinese"), core.LangCode == 1);
  tools_->setChecked(kLanguageBand, QStringLiteral("miEnglish"), core.LangCode == 0);
  ApplyLanguage();
  channelWindow().RefreshChannel();
  // The function-settings window is recaptioned only while its mark says it is open.
  if (programMark(kFunctionSetToolKey)) {
    if (FunctionSetWindow* set = asFunctionSet(host_->window(kinds::FunctionSet))) set->RefreshSetFace();
  }
}

// The hidden band.

void MDIForm1::LoginGesture() {
  // The dialog is kept between gestures and made again only after it has asked to unload.
  if (!login_) login_ = new frmShowHide(*this, this);
  login_->exec();
  // The result is read before the delete below, because deleting nulls login_.
  const bool succeeded = login_->LoginSucceeded;
  if (login_->unloadRequested()) delete login_;
  if (succeeded) HiddenBandAfterLogin(core, *this);
}

void MDIForm1::setBandSelection(int index) { tools_->setComboIndex(kFreqBand, kBandList, index); }

void MDIForm1::setCaption(const std::string& caption) {
  // Qt reads "[*]" in a title as the modified marker and shows "[*][*]" as
  // "[*]": doubling each one shows the caption as it is.
  setWindowTitle(QString::fromStdString(caption).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")));
}

// Gives 0 when the band list is not found.
int MDIForm1::bandItemCount() const { return tools_->comboCount(kFreqBand, kBandList); }

void MDIForm1::addBandItem(const std::string& text) {
  tools_->comboAdd(kFreqBand, kBandList, QString::fromStdString(text));
}

// An index outside the list is ignored.
void MDIForm1::removeBandItem(int index) { tools_->comboRemove(kFreqBand, kBandList, index); }

bool MDIForm1::confirmClearData() {
  // True only when the user chooses OK; Cancel or closing the box gives false.
  return platform::showMessage(this, platform::MsgIcon::Exclamation, QStringLiteral("Alert!"),
                               resText(kText1322AllDataCleared),
                               platform::MsgButtons::OkCancel) == platform::MsgResult::Ok;
}

void MDIForm1::noticeClearData() {
  platform::showMessage(this, platform::MsgIcon::Exclamation, QStringLiteral("Alert!"),
                        resText(kText1322AllDataCleared));
}

void MDIForm1::refreshChannel() { channelWindow().RefreshChannel(); }

// Exit.

void MDIForm1::closeEvent(QCloseEvent* event) {
  // The close is always accepted; exitProgram guards against running twice.
  exitProgram();
  event->accept();
}

void MDIForm1::exitProgram() {
  // exited_ makes a second call do nothing, so settings are written once.
  if (exited_) return;
  exited_ = true;
  delete login_;
  host_->closeAll();
  if (channel_) channel_->finalClose();
  // Settings are written last, after every child window has closed.
  WriteExitSettings(*settings_, core);
}

}  // namespace hw
