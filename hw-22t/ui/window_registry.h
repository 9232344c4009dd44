#pragma once
// HW-22T's windows, registered by kind in one registry before start-up. Each
// kind is of one of three sorts:
//  - a child window, which the main window's host opens (afresh or raised)
//    and closes;
//  - the kept window: the channel window, made once on first use and kept to
//    the end (the user's close only hides it);
//  - a modal run, which shows its window modally with the main window as
//    owner and returns when it has closed.
// Registering a kind again as the same sort replaces it.
#include <QString>
#include <functional>
#include <map>
#include <variant>

#include "platform/window_host.h"

namespace hw {

class HwApp;
class ChannelWindowBase;

class WindowRegistry {
 public:
  using ChildFactory = platform::WindowHost::Factory;
  using KeptFactory = std::function<ChannelWindowBase*(HwApp&)>;
  using ModalRun = std::function<void(HwApp&)>;

  // The child windows' factories go to `host`, which opens them; the
  // registry keeps the others.
  explicit WindowRegistry(platform::WindowHost& host) : host_(host) {}

  void registerChild(const QString& kind, ChildFactory factory);
  void registerKept(const QString& kind, KeptFactory factory);
  void registerModal(const QString& kind, ModalRun run);
  bool has(const QString& kind) const;

  // A new kept window; nullptr when `kind` is not one.
  ChannelWindowBase* makeKept(const QString& kind, HwApp& app) const;
  // Runs the modal window `kind`; false when `kind` is not one.
  bool runModal(const QString& kind, HwApp& app) const;

 private:
  platform::WindowHost& host_;
  std::map<QString, std::variant<KeptFactory, ModalRun>> windows_;
};

}  // namespace hw
