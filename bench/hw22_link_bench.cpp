// hw22-bench: a full clone read and write through the real serial port
// (QSerialPort) against the paced simulator on a pseudo-terminal; prints each
// time and its ratio to the floor of the line alone and to the floor of the
// line plus the transfer's own waits at zero radio latency.
#include <QCoreApplication>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "hw-22t/link/clone_engine.h"
#include "hw-22t/link/link_session.h"
#include "platform/qt_serial_port.h"
#include "tools/hw22_sim/pty_radio.h"

namespace {

struct BenchView : hw::CloneView {
  std::chrono::steady_clock::time_point done;
  bool completedOk = false;
  bool failed = false;
  void setProgress(int) override {}
  void setLabel(const std::string&) override {}
  void setBeginEnabled(bool) override {}
  void portError(const std::string& d) override {
    std::fprintf(stderr, "port error: %s\n", d.c_str());
    failed = true;
    QCoreApplication::exit(1);
  }
  bool askRetry(const std::string&) override {
    failed = true;
    return false;
  }
  void completed(const std::string&) override {
    done = std::chrono::steady_clock::now();
    completedOk = true;
  }
  void hideWindow() override {}
  void closeWindow() override { QCoreApplication::exit(0); }
  void readBand() override {}
  void refreshChannel() override {}
};

double runOne(int direction, hw::HwCore& core, platform::TimerService& timers) {
  core.CloneDirection = direction;
  BenchView view;
  hw::LinkSession session(std::make_unique<platform::QtSerialPort>(), timers);
  hw::CloneEngine engine(core, nullptr, session, view);
  session.setHandlers({[&] { engine.OnReceive(); }, {}, [&](hw::LinkTimer t) { engine.Tick(t); }, {}});
  engine.Form_Load();
  std::chrono::steady_clock::time_point start;
  QTimer::singleShot(0, [&] {
    start = std::chrono::steady_clock::now();
    engine.CmdBegin_Click();
  });
  QCoreApplication::exec();
  if (!view.completedOk || view.failed) return -1;
  return std::chrono::duration<double>(view.done - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  hw22sim::RadioCore radio;
  hw22sim::PtyRadio pty(radio);
  if (!pty.ok()) {
    std::fprintf(stderr, "hw22-bench: %s\n", pty.error().c_str());
    return 1;
  }
  setenv("SERIAL_PORT_COM1", pty.slavePath().c_str(), 1);
  std::atomic<bool> stop{false};
  std::thread line([&] { pty.serve(stop); });

  platform::QtTimerService timers;
  hw::HwCore core;
  core.RadioMemory.fill(0xFF);
  const double read = runOne(hw::kCloneRead, core, timers);
  const double write = runOne(hw::kCloneWrite, core, timers);
  stop = true;
  line.join();
  if (read < 0 || write < 0) {
    std::fprintf(stderr, "hw22-bench: a transfer failed\n");
    return 1;
  }
  std::printf("read   %.3f s  line floor 11.637 s: %.3f  line+timers floor 13.937 s: %.3f\n", read, read / 11.637,
              read / 13.9372);
  std::printf("write  %.3f s  line floor 11.234 s: %.3f  line+timers floor 13.766 s: %.3f\n", write, write / 11.234,
              write / 13.7655);
  return 0;
}
