// lk5-sim: a simulated LK-T5 radio on a pseudo-terminal.
//
//   lk5-sim [options]            prints the device path, then serves until
//                                interrupted (Ctrl+C)
//   SERIAL_PORT_COM1=<path> build/bin/lk-t5
//
// Options:
//   --no-pace            answer at once instead of pacing as a 9600-baud line
//   --latency-ms N       radio turnaround before every answer
//   --password DIGITS    the radio's read password (up to 6 digits)
//   --band N             the band byte of the handshake and block 61
//   --save FILE          after every completed write, the 64 blocks as 64
//                        lines of 16 decimal byte values
//   --fault FAULT        a fault, e.g. handshake=silent, read:40=short:20,
//                        write:5=nak,times:2, password=replace:00010203040506
//                        (repeatable; see radio_core.h)
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tools/lk5_sim/pty_radio.h"
#include "tools/lk5_sim/radio_core.h"
#include "tools/sim_common/pty_line.h"

namespace {

int usage(const char* why) {
  std::fprintf(stderr, "lk5-sim: %s\n", why);
  std::fprintf(stderr,
               "usage: lk5-sim [--no-pace] [--latency-ms N] [--password DIGITS] [--band N] [--save FILE] "
               "[--fault FAULT]...\n");
  return 2;
}

void save(const lk5sim::RadioCore& radio, const std::string& path) {
  std::ofstream out(path, std::ios::trunc);
  for (int b = 0; b < 64; ++b) {
    for (int i = 0; i < 16; ++i) out << (i ? " " : "") << int{radio.memory(b * 16 + i)};
    out << "\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  lk5sim::RadioCore radio;
  lk5sim::PtyOptions options;
  options.keepArrivals = false;
  std::string savePath;

  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (a == "--no-pace") {
      options.paced = false;
    } else if (a == "--latency-ms") {
      const char* v = value();
      if (!v) return usage("--latency-ms needs a number");
      radio.latencyUs = std::atol(v) * 1000;
    } else if (a == "--password") {
      const char* v = value();
      if (!v) return usage("--password needs digits");
      std::array<std::uint8_t, 6> digits{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
      std::string d = v;
      if (d.size() > 6) return usage("at most 6 password digits");
      for (std::size_t k = 0; k < d.size(); ++k) {
        if (d[k] < '0' || d[k] > '9') return usage("the password takes digits only");
        digits[k] = static_cast<std::uint8_t>(d[k] - '0');
      }
      radio.setPassword(digits);
    } else if (a == "--band") {
      const char* v = value();
      if (!v) return usage("--band needs a number");
      radio.setBand(static_cast<std::uint8_t>(std::atoi(v)));
    } else if (a == "--save") {
      const char* v = value();
      if (!v) return usage("--save needs a file");
      savePath = v;
    } else if (a == "--fault") {
      const char* v = value();
      if (!v) return usage("--fault needs a fault setting");
      std::string why;
      auto f = lk5sim::parseFault(v, &why);
      if (!f) return usage(why.c_str());
      radio.addFault(*f);
    } else {
      return usage(("unknown option " + a).c_str());
    }
  }

  options.onFrame = [&](const lk5sim::Token& t) {
    // Frame kinds and block numbers only, never memory contents.
    static const char* names[] = {"entry", "ack", "password request", "read", "write", "power", "end", "exit"};
    const char* name = names[static_cast<int>(t.kind)];
    if (t.kind == lk5sim::TokenKind::Ack) return;
    if (t.block >= 0) {
      std::fprintf(stderr, "lk5-sim: %s block %d%s\n", name, t.block, t.answered ? "" : " (not in programming mode)");
    } else {
      std::fprintf(stderr, "lk5-sim: %s\n", name);
    }
    if (t.kind == lk5sim::TokenKind::End && !savePath.empty()) save(radio, savePath);
  };

  lk5sim::PtyRadio pty(radio, options);
  if (!pty.ok()) {
    std::fprintf(stderr, "lk5-sim: %s\n", pty.error().c_str());
    return 1;
  }
  std::printf("%s\n", pty.slavePath().c_str());
  std::fflush(stdout);
  std::fprintf(stderr, "lk5-sim: run SERIAL_PORT_COM1=%s build/bin/lk-t5; Ctrl+C ends\n", pty.slavePath().c_str());

  const std::atomic<bool>& stop = simcommon::stopOnSignals();
  pty.serve(stop);
  if (pty.pulled()) std::fprintf(stderr, "lk5-sim: cable pulled\n");
  return 0;
}
