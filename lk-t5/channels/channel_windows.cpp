/*
 * Registers one factory each for the channel grid and the single-channel window with the context's
 * window host.
 */
#include "lk-t5/channels/channel_windows.h"

#include "lk-t5/channels/form_chann_edit.h"
#include "lk-t5/channels/frm_chann.h"

namespace lk5 {

void registerChannelWindows(AppContext& ctx) {
  ctx.host().registerKind(kinds::Chann, [&ctx] { return new FrmChann(ctx); });
  ctx.host().registerKind(kinds::ChannEdit, [&ctx] { return new FormChannEdit(ctx); });
}

}  // namespace lk5
