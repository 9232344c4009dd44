#pragma once
// The serial port as the programs see it: opened by COM number with a
// settings string, bytes in and out, and two notifications (data arrived,
// error). Implemented over QSerialPort for the real line and by in-process
// fakes for tests. Plain C++: users need no Qt headers.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class SerialParity { None, Even, Odd, Mark, Space };

struct SerialSettings {
  int baud = 9600;
  SerialParity parity = SerialParity::None;
  int dataBits = 8;
  int stopBits = 1;
  bool operator==(const SerialSettings&) const = default;
};

// Parses "baud,parity,data,stop" such as "9600,N,8,1" or "2400,N,8,2":
// parity one of N E O M S (either case), data bits 5..8, stop bits 1 or 2,
// baud a positive decimal number. Blanks around the fields are allowed.
// Anything else gives nullopt.
std::optional<SerialSettings> parseSerialSettings(std::string_view text);

enum class SerialError {
  None,
  NotFound,     // no such device
  InUse,        // held by another window or program
  Permission,   // no access to the device (see the README on the dialout group)
  BadSettings,  // the settings string was not understood or the device refused it
  LineError,    // framing, parity, overrun or break seen on the line; no data is made of it
  DeviceLost,   // the device vanished (adapter unplugged, far end of a pseudo-terminal closed)
  WriteFailed,  // bytes could not be handed to the system
  Other,
};

class SerialPort {
 public:
  using DataHandler = std::function<void()>;
  using ErrorHandler = std::function<void(SerialError, const std::string& description)>;

  SerialPort() = default;
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;
  virtual ~SerialPort() = default;

  // Opens COM`comNumber` (1, 2, ...) with the given settings, exclusively and
  // without flow control, and empties its input. On failure the port stays
  // closed and lastError()/lastErrorText() tell why.
  virtual bool open(int comNumber, std::string_view settings) = 0;
  // Waits until every written byte has left for the line, then closes.
  // Closing a closed port does nothing.
  virtual void close() = 0;
  virtual bool isOpen() const = 0;

  // Hands the bytes to the system at once (never held back in a library
  // buffer). False when the port is closed or the system refused them.
  virtual bool write(std::span<const std::uint8_t> bytes) = 0;
  // Bytes received and not yet read, counted afresh at each call.
  virtual std::size_t bytesAvailable() = 0;
  // Up to maxBytes of the received bytes, oldest first.
  virtual std::vector<std::uint8_t> read(std::size_t maxBytes) = 0;
  std::vector<std::uint8_t> readAll() { return read(bytesAvailable()); }
  // Drops received bytes, in the library's buffer and the system's.
  virtual void clearInput() = 0;
  // Drops written bytes that have not left yet.
  virtual void clearOutput() = 0;

  // The input buffer: at most `bytes` received bytes are held; bytes that
  // arrive while it is full are dropped, as a full driver buffer drops them.
  // Unbounded until set.
  void setInputBufferSize(std::size_t bytes) { inputBufferSize_ = bytes; }
  std::size_t inputBufferSize() const { return inputBufferSize_; }

  SerialError lastError() const { return lastError_; }
  const std::string& lastErrorText() const { return lastErrorText_; }

  // "Data arrived" is raised from the event loop whenever new bytes have come
  // in, never from inside a call to this interface; while notifications are
  // off, bytes still collect and can be counted and read.
  void setDataHandler(DataHandler handler) { onData_ = std::move(handler); }
  void setDataNotifications(bool on) { dataNotifications_ = on; }
  bool dataNotifications() const { return dataNotifications_; }
  // Errors while the port is open (line errors, a vanished device, a failed
  // write). Failures of open() are reported by its result only.
  void setErrorHandler(ErrorHandler handler) { onError_ = std::move(handler); }
  // A change of the modem lines: neither data nor an error. QSerialPort has
  // no such signal, so only in-process lines raise it.
  using LineStateHandler = std::function<void()>;
  void setLineStateHandler(LineStateHandler handler) { onLineState_ = std::move(handler); }

 protected:
  void setLastError(SerialError error, std::string text);
  void notifyData();
  void notifyError(SerialError error, const std::string& description);
  void notifyLineState();

 private:
  DataHandler onData_;
  ErrorHandler onError_;
  LineStateHandler onLineState_;
  bool dataNotifications_ = true;
  std::size_t inputBufferSize_ = static_cast<std::size_t>(-1);
  SerialError lastError_ = SerialError::None;
  std::string lastErrorText_;
};

}  // namespace platform
