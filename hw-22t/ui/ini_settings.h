#pragma once
// The settings kept between runs, in a per-user INI file. Something at the
// file's name that is not a regular file (a pipe, a device, a directory), or
// a file larger than the program ever writes (over 64 KiB), counts as no
// settings: nothing is read from it and nothing written to it.
#include <QString>
#include <memory>

#include "hw-22t/core/settings.h"

class QSettings;

namespace hw {

class IniSettingsStore : public SettingsStore {
 public:
  // The user's file (HW-22T/HW-22T.ini in the user's configuration folder).
  IniSettingsStore();
  // A file of the caller's choosing.
  explicit IniSettingsStore(const QString& path);
  ~IniSettingsStore() override;

  // Names are matched without regard to case. A value that is neither text
  // nor a number (a byte array, a list) reads as missing.
  std::optional<std::string> read(std::string_view name) const override;
  // Replaces every value whose name differs only in case; false when the
  // file could not be written or its name no longer holds one the store
  // would read.
  bool write(std::string_view name, std::string_view text) override;

  QString fileName() const;

 private:
  QString path_;
  std::unique_ptr<QSettings> settings_;  // none when the name held no regular file
};

}  // namespace hw
