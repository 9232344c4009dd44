/*
 * Keeps two kinds of windows in its own map, the kept windows and the modal runs, and passes child
 * windows to the host's registry. makeKept and runModal look a kind up in that map and act only
 * when it was registered as their own sort; any other kind gives nullptr or false.
 */
#include "hw-22t/ui/window_registry.h"

#include <utility>

namespace hw {

void WindowRegistry::registerChild(const QString& kind, ChildFactory factory) {
  host_.registerKind(kind, std::move(factory));
}

void WindowRegistry::registerKept(const QString& kind, KeptFactory factory) {
  // insert_or_assign replaces any earlier entry for the kind, even one of the other sort, so a
  // kind that is registered as modal and then as kept holds only the later one.
  windows_.insert_or_assign(kind, std::move(factory));
}

void WindowRegistry::registerModal(const QString& kind, ModalRun run) {
  windows_.insert_or_assign(kind, std::move(run));
}

bool WindowRegistry::has(const QString& kind) const { return windows_.count(kind) != 0 || host_.hasKind(kind); }

ChannelWindowBase* WindowRegistry::makeKept(const QString& kind, HwApp& app) const {
  const auto it = windows_.find(kind);
  // get_if gives nullptr when the kind is held as a modal run, so makeKept makes nothing for it.
  const auto* factory = it == windows_.end() ? nullptr : std::get_if<KeptFactory>(&it->second);
  return factory ? (*factory)(app) : nullptr;
}

bool WindowRegistry::runModal(const QString& kind, HwApp& app) const {
  const auto it = windows_.find(kind);
  const auto* found = it == windows_.end() ? nullptr : std::get_if<ModalRun>(&it->second);
  if (!found) return false;
  const ModalRun run = *found;  // the run may register windows while it lasts
  run(app);
  return true;
}

}  // namespace hw
