/*
 * Provides the shared pieces behind HwApp: file dialogs over QFileDialog, the check marks of the
 * program band, string-table lookup, and the base behaviour of the channel window and the marked
 * child windows. The channel window sits in an MDI subframe whose close events it filters. A close
 * by the user stores the grid, hides the frame and clears the mark; finalClose lets the frame
 * really close and delete itself.
 */
#include "hw-22t/ui/app_context.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

#include "hw-22t/core/string_table.h"
#include "hw-22t/ui/program_icon.h"
#include "hw-22t/ui/tool_layer.h"
#include "platform/twips.h"
#include "platform/window_host.h"

namespace hw {

std::optional<QString> QtFileDialogs::openFile(QWidget* owner, const QString& filter) {
  const QString path = QFileDialog::getOpenFileName(owner, QString(), QString(), filter);
  // QFileDialog returns an empty path when the user cancels, and that empty path becomes nullopt.
  if (path.isEmpty()) return std::nullopt;
  return path;
}

std::optional<QString> QtFileDialogs::saveFile(QWidget* owner, const QString& filter, const QString& fileName) {
  const QString path = QFileDialog::getSaveFileName(owner, QString(), fileName, filter);
  if (path.isEmpty()) return std::nullopt;
  return path;
}

void HwApp::setProgramMark(const QString& key, bool checked) { tools().setChecked(kProgramBand, key, checked); }

bool HwApp::programMark(const QString& key) { return tools().isChecked(kProgramBand, key); }

// 95 % of the client height, converted from twips to pixels and never negative: a client 8000
// twips high gives 7600 twips before conversion.
int HwApp::channelWindowHeight() const { return std::max(platform::twipsToPx(0.95 * clientHeightTwips()), 0); }

QString HwApp::resText(int n) const { return QString::fromStdString(ResText(n, core.LangCode)); }

ChannelWindowBase::ChannelWindowBase(HwApp& app, QWidget* parent) : QWidget(parent), app_(app) {
  setObjectName(QStringLiteral("ChannelForm"));
}

ChannelWindowBase::~ChannelWindowBase() = default;

// Only the first call does anything. load() runs after the frame has joined the area but before
// placement and showing, so the client size is known while it runs.
void ChannelWindowBase::attachTo(QMdiArea* area) {
  if (frame_) return;
  frame_ = platform::newChildFrame(this, {}, programIcon());
  frame_->installEventFilter(this);
  area->addSubWindow(frame_);
  load();
  platform::placeInClientArea(area, frame_, false);
  showWindow();
}

QMdiSubWindow* ChannelWindowBase::frame() const { return frame_; }

void ChannelWindowBase::showWindow() {
  if (!frame_) return;
  frame_->show();
  if (QMdiArea* area = frame_->mdiArea()) area->setActiveSubWindow(frame_);
}

void ChannelWindowBase::hideWindow() { platform::hideChild(frame_); }

bool ChannelWindowBase::isShown() const { return frame_ && !frame_->isHidden(); }

// final_ is set before the close so the event filter lets this close through; WA_DeleteOnClose
// then deletes the frame once it has closed.
void ChannelWindowBase::finalClose() {
  final_ = true;
  if (frame_) {
    frame_->setAttribute(Qt::WA_DeleteOnClose);
    frame_->close();
  }
}

void ChannelWindowBase::closeByUser() {
  SaveCHData();
  hideWindow();
  app_.setProgramMark(kChannelToolKey, false);
}

bool ChannelWindowBase::eventFilter(QObject* watched, QEvent* event) {
  // Any close of the frame before finalClose is ignored and handled as closeByUser, so the window
  // and its grid remain to be shown again.
  if (watched == frame_ && event->type() == QEvent::Close && !final_) {
    event->ignore();
    closeByUser();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

MarkedChildWindow::MarkedChildWindow(HwApp& app, QString markKey, QWidget* parent)
    : platform::ChildWindow(parent), app_(app), markKey_(std::move(markKey)) {}

// The window's own unload work runs first, then the mark is cleared. Because unload is final, no
// subclass can skip clearing the mark.
void MarkedChildWindow::unload() {
  unloadWindow();
  app_.setProgramMark(markKey_, false);
}

FunctionSetWindow::FunctionSetWindow(HwApp& app, QWidget* parent)
    : MarkedChildWindow(app, kFunctionSetToolKey, parent) {}

}  // namespace hw
