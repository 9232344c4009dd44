#pragma once
// One radio-link window's port, four timers and engine, wired together: the
// port's received bytes go to Link_Engine::OnComm, the timers' ticks to
// Link_Engine::Timer_Tick, and the engine's port and timer requests to the
// platform objects. A window owns one LinkSession, implements LinkView and
// forwards its button, bar and load events to engine().
//
//   production: LinkSession s(kind, ctx.core, view,
//                   [] { return std::make_unique<platform::QtSerialPort>(); },
//                   qtTimerService);
//   tests:      the same with a fake port on a platform::VirtualClock.
//
// Destroying the session ends a running transfer at once: the timers stop,
// the port closes and nothing more is sent.
#include <array>
#include <functional>
#include <memory>

#include "lk-t5/link/link_engine.h"
#include "platform/serial_port.h"
#include "platform/timer_service.h"

namespace lk {

class LinkSession final : private LinkIo {
 public:
  using PortFactory = std::function<std::unique_ptr<platform::SerialPort>()>;

  LinkSession(LinkKind kind, LkCore& core, LinkView& view, const PortFactory& makePort, platform::TimerService& timers);
  ~LinkSession() override;

  Link_Engine& engine() { return engine_; }
  const Link_Engine& engine() const { return engine_; }
  platform::SerialPort& port() { return *port_; }

  // The settings every opening applies.
  static constexpr const char* kSettings = "9600,N,8,1";

 private:
  bool openPort(int comPort, bool clearOutput) override;
  bool isPortOpen() const override;
  void closePort() override;
  void write(std::span<const std::uint8_t> bytes) override;
  void clearInput() override;
  void startTimer(LinkTimer timer, int ms) override;
  void stopTimer(LinkTimer timer) override;

  void dataArrived();

  std::unique_ptr<platform::SerialPort> port_;
  std::array<std::unique_ptr<platform::Timer>, 4> timers_;
  Link_Engine engine_;
};

}  // namespace lk
