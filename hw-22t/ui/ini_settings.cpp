#include "hw-22t/ui/ini_settings.h"

#include <QSettings>
#include <QStandardPaths>
#include <QVariant>

#include "platform/safe_save.h"

namespace hw {

namespace {

QString qName(std::string_view name) { return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())); }

}  // namespace

IniSettingsStore::IniSettingsStore()
    : IniSettingsStore(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                       QStringLiteral("/HW-22T/HW-22T.ini")) {}

// QSettings reads its file as it is made, and a pipe there would block it
// until a writer came; it is looked at first, without opening it.
IniSettingsStore::IniSettingsStore(const QString& path)
    : path_(path),
      settings_(platform::isNonRegularFile(path) ? nullptr : std::make_unique<QSettings>(path, QSettings::IniFormat)) {}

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
  // is done to what has become something other than a regular file.
  if (!settings_ || platform::isNonRegularFile(path_)) return false;
  const QString wanted = qName(name);
  for (const QString& key : settings_->childKeys()) {
    if (key != wanted && key.compare(wanted, Qt::CaseInsensitive) == 0) settings_->remove(key);
  }
  settings_->setValue(wanted, qName(text));
  settings_->sync();
  return settings_->status() == QSettings::NoError;
}

}  // namespace hw
