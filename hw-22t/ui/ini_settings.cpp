#include "hw-22t/ui/ini_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QVariant>
#include <algorithm>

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

bool isPlain(char16_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
}

bool isHexDigit(char16_t c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

QString hex(char16_t c, int width) { return QStringLiteral("%1").arg(unsigned(c), width, 16, QLatin1Char('0')); }

// A name as QSettings writes it: every character but letters, digits, '.',
// '-' and '_' as "%U" and four hex digits.
QString iniName(const QString& name) {
  QString out;
  for (const QChar c : name) out += isPlain(c.unicode()) ? QString(c) : QStringLiteral("%U") + hex(c.unicode(), 4);
  return out;
}

// A value as QSettings reads it back. Plain text stands as it is; anything
// else goes in quotes, with '\' and '"' escaped and control characters in
// hex. The reader takes every hex digit after "\x", so a hex digit right
// after such an escape is escaped too; and it takes a leading '@' for a type
// mark, so that one is doubled.
QString iniValue(const QString& text) {
  const QString value = text.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + text : text;
  if (!value.isEmpty() && std::all_of(value.begin(), value.end(), [](QChar c) { return isPlain(c.unicode()); }))
    return value;
  QString out = QStringLiteral("\"");
  bool afterHex = false;
  for (const QChar c : value) {
    const char16_t u = c.unicode();
    afterHex = u < 0x20 || u == 0x7F || (afterHex && isHexDigit(u));
    if (afterHex) {
      out += QStringLiteral("\\x") + hex(u, 1);
      continue;
    }
    if (u == '\\' || u == '"') out += QLatin1Char('\\');
    out += c;
  }
  return out + QLatin1Char('"');
}

// QSettings reads text from a file, but one that wrote the file in this
// process hands back the values as it was given them, numbers among them.
bool isTextOrNumber(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return true;
    default: return false;
  }
}

}  // namespace

IniSettingsStore::IniSettingsStore()
    : IniSettingsStore(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                       QStringLiteral("/HW-22T/HW-22T.ini")) {}

IniSettingsStore::IniSettingsStore(const QString& path) : path_(path) {
  // QSettings reads its file as it is made, and a pipe there would block it
  // until a writer came: the name is looked at first, without opening it.
  if (platform::isNonRegularFile(path) || QFileInfo(path).size() > kMaxSettingsBytes) return;
  const QSettings ini(path, QSettings::IniFormat);
  for (const QString& name : ini.childKeys()) {
    const QVariant value = ini.value(name);
    Value v{name, std::nullopt, false};
    if (isTextOrNumber(value)) {
      v.text = value.toString();
      v.kept = isProgramSetting(name) && v.text->size() <= kMaxCarriedChars;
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
  values_[wanted.toCaseFolded()] = Value{wanted, qName(text), true};
  QString file = QStringLiteral("[General]\n");
  for (const auto& [key, v] : values_)
    if (v.kept) file += iniName(v.name) + QLatin1Char('=') + iniValue(*v.text) + QLatin1Char('\n');
  // The first store makes the file's folder: the safe save writes beside the file.
  QDir().mkpath(QFileInfo(path_).absolutePath());
  return platform::saveWholeFile(path_, file.toUtf8()).saved;
}

}  // namespace hw
