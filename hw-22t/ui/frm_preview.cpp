/*
 * An empty dialog titled Form1, with a title bar, system menu and close button, sized 4800 by 3600
 * twips.
 */
#include "hw-22t/ui/frm_preview.h"

#include "platform/twips.h"

namespace hw {

frmPreview::frmPreview(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmPreview"));
  setWindowTitle(QStringLiteral("Form1"));
  resize(platform::twipsToPx(4800), platform::twipsToPx(3600));
}

}  // namespace hw
