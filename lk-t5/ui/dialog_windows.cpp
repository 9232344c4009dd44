/*
 * Registers the main window's dialog kinds with the window host. Each kind is a factory that
 * builds a fresh window bound to the shared context.
 */
#include "lk-t5/ui/dialog_windows.h"

#include "lk-t5/ui/chann_file_dialog.h"
#include "lk-t5/ui/form_setup.h"
#include "lk-t5/ui/form_type.h"
#include "lk-t5/ui/frm_about.h"

namespace lk5 {

void registerDialogWindows(AppContext& ctx) {
  platform::WindowHost& host = ctx.host();
  // The factories keep only this pointer, so the context must outlive the host's use of them.
  AppContext* c = &ctx;
  using Mode = ChannFileDialog::Mode;
  // The four file-dialog kinds share one class and differ only by Mode.
  host.registerKind(kinds::OpenChann, [c] { return new ChannFileDialog(*c, Mode::OpenChann); });
  host.registerKind(kinds::SaveChann, [c] { return new ChannFileDialog(*c, Mode::SaveChann); });
  host.registerKind(kinds::OpenMenu, [c] { return new ChannFileDialog(*c, Mode::OpenMenu); });
  host.registerKind(kinds::SaveMenu, [c] { return new ChannFileDialog(*c, Mode::SaveMenu); });
  host.registerKind(kinds::Type, [c] { return new FormType(*c); });
  host.registerKind(kinds::Setup, [c] { return new FormSetup(*c); });
  host.registerKind(kinds::About, [c] { return new FrmAbout(*c); });
}

}  // namespace lk5
