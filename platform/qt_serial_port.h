#pragma once
// SerialPort over QSerialPort, for the real line.
//
// - COMn is mapped to a device by comDevicePath() (platform/com_mapping.h).
// - The port is held exclusively: Qt's lock file and TIOCEXCL keep other
//   programs out, and a table of the devices open in this process keeps a
//   second window out (also when running as root, where TIOCEXCL does not).
// - No flow control; DTR and RTS are left as the driver sets them.
// - The input is emptied (Qt's buffer and the system's) right after opening.
// - The input buffer size holds: Qt's buffer is moved into a buffer of that
//   size as Qt reads from the device, and bytes past it are dropped.
// - write() hands the bytes to the system at once; close() first waits until
//   Qt's buffer is empty and the system has sent every byte (tcdrain), so a
//   last byte written right before a close reaches the line.
// - Errors: a failing modem-line request on a pseudo-terminal (Qt's
//   UnsupportedOperationError) and Qt's time-outs are not errors here; a
//   vanished device is DeviceLost (raised once); framing, parity, overrun and
//   break counts of the driver, where it keeps them, are LineError. Received
//   bytes are never made of an error.
// - Needs a Qt event loop on the calling thread.
#include <memory>

#include "platform/serial_port.h"

namespace platform {

class QtSerialPort final : public SerialPort {
 public:
  QtSerialPort();
  ~QtSerialPort() override;

  bool open(int comNumber, std::string_view settings) override;
  void close() override;
  bool isOpen() const override;
  bool write(std::span<const std::uint8_t> bytes) override;
  std::size_t bytesAvailable() override;
  std::vector<std::uint8_t> read(std::size_t maxBytes) override;
  void clearInput() override;
  void clearOutput() override;

  // The device path of the last open() (empty before the first).
  const std::string& devicePath() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

}  // namespace platform
