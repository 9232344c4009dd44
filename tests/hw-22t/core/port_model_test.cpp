// The port probe over a fake serial port, and the model dialog's table.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "hw-22t/core/model_table.h"
#include "hw-22t/core/port_probe.h"

namespace {

using namespace std::chrono_literals;

// Ports that exist, that fail on write, and a record of every call.
struct FakePort : hw::ProbeSerialPort {
  // present lists the port numbers whose open succeeds, and failWrite lists those whose write
  // reports failure.
  std::set<int> present;
  std::set<int> failWrite;
  int openPort = 0;  // 0: closed
  // log records every call in order, so the test can check the probe order and that a failing port
  // is still closed.
  std::vector<std::string> log;
  std::vector<hw::SerialSettings> settings;
  std::vector<std::vector<std::uint8_t>> written;

  // Opening while another port is open fails the test here, so a probe that skips close is caught
  // at its next open.
  bool open(int comPort, const hw::SerialSettings& s) override {
    EXPECT_EQ(openPort, 0) << "COM" << openPort << " was left open";
    log.push_back("open " + std::to_string(comPort));
    // A missing port fails without touching openPort, so the probe owes no close for it.
    if (!present.count(comPort)) return false;
    openPort = comPort;
    settings.push_back(s);
    return true;
  }
  bool write(std::span<const std::uint8_t> bytes) override {
    log.push_back("write " + std::to_string(openPort));
    written.emplace_back(bytes.begin(), bytes.end());
    // The bytes are recorded even when the write then reports failure.
    return !failWrite.count(openPort);
  }
  void close() override {
    log.push_back("close " + std::to_string(openPort));
    openPort = 0;
  }
};

// Ports 3, 4 and 7 exist and 7 fails its write, so only COM3 and COM4 count as usable. usable is
// zero-based, so they sit at indices 2 and 3.
TEST(PortProbe, EnablesExactlyThePortsThatWork) {
  FakePort port;
  port.present = {3, 4, 7};
  port.failWrite = {7};
  std::vector<std::chrono::milliseconds> waits;
  const auto usable = hw::ProbePorts(port, [&](std::chrono::milliseconds d) { waits.push_back(d); });
  for (int i = 0; i < hw::kComPorts; ++i) EXPECT_EQ(usable[i], i == 2 || i == 3) << "COM" << i + 1;
  EXPECT_EQ(port.openPort, 0);  // nothing left open, the failed write included
  // Only the two ports whose write succeeded get a 200 ms wait, and the failing COM7 gets none.
  EXPECT_EQ(waits, (std::vector<std::chrono::milliseconds>{200ms, 200ms}));
  for (const auto& s : port.settings) EXPECT_EQ(s, (hw::SerialSettings{19200, 'N', 8, 1}));
  // There is one write per port that opened, the failing COM7 included.
  ASSERT_EQ(port.written.size(), 3u);
  for (const auto& w : port.written) EXPECT_EQ(w, (std::vector<std::uint8_t>{0x41, 0x54, 0x49, 0x31, 0x0D}));
  EXPECT_EQ(std::count(port.log.begin(), port.log.end(), "close 7"), 1);
  // Probing runs from COM1 upward and ends with the failed open of COM20.
  EXPECT_EQ(port.log.front(), "open 1");
  EXPECT_EQ(port.log.back(), "open 20");
}

// With no wait callback, CheckPort waits itself, and the success on port 5 takes at least 200 ms.
// Absent port 6 returns false.
TEST(PortProbe, DefaultWaitTakesAtLeast200ms) {
  FakePort port;
  port.present = {5};
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(hw::CheckPort(port, 5));
  EXPECT_GE(std::chrono::steady_clock::now() - start, 200ms);
  EXPECT_FALSE(hw::CheckPort(port, 6));
}

// The lowest selected index wins and is returned plus one. With nothing selected, the current port
// comes back unchanged.
TEST(PortProbe, OkTakesTheFirstSelectedOption) {
  std::array<bool, hw::kComPorts> selected{};
  EXPECT_EQ(hw::ComPortFromSelection(selected, 1), 1);  // none selected: unchanged
  EXPECT_EQ(hw::ComPortFromSelection(selected, 9), 9);
  selected[11] = true;
  EXPECT_EQ(hw::ComPortFromSelection(selected, 1), 12);
  selected[19] = true;
  EXPECT_EQ(hw::ComPortFromSelection(selected, 1), 12);
}

// The table holds 13 distinct model and range pairs. Every code maps to a face and back to itself,
// with codes below 4 offering four ranges and the rest nine.
TEST(ModelTable, CodesAndSelectionsAgree) {
  const std::set<std::pair<int, int>> pairs = [] {
    std::set<std::pair<int, int>> s;
    for (const auto& row : hw::ModelCodeTable()) s.insert({row.modelItem, row.rangeIndex});
    return s;
  }();
  EXPECT_EQ(pairs.size(), 13u);
  for (int code = 0; code < hw::kModelCodeCount; ++code) {
    const hw::ModelFace face = hw::RefreshModelFace(code);
    EXPECT_EQ(hw::ModelCodeFromSelection(face.modelItem, face.rangeIndex), code);
    EXPECT_EQ(face.ranges.size(), code < 4 ? 4u : 9u);
  }
}

TEST(ModelTable, FacesOfTheBands) {
  struct Case {
    int code;
    int model;
    const char* range;
  };
  // Out-of-table codes 15 and -3 both fall back to the UHF 400 - 470 face, like code 13.
  for (const Case& c : {Case{0, 0, "150 - 174(MHz)"}, Case{1, 0, "136 - 150(MHz)"}, Case{2, 0, "136 - 174(MHz)"},
                        Case{6, 1, "470 - 650(MHz)"}, Case{13, 1, "400 - 470(MHz)"}, Case{15, 1, "400 - 470(MHz)"},
                        Case{-3, 1, "400 - 470(MHz)"}}) {
    const hw::ModelFace face = hw::RefreshModelFace(c.code);
    EXPECT_EQ(face.modelItem, c.model) << c.code;
    ASSERT_LT(face.rangeIndex, static_cast<int>(face.ranges.size()));
    EXPECT_EQ(face.ranges[face.rangeIndex], c.range) << c.code;
  }
  EXPECT_EQ(hw::ModelRanges(1).front(), "350 - 370(MHz)");
  EXPECT_EQ(hw::ModelRanges(0).back(), "216 - 223(MHz)");
  // BandName returns empty text outside the indices that have a name, as 0 and 14 show.
  EXPECT_EQ(hw::BandName(13), "470 - 650(MHz)");
  EXPECT_EQ(hw::BandName(0), "");
  EXPECT_EQ(hw::BandName(14), "");
}

TEST(ModelTable, TypedTextSelections) {
  EXPECT_EQ(hw::ModelCodeFromSelection(-1, 0), 10);  // no model item: UHF
  EXPECT_EQ(hw::ModelCodeFromSelection(0, -1), 3);   // no range: last VHF entry
  EXPECT_EQ(hw::ModelCodeFromSelection(1, -1), 6);   // last UHF entry
  EXPECT_EQ(hw::ModelCodeFromSelection(0, 7), 3);    // beyond the VHF list
  // With both selections missing the result is 6, the same as (1, -1).
  EXPECT_EQ(hw::ModelCodeFromSelection(-1, -1), 6);
}

// A view that keeps only the last band selection, enough to check what ApplyModelChange pushes to
// it.
struct NullView : hw::BandView {
  int selection = -1;
  void setBandSelection(int i) override { selection = i; }
  void setCaption(const std::string&) override {}
};

// Code 5 is stored as 0xF5 and code 2 as 0xF2. The UHF byte goes from 0x80 to 0x81 and back, so
// its 0x80 part survives each write.
TEST(ModelTable, ConfirmedChangeWritesThenResets) {
  hw::MemoryImage image{};
  image[hw::kModelUhfAddr] = 0x80;
  hw::WriteModelCode(image, 5);
  EXPECT_EQ(image[hw::kModelCodeAddr], 0xF5);
  EXPECT_EQ(image[hw::kModelUhfAddr], 0x81);
  hw::WriteModelCode(image, 2);
  EXPECT_EQ(image[hw::kModelCodeAddr], 0xF2);
  EXPECT_EQ(image[hw::kModelUhfAddr], 0x80);

  hw::HwCore core;
  core.RadioMemory[hw::kBandByte] = 0x24;
  core.RadioMemory[0x000] = 0x05;
  NullView view;
  // The change is written and then memory is reset. Only kBandByte keeps its 0x24, and BandIndex 1
  // and the view's selection are read back from it.
  hw::ApplyModelChange(core, view, 7);
  EXPECT_EQ(core.BandIndex, 1);  // the band comes back from the image
  EXPECT_EQ(view.selection, 1);
  EXPECT_EQ(core.RadioMemory[hw::kModelCodeAddr], 0xFF);  // the reset wipes the code
  EXPECT_EQ(core.RadioMemory[hw::kModelUhfAddr], 0xFF);
  EXPECT_EQ(core.RadioMemory[0x000], 0xFF);
  EXPECT_EQ(core.RadioMemory[hw::kBandByte], 0x24);
}

}  // namespace
