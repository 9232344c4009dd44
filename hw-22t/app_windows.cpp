/*
 * Registers the editor windows, then the link windows with qtLinkServices().
 */
#include "hw-22t/app_windows.h"

#include "hw-22t/editors/editor_windows.h"
#include "hw-22t/link/link_windows.h"

namespace hw {

void registerAllWindows(HwApp& app) {
  registerEditorWindows(app);
  registerLinkWindows(app, qtLinkServices());
}

}  // namespace hw
