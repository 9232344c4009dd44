// The settings file and the probe's port over the serial layer.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "hw-22t/ui/ini_settings.h"
#include "hw-22t/ui/serial_probe.h"
#include "tests/support/file_faults.h"

namespace {

TEST(IniSettings, NamesMatchInAnyCaseAndOnlyTextOrNumbersRead) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("s.ini"));
  {
    QSettings ini(path, QSettings::IniFormat);
    ini.setValue(QStringLiteral("Language"), 1);  // a number
    ini.setValue(QStringLiteral("Model"), QByteArray("\x01\x02", 2));
    ini.setValue(QStringLiteral("AccessCode"), QStringList{"a", "b"});
  }
  hw::IniSettingsStore store(path);
  EXPECT_EQ(store.read("language"), std::optional<std::string>("1"));
  EXPECT_EQ(store.read("LANGUAGE"), std::optional<std::string>("1"));
  EXPECT_EQ(store.read("Model"), std::nullopt);
  EXPECT_EQ(store.read("AccessCode"), std::optional<std::string>("a,b"));
  EXPECT_EQ(store.read("Missing"), std::nullopt);

  // Writing under the other case replaces the value; the value that could
  // not be read stays in the file as it was.
  EXPECT_TRUE(store.write("language", "0"));
  EXPECT_EQ(store.read("Language"), std::optional<std::string>("0"));
  QSettings ini(path, QSettings::IniFormat);
  EXPECT_FALSE(ini.contains(QStringLiteral("Language")));
  EXPECT_EQ(ini.value(QStringLiteral("language")).toString(), QStringLiteral("0"));
  EXPECT_EQ(ini.value(QStringLiteral("Model")), QVariant(QByteArray("\x01\x02", 2)));
}

// A value the user wrote by hand comes back as written, a comma in it
// included, and stays in the file when the program stores its own values;
// so does one of the program's values in a form that is not text.
TEST(IniSettings, AValueWrittenByHandStaysAsWritten) {
  const std::pair<const char*, const char*> cases[] = {
      {"12,34", "12,34"}, {"1,2,3", "1,2,3"}, {"12, 34", "12,34"}, {"\"12,34\"", "12,34"}, {",", ","}, {"Ab7", "Ab7"},
  };
  for (const auto& [written, read] : cases) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.ini"));
    testsupport::writeAll(path, QByteArray("[General]\nlanguage=0\nAccessCode=") + written + "\n");
    {
      hw::IniSettingsStore store(path);
      EXPECT_EQ(store.read("AccessCode"), std::optional<std::string>(read)) << written;
      EXPECT_EQ(hw::ReadAccessCode(store), read) << written;
      ASSERT_TRUE(store.write("Model", "255")) << written;
    }
    EXPECT_EQ(hw::IniSettingsStore(path).read("accesscode"), std::optional<std::string>(read)) << written;
  }

  for (const char* unreadable : {"@ByteArray(Ab7)", "@Rect(1 2 3 4)", "@Invalid()"}) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.ini"));
    const QByteArray line = QByteArray("AccessCode=") + unreadable + "\n";
    testsupport::writeAll(path, "[General]\n" + line + "Other=@ByteArray(x)\n");
    {
      hw::IniSettingsStore store(path);
      EXPECT_EQ(store.read("AccessCode"), std::nullopt) << unreadable;
      EXPECT_EQ(hw::ReadAccessCode(store), "38") << unreadable;
      ASSERT_TRUE(store.write("language", "1")) << unreadable;
    }
    EXPECT_EQ(testsupport::readAll(path), "[General]\n" + line + "language=1\n") << unreadable;
    // Until the program writes that value itself.
    ASSERT_TRUE(hw::IniSettingsStore(path).write("accesscode", "5"));
    EXPECT_EQ(testsupport::readAll(path), "[General]\naccesscode=5\nlanguage=1\n") << unreadable;
  }
}

TEST(IniSettings, TheProgramsFileIsPerUser) {
  const hw::IniSettingsStore store;
  EXPECT_TRUE(store.fileName().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME"))) << store.fileName().toStdString();
  EXPECT_TRUE(store.fileName().endsWith(QStringLiteral("/HW-22T/HW-22T.ini"))) << store.fileName().toStdString();
}

// A write that fails says so, and a failed save leaves the file as it was.
TEST(IniSettings, AWriteThatCannotReachTheDiskReportsIt) {
  QTemporaryDir dir;
  QFile blocker(dir.filePath(QStringLiteral("file")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  hw::IniSettingsStore store(dir.filePath(QStringLiteral("file/s.ini")));
  EXPECT_FALSE(store.write("language", "1"));

  const QString path = dir.filePath(QStringLiteral("s.ini"));
  const QByteArray old = "[General]\nLanguage=1\nOther=x\n";
  testsupport::writeAll(path, old);
  hw::IniSettingsStore kept(path);
  {
    testsupport::FailingDiskFlush failing(EIO);
    EXPECT_FALSE(kept.write("language", "0"));
  }
  EXPECT_EQ(testsupport::readAll(path), old);
}

// The file written holds the program's own values and nothing else that
// stood in it; one of them too long to be the program's is read but not
// written back.
TEST(IniSettings, TheFileWrittenHoldsOnlyTheProgramsOwnValues) {
  for (const qsizetype modelChars : {256, 257}) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.ini"));
    const QByteArray model(modelChars, '7');
    testsupport::writeAll(
        path, "[General]\nmodel=" + model + "\nAccessCode=Ab7\nOther=x\nList=a,b\nLANGUAGE=1\n[Group]\nkey=y\n");
    hw::IniSettingsStore store(path);
    EXPECT_EQ(store.read("Model"), model.toStdString());
    EXPECT_EQ(store.read("other"), std::optional<std::string>("x"));
    ASSERT_TRUE(store.write("language", "0"));
    const QByteArray carried = modelChars <= 256 ? "model=" + model + "\n" : QByteArray();
    EXPECT_EQ(testsupport::readAll(path), "[General]\nAccessCode=Ab7\nlanguage=0\n" + carried) << modelChars;
  }
}

// Whatever text is written under whatever name comes back from the file as
// it was written.
TEST(IniSettings, ValuesComeBackFromTheFileAsWritten) {
  const std::pair<const char*, const char*> values[] = {
      {"empty", ""},
      {"blanks", " 1 "},
      {"list", "a,b"},
      {"marks", "x=y;z [General] #"},
      {"quotes", "\"q\" \\ end\\"},
      {"typed", "@ByteArray(x)"},
      {"at", "@"},
      {"controls",
       "line\nbreak\r\t\x01"
       "A1f\x7f"
       "0"},
      {"wide", "\xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80"},
      {"a b=c;[d]\xc3\xa9", "name"},
  };
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("s.ini"));
  {
    hw::IniSettingsStore store(path);
    for (const auto& [name, text] : values) ASSERT_TRUE(store.write(name, text)) << name;
  }
  hw::IniSettingsStore store(path);
  for (const auto& [name, text] : values) EXPECT_EQ(store.read(name), std::optional<std::string>(text)) << name;

  // QSettings takes a slash in a name for a group's: such a name is refused.
  const QByteArray before = testsupport::readAll(path);
  for (const char* name : {"group/name", "group\\name"}) {
    EXPECT_FALSE(store.write(name, "x")) << name;
    EXPECT_EQ(store.read(name), std::nullopt) << name;
  }
  EXPECT_EQ(testsupport::readAll(path), before);
}

// What sits at the settings file's name and is not a regular file is never
// opened: nothing is read from it, nothing written to it or in its place,
// also when it turns up after the store was made.
TEST(IniSettings, APipeAtTheFilesNameIsNoSettings) {
  const QString userFile = hw::IniSettingsStore().fileName();
  ASSERT_TRUE(QDir().mkpath(QFileInfo(userFile).path()));
  ASSERT_EQ(::mkfifo(QFile::encodeName(userFile).constData(), 0600), 0);
  QTemporaryDir dir;
  const QString later = dir.filePath(QStringLiteral("s.ini"));
  {
    testsupport::FifoGuard guard(userFile);
    hw::IniSettingsStore store;
    EXPECT_EQ(store.read("Language"), std::nullopt);
    EXPECT_FALSE(store.write("language", "1"));

    hw::IniSettingsStore laterStore(later);
    EXPECT_TRUE(laterStore.write("language", "1"));
    ASSERT_TRUE(QFile::remove(later));
    ASSERT_EQ(::mkfifo(QFile::encodeName(later).constData(), 0600), 0);
    testsupport::FifoGuard laterGuard(later);
    EXPECT_FALSE(laterStore.write("language", "0"));
    EXPECT_FALSE(laterGuard.touched());
    EXPECT_FALSE(guard.touched());
  }
  EXPECT_TRUE(testsupport::isFifo(userFile));
  EXPECT_TRUE(testsupport::isFifo(later));
  ASSERT_TRUE(QFile::remove(userFile));
}

TEST(IniSettings, ADirectoryAtTheFilesNameIsNoSettings) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("s.ini"));
  ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/Language")));
  hw::IniSettingsStore store(path);
  EXPECT_EQ(store.read("Language"), std::nullopt);
  EXPECT_FALSE(store.write("language", "1"));
  EXPECT_TRUE(QFileInfo(path + QStringLiteral("/Language")).isDir());
}

// A file larger than any the program writes is not read, however big (a
// sparse one costs no disk); the next write puts the program's own small
// file in its place. One just within the size reads as usual.
TEST(IniSettings, AFileLargerThanTheProgramEverWritesIsNoSettingsAndIsReplaced) {
  struct Case {
    qint64 size;
    bool read;
  };
  const Case cases[] = {{64 * 1024, true}, {64 * 1024 + 1, false}, {qint64(1) << 28, false}};
  for (const Case& c : cases) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.ini"));
    const QByteArray head = "[General]\nLanguage=1\nPad=";
    testsupport::writeAll(path, head + QByteArray(qMin<qint64>(c.size, 64 * 1024) - head.size(), 'x'));
    ASSERT_TRUE(QFile::resize(path, c.size));
    hw::IniSettingsStore store(path);
    EXPECT_EQ(store.read("Language"), c.read ? std::optional<std::string>("1") : std::nullopt) << c.size;
    EXPECT_TRUE(store.write("language", "0")) << c.size;
    EXPECT_EQ(testsupport::readAll(path), "[General]\nlanguage=0\n") << c.size;
  }
}

// A file the user may write but not read holds the user's values, unknown
// to the store: it is never replaced, and the values stay, also when it is
// larger than a file that is read. Root may read it, so there it is read and
// stored as any other (or, too large, replaced), keeping its rights.
TEST(IniSettings, AFileThatCannotBeReadIsNeverReplaced) {
  const QByteArray small = "[General]\nAccessCode=Ab7\nLanguage=1\n";
  const QByteArray large = small + "Pad=" + QByteArray(64 * 1024, 'x') + "\n";
  for (const bool asRoot : {false, true}) {
    for (const QByteArray& old : {small, large}) {
      if (asRoot && ::geteuid() != 0) continue;
      const bool read = asRoot && old.size() <= 64 * 1024;
      const std::string trace = std::string(asRoot ? "root, " : "user, ") + std::to_string(old.size()) + " bytes";
      QTemporaryDir dir;
      testsupport::giveToPlainUser(dir.path());
      const QString path = dir.filePath(QStringLiteral("s.ini"));
      testsupport::writeAll(path, old);
      testsupport::giveToPlainUser(path);
      ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0200), 0);
      {
        std::optional<testsupport::AsPlainUser> user;
        if (!asRoot) user.emplace();
        hw::IniSettingsStore store(path);
        EXPECT_EQ(store.read("AccessCode"), read ? std::optional<std::string>("Ab7") : std::nullopt) << trace;
        EXPECT_EQ(store.write("language", "0"), asRoot) << trace;
        EXPECT_EQ(store.read("Language"), std::optional<std::string>("0")) << trace;
      }
      struct stat st {};
      ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
      EXPECT_EQ(st.st_mode & 07777, 0200u) << trace;
      EXPECT_EQ(st.st_uid, testsupport::plainUid()) << trace;
      // Readable again, for a test run as a user to see what it holds.
      ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0600), 0);
      const QByteArray now = !asRoot ? old
                             : read  ? QByteArray("[General]\nAccessCode=Ab7\nlanguage=0\n")
                                     : QByteArray("[General]\nlanguage=0\n");
      EXPECT_EQ(testsupport::readAll(path), now) << trace;
      EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                QStringList{QStringLiteral("s.ini")});
    }
  }
}

// A store run as root leaves the user's file the user's, so the user's own
// stores go on working.
TEST(IniSettings, AStoreAsRootLeavesTheUsersFileTheirs) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root";
  QTemporaryDir dir;
  testsupport::giveToPlainUser(dir.path());
  const QString path = dir.filePath(QStringLiteral("s.ini"));
  {
    const testsupport::AsPlainUser user;
    ASSERT_TRUE(hw::IniSettingsStore(path).write("AccessCode", "Ab7"));
  }
  ASSERT_TRUE(hw::IniSettingsStore(path).write("language", "1"));
  const testsupport::AsPlainUser user;
  hw::IniSettingsStore store(path);
  EXPECT_EQ(store.read("AccessCode"), std::optional<std::string>("Ab7"));
  EXPECT_TRUE(store.write("language", "0"));
}

// A serial line that records what the probe did to it.
class RecordingSerial : public platform::SerialPort {
 public:
  std::vector<std::string>* log;
  explicit RecordingSerial(std::vector<std::string>* l) : log(l) {}
  bool open(int com, std::string_view settings) override {
    log->push_back("open COM" + std::to_string(com) + " " + std::string(settings));
    open_ = com != 2;
    return open_;
  }
  void close() override {
    if (open_) log->push_back("close");
    open_ = false;
  }
  bool isOpen() const override { return open_; }
  bool write(std::span<const std::uint8_t> bytes) override {
    log->push_back("write " + std::string(bytes.begin(), bytes.end()));
    return true;
  }
  std::size_t bytesAvailable() override { return 0; }
  std::vector<std::uint8_t> read(std::size_t) override { return {}; }
  void clearInput() override {}
  void clearOutput() override {}

 private:
  bool open_ = false;
};

TEST(SerialProbe, OpensAt19200And8N1SendsAndCloses) {
  std::vector<std::string> log;
  hw::SerialProbePort port(std::make_unique<RecordingSerial>(&log));
  int waits = 0;
  const auto wait = [&waits](std::chrono::milliseconds) { ++waits; };
  EXPECT_TRUE(hw::CheckPort(port, 1, wait));
  EXPECT_FALSE(hw::CheckPort(port, 2, wait));
  EXPECT_EQ(log, (std::vector<std::string>{"open COM1 19200,N,8,1", "write ATI1\r", "close", "open COM2 19200,N,8,1"}));
  EXPECT_EQ(waits, 1);
}

}  // namespace
