// How the programs start: a file-size limit never ends the process.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include "tests/support/file_faults.h"

namespace {

using testsupport::readAll;
using testsupport::writeAll;

struct Outcome {
  QProcess::ExitStatus status = QProcess::CrashExit;
  int code = -1;
  QByteArray out;
};

// Runs the saving program as a user would start it from a shell with
// `ulimit -f` in force (the signal at its default) or without a limit.
Outcome saveAtStart(const QString& path, qsizetype size, rlim_t cap) {
  QProcess process;
  process.setChildProcessModifier([cap] {
    std::signal(SIGXFSZ, SIG_DFL);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = cap;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  });
  process.start(QStringLiteral(SAVE_AT_START), {path, QString::number(size)});
  Outcome run;
  if (!process.waitForFinished(60000)) {
    process.kill();
    process.waitForFinished();
    return run;
  }
  run.status = process.exitStatus();
  run.code = process.exitCode();
  run.out = process.readAllStandardOutput();
  return run;
}

// Under the limit the save fails with the system's own words and the program
// ends by itself; the old file is whole and a new name gets no file. Without
// a limit the same save goes through.
TEST(StartUp, ASaveThatOutgrowsTheFileSizeLimitFailsAndTheProgramGoesOn) {
  QTemporaryDir dir;
  const QString old = dir.filePath("old.dat");
  writeAll(old, "the old file");
  for (const char* name : {"old.dat", "new.dat"}) {
    const Outcome run = saveAtStart(dir.filePath(name), 20000, 1000);
    EXPECT_EQ(run.status, QProcess::NormalExit) << name;
    EXPECT_EQ(run.code, 3) << name;
    EXPECT_EQ(QString::fromLocal8Bit(run.out), qt_error_string(EFBIG)) << name;
  }
  EXPECT_EQ(readAll(old), "the old file");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).join(' '), "old.dat");

  const Outcome unlimited = saveAtStart(old, 20000, RLIM_INFINITY);
  EXPECT_EQ(unlimited.code, 0);
  EXPECT_EQ(readAll(old), QByteArray(20000, 'n'));
}

}  // namespace
