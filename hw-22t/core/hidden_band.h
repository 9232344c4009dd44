#pragma once
// The login box's texts and check, and what a successful login does to the
// band list: add the hidden band and offer it, or take it away again.
#include <string>
#include <string_view>

#include "hw-22t/core/band.h"
#include "hw-22t/core/core_state.h"

namespace hw {

// The login box's own texts (not from the string table), by language.
struct LoginTexts {
  std::string caption;
  std::string label;
  std::string ok;
  std::string cancel;
  std::string invalid;  // the message for a wrong code
};
LoginTexts LoginBoxTexts(int langCode);

inline constexpr int kPasswordMaxLength = 10;

// The whole typed text against the access code, case-sensitive.
bool AccessCodeMatches(std::string_view typed, std::string_view accessCode);

// After a successful login. With exactly two items the hidden band is added
// and, once the user confirms text 1322, chosen (the image is reset); a
// cancel leaves the new item listed and nothing else changed. Otherwise item 2
// is removed (when there is one) and, if the hidden band was in force, the
// user is told (text 1322, OK only) and band 0 comes back with a reset image.
void HiddenBandAfterLogin(HwCore& core, BandListHost& host);

}  // namespace hw
