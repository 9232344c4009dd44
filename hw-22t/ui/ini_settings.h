#pragma once
// The settings kept between runs, in a per-user INI file. The file written
// holds the program's own values (those named in kProgramSettings, and any
// value written through the store) and nothing else that stood in the file,
// so junk in it is dropped at the next store instead of being carried on. A
// value read under one of those names but too long to be the program's (over
// 256 characters) is read, but not written back; one in a form that is not
// text (a byte array) reads as missing but is written back as it was, so a
// value the user put there by hand is never lost.
//
// Something at the file's name that is not a regular file (a pipe, a device,
// a directory) counts as no settings, and is never opened or replaced. A
// file that is there but cannot be read (one the user may write but not
// read) is never replaced, whatever its size: every store fails. A readable
// file larger than the program ever writes (over 64 KiB) is not read, and
// the next store puts a small file in its place.
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <map>
#include <optional>

#include "hw-22t/core/settings.h"

namespace hw {

class IniSettingsStore : public SettingsStore {
 public:
  // The user's file (HW-22T/HW-22T.ini in the user's configuration folder).
  IniSettingsStore();
  // A file of the caller's choosing. What it holds is read here, once.
  explicit IniSettingsStore(const QString& path);

  // Names are matched without regard to case. A value written by hand with
  // commas that are not quoted reads as the text written, without blanks
  // around its commas; one that is neither text nor a number (a byte array)
  // reads as missing.
  std::optional<std::string> read(std::string_view name) const override;
  // Replaces the value whose name differs only in case, then saves the whole
  // file, as QSettings writes it, through the safe save; false when it could
  // not be saved (the file at the name is then as it was), the name holds no
  // regular file or one that could not be read. A name holding '/' or '\\'
  // is refused: QSettings would take it for a group's.
  bool write(std::string_view name, std::string_view text) override;

  QString fileName() const;

 private:
  struct Value {
    QString name;                    // as read or last written
    std::optional<QString> text;     // none: neither text nor a number
    std::optional<QVariant> stored;  // without a text: the value as read
    bool kept = false;               // goes into the file written
  };
  // The kept values as QSettings writes them; none when it could not.
  std::optional<QByteArray> fileBytes() const;

  QString path_;
  bool unreadable_ = false;          // a file stood there that could not be read
  std::map<QString, Value> values_;  // key: the name case-folded
};

}  // namespace hw
