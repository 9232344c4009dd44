#include "lk-t5/link/link_windows.h"

#include "lk-t5/link/form_adjust_txp.h"
#include "lk-t5/link/form_comm.h"
#include "platform/qt_serial_port.h"

namespace lk5 {

LinkEnvironment qtLinkEnvironment() {
  static platform::QtTimerService timers;
  return {[] { return std::make_unique<platform::QtSerialPort>(); }, &timers};
}

void registerLinkWindows(AppContext& ctx) { registerLinkWindows(ctx, qtLinkEnvironment()); }

void registerLinkWindows(AppContext& ctx, LinkEnvironment env) {
  platform::WindowHost& host = ctx.host();
  AppContext* c = &ctx;
  host.registerKind(kinds::Read, [c, env] { return new FormCommRead(*c, env); });
  host.registerKind(kinds::Write, [c, env] { return new FormCommWrite(*c, env); });
  host.registerKind(kinds::Txp, [c, env] { return new FormAdjustTxp(*c, env); });
}

}  // namespace lk5
