#include "hw-22t/editors/editor_windows.h"

#include "hw-22t/editors/channel_form.h"
#include "hw-22t/editors/frm_batch.h"
#include "hw-22t/editors/frm_set.h"

namespace hw {

void registerEditorWindows(HwApp& app) {
  HwApp* a = &app;
  app.registerChannelWindow([](HwApp& owner) -> ChannelWindowBase* { return new ChannelForm(owner); });
  app.host().registerKind(kinds::FunctionSet, [a] { return new frmSet(*a); });
  app.host().registerKind(kinds::Batch, [a] { return new FrmBatch(*a, RandomTonePick()); });
}

}  // namespace hw
