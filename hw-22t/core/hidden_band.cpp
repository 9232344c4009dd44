/*
 * Login box texts by language, the code comparison, and the band list change after a login: the
 * hidden band item is added and chosen, or removed and band 0 restored, each switch followed by
 * ApplyBand, ResetMemory and a channel refresh.
 */
#include "hw-22t/core/hidden_band.h"

namespace hw {

// Only code 1 gives Chinese; any other code gives English.
LoginTexts LoginBoxTexts(int langCode) {
  if (langCode == 1) return {"请输入密码！", "密码", "确定(&O)", "取消(&C)", "密码无效！"};
  return {"Please Input The password!", "Password", "&Ok", "&Cancel", "Invalid Password!"};
}

bool AccessCodeMatches(std::string_view typed, std::string_view accessCode) { return typed == accessCode; }

void HiddenBandAfterLogin(HwCore& core, BandListHost& host) {
  if (host.bandItemCount() == 2) {
    host.addBandItem(kHiddenBandItem);
    if (!host.confirmClearData()) return;
    // BandIndex first, so that a band list reporting the selection finds no change.
    core.BandIndex = 2;
    host.setBandSelection(2);
    ApplyBand(core, host);
    ResetMemory(core);
    host.refreshChannel();
    return;
  }
  if (host.bandItemCount() > 2) host.removeBandItem(2);
  if (core.BandIndex != 2) return;
  host.noticeClearData();
  core.BandIndex = 0;
  host.setBandSelection(0);
  ApplyBand(core, host);
  ResetMemory(core);
  host.refreshChannel();
}

}  // namespace hw
