/*
 * An in-memory settings store with case-blind names, thin read and write helpers, and the parsing
 * of the stored model and language texts at start-up and their writing back at exit.
 */
#include "hw-22t/core/settings.h"

#include <cmath>
#include <cstdint>

#include "platform/numtext.h"

namespace hw {

namespace {

// Folds only ASCII A..Z; other bytes, UTF-8 included, stay as they are.
std::string lowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

}  // namespace

std::optional<std::string> MemorySettingsStore::read(std::string_view name) const {
  const auto it = values_.find(lowerAscii(name));
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

bool MemorySettingsStore::write(std::string_view name, std::string_view text) {
  if (failWrites) return false;
  values_[lowerAscii(name)] = std::string(text);
  return true;
}

std::string RegGetString(const SettingsStore& store, std::string_view name) {
  return store.read(name).value_or(std::string());
}

bool RegSetString(SettingsStore& store, std::string_view name, std::string_view text) {
  return store.write(name, text);
}

// Compared exactly with 1.0, so "1.5" or "2" give English.
int ParseLangCode(std::string_view text) { return numtext::readNumber(text) == 1.0 ? 1 : 0; }

int ParseModelValue(std::string_view text) {
  if (text.empty()) return 4;
  // The number is brought to a whole number first; anything beyond 64 bits
  // is held at the bound, whose low bits are as good as any.
  double v = std::nearbyint(numtext::readNumber(text));
  // The negated test also catches NaN, so the cast to int64 below stays in range.
  if (!(v > -9e18)) v = -9e18;
  if (v > 9e18) v = 9e18;
  // Example: "28" gives 28 & 0x0F = 12; "-1" becomes all ones as unsigned, giving 15.
  return static_cast<int>(static_cast<std::uint64_t>(static_cast<std::int64_t>(v)) & 0x0F);
}

std::string ReadAccessCode(const SettingsStore& store) {
  std::string code = RegGetString(store, kSettingAccessCode);
  return code.empty() ? std::string(kDefaultAccessCode) : code;
}

void ReadStartupSettings(const SettingsStore& store, HwCore& core) {
  core.BandIndex = ParseModelValue(RegGetString(store, kSettingModel));
  core.LangCode = ParseLangCode(RegGetString(store, kSettingLanguageRead));
}

// Stores the raw byte, e.g. 0xFC as "252", which ParseModelValue turns back into code 12.
void WriteExitSettings(SettingsStore& store, const HwCore& core) {
  (void)RegSetString(store, kSettingModel, std::to_string(core.RadioMemory[kModelCodeAddr]));
  (void)RegSetString(store, kSettingLanguageWrite, std::to_string(core.LangCode));
}

}  // namespace hw
