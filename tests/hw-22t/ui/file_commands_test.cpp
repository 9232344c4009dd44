// File New, Open, Save and Save As on .dat files, from the tools to the disk.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QWindow>
#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "hw-22t/core/data_file.h"
#include "tests/support/file_faults.h"
#include "ui_fixture.h"

namespace {

using hwtest::MainFixture;
using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;

using testsupport::readAll;
using testsupport::writeAll;

QByteArray toBytes(const hw::Bytes& b) {
  return QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size()));
}

// A data file holding `image`.
QByteArray dataFile(const hw::MemoryImage& image) { return toBytes(hw::PackDataFile(image)); }

hw::MemoryImage defaults(std::uint8_t band) {
  hw::HwCore core;
  core.RadioMemory[hw::kBandByte] = band;
  hw::ResetMemory(core);
  return core.RadioMemory;
}

struct FileFixture : MainFixture {
  QString previousDir;
  void SetUp() override {
    MainFixture::SetUp();
    previousDir = QDir::currentPath();
    QDir::setCurrent(dir.path());
  }
  void TearDown() override {
    QDir::setCurrent(previousDir);
    MainFixture::TearDown();
  }
  QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
  void open(const QString& file) {
    dialogs.answers.push_back(file);
    click("miFile", "miOpen");
  }
};

TEST_F(FileFixture, SaveAsThenOpenGoesRoundTheDisk) {
  core().RadioMemory[0x100] = 0x42;
  // The untitled data goes through the save dialog, pre-filled with the name.
  dialogs.answers.push_back(path("first.dat"));
  click("tlbAction", "miSave");
  EXPECT_EQ(dialogs.asked, QStringList{"save GKT Data Files (*.dat) Untitled.dat"});
  EXPECT_EQ(QString::fromStdString(core().DataFileName), path("first.dat"));
  EXPECT_EQ(title(), QStringLiteral("HW-22T[134 - 176 MHz]{ FileName: %1]").arg(path("first.dat")));
  const QByteArray onDisk = readAll(path("first.dat"));
  const hw::DataFileResult saved = hw::UnpackDataFile(hw::Bytes(onDisk.begin(), onDisk.end()));
  ASSERT_EQ(saved.status, hw::DataFileStatus::Loaded);
  EXPECT_EQ(saved.image, core().RadioMemory);
  EXPECT_EQ(saved.image[hw::kBandByte], 0x00);
  EXPECT_TRUE(hw::IsModified(core()));  // a save takes no snapshot
  EXPECT_TRUE(messages.shown.empty());

  // A named file is written at once.
  dialogs.asked.clear();
  core().RadioMemory[0x101] = 0x43;
  click("miFile", "miSave");
  EXPECT_TRUE(dialogs.asked.isEmpty());
  EXPECT_EQ(readAll(path("first.dat")), dataFile(core().RadioMemory));

  // Opening asks first (modified), "No" goes on to the open dialog.
  const hw::MemoryImage saveImage = core().RadioMemory;
  core().RadioMemory.fill(0x11);
  log.clear();
  messages.answers = {MsgResult::No};
  open(path("first.dat"));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, QStringLiteral("File has been modified, save it now?"));
  EXPECT_EQ(messages.shown[0].title, QStringLiteral("HW-22T"));
  EXPECT_EQ(messages.shown[0].buttons, MsgButtons::YesNoCancel);
  EXPECT_EQ(messages.shown[0].icon, MsgIcon::Exclamation);
  EXPECT_EQ(dialogs.asked.last(), QStringLiteral("open GKT Data Files (*.dat)"));
  EXPECT_EQ(core().RadioMemory, saveImage);
  EXPECT_FALSE(hw::IsModified(core()));
  EXPECT_EQ(log, (QStringList{"TransferFocus", "SaveCHData", "RefreshChannel"}));
}

TEST_F(FileFixture, CaptionShowsAFileNameWithTheModifiedMarkerAsItIs) {
  // The caption as the system shows it, not the title property.
  main->winId();
  const auto shown = [this] { return main->windowHandle()->title(); };
  const QString name = path("a[*]b.dat");
  const QString want = QStringLiteral("HW-22T[134 - 176 MHz]{ FileName: %1]").arg(name);
  dialogs.answers.push_back(name);
  click("miFile", "miSaveAs");  // the end of a save
  EXPECT_EQ(shown(), want);
  main->setWindowModified(true);
  EXPECT_EQ(shown(), want);
  main->setWindowModified(false);
  messages.answers = {MsgResult::No};  // the data was modified: not saved again
  open(name);                          // the band read after a load
  EXPECT_EQ(QString::fromStdString(core().DataFileName), name);
  EXPECT_EQ(shown(), want);
}

TEST_F(FileFixture, OpenReadsTheBandAndAsksNoBandQuestion) {
  // The hidden band listed, then a file of band byte 0x13 loaded.
  messages.answers = {MsgResult::Cancel};
  hwtest::whenModal([](QWidget* w) {
    QTest::keyClicks(w->findChild<QLineEdit*>(QStringLiteral("txtPassword")), QStringLiteral("38"));
    w->findChild<QPushButton*>(QStringLiteral("CmdOK"))->click();
  });
  QTest::mousePress(main->statusBarWidget(), Qt::RightButton, Qt::KeyboardModifiers(Qt::ShiftModifier), QPoint(4, 4));
  ASSERT_EQ(tools().comboCount("tlbFreqSel", "cboFreqSel"), 3);
  messages.clear();

  hw::MemoryImage image = defaults(0x13);
  image[0] = 0x05;
  writeAll(path("hidden.dat"), dataFile(image));
  open(path("hidden.dat"));
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(core().RadioMemory, image);
  EXPECT_EQ(core().BandIndex, 2);
  EXPECT_EQ(tools().comboIndex("tlbFreqSel", "cboFreqSel"), 0);
  EXPECT_EQ(title(), QStringLiteral("HW-22T[136 - 174 MHz]{ FileName: %1]").arg(path("hidden.dat")));
}

TEST_F(FileFixture, RefusedFilesChangeNothing) {
  hw::Bytes content = hw::BuildDataFileContent(defaults(0x14));
  struct Case {
    const char* name;
    QByteArray bytes;
  };
  hw::Bytes lower = content;
  lower[0] = 'k';
  hw::Bytes shortContent(content.begin(), content.end() - 1);
  hw::Bytes longContent = content;
  longContent.push_back(0);
  const Case cases[] = {
      {"lower.dat", toBytes(hw::EliminatorEncode(lower))},
      {"short.dat", toBytes(hw::EliminatorEncode(shortContent))},
      {"long.dat", toBytes(hw::EliminatorEncode(longContent))},
      {"broken.dat", QByteArray::fromHex("000006ff0000077f01")},
      {"huge.dat", QByteArray(2 * 1024 * 1024, '\0')},
  };
  core().RadioMemory[5] = 0x55;
  const hw::MemoryImage image = core().RadioMemory;
  for (const Case& c : cases) {
    writeAll(path(c.name), c.bytes);
    messages.clear();
    messages.answers = {MsgResult::No};
    open(path(c.name));
    ASSERT_EQ(messages.shown.size(), 2u) << c.name;
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("Incorrect File Type.")) << c.name;
    EXPECT_EQ(messages.shown[1].title, QStringLiteral("Error"));
    EXPECT_EQ(messages.shown[1].icon, MsgIcon::Critical);
    EXPECT_EQ(core().RadioMemory, image) << c.name;
    EXPECT_EQ(core().DataFileName, "Untitled.dat");
    EXPECT_EQ(title(), QStringLiteral("HW-22T[134 - 176 MHz]{ FileName: Untitled.dat]"));
  }
  // A file of the content alone and a zero count byte loads.
  hw::Bytes plain = content;
  plain.push_back(0x00);
  writeAll(path("plain.dat"), toBytes(plain));
  messages.clear();
  messages.answers = {MsgResult::No};
  open(path("plain.dat"));
  EXPECT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(core().RadioMemory, defaults(0x14));
  EXPECT_FALSE(QFile::exists(path("tempdrap.dat")));
}

TEST_F(FileFixture, CancelAnEmptyFileAndAFifoEndSilently) {
  writeAll(path("empty.dat"), QByteArray());
  ASSERT_EQ(::mkfifo(path("fifo.dat").toLocal8Bit().constData(), 0600), 0);
  for (const std::optional<QString>& answer :
       {std::optional<QString>(), std::optional<QString>(path("empty.dat")), std::optional<QString>(path("fifo.dat")),
        std::optional<QString>(path("missing.dat"))}) {
    dialogs.answers.push_back(answer);
    click("miFile", "miOpen");
  }
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(dialogs.asked.size(), 4);
  EXPECT_EQ(core().DataFileName, "Untitled.dat");
}

TEST_F(FileFixture, OpenQuestionCancelShowsNoDialogAndYesSavesUntitledHere) {
  core().RadioMemory[0] = 0x01;
  messages.answers = {MsgResult::Cancel};
  click("miFile", "miOpen");
  EXPECT_TRUE(dialogs.asked.isEmpty());

  messages.answers = {MsgResult::Yes};
  click("miFile", "miOpen");  // the dialog is then cancelled
  EXPECT_EQ(dialogs.asked, QStringList{"open GKT Data Files (*.dat)"});
  EXPECT_EQ(readAll(path("Untitled.dat")), dataFile(core().RadioMemory));
}

TEST_F(FileFixture, FailedYesSaveStillOpens) {
  // A folder in the way of the save: its own message, then Open goes on.
  core().DataFileName = path("nofolder/x.dat").toStdString();
  core().RadioMemory[0] = 0x01;
  writeAll(path("good.dat"), dataFile(defaults(0x24)));
  messages.answers = {MsgResult::Yes};
  open(path("good.dat"));
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[1].title, QStringLiteral("HW-22T"));
  EXPECT_EQ(core().RadioMemory, defaults(0x24));
  EXPECT_EQ(core().BandIndex, 1);
}

TEST_F(FileFixture, SaveFailuresReportAndKeepTheOldFile) {
  // Save As into a missing folder: the message, the new name kept, the caption not.
  dialogs.answers.push_back(path("gone/new.dat"));
  click("miFile", "miSaveAs");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].title, QStringLiteral("HW-22T"));
  EXPECT_EQ(messages.shown[0].icon, MsgIcon::Exclamation);
  EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("new.dat")));
  EXPECT_EQ(QString::fromStdString(core().DataFileName), path("gone/new.dat"));
  EXPECT_EQ(title(), QStringLiteral("HW-22T[134 - 176 MHz]{ FileName: Untitled.dat]"));

  // Saving over a larger file leaves exactly the new bytes.
  writeAll(path("big.dat"), QByteArray(20000, 'x'));
  dialogs.answers.push_back(path("big.dat"));
  messages.clear();
  click("miFile", "miSaveAs");
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(readAll(path("big.dat")), dataFile(core().RadioMemory));

  // A stale temporary file of the old program is neither read nor changed.
  const QByteArray stale(10 * 1024, 'z');
  writeAll(path("tempdrap.dat"), stale);
  core().RadioMemory[7] = 0x07;
  click("miFile", "miSave");
  EXPECT_EQ(readAll(path("tempdrap.dat")), stale);
  messages.answers = {MsgResult::No};
  open(path("big.dat"));
  EXPECT_EQ(core().RadioMemory[7], 0x07);
  EXPECT_EQ(readAll(path("tempdrap.dat")), stale);

  // Opening a data file that happens to carry that name leaves it whole.
  writeAll(path("tempdrap.dat"), dataFile(defaults(0x24)));
  const QByteArray planted = readAll(path("tempdrap.dat"));
  open(path("tempdrap.dat"));
  EXPECT_EQ(core().BandIndex, 1);
  EXPECT_EQ(readAll(path("tempdrap.dat")), planted);
}

// The disk takes no more bytes: Ctrl+S over a loaded file and Save As to a
// new name both report the failure, the caption stays, the old file is whole
// and the new name gets no file.
TEST_F(FileFixture, ASaveTheDiskCannotHoldKeepsTheOldFile) {
  writeAll(path("old.dat"), dataFile(defaults(0x24)));
  const QByteArray old = readAll(path("old.dat"));
  open(path("old.dat"));
  core().RadioMemory[0x20] = 0x33;
  const QString caption = title();
  QApplication::setActiveWindow(main.get());
  {
    testsupport::FileSizeCap full(0);
    QTest::keyClick(main.get(), Qt::Key_S, Qt::ControlModifier);
    dialogs.answers.push_back(path("new.dat"));
    click("miFile", "miSaveAs");
  }
  ASSERT_EQ(messages.shown.size(), 2u);
  for (const platform::Message& m : messages.shown) {
    EXPECT_EQ(m.title, QStringLiteral("HW-22T"));
    EXPECT_EQ(m.icon, MsgIcon::Exclamation);
  }
  EXPECT_TRUE(messages.shown[0].text.startsWith(path("old.dat") + "\n")) << messages.shown[0].text.toStdString();
  EXPECT_TRUE(messages.shown[1].text.startsWith(path("new.dat") + "\n"));
  EXPECT_EQ(title(), caption);
  EXPECT_EQ(readAll(path("old.dat")), old);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString(), "old.dat");
}

// Every byte reaches the disk, which then fails to store them: Ctrl+S says
// so in the system's words and the old file stays.
TEST_F(FileFixture, ASaveTheDiskFailsToStoreKeepsTheOldFile) {
  writeAll(path("old.dat"), dataFile(defaults(0x24)));
  const QByteArray old = readAll(path("old.dat"));
  open(path("old.dat"));
  core().RadioMemory[0x20] = 0x33;
  QApplication::setActiveWindow(main.get());
  {
    testsupport::FailingDiskFlush disk(EIO);
    QTest::keyClick(main.get(), Qt::Key_S, Qt::ControlModifier);
  }
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].icon, MsgIcon::Exclamation);
  EXPECT_EQ(messages.shown[0].text, path("old.dat") + "\n" + qt_error_string(EIO));
  EXPECT_EQ(readAll(path("old.dat")), old);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString(), "old.dat");
}

// Save As over a pipe, a link to a device or a folder is refused before
// anything is written; a link to a regular file saves into it. A pipe named
// like the old program's temporary file is never opened either.
TEST_F(FileFixture, SavingOverWhatIsNotARegularFileIsRefused) {
  const QString device = testsupport::nullDevice(dir.path());
  ASSERT_EQ(::mkfifo(path("pipe.dat").toLocal8Bit().constData(), 0600), 0);
  ASSERT_EQ(::mkfifo(path("tempdrap.dat").toLocal8Bit().constData(), 0600), 0);
  ASSERT_TRUE(QFile::link(device, path("null.dat")));
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.dat"));
  writeAll(path("real.bin"), "old");
  ASSERT_TRUE(QFile::link(path("real.bin"), path("link.dat")));
  const auto entries = [this] {
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).join(' ').toStdString();
  };
  const std::string before = entries();
  const QString caption = title();
  testsupport::FifoGuard pipeGuard(path("pipe.dat"));
  testsupport::FifoGuard tempGuard(path("tempdrap.dat"));
  for (const char* name : {"pipe.dat", "null.dat", "folder.dat"}) {
    messages.clear();
    dialogs.answers.push_back(path(name));
    click("miFile", "miSaveAs");
    ASSERT_EQ(messages.shown.size(), 1u) << name;
    EXPECT_EQ(messages.shown[0].text, path(name) + QStringLiteral("\nNot a regular file"));
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("HW-22T"));
    EXPECT_EQ(title(), caption) << name;
  }
  EXPECT_EQ(entries(), before);
  EXPECT_TRUE(testsupport::isFifo(path("pipe.dat")));
  EXPECT_TRUE(testsupport::isCharDevice(device));
  EXPECT_TRUE(testsupport::isLinkTo(path("null.dat"), device));
  EXPECT_TRUE(QDir(path("folder.dat")).isEmpty());

  messages.clear();
  dialogs.answers.push_back(path("link.dat"));
  click("miFile", "miSaveAs");
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(readAll(path("real.bin")), dataFile(core().RadioMemory));
  EXPECT_TRUE(testsupport::isLinkTo(path("link.dat"), path("real.bin")));
  messages.answers = {MsgResult::No};
  open(path("link.dat"));
  EXPECT_EQ(title(), QStringLiteral("HW-22T[134 - 176 MHz]{ FileName: %1]").arg(path("link.dat")));
  EXPECT_FALSE(pipeGuard.touched());
  EXPECT_FALSE(tempGuard.touched());
  EXPECT_TRUE(testsupport::isFifo(path("tempdrap.dat")));
}

TEST_F(FileFixture, NewAsksAndKeepsNameSnapshotAndBand) {
  hw::MemoryImage image = defaults(0x24);
  image[0] = 0x05;
  writeAll(path("one.dat"), dataFile(image));
  open(path("one.dat"));
  const std::string name = core().DataFileName;
  const QString caption = title();

  messages.answers = {MsgResult::Cancel};
  click("tlbAction", "miNew");
  EXPECT_EQ(core().RadioMemory[0], 0x05);
  log.clear();
  messages.answers = {MsgResult::Ok};
  click("miFile", "miNew");
  EXPECT_EQ(log, (QStringList{"TransferFocus", "RefreshChannel"}));
  EXPECT_EQ(core().RadioMemory, defaults(0x24));
  EXPECT_EQ(core().DataFileName, name);
  EXPECT_EQ(title(), caption);
  EXPECT_TRUE(hw::IsModified(core()));  // the snapshot is the loaded file's
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[1].title, QStringLiteral("Alert!"));
  EXPECT_EQ(messages.shown[1].buttons, MsgButtons::OkCancel);

  // Save then writes under the loaded file's name without a dialog.
  dialogs.asked.clear();
  click("miFile", "miSave");
  EXPECT_TRUE(dialogs.asked.isEmpty());
  EXPECT_EQ(readAll(path("one.dat")), dataFile(defaults(0x24)));
}

}  // namespace
