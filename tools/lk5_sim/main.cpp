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
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tools/lk5_sim/pty_radio.h"
#include "tools/lk5_sim/radio_core.h"
#include "tools/sim_common/sim_program.h"

namespace {

constexpr const char* kUsage =
    "lk5-sim [--no-pace] [--latency-ms N] [--password DIGITS] [--band N] [--save FILE] [--fault FAULT]...";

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

  std::vector<simcommon::Option> own = {
      {"--password", 1, "--password needs digits",
       [&](const std::vector<std::string>& v) {
         std::array<std::uint8_t, 6> digits{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
         const std::string& d = v[0];
         if (d.size() > 6) return std::string("at most 6 password digits");
         for (std::size_t k = 0; k < d.size(); ++k) {
           if (d[k] < '0' || d[k] > '9') return std::string("the password takes digits only");
           digits[k] = static_cast<std::uint8_t>(d[k] - '0');
         }
         radio.setPassword(digits);
         return std::string();
       }},
      {"--band", 1, "--band needs a number",
       [&](const std::vector<std::string>& v) {
         radio.setBand(static_cast<std::uint8_t>(std::atoi(v[0].c_str())));
         return std::string();
       }},
      {"--fault", 1, "--fault needs a fault setting",
       [&](const std::vector<std::string>& v) {
         std::string why;
         auto f = lk5sim::parseFault(v[0], &why);
         if (!f) return why;
         radio.addFault(*f);
         return std::string();
       }},
  };
  std::vector<simcommon::Option> all = simcommon::sharedOptions(options.paced, radio.latencyUs, savePath);
  all.insert(all.end(), own.begin(), own.end());
  if (const int rc = simcommon::readCommandLine("lk5-sim", kUsage, argc, argv, all)) return rc;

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
  const int rc = simcommon::servePty("lk5-sim", pty, [&pty] {
    std::fprintf(stderr, "lk5-sim: run SERIAL_PORT_COM1=%s build/bin/lk-t5; Ctrl+C ends\n", pty.slavePath().c_str());
  });
  if (pty.pulled()) std::fprintf(stderr, "lk5-sim: cable pulled\n");
  return rc;
}
