#include "hw-22t/ui/ini_settings.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QVariant>

#include "platform/safe_save.h"

namespace hw {

namespace {

QString qName(std::string_view name) { return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())); }

// The program writes two short values; a file many times that size was not
// written by it, and QSettings would read all of it, hold it in memory and
// write it out again.
constexpr qint64 kMaxSettingsBytes = 64 * 1024;

// Whether the name is free or holds a regular file of a size the program
// could have written. QSettings reads its file as it is made, and a pipe
// there would block it until a writer came; the name is looked at first,
// without opening it.
bool mayHoldSettings(const QString& path) {
  return !platform::isNonRegularFile(path) && QFileInfo(path).size() <= kMaxSettingsBytes;
}

}  // namespace

IniSettingsStore::IniSettingsStore()
    : IniSettingsStore(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                       QStringLiteral("/HW-22T/HW-22T.ini")) {}

IniSettingsStore::IniSettingsStore(const QString& path)
    : path_(path),
      settings_(mayHoldSettings(path) ? std::make_unique<QSettings>(path, QSettings::IniFormat) : nullptr) {}

IniSettingsStore::~IniSettingsStore() = default;

QString IniSettingsStore::fileName() const { return path_; }

std::optional<std::string> IniSettingsStore::read(std::string_view name) const {
  if (!settings_) return std::nullopt;
  const QString wanted = qName(name);
  for (const QString& key : settings_->childKeys()) {
    if (key.compare(wanted, Qt::CaseInsensitive) != 0) continue;
    const QVariant value = settings_->value(key);
    switch (value.typeId()) {
      case QMetaType::QString: return value.toString().toStdString();
      case QMetaType::Int:
      case QMetaType::UInt:
      case QMetaType::LongLong:
      case QMetaType::ULongLong: return value.toString().toStdString();
      default: return std::nullopt;
    }
  }
  return std::nullopt;
}

bool IniSettingsStore::write(std::string_view name, std::string_view text) {
  // Writing re-reads the file and then puts a new one in its place: neither
  // is done to what can no longer hold the settings.
  if (!settings_ || !mayHoldSettings(path_)) return false;
  const QString wanted = qName(name);
  for (const QString& key : settings_->childKeys()) {
    if (key != wanted && key.compare(wanted, Qt::CaseInsensitive) == 0) settings_->remove(key);
  }
  settings_->setValue(wanted, qName(text));
  settings_->sync();
  return settings_->status() == QSettings::NoError;
}

}  // namespace hw
