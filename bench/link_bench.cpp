// A full LK-T5 read and a full write through the real serial port (QSerialPort)
// and the precise Qt timers, against the simulated radio on a pseudo-terminal
// paced as a 9600-baud line at zero radio latency.
//
//   bench_link [runs]       (default 3 runs of each)
//
// Each transfer is timed from the start button to the moment its last byte has
// arrived at the radio (the read's final 06, the write's end byte 45), and
// compared with the floor the line and the sender waits set:
//   read  64 blocks: 990 ms + 1628 byte times = 2685.8 ms
//   write 63 blocks: 960 ms + 1342 byte times = 2357.9 ms
// The window's own close (read: its 200 ms check, write: 500 ms after the end
// byte) is reported apart.
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "lk-t5/core/radio_image.h"
#include "lk-t5/link/link_session.h"
#include "platform/qt_serial_port.h"
#include "platform/timer_service.h"
#include "tools/lk5_sim/pty_radio.h"
#include "tools/lk5_sim/radio_core.h"

namespace {

using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

struct View : lk::LinkView {
  void showMessage(const std::string&, const std::string& text) override {
    failure = text;
    if (loop) loop->quit();
  }
  void setProgress(int) override {}
  void setLabel(const std::string&) override {}
  void closeWindow() override {
    closedAt = Clock::now();
    closed = true;
    if (loop) loop->quit();
  }
  QEventLoop* loop = nullptr;
  std::string failure;
  bool closed = false;
  Clock::time_point closedAt;
};

struct Result {
  bool ok = false;
  double lineMs = 0;   // start button to the last byte on the line
  double closeMs = 0;  // start button to the window's close
};

Result runOnce(lk::LinkKind kind, lk::LkCore& core, lk5sim::RadioCore& radio) {
  lk5sim::PtyOptions options;
  options.keepArrivals = true;
  lk5sim::PtyRadio pty(radio, options);
  if (!pty.ok()) {
    std::fprintf(stderr, "bench_link: no pseudo-terminal: %s\n", pty.error().c_str());
    return {};
  }
  ::setenv("SERIAL_PORT_COM1", pty.slavePath().c_str(), 1);
  core.Com_Port = 1;

  std::atomic<bool> stop{false};
  std::thread server([&] { pty.serve(stop); });

  Result r;
  {
    platform::QtTimerService timers;
    View view;
    QEventLoop loop;
    view.loop = &loop;
    lk::LinkSession session(
        kind, core, view, [] { return std::make_unique<platform::QtSerialPort>(); }, timers);
    session.engine().Form_Load();
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    const Clock::time_point start = Clock::now();
    session.engine().Command_Start();
    if (!view.closed && view.failure.empty()) loop.exec();
    stop = true;
    server.join();
    r.ok = view.closed && view.failure.empty();
    if (!view.failure.empty()) std::fprintf(stderr, "bench_link: %s\n", view.failure.c_str());
    if (r.ok && !pty.arrivals().empty()) {
      r.lineMs = msBetween(start, pty.arrivals().back().at);
      r.closeMs = msBetween(start, view.closedAt);
    }
  }
  ::unsetenv("SERIAL_PORT_COM1");
  return r;
}

void report(const char* name, double floorMs, const std::vector<Result>& results) {
  std::vector<double> line;
  for (std::size_t i = 0; i < results.size(); ++i) {
    const Result& r = results[i];
    if (!r.ok) {
      std::printf("%-6s run %zu: FAILED\n", name, i + 1);
      continue;
    }
    line.push_back(r.lineMs);
    std::printf("%-6s run %zu: %8.1f ms to the last byte  ratio %.4f  (floor %.1f ms)   window closed at %8.1f ms\n",
                name, i + 1, r.lineMs, r.lineMs / floorMs, floorMs, r.closeMs);
  }
  if (line.empty()) return;
  std::sort(line.begin(), line.end());
  const double median = line[line.size() / 2];
  std::printf("%-6s median  %8.1f ms  ratio %.4f\n", name, median, median / floorMs);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  constexpr double kByteMs = 1000.0 / 960.0;
  const double readFloor = 990.0 + 1628 * kByteMs;   // 2685.8 ms
  const double writeFloor = 960.0 + 1342 * kByteMs;  // 2357.9 ms

  lk5sim::RadioCore radio;
  lk::LkCore core;
  lk::Init_Memory_Image(core);
  core.Lang_Chn = 0;

  std::vector<Result> reads;
  std::vector<Result> writes;
  bool ok = true;
  for (int i = 0; i < runs; ++i) {
    reads.push_back(runOnce(lk::LinkKind::Read, core, radio));
    for (int b = 0; b < 64; ++b)
      for (int k = 0; k < 16; ++k) ok = ok && core.Radio_Data.get(b, k) == radio.memory(b * 16 + k);
    // Change the image so that every write carries new data.
    for (int k = 0; k < 16; ++k) core.Radio_Data.set(20, k, static_cast<std::uint8_t>(i * 16 + k));
    writes.push_back(runOnce(lk::LinkKind::Write, core, radio));
    for (int b = 0; b < 63; ++b)
      for (int k = 0; k < 16; ++k) ok = ok && core.Radio_Data.get(b, k) == radio.memory(b * 16 + k);
  }
  std::printf("LK-T5 link over a paced pseudo-terminal, real QSerialPort, %d run(s) each\n", runs);
  report("read", readFloor, reads);
  report("write", writeFloor, writes);
  if (!ok) std::printf("DATA MISMATCH between the image and the simulated radio\n");
  const bool allOk = ok && std::all_of(reads.begin(), reads.end(), [](const Result& r) { return r.ok; }) &&
                     std::all_of(writes.begin(), writes.end(), [](const Result& r) { return r.ok; });
  return allOk ? 0 : 1;
}
