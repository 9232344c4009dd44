/*
 * Reads a simulator's command line and runs its pseudo-terminal: options match by exact name, each
 * takes a fixed number of following arguments that its take() checks, and servePty() prints the
 * slave path before serving until stopped.
 */
#include "tools/sim_common/sim_program.h"

#include <cstdio>
#include <cstdlib>

namespace simcommon {

int usageError(const char* program, const char* usage, const std::string& why) {
  std::fprintf(stderr, "%s: %s\n", program, why.c_str());
  std::fprintf(stderr, "usage: %s\n", usage);
  return 2;
}

int readCommandLine(const char* program, const char* usage, int argc, char** argv, const std::vector<Option>& options) {
  auto complain = [&](const std::string& why) { return usageError(program, usage, why); };
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const Option* option = nullptr;
    for (const Option& o : options) {
      // When two options share a name, the later one wins.
      if (o.name == a) option = &o;
    }
    if (!option) return complain("unknown option " + a);
    std::vector<std::string> values;
    while (static_cast<int>(values.size()) < option->values && i + 1 < argc) values.emplace_back(argv[++i]);
    if (static_cast<int>(values.size()) < option->values) return complain(option->missing);
    if (const std::string why = option->take(values); !why.empty()) return complain(why);
  }
  return 0;
}

std::vector<Option> sharedOptions(bool& paced, std::int64_t& latencyUs, std::string& savePath) {
  return {
      {"--no-pace",
       0,
       {},
       [&paced](const std::vector<std::string>&) {
         paced = false;
         return std::string();
       }},
      {"--latency-ms", 1, "--latency-ms needs a number",
       [&latencyUs](const std::vector<std::string>& v) {
         // atoll gives 0 for a non-number, so a bad value means no latency rather than an error; 5
         // becomes 5000 us.
         latencyUs = std::atoll(v[0].c_str()) * 1000;
         return std::string();
       }},
      {"--save", 1, "--save needs a file",
       [&savePath](const std::vector<std::string>& v) {
         savePath = v[0];
         return std::string();
       }},
  };
}

int servePty(const char* program, PtyRadio& pty, const std::function<void()>& ready) {
  if (!pty.ok()) {
    std::fprintf(stderr, "%s: %s\n", program, pty.error().c_str());
    return 1;
  }
  const std::atomic<bool>& stop = stopOnSignals();
  // The path goes alone to standard output and is flushed so whoever reads it has it before
  // serving blocks.
  std::printf("%s\n", pty.slavePath().c_str());
  std::fflush(stdout);
  if (ready) ready();
  pty.serve(stop);
  return 0;
}

}  // namespace simcommon
