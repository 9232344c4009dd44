#pragma once
// What HW-22T's windows share: the core state, the settings, the main window's
// tool layer and client area, and the services each window offers the others.
//
// The editors and the radio link plug in here: the channel window derives from
// ChannelWindowBase, the function-settings window from FunctionSetWindow, the
// batch window from MarkedChildWindow, and the clone and tuning windows are
// modal runs. Each is registered by kind in the main window's registry
// (window_registry.h) before start-up.
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "hw-22t/core/core_state.h"
#include "hw-22t/core/grid_cells.h"
#include "hw-22t/core/port_probe.h"
#include "hw-22t/core/settings.h"
#include "hw-22t/ui/window_registry.h"
#include "platform/window_host.h"

class QMdiArea;
class QMdiSubWindow;

namespace hw {

class ToolLayer;
class ChannelWindowBase;

// The program's windows. The window host opens and closes the function-settings,
// batch and memory-map windows; the channel window is kept; the clone and
// tuning windows are modal runs.
namespace kinds {
inline const QString Channel = QStringLiteral("ChannelForm");
inline const QString FunctionSet = QStringLiteral("frmSet");
inline const QString Batch = QStringLiteral("FrmBatch");
inline const QString MemoryMap = QStringLiteral("frmMemoryMap");
inline const QString Clone = QStringLiteral("frmClone");
inline const QString TestMode = QStringLiteral("frmTestMode");
}  // namespace kinds

// Bands and keys the windows address.
inline const QString kProgramBand = QStringLiteral("miProgram");
inline const QString kChannelToolKey = QStringLiteral("miCH-Information");
inline const QString kFunctionSetToolKey = QStringLiteral("miFunctionSet");
inline const QString kBatchToolKey = QStringLiteral("miBatchEdit");

// The open and save dialogs of the file commands.
class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // The chosen existing file; nullopt when the user cancels.
  virtual std::optional<QString> openFile(QWidget* owner, const QString& filter) = 0;
  // The chosen path (the dialog asks before an existing file is replaced);
  // nullopt when the user cancels.
  virtual std::optional<QString> saveFile(QWidget* owner, const QString& filter, const QString& fileName) = 0;
};

// QFileDialog.
class QtFileDialogs : public FileDialogs {
 public:
  std::optional<QString> openFile(QWidget* owner, const QString& filter) override;
  std::optional<QString> saveFile(QWidget* owner, const QString& filter, const QString& fileName) override;
};

class HwApp {
 public:
  virtual ~HwApp() = default;

  HwCore core;

  virtual SettingsStore& settings() = 0;
  virtual ToolLayer& tools() = 0;
  // Every window of the program, by kind (the clone window reads
  // CloneDirection).
  virtual WindowRegistry& windows() = 0;
  virtual platform::WindowHost& host() = 0;
  virtual QMdiArea* mdiArea() = 0;
  // The owner of modal windows and message boxes.
  virtual QWidget* mainWidget() = 0;
  // The main window's client height (ScaleHeight) in twips.
  virtual int clientHeightTwips() const = 0;
  // The channel window's outer height in pixels: 95 % of the client height.
  int channelWindowHeight() const;

  // The channel window; the first call loads it (it then shows itself).
  virtual ChannelWindowBase& channelWindow() = 0;
  // Band index, limits, band-list selection and caption from the band byte.
  virtual void readBand() = 0;
  // Band byte, limits and caption from BandIndex.
  virtual void applyBand() = 0;
  // Status-bar panel 3: text 1249 and ComPort.
  virtual void showPortPanel() = 0;

  // A probe port for the port dialog, and the wait after each probe.
  virtual std::unique_ptr<ProbeSerialPort> makeProbePort() = 0;
  virtual ProbeWait probeWait() = 0;
  // The access code of the login box.
  virtual std::string accessCode() = 0;

  // Check marks of the tools in band "miProgram".
  void setProgramMark(const QString& key, bool checked);
  bool programMark(const QString& key);

  // Text n of the string table in the current language.
  QString resText(int n) const;
};

// The channel window: a child window that the user's close only hides. The
// services below are the ones the core relies on.
class ChannelWindowBase : public QWidget {
  Q_OBJECT
 public:
  explicit ChannelWindowBase(HwApp& app, QWidget* parent = nullptr);
  ~ChannelWindowBase() override;

  // Re-captions the window and reloads every row from the memory image.
  virtual void RefreshChannel() = 0;
  // Commits an open cell editor, then stores every row into the image.
  virtual void SaveCHData() = 0;
  // Commits an open cell editor into its cell (never touches the image).
  virtual void TransferFocus() = 0;
  // Writes cells 1-12 of a channel's row (the image changes only when the
  // grid is stored).
  virtual void writeRow(int channel, const RowTexts& cells) = 0;
  // The grid's cells (rows 1..128), as the clone window's write reads them.
  virtual const ChannelGridCells& cells() const = 0;
  // The window's opening, once it sits in the client area and before it
  // shows (the main window's client size is known by then).
  virtual void load() {}

  // Puts the window into the main window's client area as a child window and
  // shows it (its load is done by then).
  void attachTo(QMdiArea* area);
  QMdiSubWindow* frame() const;
  void showWindow();
  void hideWindow();
  bool isShown() const;
  // The program ends: the window closes for good.
  void finalClose();

 protected:
  // The user asked to close the window (close box or its own Close button):
  // the grid is stored, the window hidden and the mark cleared.
  void closeByUser();
  bool eventFilter(QObject* watched, QEvent* event) override;
  HwApp& app() { return app_; }
  const HwApp& app() const { return app_; }

 private:
  HwApp& app_;
  QMdiSubWindow* frame_ = nullptr;
  bool final_ = false;
};

// A hosted child window whose unload clears its tool's mark in band
// "miProgram", whichever way it closes.
class MarkedChildWindow : public platform::ChildWindow {
  Q_OBJECT
 public:
  MarkedChildWindow(HwApp& app, QString markKey, QWidget* parent = nullptr);
  void unload() final;

 protected:
  // The window's own unload work.
  virtual void unloadWindow() {}
  HwApp& app() { return app_; }

 private:
  HwApp& app_;
  QString markKey_;
};

// The function-settings window.
class FunctionSetWindow : public MarkedChildWindow {
  Q_OBJECT
 public:
  explicit FunctionSetWindow(HwApp& app, QWidget* parent = nullptr);
  // Re-captions the window in the current language; no setting changes.
  virtual void RefreshSetFace() = 0;
};

}  // namespace hw
