#pragma once
// HW-22T's main window: the menu and tool-bar layer, the client area that
// holds the child windows, the status bar with its two hidden gestures, the
// band list, the tool dispatcher, the language switch and the file commands.
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <memory>

#include "hw-22t/core/band.h"
#include "hw-22t/ui/app_context.h"

class QLabel;
class QMdiArea;
class QStatusBar;
class QTimer;

namespace platform {
class OuterGeometry;
}

namespace hw {

class ToolLayer;
class frmShowHide;

// The status bar: reports every mouse press with its button and modifiers.
class StatusBar;

class MDIForm1 : public QMainWindow, public HwApp, private BandListHost {
  Q_OBJECT
 public:
  // Without a store the user's settings file is used. The windows are
  // registered by kind before startUp().
  explicit MDIForm1(std::unique_ptr<SettingsStore> settings = nullptr, QWidget* parent = nullptr);
  ~MDIForm1() override;

  void setFileDialogs(FileDialogs* dialogs);  // nullptr: QFileDialog
  using ProbePortFactory = std::function<std::unique_ptr<ProbeSerialPort>()>;
  void setProbePorts(ProbePortFactory factory, ProbeWait wait);

  // Start-up: settings, size, captions, band, defaults, snapshot, channel
  // window; shows the window. Every window of the editors and the radio link
  // must be registered by then: a missing one stops the program here, naming
  // it.
  void startUp();

  // The tool dispatcher, by the clicked tool's key.
  void ToolClick(const QString& key);
  // A combo tool's selection was changed by the user.
  void ComboChange(const QString& key);
  // A mouse press on the status bar.
  void StatusBarPressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

  // Procedures of the window.
  void ToggleChannelForm();
  void ToggleFunctionSet();
  void ToggleBatchEdit();
  void ShowModel();
  void ShowTestMode();
  void StartRead();
  void StartWrite();
  void ShowAbout();
  void ShowPrintPreview();
  void PrintData();
  void ShowPort();
  void ApplyLanguage();
  void SwitchLanguage(int langCode);
  void LoginGesture();
  void FileNew();
  void FileOpen();
  void FileSave();
  void FileSaveAs();
  // False (after its message) when the file could not be written.
  bool WriteDataFile();

  // Status-bar panels 1..3.
  QString panelText(int panel) const;
  QStatusBar* statusBarWidget() const;

  // HwApp
  SettingsStore& settings() override { return *settings_; }
  ToolLayer& tools() override { return *tools_; }
  WindowRegistry& windows() override { return windows_; }
  platform::WindowHost& host() override { return *host_; }
  QMdiArea* mdiArea() override { return area_; }
  QWidget* mainWidget() override { return this; }
  int clientHeightTwips() const override;
  ChannelWindowBase& channelWindow() override;
  void readBand() override;
  void applyBand() override;
  void showPortPanel() override;
  std::unique_ptr<ProbeSerialPort> makeProbePort() override;
  ProbeWait probeWait() override;
  std::string accessCode() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // BandListHost
  void setBandSelection(int index) override;
  void setCaption(const std::string& caption) override;
  int bandItemCount() const override;
  void addBandItem(const std::string& text) override;
  void removeBandItem(int index) override;
  bool confirmClearData() override;
  void noticeClearData() override;
  void refreshChannel() override;

  void requireWindows() const;
  // `window` as the function-settings window it must be (nullptr stays nullptr).
  static FunctionSetWindow* asFunctionSet(platform::ChildWindow* window);
  void buildStatusBar();
  void updateClock();
  void placeOnScreen();
  // Widens the window where the channel window would not fit its client
  // area, or holds the channel window to the client width where the screen
  // is too narrow for that.
  void fitChannelWindow();
  void exitProgram();

  std::unique_ptr<SettingsStore> settings_;
  QMdiArea* area_;
  platform::WindowHost* host_;
  platform::OuterGeometry* outer_;
  WindowRegistry windows_;
  ToolLayer* tools_;
  StatusBar* bar_ = nullptr;
  std::array<QLabel*, 3> panels_{};
  QTimer* clock_ = nullptr;
  QPointer<ChannelWindowBase> channel_;
  QPointer<frmShowHide> login_;
  QtFileDialogs qtDialogs_;
  FileDialogs* dialogs_ = &qtDialogs_;
  ProbePortFactory probePorts_;
  ProbeWait probeWait_;
  bool exited_ = false;
};

}  // namespace hw
