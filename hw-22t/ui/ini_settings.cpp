#include "hw-22t/ui/ini_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVariant>

#include "platform/safe_save.h"

namespace hw {

namespace {

QString qName(std::string_view name) { return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())); }

// The program writes a few short values; a file many times that size was
// not written by it, and is not read.
constexpr qint64 kMaxSettingsBytes = 64 * 1024;

// One of the program's values read from the file is written back only when
// it is no longer than this: the program's values are a few characters, and
// a file of a few such values never comes near the size that is read.
constexpr qsizetype kMaxCarriedChars = 256;

bool isProgramSetting(const QString& name) {
  for (const char* own : kProgramSettings)
    if (name.compare(QLatin1String(own), Qt::CaseInsensitive) == 0) return true;
  return false;
}

// The text of a value as it stands in the file; none for a value that is
// not text (a byte array, a rectangle). QSettings reads text from a file,
// but one that wrote the file in this process hands back the values as it
// was given them, numbers among them. A value written by hand with a comma
// that is not quoted ("12,34") reads as a list of the texts between the
// commas: they are joined back as written (QSettings has dropped the blanks
// around each comma).
std::optional<QString> textOf(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return value.toString();
    case QMetaType::QStringList: return value.toStringList().join(QLatin1Char(','));
    default: return std::nullopt;
  }
}

}  // namespace

IniSettingsStore::IniSettingsStore()
    : IniSettingsStore(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                       QStringLiteral("/HW-22T/HW-22T.ini")) {}

IniSettingsStore::IniSettingsStore(const QString& path) : path_(path) {
  // QSettings reads its file as it is made, and a pipe there would block it
  // until a writer came: the name is looked at first, without opening it.
  if (platform::isNonRegularFile(path)) return;
  // A file there that cannot be read holds values not known here: the user's
  // own, kept by never putting another file in its place, however large it
  // is. QSettings tells so as it reads the file; one too large to be read
  // is only opened.
  if (QFileInfo(path).size() > kMaxSettingsBytes) {
    unreadable_ = !QFile(path).open(QIODevice::ReadOnly);
    return;
  }
  const QSettings ini(path, QSettings::IniFormat);
  if (ini.status() == QSettings::AccessError) {
    unreadable_ = true;
    return;
  }
  for (const QString& name : ini.childKeys()) {
    const QVariant value = ini.value(name);
    Value v{name, textOf(value), std::nullopt, false};
    if (v.text) {
      v.kept = isProgramSetting(name) && v.text->size() <= kMaxCarriedChars;
    } else if (isProgramSetting(name)) {
      // One of the program's values in a form it cannot read goes back into
      // the file as it came, until the program writes that value itself.
      v.stored = value;
      v.kept = true;
    }
    values_.emplace(name.toCaseFolded(), std::move(v));  // of names differing only in case, the first
  }
}

QString IniSettingsStore::fileName() const { return path_; }

std::optional<std::string> IniSettingsStore::read(std::string_view name) const {
  const auto it = values_.find(qName(name).toCaseFolded());
  if (it == values_.end() || !it->second.text) return std::nullopt;
  return it->second.text->toStdString();
}

bool IniSettingsStore::write(std::string_view name, std::string_view text) {
  const QString wanted = qName(name);
  // QSettings takes either slash in a name for a group's.
  if (wanted.contains(QLatin1Char('/')) || wanted.contains(QLatin1Char('\\'))) return false;
  values_[wanted.toCaseFolded()] = Value{wanted, qName(text), std::nullopt, true};
  if (unreadable_) return false;
  const std::optional<QByteArray> file = fileBytes();
  if (!file) return false;
  // The first store makes the file's folder: the safe save writes beside the file.
  QDir().mkpath(QFileInfo(path_).absolutePath());
  return platform::saveWholeFile(path_, *file).saved;
}

std::optional<QByteArray> IniSettingsStore::fileBytes() const {
  // QSettings writes the kept values in its own format to a file of its own,
  // in a folder only this user may enter; those bytes are the file saved.
  const QTemporaryDir dir;
  if (!dir.isValid()) return std::nullopt;
  const QString temp = dir.filePath(QStringLiteral("settings.ini"));
  {
    QSettings ini(temp, QSettings::IniFormat);
    ini.clear();
    for (const auto& [key, v] : values_)
      if (v.kept) ini.setValue(v.name, v.text ? QVariant(*v.text) : *v.stored);
    ini.sync();
    if (ini.status() != QSettings::NoError) return std::nullopt;
  }
  QFile written(temp);
  if (!written.open(QIODevice::ReadOnly)) return std::nullopt;
  return written.readAll();
}

}  // namespace hw
