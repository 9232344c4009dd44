#pragma once
// What every LK-T5 window shares: the core state, the window host, the main
// window's sizes and status panels, and the About texts.
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>

#include "lk-t5/core/radio_image.h"
#include "platform/window_host.h"

namespace lk5 {

class SystemInfoTool;

// Window kinds, named after the windows they open.
namespace kinds {
inline const QString About = QStringLiteral("frmAbout");
inline const QString Option = QStringLiteral("frm_option");
inline const QString Chann = QStringLiteral("frm_chann");
inline const QString Setup = QStringLiteral("Form_setup");
inline const QString Type = QStringLiteral("Form_type");
inline const QString SaveChann = QStringLiteral("Form_save_chann");
inline const QString OpenChann = QStringLiteral("Form_open_chann");
inline const QString Read = QStringLiteral("Form_Comm_Read");
inline const QString Write = QStringLiteral("Form_Comm_Write");
inline const QString EditTest = QStringLiteral("Form_Edit_Test");
inline const QString Key = QStringLiteral("Form_edit_Key");
inline const QString Dtmf = QStringLiteral("frm_dtmf");
inline const QString Txp = QStringLiteral("Form_Adjust_Txp");
inline const QString Scan = QStringLiteral("Form_Edit_scan");
inline const QString Message = QStringLiteral("Form_Edit_Message");
inline const QString ChannEdit = QStringLiteral("Form_Chann_Edit");
inline const QString OpenMenu = QStringLiteral("Form_open_menu");
inline const QString SaveMenu = QStringLiteral("Form_save_menu");
}  // namespace kinds

// The windows with an open flag, in the order the language switch visits them.
const QStringList& flaggedKinds();

enum AboutText { AboutTitle, AboutVersion, AboutDescription, AboutDisclaimer, AboutOk, AboutSysInfo };

class AppContext {
 public:
  virtual ~AppContext() = default;

  lk::LkCore core;
  std::array<QString, 6> About_Texts;

  virtual platform::WindowHost& host() = 0;
  // The main window's outer size (Width, Height) and client size
  // (ScaleWidth, ScaleHeight), in pixels.
  virtual QSize outerSize() const = 0;
  virtual QSize innerSize() const = 0;
  // Status-bar panels 1..8.
  virtual void setPanel(int panel, const QString& text) = 0;
  virtual QString panel(int panel) const = 0;
  virtual SystemInfoTool& systemInfo() = 0;
  // The widget message boxes are parented to.
  virtual QWidget* mainWidget() = 0;

  // The Chinese text while Chinese is on, else the English one.
  QString tx(const char* chinese, const char* english) const;
};

// The six About texts in the current language.
void Set_About_Texts(AppContext& ctx);

// Title of the core's message boxes: "操作提示" / "Operate prompt".
QString promptTitle(const AppContext& ctx);

}  // namespace lk5
