#include "hw-22t/core/ui/ini_settings.h"

#include <QSettings>
#include <QVariant>

namespace hw {

namespace {

QString qName(std::string_view name) { return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())); }

}  // namespace

IniSettingsStore::IniSettingsStore()
    : settings_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("HW-22T"),
                                            QStringLiteral("HW-22T"))) {}

IniSettingsStore::IniSettingsStore(const QString& path)
    : settings_(std::make_unique<QSettings>(path, QSettings::IniFormat)) {}

IniSettingsStore::~IniSettingsStore() = default;

QString IniSettingsStore::fileName() const { return settings_->fileName(); }

std::optional<std::string> IniSettingsStore::read(std::string_view name) const {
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
  const QString wanted = qName(name);
  for (const QString& key : settings_->childKeys()) {
    if (key != wanted && key.compare(wanted, Qt::CaseInsensitive) == 0) settings_->remove(key);
  }
  settings_->setValue(wanted, qName(text));
  settings_->sync();
  return settings_->status() == QSettings::NoError;
}

}  // namespace hw
