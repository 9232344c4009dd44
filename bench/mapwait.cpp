// Starts a program, waits for its first top-level window to be mapped on
// the X display, then ends it. Prints "<milliseconds> <peak RSS in KiB>".
#include <X11/Xlib.h>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double nowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_mapwait PROGRAM [ARGS...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "no X display\n");
    return 2;
  }
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);

  const double start = nowMs();
  const pid_t child = fork();
  if (child == 0) {
    execv(argv[1], argv + 1);
    _exit(127);
  }
  double mapped = -1;
  const int fd = ConnectionNumber(display);
  while (mapped < 0 && nowMs() - start < 30000) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify && mapped < 0) mapped = nowMs() - start;
    }
    if (mapped >= 0) break;
    fd_set set;
    FD_ZERO(&set);
    FD_SET(fd, &set);
    timeval tv{0, 20000};
    select(fd + 1, &set, nullptr, nullptr, &tv);
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) break;
  }
  usleep(300000);  // let it settle, so the peak covers the first paint
  kill(child, SIGTERM);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  XCloseDisplay(display);
  if (mapped < 0) {
    std::fprintf(stderr, "no window was mapped\n");
    return 1;
  }
  std::printf("%.1f %ld\n", mapped, usage.ru_maxrss);
  return 0;
}
