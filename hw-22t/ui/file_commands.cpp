// The file commands of the main window: New, Open, Save, Save As.
#include <QFile>
#include <QFileInfo>

#include "hw-22t/core/data_file.h"
#include "hw-22t/core/text_ids.h"
#include "hw-22t/ui/mdi_form.h"
#include "platform/message_box.h"
#include "platform/safe_save.h"

namespace hw {

namespace {

const QString kDataFileFilter = QStringLiteral("GKT Data Files (*.dat)");
const QString kProgramTitle = QStringLiteral("HW-22T");

// The bytes of a chosen file, at most one more than a data file may have;
// nullopt when it is not a regular file or cannot be read.
std::optional<Bytes> readChosenFile(const QString& path) {
  const QFileInfo info(path);
  if (!info.isFile()) return std::nullopt;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray data = file.read(static_cast<qint64>(kMaxDataFileBytes) + 1);
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  return Bytes(data.begin(), data.end());
}

}  // namespace

void MDIForm1::FileNew() {
  if (platform::showMessage(this, platform::MsgIcon::Exclamation, QStringLiteral("Alert!"),
                            resText(kText1322AllDataCleared),
                            platform::MsgButtons::OkCancel) != platform::MsgResult::Ok)
    return;
  ResetMemory(core);
  channelWindow().RefreshChannel();
}

void MDIForm1::FileOpen() {
  if (IsModified(core)) {
    const platform::MsgResult answer =
        platform::showMessage(this, platform::MsgIcon::Exclamation, kProgramTitle,
                              resText(kText1320FileModifiedSaveNow), platform::MsgButtons::YesNoCancel);
    if (answer == platform::MsgResult::Cancel) return;
    if (answer == platform::MsgResult::Yes) WriteDataFile();  // Open goes on whatever came of it
  }
  const std::optional<QString> path = dialogs_->openFile(this, kDataFileFilter);
  if (!path || path->isEmpty()) return;
  const std::optional<Bytes> bytes = readChosenFile(*path);
  if (!bytes) return;
  const DataFileResult result = UnpackDataFile(*bytes);
  if (result.status == DataFileStatus::Empty) return;
  if (result.status != DataFileStatus::Loaded) {
    platform::showMessage(this, platform::MsgIcon::Critical, QStringLiteral("Error"),
                          resText(kText1319IncorrectFileType));
    return;
  }
  core.RadioMemory = result.image;
  core.DataFileName = path->toStdString();
  readBand();
  channelWindow().RefreshChannel();
  TakeSnapshot(core);
}

void MDIForm1::FileSave() {
  if (core.DataFileName == "Untitled.dat") {
    FileSaveAs();
  } else {
    WriteDataFile();
  }
}

void MDIForm1::FileSaveAs() {
  const std::optional<QString> path =
      dialogs_->saveFile(this, kDataFileFilter, QString::fromStdString(core.DataFileName));
  if (!path || path->isEmpty()) return;
  core.DataFileName = path->toStdString();
  WriteDataFile();
}

bool MDIForm1::WriteDataFile() {
  const Bytes packed = PackDataFile(core.RadioMemory);
  const QString path = QString::fromStdString(core.DataFileName);
  // The packed bytes are built in memory and take the old file's place only
  // once all of them are on disk, so a failure leaves the old file whole.
  const platform::SaveResult result = platform::saveWholeFile(
      path, QByteArrayView(reinterpret_cast<const char*>(packed.data()), static_cast<qsizetype>(packed.size())));
  if (!result.saved) {
    platform::showMessage(this, platform::MsgIcon::Exclamation, kProgramTitle,
                          platform::saveFailureLines(path, result));
    return false;
  }
  setCaption(MainTitle(core));
  return true;
}

}  // namespace hw
