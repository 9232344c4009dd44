// hw22-sim: a simulated HW-22T radio on a pseudo-terminal.
//
//   hw22-sim [options]           prints the device path, then serves until
//                                interrupted (Ctrl+C)
//   SERIAL_PORT_COM1=<path> build/bin/hw-22t
//
// Options:
//   --no-pace            answer at once instead of pacing as a 2400-baud 8N2 line
//   --latency-ms N       radio turnaround before every answer
//   --band LOW HIGH      the band limits of the entry reply, in 0.1 MHz (1360 1740)
//   --load FILE          the radio memory (4096 bytes, radio 0xA000 up)
//   --save FILE          the radio memory after every "DONE", 4096 bytes
//   --pattern            memory m[a] = (7a + 3) & FF instead of eight channels
//   --log                each frame the radio takes, on standard error
//   --fault FAULT        a fault, e.g. entry=silent, read:0xA000=short:5,
//                        write@3=nak, tread=replace:00FFFF (repeatable; see
//                        radio_core.h)
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tools/hw22_sim/pty_radio.h"
#include "tools/hw22_sim/radio_core.h"
#include "tools/sim_common/sim_program.h"

namespace {

constexpr const char* kUsage =
    "hw22-sim [--no-pace] [--latency-ms N] [--band LOW HIGH] [--load FILE] [--save FILE] [--pattern] [--log] "
    "[--fault FAULT]...";

// clang-format off
// Eight programmed channels (146.52 MHz and up, simplex), the default
// settings and band 0, everything else erased.
void seedChannels(hw22sim::RadioCore& radio) {
  std::array<std::uint8_t, hw22sim::kMemoryBytes> m{};
  m.fill(0xFF);
  for (int n = 0; n < 8; ++n) {
    const int count = 1465 + n;  // 100 kHz steps
    const std::uint8_t record[14] = {static_cast<std::uint8_t>(count >> 8), static_cast<std::uint8_t>(count & 0xFF), 0xE4, 0x00, 0x0A, 0xC0,
                                     0xFF, 0xFF, 0xFF, 0x60, 0xFF, 0xFF, 0xFF, 0xFF};
    for (int i = 0; i < 14; ++i) m[static_cast<std::size_t>(14 * n + i)] = record[i];
  }
  const std::uint8_t settings[11] = {0xA5, 0x02, 0x00, 0x47, 0xFF, 0x02, 0x02, 0x4E, 0x30, 0x12, 0x5F};
  for (int i = 0; i < 11; ++i) m[static_cast<std::size_t>(0xE90 + i)] = settings[i];
  m[0xED8] = 0x14;
  // Tuning values: 128 for the one-byte items, 300 for the maximum deviation.
  for (int c = 0; c < hw22sim::kTuningCodes; ++c) {
    const int a = hw22sim::RadioCore::storeAddress(c) - hw22sim::kBase;
    const bool two = c >= 3 && c <= 6;
    m[static_cast<std::size_t>(a)] = two ? 0x1A : 0x80;
    if (two) m[static_cast<std::size_t>(a + 1)] = 0x60;
    radio.setLiveValue(c, two ? 0x1A : 0x80, two ? 0x60 : 0x00);
  }
  radio.setImage(m);
}
// clang-format on

void save(const hw22sim::RadioCore& radio, const std::string& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(radio.image().data()), static_cast<std::streamsize>(radio.image().size()));
}

const char* name(hw22sim::Cmd c) {
  switch (c) {
    case hw22sim::Cmd::Entry: return "entry";
    case hw22sim::Cmd::Read: return "read";
    case hw22sim::Cmd::Write: return "write";
    case hw22sim::Cmd::TuneRead: return "tread";
    case hw22sim::Cmd::Adjust: return "adjust";
    case hw22sim::Cmd::TestDone: return "done";
    case hw22sim::Cmd::End: return "DONE";
  }
  return "?";
}

}  // namespace

int main(int argc, char** argv) {
  hw22sim::RadioCore radio;
  hw22sim::PtyOptions options;
  std::string savePath;
  bool pattern = false;
  bool log = false;
  std::string loadPath;

  auto flag = [](bool& set) {
    return [&set](const std::vector<std::string>&) {
      set = true;
      return std::string();
    };
  };
  std::vector<simcommon::Option> own = {
      {"--band", 2, "--band needs two numbers",
       [&](const std::vector<std::string>& v) {
         radio.bandLow = static_cast<std::uint16_t>(std::atoi(v[0].c_str()));
         radio.bandHigh = static_cast<std::uint16_t>(std::atoi(v[1].c_str()));
         return std::string();
       }},
      {"--load", 1, "--load needs a file",
       [&](const std::vector<std::string>& v) {
         loadPath = v[0];
         return std::string();
       }},
      {"--pattern", 0, {}, flag(pattern)},
      {"--log", 0, {}, flag(log)},
      {"--fault", 1, "--fault needs a setting",
       [&](const std::vector<std::string>& v) {
         std::string why;
         auto f = hw22sim::parseFault(v[0], &why);
         if (!f) return "bad fault: " + why;
         radio.addFault(*f);
         return std::string();
       }},
  };
  std::vector<simcommon::Option> all = simcommon::sharedOptions(options.paced, radio.latencyUs, savePath);
  all.insert(all.end(), own.begin(), own.end());
  if (const int rc = simcommon::readCommandLine("hw22-sim", kUsage, argc, argv, all)) return rc;

  if (!pattern) seedChannels(radio);
  if (!loadPath.empty()) {
    std::ifstream in(loadPath, std::ios::binary);
    std::array<std::uint8_t, hw22sim::kMemoryBytes> m{};
    in.read(reinterpret_cast<char*>(m.data()), static_cast<std::streamsize>(m.size()));
    if (in.gcount() != static_cast<std::streamsize>(m.size()))
      return simcommon::usageError("hw22-sim", kUsage, "--load: the file must hold 4096 bytes");
    radio.setImage(m);
  }
  options.onFrame = [&](const hw22sim::Command& c) {
    if (log) {
      std::fprintf(stderr, "%4d %-6s", c.index, name(c.kind));
      if (c.address >= 0) std::fprintf(stderr, " %04X+%d", c.address, c.length);
      if (c.code >= 0) std::fprintf(stderr, " code %d", c.code);
      std::fprintf(stderr, "\n");
    }
    if (c.kind == hw22sim::Cmd::End && !savePath.empty()) save(radio, savePath);
  };

  hw22sim::PtyRadio pty(radio, options);
  return simcommon::servePty("hw22-sim", pty);
}
