// Saves pictures of every window of both programs, in both languages, into
// the folder named on the command line:
//   screenshots FOLDER [--gtest_filter=Lk5*|Hw22*]
// RADIO_SHOTS_FONT="Family,points" takes them at that application font, as a
// desktop hands it to the programs.
// Each picture set is one case; a set whose picture cannot be written fails.
#include <QDir>
#include <QString>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "tests/support/screen_reach.h"
#include "tests/support/screenshots/shots.h"
#include "tests/support/test_app.h"

namespace {

// The application font of RADIO_SHOTS_FONT, set once the application runs.
class ShotsFont : public ::testing::Environment {
 public:
  void SetUp() override {
    const QStringList parts = qEnvironmentVariable("RADIO_SHOTS_FONT").split(QLatin1Char(','));
    if (parts.size() != 2) return;
    family_ = parts[0].toStdString();
    font_ = std::make_unique<testsupport::ScopedDesktopFont>(
        testsupport::DesktopFont{family_.c_str(), parts[0], parts[1].toInt()});
    if (!font_->missing().empty()) std::fprintf(stderr, "%s\n", font_->missing().c_str());
  }
  void TearDown() override { font_.reset(); }

 private:
  std::string family_;
  std::unique_ptr<testsupport::ScopedDesktopFont> font_;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER [--gtest_filter=PATTERN]\n", argv[0]);
    return 2;
  }
  const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  if (!QDir().mkpath(folder)) {
    std::fprintf(stderr, "%s: cannot make the folder %s\n", argv[0], argv[1]);
    return 1;
  }
  shots::setFolder(folder);
  ::testing::AddGlobalTestEnvironment(new ShotsFont);
  return testsupport::runTestApplication(argc, argv);
}
