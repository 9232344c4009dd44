#include "hw-22t/editors/editor_windows.h"

#include "hw-22t/editors/channel_form.h"
#include "hw-22t/editors/frm_batch.h"
#include "hw-22t/editors/frm_set.h"

namespace hw {

WindowFactories editorWindows() {
  WindowFactories w;
  w.channel = [](HwApp& app) -> ChannelWindowBase* { return new ChannelForm(app); };
  w.functionSet = [](HwApp& app) -> FunctionSetWindow* { return new frmSet(app); };
  w.batch = [](HwApp& app) -> MarkedChildWindow* { return new FrmBatch(app, RandomTonePick()); };
  return w;
}

}  // namespace hw
