/*
 * Registers the editor windows with the app's window registry. The channel form is a kept window
 * whose factory receives the owning app. The function-settings, batch and memory-map windows are
 * child windows whose factories capture the app.
 */
#include "hw-22t/editors/editor_windows.h"

#include "hw-22t/editors/channel_form.h"
#include "hw-22t/editors/frm_batch.h"
#include "hw-22t/editors/frm_memory_map.h"
#include "hw-22t/editors/frm_set.h"

namespace hw {

void registerEditorWindows(HwApp& app) {
  // The child factories take no arguments, so they capture a pointer to the app instead.
  HwApp* a = &app;
  WindowRegistry& windows = app.windows();
  windows.registerKept(kinds::Channel, [](HwApp& owner) -> ChannelWindowBase* { return new ChannelForm(owner); });
  windows.registerChild(kinds::FunctionSet, [a] { return new frmSet(*a); });
  // Each batch window gets its own tone pick, with a freshly seeded generator.
  windows.registerChild(kinds::Batch, [a] { return new FrmBatch(*a, RandomTonePick()); });
  windows.registerChild(kinds::MemoryMap, [a] { return new frmMemoryMap(*a); });
}

}  // namespace hw
