#include "lk-t5/features/feature_windows.h"

#include "lk-t5/features/form_edit_key.h"
#include "lk-t5/features/form_edit_message.h"
#include "lk-t5/features/form_edit_scan.h"
#include "lk-t5/features/form_edit_test.h"
#include "lk-t5/features/frm_dtmf.h"
#include "lk-t5/features/frm_option.h"

namespace lk5 {

void registerFeatureWindows(AppContext& ctx) {
  platform::WindowHost& host = ctx.host();
  AppContext* c = &ctx;
  host.registerKind(kinds::Option, [c] { return new FrmOption(*c); });
  host.registerKind(kinds::Dtmf, [c] { return new FrmDtmf(*c); });
  host.registerKind(kinds::Key, [c] { return new FormEditKey(*c); });
  host.registerKind(kinds::Message, [c] { return new FormEditMessage(*c); });
  host.registerKind(kinds::Scan, [c] { return new FormEditScan(*c); });
  host.registerKind(kinds::EditTest, [c] { return new FormEditTest(*c); });
}

}  // namespace lk5
