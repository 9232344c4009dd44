/*
 * Checks how COM numbers map to serial device paths. FakeSysfs builds a throwaway directory of tty
 * entries that listSerialDevices scans and orders. comDevicePath takes a COM number, an
 * environment lookup and that device list. The tests fix the order in which they are consulted: an
 * override variable first, then the list, then a ttyS fallback.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include <unistd.h>

#include "platform/com_mapping.h"

namespace {

namespace fs = std::filesystem;

// A stand-in for /sys/class/tty.
class FakeSysfs {
 public:
  // The process id in the directory name keeps test processes running at once apart, and
  // remove_all clears whatever a previous run with the same id left behind.
  FakeSysfs() : root_(fs::temp_directory_path() / ("com_mapping_" + std::to_string(::getpid()))) {
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  ~FakeSysfs() { fs::remove_all(root_); }
  // Each entry is a directory. A `device` subdirectory marks it as backed by hardware, and a
  // non-negative `type` writes a type file. ttyS1, written with type 0, is absent from the
  // expected list below.
  void add(const std::string& name, bool device, int type = -1) {
    fs::create_directories(root_ / name);
    if (device) fs::create_directories(root_ / name / "device");
    if (type >= 0) std::ofstream(root_ / name / "type") << type << "\n";
  }
  const fs::path& root() const { return root_; }

 private:
  fs::path root_;
};

// Entries without a device directory (tty0, console) are left out. Numbers compare numerically, so
// ttyUSB2 comes before ttyUSB10 and ttyS2 before ttyS10. ACM and USB adapters come first, then
// ttyAMA0, then the ttyS ports.
TEST(ComMapping, AdaptersFirstInNameOrderThenOnBoardPorts) {
  FakeSysfs sys;
  sys.add("tty0", false);
  sys.add("console", false);
  sys.add("ttyS0", true, 4);
  sys.add("ttyS1", true, 0);  // no UART behind it
  sys.add("ttyS10", true, 4);
  sys.add("ttyS2", true, 4);
  sys.add("ttyUSB10", true);
  sys.add("ttyUSB2", true);
  sys.add("ttyACM0", true);
  sys.add("ttyAMA0", true);
  EXPECT_EQ(platform::listSerialDevices(sys.root()),
            (std::vector<std::string>{"/dev/ttyACM0", "/dev/ttyUSB2", "/dev/ttyUSB10", "/dev/ttyAMA0", "/dev/ttyS0",
                                      "/dev/ttyS2", "/dev/ttyS10"}));
  // A root that does not exist gives an empty list rather than an error.
  EXPECT_TRUE(platform::listSerialDevices(sys.root() / "missing").empty());
}

// Traced with one listed device: COM1 takes it, COM2 falls back to /dev/ttyS1 (COM n maps to ttyS
// n−1), COM3 takes its override, and zero or negative numbers give an empty path.
TEST(ComMapping, OverrideThenListThenTtyS) {
  std::map<std::string, std::string> env{{"SERIAL_PORT_COM3", "/dev/pts/7"}, {"SERIAL_PORT_COM4", ""}};
  // Overrides come from this map instead of the process environment; a name that isn't in the map
  // reads as unset.
  platform::EnvLookup lookup = [&](const std::string& name) -> std::optional<std::string> {
    auto it = env.find(name);
    if (it == env.end()) return std::nullopt;
    return it->second;
  };
  const std::vector<std::string> one{"/dev/ttyUSB0"};
  EXPECT_EQ(platform::comDevicePath(1, lookup, one), "/dev/ttyUSB0");  // one USB cable is COM1
  EXPECT_EQ(platform::comDevicePath(2, lookup, one), "/dev/ttyS1");
  EXPECT_EQ(platform::comDevicePath(3, lookup, one), "/dev/pts/7");
  EXPECT_EQ(platform::comDevicePath(4, lookup, one), "/dev/ttyS3");  // an empty override counts as none
  EXPECT_EQ(platform::comDevicePath(8, lookup, {}), "/dev/ttyS7");
  EXPECT_EQ(platform::comDevicePath(20, lookup, {}), "/dev/ttyS19");
  EXPECT_EQ(platform::comDevicePath(0, lookup, one), "");
  EXPECT_EQ(platform::comDevicePath(-1, lookup, one), "");
}

// Without a lookup or list, comDevicePath reads the real environment, so the variable is set only
// around this one call.
TEST(ComMapping, RealEnvironmentOverride) {
  ::setenv("SERIAL_PORT_COM6", "/tmp/some-device", 1);
  EXPECT_EQ(platform::comDevicePath(6), "/tmp/some-device");
  ::unsetenv("SERIAL_PORT_COM6");
}

}  // namespace
