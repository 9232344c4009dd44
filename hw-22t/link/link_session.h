#pragma once
// LinkIo over a platform::SerialPort and a platform::TimerService: the wiring
// between one window's engine, its port and its four timers. Received-data
// events go to onReceive, error events (line errors, a vanished device) to
// onError; neither is ever made of the other.
#include <array>
#include <functional>
#include <memory>

#include "hw-22t/link/link_io.h"
#include "platform/serial_port.h"
#include "platform/timer_service.h"

namespace hw {

inline constexpr const char* kLinkSettings = "2400,N,8,2";
// The port's input buffer: bytes received beyond it are dropped.
inline constexpr std::size_t kLinkInputBuffer = 1024;

class LinkSession final : public LinkIo {
 public:
  struct Handlers {
    std::function<void()> onReceive;
    std::function<void(platform::SerialError)> onError;
    std::function<void(LinkTimer)> onTick;
    std::function<void()> onLineState;
  };

  LinkSession(std::unique_ptr<platform::SerialPort> port, platform::TimerService& timers);
  ~LinkSession() override;
  void setHandlers(Handlers handlers);
  // No event reaches the handlers any more (the window is closing).
  void detach();

  bool openPort(int comPort) override;
  std::string portErrorText() const override;
  bool isPortOpen() const override;
  void closePort() override;
  bool write(std::span<const std::uint8_t> bytes) override;
  std::size_t waiting() override;
  std::vector<std::uint8_t> read(std::size_t n) override;
  void clearInput() override;
  void clearOutput() override;
  void setReceiveEvents(bool on) override;
  void startTimer(LinkTimer timer, int ms) override;
  void startRepeatingTimer(LinkTimer timer, int ms) override;
  void stopTimer(LinkTimer timer) override;

  platform::SerialPort& port() { return *port_; }

 private:
  std::unique_ptr<platform::SerialPort> port_;
  std::array<std::unique_ptr<platform::Timer>, kLinkTimers> timers_;
  Handlers handlers_;
  std::string openError_;
};

}  // namespace hw
