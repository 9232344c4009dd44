#pragma once
// The port probe of the port dialog: a port counts as usable when it opens at
// 19200 8N1 and takes "ATI1" and a carriage return. Nothing is read back.
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace hw {

inline constexpr int kComPorts = 20;  // COM1..COM20

struct SerialSettings {
  int baudRate = 19200;
  char parity = 'N';
  int dataBits = 8;
  int stopBits = 1;
  bool operator==(const SerialSettings&) const = default;
};

// The serial port as the probe uses it; the program maps it onto its serial
// layer (COMn to a device), tests use a fake.
class ProbeSerialPort {
 public:
  virtual ~ProbeSerialPort() = default;
  // Opens COM`comPort` with the given settings; false when it cannot be opened.
  virtual bool open(int comPort, const SerialSettings& settings) = 0;
  // True when every byte was accepted for sending.
  virtual bool write(std::span<const std::uint8_t> bytes) = 0;
  virtual void close() = 0;
};

inline constexpr SerialSettings kProbeSettings{19200, 'N', 8, 1};
inline constexpr std::array<std::uint8_t, 5> kProbeBytes{0x41, 0x54, 0x49, 0x31, 0x0D};  // "ATI1\r"
inline constexpr std::chrono::milliseconds kProbeWait{200};

using ProbeWait = std::function<void(std::chrono::milliseconds)>;
// Blocks for at least the given time on the monotonic clock.
void WaitAtLeast(std::chrono::milliseconds duration);

// Open, send the five bytes, wait 200 ms, close: true when all of it worked.
// A port that opened is closed again whatever fails after the open.
bool CheckPort(ProbeSerialPort& port, int portId, const ProbeWait& wait = WaitAtLeast);

// CheckPort for COM1..COM20 in order; element i stands for COM(i + 1).
std::array<bool, kComPorts> ProbePorts(ProbeSerialPort& port, const ProbeWait& wait = WaitAtLeast);

// The port dialog's OK: the first selected option gives the port; with none
// selected the current port stays.
int ComPortFromSelection(const std::array<bool, kComPorts>& selected, int current);

}  // namespace hw
