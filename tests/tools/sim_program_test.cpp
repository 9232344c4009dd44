// A simulator program's command line: options with and without values, in
// any order, and the exit code of a bad one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/sim_common/sim_program.h"

namespace {

struct Read {
  int rc = -1;
  bool paced = true;
  std::int64_t latencyUs = 0;
  std::string savePath;
  std::vector<std::string> band;  // the values --band took
};

// Reads `args` with the shared options and a two-value option of the
// radio's own that refuses "x".
Read readArgs(std::vector<std::string> args) {
  Read r;
  std::vector<simcommon::Option> options = simcommon::sharedOptions(r.paced, r.latencyUs, r.savePath);
  options.push_back({"--band", 2, "--band needs two numbers", [&r](const std::vector<std::string>& v) {
                       if (v[0] == "x" || v[1] == "x") return std::string("bad band");
                       r.band = v;
                       return std::string();
                     }});
  args.insert(args.begin(), "sim");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  r.rc = simcommon::readCommandLine("sim", "sim [options]", static_cast<int>(argv.size()), argv.data(), options);
  return r;
}

TEST(SimProgram, TakesEachOptionWithItsValues) {
  const Read r = readArgs({"--band", "1360", "1740", "--no-pace", "--save", "out.bin", "--latency-ms", "7"});
  EXPECT_EQ(r.rc, 0);
  EXPECT_EQ(r.band, (std::vector<std::string>{"1360", "1740"}));
  EXPECT_FALSE(r.paced);
  EXPECT_EQ(r.savePath, "out.bin");
  EXPECT_EQ(r.latencyUs, 7000);
  EXPECT_EQ(readArgs({}).rc, 0);
}

TEST(SimProgram, ABadCommandLineExitsWithTwo) {
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"},
      {"--band", "1360"},  // one value of two
      {"--save"},
      {"--band", "x", "1740"},  // refused
      {"--no-pace", "extra"},   // a value where an option belongs
  };
  for (const auto& args : bad) {
    const Read r = readArgs(args);
    EXPECT_EQ(r.rc, 2) << testing::PrintToString(args);
    EXPECT_TRUE(r.band.empty());
  }
}

}  // namespace
