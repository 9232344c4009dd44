// The QSerialPort implementation on pseudo-terminals: the test holds the
// master side and plays the device.
#include <gtest/gtest.h>

#include <QTest>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include "platform/qt_serial_port.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A pseudo-terminal pair, its slave named as COM`com` for the port.
class Pty {
 public:
  // Opens a pseudo-terminal master, unlocks it and points SERIAL_PORT_COM<com> at the slave, so
  // opening that COM number in the port reaches this terminal. If any step fails it returns early,
  // leaving master_ or keep_ at -1, which ok() reports.
  explicit Pty(int com) : com_(com) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
    char name[256] = {};
    if (::ptsname_r(master_, name, sizeof name) != 0) return;
    slave_ = name;
    // Keep a raw slave descriptor so the line's settings stay raw between openings.
    keep_ = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK);
    // cfmakeraw turns off echo, line editing and character translation, so every byte passes
    // through unchanged.
    termios t{};
    ::tcgetattr(keep_, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(keep_, TCSANOW, &t);
    ::setenv(("SERIAL_PORT_COM" + std::to_string(com_)).c_str(), name, 1);
  }
  // hangUp sets both descriptors to -1 after closing them, so a test that already hung up does not
  // close them twice here.
  ~Pty() {
    hangUp();
    ::unsetenv(("SERIAL_PORT_COM" + std::to_string(com_)).c_str());
  }
  bool ok() const { return master_ >= 0 && keep_ >= 0; }
  // The ASSERT ends only this call on a short write, but it still marks the test failed.
  void send(const Bytes& b) { ASSERT_EQ(::write(master_, b.data(), b.size()), static_cast<ssize_t>(b.size())); }
  // Polls in 10 ms steps until `want` bytes have arrived or timeoutMs has passed. It may return
  // fewer bytes than asked for, or more if one read brought extra.
  Bytes receive(std::size_t want, int timeoutMs = 2000) {
    Bytes got;
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (got.size() < want && std::chrono::steady_clock::now() < until) {
      pollfd p{master_, POLLIN, 0};
      if (::poll(&p, 1, 10) > 0 && (p.revents & POLLIN)) {
        std::uint8_t buf[65536];
        ssize_t n = ::read(master_, buf, sizeof buf);
        if (n > 0) got.insert(got.end(), buf, buf + n);
      }
    }
    return got;
  }
  // The settings are read through the master; on a pseudo-terminal they are the ones the port
  // applied to the slave line.
  termios settings() const {
    termios t{};
    ::tcgetattr(master_, &t);
    return t;
  }
  // Closing the master is what the port sees as its device vanishing.
  void hangUp() {
    if (keep_ >= 0) ::close(keep_);
    if (master_ >= 0) ::close(master_);
    keep_ = master_ = -1;
  }
  int master() const { return master_; }

 private:
  int com_;
  int master_ = -1;
  int keep_ = -1;
  std::string slave_;
};

// Each settings string is opened in turn on one port object. The checks are speed, 8 data bits,
// the stop bits, no parity and neither hardware nor software flow control. A bad parity letter
// then fails with BadSettings and leaves the port closed.
TEST(QtSerialPort, AppliesTheSettingsWithoutFlowControl) {
  Pty pty(11);
  ASSERT_TRUE(pty.ok());
  platform::QtSerialPort port;
  struct Case {
    const char* settings;
    speed_t speed;
    bool twoStops;
  };
  for (Case c :
       {Case{"9600,N,8,1", B9600, false}, Case{"2400,N,8,2", B2400, true}, Case{"19200,N,8,1", B19200, false}}) {
    ASSERT_TRUE(port.open(11, c.settings)) << port.lastErrorText();
    termios t = pty.settings();
    EXPECT_EQ(::cfgetospeed(&t), c.speed) << c.settings;
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.twoStops) << c.settings;
    EXPECT_EQ(t.c_cflag & PARENB, 0u);
    EXPECT_EQ(t.c_cflag & CRTSCTS, 0u);
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF), 0u);
    // Closing between cases lets the same object open again with new settings.
    port.close();
  }
  EXPECT_FALSE(port.open(11, "9600,X,8,1"));
  EXPECT_EQ(port.lastError(), platform::SerialError::BadSettings);
  EXPECT_FALSE(port.isOpen());
}

// Bytes that wait in the line before open must be dropped by open. Only bytes sent afterwards
// reach readAll and call the data handler.
TEST(QtSerialPort, EmptiesTheInputWhenOpenedAndDeliversLaterBytes) {
  Pty pty(12);
  ASSERT_TRUE(pty.ok());
  pty.send({1, 2, 3, 4});  // waiting before the port is opened
  platform::QtSerialPort port;
  int notified = 0;
  bool errors = false;
  port.setDataHandler([&] { ++notified; });
  port.setErrorHandler([&](platform::SerialError, const std::string&) { errors = true; });
  ASSERT_TRUE(port.open(12, "9600,N,8,1"));
  // Runs the event loop for 50 ms so any stale bytes would have had the chance to be counted or
  // reported.
  QTest::qWait(50);
  EXPECT_EQ(port.bytesAvailable(), 0u);
  EXPECT_EQ(notified, 0);

  pty.send({0x4C, 0x4B, 0x35});
  ASSERT_TRUE(QTest::qWaitFor([&] { return notified > 0; }, 2000));
  EXPECT_EQ(port.readAll(), (Bytes{0x4C, 0x4B, 0x35}));
  // The modem-line requests Qt makes on a pseudo-terminal fail; that is no error.
  EXPECT_FALSE(errors);
}

// bytesAvailable pulls in waiting bytes itself, so the count is right with no event loop running.
// The data handler runs only from the event loop, never from inside bytesAvailable or read.
TEST(QtSerialPort, CountIsCurrentWithoutTheEventLoopAndNotificationWaitsForIt) {
  Pty pty(13);
  ASSERT_TRUE(pty.ok());
  platform::QtSerialPort port;
  int notified = 0;
  port.setDataHandler([&] { ++notified; });
  ASSERT_TRUE(port.open(13, "2400,N,8,2"));
  pty.send({9, 8, 7});
  std::this_thread::sleep_for(std::chrono::milliseconds(30));  // no event loop runs
  EXPECT_EQ(port.bytesAvailable(), 3u);
  EXPECT_EQ(notified, 0);  // never from inside a call
  EXPECT_EQ(port.read(2), (Bytes{9, 8}));
  QTest::qWait(30);
  EXPECT_GE(notified, 1);
  EXPECT_EQ(port.readAll(), (Bytes{7}));

  pty.send({5, 5});
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  // clearInput drops the two bytes already waiting in the line, so the count stays 0 after the
  // event loop has run.
  port.clearInput();
  QTest::qWait(30);
  EXPECT_EQ(port.bytesAvailable(), 0u);
}

// A bounded input buffer keeps the oldest bytes and drops what comes while
// it is full, whether the event loop or a count pulls the bytes in; once
// emptied or read it takes bytes again.
TEST(QtSerialPort, BoundedInputBufferDropsWhatArrivesWhileFull) {
  // With a 1024-byte limit, 40 chunks of 1000 bytes fill the buffer during the second chunk.
  // Everything after that is dropped, so exactly the first 1024 bytes sent remain.
  Pty pty(18);
  ASSERT_TRUE(pty.ok());
  platform::QtSerialPort port;
  port.setInputBufferSize(1024);
  ASSERT_TRUE(port.open(18, "2400,N,8,2"));
  Bytes sent;
  for (int chunk = 0; chunk < 40; ++chunk) {
    Bytes b(1000);
    // Each byte's value follows from its place in the whole stream, so kept bytes taken from the
    // wrong place fail the comparison.
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>((sent.size() + i) % 251);
    pty.send(b);
    sent.insert(sent.end(), b.begin(), b.end());
    QTest::qWait(5);  // Qt reads from the device
    // The limit must hold after every chunk, not only at the end.
    ASSERT_LE(port.bytesAvailable(), 1024u) << chunk;
  }
  EXPECT_EQ(port.bytesAvailable(), 1024u);
  EXPECT_EQ(port.readAll(), Bytes(sent.begin(), sent.begin() + 1024));
  pty.send({7, 7, 7});
  QTest::qWait(20);
  EXPECT_EQ(port.readAll(), (Bytes{7, 7, 7}));
  // Once the buffer is emptied, 3000 bytes fill it again to exactly 1024.
  pty.send(Bytes(3000, 0x55));
  QTest::qWait(20);
  EXPECT_EQ(port.bytesAvailable(), 1024u);
  port.clearInput();
  pty.send({1, 2, 3});
  QTest::qWait(20);
  EXPECT_EQ(port.readAll(), (Bytes{1, 2, 3}));
}

TEST(QtSerialPort, CloseWaitsUntilWrittenBytesHaveLeft) {
  Pty pty(14);
  ASSERT_TRUE(pty.ok());
  platform::QtSerialPort port;
  ASSERT_TRUE(port.open(14, "9600,N,8,1"));
  // More than the pseudo-terminal buffers: most of it is still in the
  // library's buffer when close() is called.
  Bytes data(200'000);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 7);
  Bytes got;
  // The reader drains the master on its own thread so the port's writes can keep moving. It waits
  // up to 10 s for all 200000 bytes.
  std::thread reader([&] { got = pty.receive(data.size(), 10'000); });
  // Lets the reader start polling before the write begins.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(port.write(data));
  // close must block until every written byte has left; the reader then sees all of them in order.
  port.close();
  reader.join();
  EXPECT_EQ(got.size(), data.size());
  EXPECT_TRUE(got == data);
  EXPECT_FALSE(port.isOpen());
}

// A second port on the same COM number is refused with InUse while the first holds it, and opens
// once the first has closed.
TEST(QtSerialPort, HoldsThePortExclusively) {
  Pty pty(15);
  ASSERT_TRUE(pty.ok());
  platform::QtSerialPort first;
  platform::QtSerialPort second;
  ASSERT_TRUE(first.open(15, "9600,N,8,1"));
  EXPECT_FALSE(second.open(15, "9600,N,8,1"));
  EXPECT_EQ(second.lastError(), platform::SerialError::InUse);
  EXPECT_FALSE(second.isOpen());
  first.close();
  EXPECT_TRUE(second.open(15, "9600,N,8,1")) << second.lastErrorText();
}

// An override that names a path which does not exist fails with NotFound, and a write on the
// unopened port then fails too.
TEST(QtSerialPort, MissingDevice) {
  ::setenv("SERIAL_PORT_COM16", "/dev/no-such-serial-device", 1);
  platform::QtSerialPort port;
  EXPECT_FALSE(port.open(16, "9600,N,8,1"));
  EXPECT_EQ(port.lastError(), platform::SerialError::NotFound);
  EXPECT_FALSE(port.write(Bytes{1}));
  ::unsetenv("SERIAL_PORT_COM16");
}

// Hanging up the master must give exactly one DeviceLost error, no other error and no data
// notification. Afterwards the port is closed, holds no bytes and refuses writes.
TEST(QtSerialPort, VanishedDeviceIsReportedOnceAsAnErrorNotAsData) {
  Pty pty(17);
  ASSERT_TRUE(pty.ok());
  platform::QtSerialPort port;
  int lost = 0;
  int other = 0;
  int data = 0;
  port.setDataHandler([&] { ++data; });
  port.setErrorHandler([&](platform::SerialError e, const std::string&) {
    if (e == platform::SerialError::DeviceLost) {
      ++lost;
    } else {
      ++other;
    }
  });
  ASSERT_TRUE(port.open(17, "9600,N,8,1"));
  pty.hangUp();
  ASSERT_TRUE(QTest::qWaitFor([&] { return lost > 0; }, 2000));
  // Another 100 ms of event loop would catch a second report if one followed.
  QTest::qWait(100);
  EXPECT_EQ(lost, 1);
  EXPECT_EQ(other, 0);
  EXPECT_EQ(data, 0);
  EXPECT_FALSE(port.isOpen());
  EXPECT_EQ(port.bytesAvailable(), 0u);
  EXPECT_FALSE(port.write(Bytes{0x06}));
}

}  // namespace
