/*
 * Serial port on top of QSerialPort with its own capped input queue. Impl holds the QSerialPort
 * and the open state. The port's readyRead and errorOccurred signals move bytes into the queue and
 * turn Qt's errors into SerialError notifications. While one of the public calls runs (callDepth),
 * notifications are posted to the event loop instead of delivered, because the owner may be
 * destroyed by one. A weak pointer to `alive` drops posted work once the object is gone, and a
 * process-wide set of canonical device paths stops a second open of one device.
 */
#include "platform/qt_serial_port.h"

#include <QElapsedTimer>
#include <QMetaObject>
#include <QSerialPort>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <filesystem>
#include <set>

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/serial.h>
#endif

#include "platform/com_mapping.h"

namespace platform {

namespace {

// Devices open through this class in this process, by canonical path.
std::set<std::string>& devicesInUse() {
  // Entries are added only by a successful open() and removed by release().
  static std::set<std::string> devices;
  return devices;
}

std::string deviceKey(const std::string& path) {
  std::error_code ec;
  auto canonical = std::filesystem::weakly_canonical(path, ec);
  // A path that cannot be resolved is used as given.
  return ec ? path : canonical.string();
}

QSerialPort::Parity qtParity(SerialParity p) {
  switch (p) {
    case SerialParity::None: return QSerialPort::NoParity;
    case SerialParity::Even: return QSerialPort::EvenParity;
    case SerialParity::Odd: return QSerialPort::OddParity;
    case SerialParity::Mark: return QSerialPort::MarkParity;
    case SerialParity::Space: return QSerialPort::SpaceParity;
  }
  return QSerialPort::NoParity;
}

std::string text(const QString& s, const std::string& fallback) {
  // Qt's "Unknown error" says nothing, so the caller's fallback text takes its place.
  if (s.isEmpty() || s == QLatin1String("Unknown error")) return fallback;
  return s.toStdString();
}

}  // namespace

struct QtSerialPort::Impl {
  explicit Impl(QtSerialPort& owner) : q(owner), port(new QSerialPort) {}

  QtSerialPort& q;
  QSerialPort* port;
  std::string path;
  std::string key;
  bool isOpen = false;
  bool opening = false;
  int callDepth = 0;    // inside one of our own calls: notifications wait for the event loop
  int signalDepth = 0;  // inside a signal of `port`
  // At most one posted data notification is pending at a time.
  bool dataQueued = false;
  int baud = 9600;
  // Only its ownership matters: the destructor resets it, so posted lambdas holding weak copies
  // skip their work.
  std::shared_ptr<int> alive = std::make_shared<int>(0);
  // Received bytes, at most the owner's input buffer size: Qt's own buffer
  // is emptied into it whenever Qt has read from the device, and what does
  // not fit is dropped, so a device that never stops sending cannot grow
  // the program.
  std::deque<std::uint8_t> input;
#ifdef TIOCGICOUNT
  bool haveCounts = false;
  // The driver's error counters summed when last read; any change from this sum raises LineError.
  long lineErrorCount = 0;
#endif

  struct CallGuard {
    explicit CallGuard(Impl& impl) : d(impl) { ++d.callDepth; }
    ~CallGuard() { --d.callDepth; }
    Impl& d;
  };
  struct SignalGuard {
    explicit SignalGuard(Impl& impl) : d(impl) { ++d.signalDepth; }
    ~SignalGuard() { --d.signalDepth; }
    Impl& d;
  };

  // Runs fn from the event loop, unless this object is gone by then.
  void post(std::function<void()> fn) {
    std::weak_ptr<int> weak = alive;
    QMetaObject::invokeMethod(
        port,
        [weak, fn = std::move(fn)] {
          if (weak.lock()) fn();
        },
        Qt::QueuedConnection);
  }

  void pull() {
    const qint64 n = port->bytesAvailable();
    if (n <= 0) return;
    const QByteArray got = port->read(n);
    const std::size_t limit = q.inputBufferSize();
    // With the queue at or past the limit, room is 0 and everything read is dropped; a limit of
    // 4096 with 4000 queued keeps 96 of 200 new bytes.
    const std::size_t room = input.size() < limit ? limit - input.size() : 0;
    const auto take = static_cast<qsizetype>(std::min<std::size_t>(room, static_cast<std::size_t>(got.size())));
    input.insert(input.end(), got.begin(), got.begin() + take);
  }

  void dataArrived() {
    checkLineErrors();
    if (callDepth > 0) {
      // Several arrivals during one call become one notification.
      if (dataQueued) return;
      dataQueued = true;
      post([this] {
        dataQueued = false;
        // The port may have been closed before the event loop runs this.
        if (isOpen) q.notifyData();
      });
      return;
    }
    q.notifyData();  // may destroy the owner: nothing after this
  }

  void raise(SerialError error, const std::string& description) {
    if (callDepth > 0) {
      // The last error is set at once, so the running call's caller can read it; the notification
      // comes later.
      q.setLastError(error, description);
      post([this, error, description] { q.notifyError(error, description); });
      return;
    }
    q.notifyError(error, description);  // may destroy the owner
  }

  bool hungUp() const {
    int fd = port->handle();
    // No handle means the port is closed, which counts as hung up.
    if (fd < 0) return true;
    pollfd p{fd, POLLIN, 0};
    // A zero timeout only looks at the present state and never waits.
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL));
  }

  void release() {
    if (port->isOpen()) port->close();
    input.clear();
    // Removing the key lets a later open() of the same device succeed.
    devicesInUse().erase(key);
    isOpen = false;
  }

  void lose(const std::string& description) {
    // release() clears isOpen, so DeviceLost is raised at most once per open.
    if (!isOpen) return;
    release();
    raise(SerialError::DeviceLost, description);
  }

  void onError(QSerialPort::SerialPortError e) {
    // While opening, open() reports failures itself; after a close Qt's errors are ignored.
    if (opening || !isOpen) return;
    const std::string description = text(port->errorString(), "Serial port error");
    switch (e) {
      case QSerialPort::NoError:
      case QSerialPort::TimeoutError:
      case QSerialPort::NotOpenError:
      case QSerialPort::UnsupportedOperationError:  // modem lines of a pseudo-terminal
        return;
      case QSerialPort::ReadError:
      case QSerialPort::ResourceError:
        if (hungUp()) {
          lose(description);
        } else if (port->bytesAvailable() == 0) {
          // A read that found nothing (readiness already consumed): Qt may
          // have stopped watching the device; an empty read re-arms it.
          char c;
          port->read(&c, 1);
        }
        return;
      case QSerialPort::WriteError:
        if (hungUp()) {
          lose(description);
        } else {
          raise(SerialError::WriteFailed, description);
        }
        return;
      default: raise(SerialError::Other, description); return;
    }
  }

  void checkLineErrors() {
#ifdef TIOCGICOUNT
    if (!haveCounts || !isOpen) return;
    serial_icounter_struct c{};
    if (::ioctl(port->handle(), TIOCGICOUNT, &c) != 0) return;
    // Summed as long, then compared with the count taken at open().
    long total = long{c.frame} + c.parity + c.overrun + c.brk + c.buf_overrun;
    if (total != lineErrorCount) {
      lineErrorCount = total;
      raise(SerialError::LineError, "Framing, parity, overrun or break on the line");
    }
#endif
  }

  void startLineErrorCounts() {
#ifdef TIOCGICOUNT
    serial_icounter_struct c{};
    haveCounts = ::ioctl(port->handle(), TIOCGICOUNT, &c) == 0;  // not kept by pseudo-terminals
    // The baseline keeps errors counted before this open from being reported.
    lineErrorCount = haveCounts ? long{c.frame} + c.parity + c.overrun + c.brk + c.buf_overrun : 0;
#endif
  }

  // Waits until Qt's buffer is handed to the system and the system has sent it.
  void drain() {
    QElapsedTimer clock;
    clock.start();
    // Two seconds plus 20000/baud ms per byte: at 9600 baud, 960 bytes give 2000 + 2000 = 4000 ms,
    // about twice what 10-bit characters need.
    const qint64 limitMs = 2000 + port->bytesToWrite() * 20000 / std::max(baud, 1);
    while (isOpen && port->bytesToWrite() > 0 && clock.elapsed() < limitMs) {
      // A failed wait, by time-out or error, ends the loop; an error may also close the port
      // through onError.
      if (!port->waitForBytesWritten(static_cast<int>(limitMs - clock.elapsed()))) break;
    }
    // The system's own buffer is waited for only on a device that has not hung up.
    if (isOpen && !hungUp()) ::tcdrain(port->handle());
  }
};

QtSerialPort::QtSerialPort() : d_(std::make_unique<Impl>(*this)) {
  // The port is the context object, so these connections end with it; the lambdas hold Impl, not
  // the owner.
  QObject::connect(d_->port, &QSerialPort::readyRead, d_->port, [d = d_.get()] {
    // Counts that a signal of the port is running, which the destructor checks.
    Impl::SignalGuard guard(*d);
    d->pull();
    d->dataArrived();
  });
  QObject::connect(d_->port, &QSerialPort::errorOccurred, d_->port, [d = d_.get()](QSerialPort::SerialPortError e) {
    Impl::SignalGuard guard(*d);
    d->onError(e);
  });
}

QtSerialPort::~QtSerialPort() {
  close();
  // Reset before the port goes, so any posted notification is dropped.
  d_->alive.reset();
  QObject::disconnect(d_->port, nullptr, nullptr, nullptr);
  // When destroyed from inside one of the port's signals, the port is deleted later by the event
  // loop instead of under its own emitting code.
  if (d_->signalDepth > 0) {
    d_->port->deleteLater();
  } else {
    delete d_->port;
  }
}

bool QtSerialPort::open(int comNumber, std::string_view settings) {
  // Errors raised during open() are posted, not delivered.
  Impl::CallGuard guard(*d_);
  // Reopening closes first, which drains the old device's output.
  if (d_->isOpen) close();

  auto s = parseSerialSettings(settings);
  if (!s) {
    setLastError(SerialError::BadSettings, "Settings not understood: " + std::string(settings));
    return false;
  }
  d_->path = comDevicePath(comNumber);
  if (d_->path.empty()) {
    setLastError(SerialError::NotFound, "No serial port COM" + std::to_string(comNumber));
    return false;
  }
  const std::string& path = d_->path;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    setLastError(SerialError::NotFound, "No such device: " + path);
    return false;
  }
  d_->key = deviceKey(path);
  // A device already open through this class in this process is refused without being touched.
  if (devicesInUse().count(d_->key)) {
    setLastError(SerialError::InUse, path + " is in use");
    return false;
  }
  // Checked before Qt's open, so a later Qt permission error can be read as a port in use.
  if (::access(path.c_str(), R_OK | W_OK) != 0) {
    setLastError(SerialError::Permission, path + ": " + std::strerror(errno));
    return false;
  }

  QSerialPort& port = *d_->port;
  port.setPortName(QString::fromLocal8Bit(path.c_str()));
  // Makes onError ignore Qt's errors while open() reports them itself.
  d_->opening = true;
  bool ok = port.open(QIODevice::ReadWrite);
  if (!ok) {
    d_->opening = false;
    // Qt reports a lock held by another program (and EBUSY) as a permission
    // error; access was checked above, so it is a port in use.
    SerialError kind = port.error() == QSerialPort::DeviceNotFoundError ? SerialError::NotFound
                       : port.error() == QSerialPort::PermissionError   ? SerialError::InUse
                                                                        : SerialError::Other;
    setLastError(kind, text(port.errorString(), path + " cannot be opened"));
    return false;
  }
  // The first refused setting stops the rest, and errorString then describes it.
  bool applied = port.setBaudRate(s->baud) && port.setDataBits(static_cast<QSerialPort::DataBits>(s->dataBits)) &&
                 port.setParity(qtParity(s->parity)) &&
                 port.setStopBits(s->stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop) &&
                 port.setFlowControl(QSerialPort::NoFlowControl);
  if (!applied) {
    std::string why = text(port.errorString(), "the device refused the settings");
    port.close();
    d_->opening = false;
    setLastError(SerialError::BadSettings, path + ": " + why);
    return false;
  }
  // Discards whatever the system held before the port was opened.
  port.clear(QSerialPort::Input);
  d_->input.clear();
  d_->opening = false;
  d_->baud = s->baud;
  d_->isOpen = true;
  // Registered only after every step has succeeded, so a failed open leaves no entry.
  devicesInUse().insert(d_->key);
  d_->startLineErrorCounts();
  setLastError(SerialError::None, {});
  return true;
}

void QtSerialPort::close() {
  // Closed already: there is nothing to drain or release.
  if (!d_->isOpen) return;
  Impl::CallGuard guard(*d_);
  d_->drain();
  d_->release();
}

bool QtSerialPort::isOpen() const { return d_->isOpen; }

bool QtSerialPort::write(std::span<const std::uint8_t> bytes) {
  if (!d_->isOpen) {
    setLastError(SerialError::WriteFailed, "The port is not open");
    return false;
  }
  // An empty write succeeds without touching the port.
  if (bytes.empty()) return true;
  Impl::CallGuard guard(*d_);
  const auto size = static_cast<qint64>(bytes.size());
  qint64 written = d_->port->write(reinterpret_cast<const char*>(bytes.data()), size);
  if (written != size) {
    setLastError(SerialError::WriteFailed, text(d_->port->errorString(), "Write failed"));
    return false;
  }
  // flush() may raise an error that loses the device, so success means the port is still open.
  d_->port->flush();
  return d_->isOpen;
}

std::size_t QtSerialPort::bytesAvailable() {
  if (!d_->isOpen) return 0;
  Impl::CallGuard guard(*d_);
  // Pull in what the system holds already, so the count is current even when
  // the event loop has not run since the bytes came.
  int waiting = 0;
  // waitForReadyRead(0) lets Qt read what the system holds without waiting; its readyRead may lose
  // the device, hence the second isOpen check.
  if (::ioctl(d_->port->handle(), FIONREAD, &waiting) == 0 && waiting > 0) d_->port->waitForReadyRead(0);
  if (!d_->isOpen) return 0;
  d_->pull();
  d_->checkLineErrors();
  return d_->input.size();
}

std::vector<std::uint8_t> QtSerialPort::read(std::size_t maxBytes) {
  if (!d_->isOpen || maxBytes == 0) return {};
  Impl::CallGuard guard(*d_);
  d_->pull();
  // At most maxBytes, oldest first.
  const auto n = static_cast<std::ptrdiff_t>(std::min(maxBytes, d_->input.size()));
  std::vector<std::uint8_t> out(d_->input.begin(), d_->input.begin() + n);
  d_->input.erase(d_->input.begin(), d_->input.begin() + n);
  return out;
}

void QtSerialPort::clearInput() {
  if (!d_->isOpen) return;
  Impl::CallGuard guard(*d_);
  // Empties both Qt's buffer and the system's, and the queue here.
  d_->port->clear(QSerialPort::Input);
  d_->input.clear();
}

void QtSerialPort::clearOutput() {
  if (!d_->isOpen) return;
  Impl::CallGuard guard(*d_);
  // Output has no queue of its own here, so only Qt's buffer and the system's are cleared.
  d_->port->clear(QSerialPort::Output);
}

const std::string& QtSerialPort::devicePath() const { return d_->path; }

}  // namespace platform
