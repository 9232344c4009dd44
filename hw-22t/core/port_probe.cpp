/*
 * Probes COM1..COM20 in turn by opening each port, sending the probe bytes and waiting, with a
 * guard closing every port that opened; the wait is passed in, so a caller can drop the delay. The
 * dialog's choices then map back to one port number.
 */
#include "hw-22t/core/port_probe.h"

#include <thread>

namespace hw {

namespace {

// Closes an opened port when the probe leaves, whichever way it leaves.
class OpenPortGuard {
 public:
  explicit OpenPortGuard(ProbeSerialPort& port) : port_(port) {}
  ~OpenPortGuard() { port_.close(); }
  OpenPortGuard(const OpenPortGuard&) = delete;
  OpenPortGuard& operator=(const OpenPortGuard&) = delete;

 private:
  ProbeSerialPort& port_;
};

}  // namespace

void WaitAtLeast(std::chrono::milliseconds duration) {
  // Sleeps in 5 ms steps until the steady clock shows the full time, so an early wake-up cannot
  // shorten the wait.
  const auto start = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - start < duration) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

bool CheckPort(ProbeSerialPort& port, int portId, const ProbeWait& wait) {
  if (!port.open(portId, kProbeSettings)) return false;
  OpenPortGuard guard(port);
  if (!port.write(kProbeBytes)) return false;
  if (wait) wait(kProbeWait);
  return true;
}

std::array<bool, kComPorts> ProbePorts(ProbeSerialPort& port, const ProbeWait& wait) {
  std::array<bool, kComPorts> usable{};
  for (int i = 0; i < kComPorts; ++i) usable[i] = CheckPort(port, i + 1, wait);
  return usable;
}

int ComPortFromSelection(const std::array<bool, kComPorts>& selected, int current) {
  for (int i = 0; i < kComPorts; ++i)
    if (selected[i]) return i + 1;
  return current;
}

}  // namespace hw
