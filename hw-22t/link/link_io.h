#pragma once
// What the clone and tuning engines need of their window's serial port and
// timers. LinkSession implements it over platform::SerialPort and
// platform::TimerService; the engines stay free of both.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace hw {

// tmrSend and tmrOvertime, the poll between two looks at the input and the
// wait before a reopen or a close.
enum class LinkTimer { Send = 0, Overtime = 1, Poll = 2, Wait = 3 };
inline constexpr int kLinkTimers = 4;

class LinkIo {
 public:
  virtual ~LinkIo() = default;
  // Opens COM`comPort` with "2400,N,8,2". False when it cannot be opened;
  // portErrorText() then holds the system's description.
  virtual bool openPort(int comPort) = 0;
  virtual std::string portErrorText() const = 0;
  virtual bool isPortOpen() const = 0;
  // Closes after every written byte has left; a closed port stays closed.
  virtual void closePort() = 0;
  // Hands the whole frame to the system in one call. False when the port is
  // closed or the system refused the bytes.
  virtual bool write(std::span<const std::uint8_t> bytes) = 0;
  // Bytes received and not read yet, counted afresh.
  virtual std::size_t waiting() = 0;
  virtual std::vector<std::uint8_t> read(std::size_t n) = 0;
  virtual void clearInput() = 0;
  virtual void clearOutput() = 0;
  // Receive events on or off (bytes still collect while they are off).
  virtual void setReceiveEvents(bool on) = 0;
  // One-shot timers: start (or restart) with an interval, stop. An interval
  // of 0 ticks as soon as the event loop runs again.
  virtual void startTimer(LinkTimer timer, int ms) = 0;
  // A timer that ticks every `ms` from now until stopped, on a fixed grid:
  // the time a tick's handler takes does not push the later ticks back.
  virtual void startRepeatingTimer(LinkTimer timer, int ms) = 0;
  virtual void stopTimer(LinkTimer timer) = 0;
};

}  // namespace hw
