/*
 * Adapts a platform serial port to the probe's port interface. open() turns the settings into one
 * comma-separated text of baud rate, parity, data bits and stop bits; write and close pass
 * straight through.
 */
#include "hw-22t/ui/serial_probe.h"

#include <string>

#include "platform/qt_serial_port.h"

namespace hw {

SerialProbePort::SerialProbePort(std::unique_ptr<platform::SerialPort> port)
    : port_(port ? std::move(port) : std::make_unique<platform::QtSerialPort>()) {}

// The port is closed on destruction, even when close() was already called.
SerialProbePort::~SerialProbePort() { port_->close(); }

bool SerialProbePort::open(int comPort, const SerialSettings& settings) {
  const std::string text = std::to_string(settings.baudRate) + "," + settings.parity + "," +
                           std::to_string(settings.dataBits) + "," + std::to_string(settings.stopBits);
  return port_->open(comPort, text);
}

bool SerialProbePort::write(std::span<const std::uint8_t> bytes) { return port_->write(bytes); }

void SerialProbePort::close() { port_->close(); }

}  // namespace hw
