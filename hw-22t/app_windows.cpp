#include "hw-22t/app_windows.h"

#include "hw-22t/editors/editor_windows.h"
#include "hw-22t/link/frm_clone.h"
#include "hw-22t/link/frm_test_mode.h"

namespace hw {

WindowFactories programWindows(const LinkServices& link) {
  WindowFactories windows = editorWindows();
  windows.clone = cloneRunner(link);
  windows.testMode = testModeRunner(link);
  return windows;
}

}  // namespace hw
