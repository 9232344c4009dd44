/*
 * Registers the clone and tuning windows as modal kinds, each runner holding a copy of the link
 * services.
 */
#include "hw-22t/link/link_windows.h"

#include "hw-22t/link/frm_clone.h"
#include "hw-22t/link/frm_test_mode.h"

namespace hw {

void registerLinkWindows(HwApp& app, const LinkServices& link) {
  app.windows().registerModal(kinds::Clone, cloneRunner(link));
  app.windows().registerModal(kinds::TestMode, testModeRunner(link));
}

}  // namespace hw
