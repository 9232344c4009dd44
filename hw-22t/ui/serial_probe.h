#pragma once
// The port probe's port over the program's serial layer.
#include <memory>

#include "hw-22t/core/port_probe.h"
#include "platform/serial_port.h"

namespace hw {

class SerialProbePort : public ProbeSerialPort {
 public:
  // Without a port the real serial line (COMn mapped to a device) is used.
  explicit SerialProbePort(std::unique_ptr<platform::SerialPort> port = nullptr);
  ~SerialProbePort() override;

  bool open(int comPort, const SerialSettings& settings) override;
  bool write(std::span<const std::uint8_t> bytes) override;
  void close() override;

 private:
  std::unique_ptr<platform::SerialPort> port_;
};

}  // namespace hw
