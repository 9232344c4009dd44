#pragma once
// What the simulator programs' main() share: reading the command line, the
// options both take, and serving the radio on its pseudo-terminal until
// Ctrl+C.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/sim_common/pty_radio.h"

namespace simcommon {

// One option of a simulator program.
struct Option {
  std::string name;     // "--band"
  int values = 0;       // how many arguments follow it
  std::string missing;  // what to say when they do not
  // Takes the values; returns what is wrong with them, empty when taken.
  std::function<std::string(const std::vector<std::string>& values)> take;
};

// Prints on standard error "program: why" and the usage line; returns 2, the
// exit code of a bad command line.
int usageError(const char* program, const char* usage, const std::string& why);

// Reads argv against `options`. Returns 0, or what usageError() returns
// when an option is unknown, lacks its values or refuses them.
int readCommandLine(const char* program, const char* usage, int argc, char** argv, const std::vector<Option>& options);

// The options both simulators take: --no-pace, --latency-ms N and --save FILE.
std::vector<Option> sharedOptions(bool& paced, std::int64_t& latencyUs, std::string& savePath);

// Prints the pseudo-terminal's path on standard output, calls ready(), and
// serves the radio until Ctrl+C or until its cable is pulled. Returns 0, or 1
// after telling why when the pseudo-terminal could not be made.
int servePty(const char* program, PtyRadio& pty, const std::function<void()>& ready = {});

}  // namespace simcommon
