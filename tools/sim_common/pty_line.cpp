/*
 * Runs the pseudo-terminal cable: the constructor opens a master, opens its slave in raw mode and
 * keeps that descriptor, and serve() loops on the master until stopped or pulled. Each turn hands
 * the radio every inbound byte whose paced arrival has passed, queues the answer's bytes at the
 * times they finish crossing, writes the due ones in one burst, and waits in ppoll for the next
 * due byte or a read. One "free" time per direction keeps bytes a byteTime apart.
 */
#include "tools/sim_common/pty_line.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <deque>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace simcommon {

namespace {

std::atomic<bool> g_stop{false};

void onSignal(int) { g_stop = true; }

// Any speed outside this table reads as 0, the "not a standard rate" of PtySettings.
int baudOf(speed_t s) {
  switch (s) {
    case B1200: return 1200;
    case B2400: return 2400;
    case B4800: return 4800;
    case B9600: return 9600;
    case B19200: return 19200;
    case B38400: return 38400;
    case B57600: return 57600;
    case B115200: return 115200;
    default: return 0;
  }
}

}  // namespace

PtyLine::PtyLine() {
  const int m = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (m < 0 || ::grantpt(m) != 0 || ::unlockpt(m) != 0) {
    error_ = std::string("cannot create a pseudo-terminal: ") + std::strerror(errno);
    if (m >= 0) ::close(m);
    return;
  }
  char name[256] = {};
  if (::ptsname_r(m, name, sizeof name) != 0) {
    error_ = std::string("cannot name the pseudo-terminal: ") + std::strerror(errno);
    ::close(m);
    return;
  }
  const int s = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (s < 0) {
    error_ = std::string("cannot open ") + name + ": " + std::strerror(errno);
    ::close(m);
    return;
  }
  // Raw mode is set only when the attributes can be read; a failure here goes unreported and the
  // line still opens.
  termios t{};
  if (::tcgetattr(s, &t) == 0) {
    ::cfmakeraw(&t);
    ::tcsetattr(s, TCSANOW, &t);
  }
  ::fcntl(m, F_SETFL, ::fcntl(m, F_GETFL) | O_NONBLOCK);
  // The fields are set only after every step succeeded, so ok() stays false after any earlier
  // return.
  master_ = m;
  slaveKeep_ = s;
  slavePath_ = name;
}

PtyLine::~PtyLine() {
  if (master_ >= 0) ::close(master_);
  if (slaveKeep_ >= 0) ::close(slaveKeep_);
}

PtySettings PtyLine::settings() const {
  PtySettings s;
  termios t{};
  // Without a master, or when the attributes cannot be read, the defaults come back.
  if (master_ < 0 || ::tcgetattr(master_, &t) != 0) return s;
  s.baud = baudOf(::cfgetospeed(&t));
  switch (t.c_cflag & CSIZE) {
    case CS5: s.dataBits = 5; break;
    case CS6: s.dataBits = 6; break;
    case CS7: s.dataBits = 7; break;
    default: s.dataBits = 8; break;
  }
  s.parity = (t.c_cflag & PARENB) != 0;
  s.stopBits = (t.c_cflag & CSTOPB) ? 2 : 1;
  s.hardwareFlow = (t.c_cflag & CRTSCTS) != 0;
  s.softwareFlow = (t.c_iflag & (IXON | IXOFF)) != 0;
  return s;
}

void PtyLine::serve(const std::atomic<bool>& stop, RadioEnd& radio, std::chrono::nanoseconds byteTime, bool paced) {
  // A zero byte time turns each stamp below into max(free, now), so bytes cross at once.
  if (!paced) byteTime = std::chrono::nanoseconds(0);
  struct Pending {
    Clock::time_point at;
    std::uint8_t byte;
  };
  std::deque<Pending> inbound;   // from the program, by arrival time
  std::deque<Pending> outbound;  // to the program, by the time each byte has crossed the line
  // Each byte is stamped max(free, now) + byteTime and that becomes the new free time: with 1 ms,
  // three bytes read together at t arrive at t+1, t+2 and t+3 ms.
  Clock::time_point toRadioFree{};
  Clock::time_point fromRadioFree{};

  while (!stop && master_ >= 0) {
    // Closing the master and the kept slave makes the slave device vanish for the program.
    if (pulled_) {
      ::close(master_);
      master_ = -1;
      if (slaveKeep_ >= 0) ::close(slaveKeep_);
      slaveKeep_ = -1;
      break;
    }
    const auto now = Clock::now();

    while (!inbound.empty() && inbound.front().at <= now) {
      const Pending in = inbound.front();
      inbound.pop_front();
      const Response r = radio.take(in.byte, in.at);
      if (r.disconnect) {
        pulled_ = true;
        // Bytes still in inbound are never taken; the next turn closes the line.
        break;
      }
      // The first part counts its delay from the byte's arrival, each later part from the previous
      // part's last byte; an empty part passes its start on.
      Clock::time_point partStart = in.at;
      for (const Emission& part : r.emissions) {
        const auto start = partStart + std::chrono::microseconds(part.delayUs);
        Clock::time_point last = start;
        for (std::uint8_t b : part.bytes) {
          // fromRadioFree carries across answers, so a new answer's bytes queue behind the
          // previous one's.
          fromRadioFree = std::max(fromRadioFree, start) + byteTime;
          outbound.push_back(Pending{fromRadioFree, b});
          last = fromRadioFree;
        }
        partStart = last;
      }
    }
    if (pulled_) continue;

    std::vector<std::uint8_t> burst;
    while (!outbound.empty() && outbound.front().at <= now) {
      burst.push_back(outbound.front().byte);
      outbound.pop_front();
    }
    if (!burst.empty()) {
      // Nobody reads while the program has the port closed: what does not
      // fit is lost, as on a cable.
      [[maybe_unused]] const ssize_t n = ::write(master_, burst.data(), burst.size());
    }

    if (flooding_) {
      // As much as the pseudo-terminal takes now; the rest of the flood
      // would be lost on a cable anyway.
      static const std::vector<std::uint8_t> noise(4096, 0x55);
      // Stops at the first write that takes nothing, or after 256 writes of 4096 bytes.
      for (int i = 0; i < 256 && ::write(master_, noise.data(), noise.size()) > 0; ++i) {
      }
    }

    // A 20 ms cap (1 ms while flooding) lets stop, pulled_ and flooding_ be noticed between due
    // bytes.
    auto next = now + std::chrono::milliseconds(flooding_ ? 1 : 20);
    if (!inbound.empty()) next = std::min(next, inbound.front().at);
    if (!outbound.empty()) next = std::min(next, outbound.front().at);
    const auto wait = std::max<Clock::duration>(next - now, Clock::duration::zero());
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(wait).count();
    timespec ts{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
    pollfd p{master_, POLLIN, 0};
    const int ready = ::ppoll(&p, 1, &ts, nullptr);
    if (ready > 0 && (p.revents & POLLIN)) {
      std::uint8_t buf[4096];
      const ssize_t n = ::read(master_, buf, sizeof buf);
      const auto readAt = Clock::now();
      for (ssize_t i = 0; i < n; ++i) {
        toRadioFree = std::max(toRadioFree, readAt) + byteTime;
        inbound.push_back(Pending{toRadioFree, buf[i]});
      }
    } else if (ready > 0 && (p.revents & (POLLHUP | POLLERR))) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
}

// Each call installs both handlers again and returns the same flag.
const std::atomic<bool>& stopOnSignals() {
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  return g_stop;
}

}  // namespace simcommon
