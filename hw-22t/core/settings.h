#pragma once
// The program's settings: a few named text values kept between runs.
// Value names are matched without regard to case, so "Language" (read at
// start) and "language" (written at exit) are one value.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "hw-22t/core/core_state.h"

namespace hw {

inline constexpr const char* kSettingModel = "Model";
inline constexpr const char* kSettingLanguageRead = "Language";
inline constexpr const char* kSettingLanguageWrite = "language";
inline constexpr const char* kSettingAccessCode = "AccessCode";
inline constexpr const char* kDefaultAccessCode = "38";
// Every value the program reads or writes: a store that keeps its values in a
// file carries none but these over from what the file held.
inline constexpr const char* kProgramSettings[] = {kSettingModel, kSettingLanguageRead, kSettingAccessCode};

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // The text stored under `name` (any case); nullopt when there is none or
  // when the stored value is not text or a number.
  virtual std::optional<std::string> read(std::string_view name) const = 0;
  // Stores `text` under `name`, replacing a value whose name differs only in
  // case. False when the value could not be written.
  virtual bool write(std::string_view name, std::string_view text) = 0;
};

// A store in memory, for tests and as a fall-back.
class MemorySettingsStore : public SettingsStore {
 public:
  std::optional<std::string> read(std::string_view name) const override;
  bool write(std::string_view name, std::string_view text) override;
  bool failWrites = false;  // makes every write fail

 private:
  std::map<std::string, std::string> values_;  // key: lower-case name
};

// The value as text; "" when it is missing. Never fails.
std::string RegGetString(const SettingsStore& store, std::string_view name);
// True when the value was written.
bool RegSetString(SettingsStore& store, std::string_view name, std::string_view text);

// The language from its stored text: the leading number (blanks skipped, "."
// as the point) 1 gives Chinese (1); everything else English (0).
int ParseLangCode(std::string_view text);
// The stored "Model" text as a model code: 4 for an empty text, else the low
// four bits of its leading number.
int ParseModelValue(std::string_view text);

// The access code of the login box: the stored one, "38" when none is stored
// (or the stored one is empty).
std::string ReadAccessCode(const SettingsStore& store);

// At start-up: "Model" into BandIndex (replaced by the band read from the
// image later), then "Language" into LangCode.
void ReadStartupSettings(const SettingsStore& store, HwCore& core);
// At exit: "Model" := the decimal of image byte 0x3D2, then "language" :=
// LangCode. The results are ignored, as no one could act on them.
void WriteExitSettings(SettingsStore& store, const HwCore& core);

}  // namespace hw
