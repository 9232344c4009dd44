/*
 * Translates between a channel's record in the radio image and the single-channel window.
 * showEditChannel reads a record into an EditShown, the two entry functions write typed
 * frequencies through the frequency codec and tell the window what to redraw, and the choose
 * functions write list choices straight into the record. The prompter is called before an
 * out-of-range text is replaced by the range's low end. A channel outside 1..16 leaves the image
 * untouched.
 */
#include "lk-t5/channels/chann_edit_model.h"

#include "lk-t5/core/freq_codec.h"
#include "platform/numtext.h"

namespace lk {

namespace {

// Decodes the four frequency bytes that start at byte `first`.
std::string freqText(const RadioImage& image, int channel, int first) {
  return Bcd_To_Freq_Text(image.get(channel, first), image.get(channel, first + 1), image.get(channel, first + 2),
                          image.get(channel, first + 3));
}

// Changes only the bits of `mask` in the flags byte; every other bit keeps its value.
void setBit(RadioImage& image, int channel, std::uint8_t mask, bool on) {
  const std::uint8_t old = image.get(channel, kFlags);
  image.set(channel, kFlags, static_cast<std::uint8_t>(on ? (old | mask) : (old & ~mask)));
}

void setTone(RadioImage& image, int channel, int first, int position) {
  // A channel outside 1..16 or a position outside the edit tone list is ignored, and the record
  // stays as it was.
  if (!isChannel(channel) || position < 0 || position > kEditToneLast) return;
  const ToneCode code = toneForPosition(position);
  image.set(channel, first, code.kind);
  image.set(channel, first + 1, code.index);
}

// Empty text is refused. Only ASCII digits count, so a blank, a sign or a point makes it false.
bool allDigits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

std::string editPromptText(EditPrompt prompt, bool chinese) {
  if (prompt == EditPrompt::RxOutOfRange) {
    return chinese ? "接收频率超出范围 ！" : "Over the range of receive frequency .";
  }
  return chinese ? "发射频率超出范围 ！" : "Over the range of Transmit frequency .";
}

EditShown showEditChannel(RadioImage& image, int channel) {
  EditShown shown;
  // A channel outside 1..16 gets the default EditShown: not in use, with both tone positions at
  // -1.
  if (!isChannel(channel)) return shown;
  // An empty record is rewritten whole to 0xFF, so no stray bytes are left behind its 0xFF receive
  // byte.
  if (channelEmpty(image, channel)) {
    clearChannel(image, channel);
    return shown;
  }
  const Block r = image.block(channel);
  shown.inUse = true;
  shown.rx = freqText(image, channel, kRxFirst);
  shown.decode = editTonePosition(r[kDecodeKind], r[kDecodeIndex]);
  // A first transmit byte of 0xFF means there is no transmit frequency: tx stays empty, and the
  // encode list shows position 0, disabled.
  if (r[kTxFirst] == 0xFF) {
    shown.encode = 0;
    shown.encodeEnabled = false;
  } else {
    shown.tx = freqText(image, channel, kTxFirst);
    shown.encode = editTonePosition(r[kEncodeKind], r[kEncodeIndex]);
    shown.encodeEnabled = true;
  }
  // Power is 1 (Low) when the low-power bit is set, and width is 1 (Wide) when the wide bit is
  // set.
  shown.power = (r[kFlags] & kLowPowerBit) ? 1 : 0;
  shown.width = (r[kFlags] & kWideBit) ? 1 : 0;
  return shown;
}

EditEntry editRxEntry(LkCore& core, int channel, const std::string& text, const EditPrompter& prompt) {
  // The box keeps the typed text and nothing is redrawn unless a step below changes `after`.
  EditEntry entry{text, EditAfter::Keep, std::nullopt};
  if (!isChannel(channel)) return entry;
  RadioImage& image = core.Radio_Data;
  // Blank text deletes the channel: every byte becomes 0xFF, the box is emptied and the window
  // shows the channel as not in use.
  if (isEmptyText(text)) {
    clearChannel(image, channel);
    entry.boxText.clear();
    entry.after = EditAfter::Clear;
    return entry;
  }
  // For an out-of-range value the prompt is shown first, and then the range's low end is written
  // in place of the typed text.
  if (editOutOfRange(numericValue(text), core.Range_Low, core.Range_High)) {
    if (prompt) prompt(EditPrompt::RxOutOfRange);
    entry.boxText = editClampText(core.Range_Low);
  }
  // This is read before the write, because writing the receive bytes makes channelEmpty false.
  const bool inUse = !channelEmpty(image, channel);
  if (!Freq_Text_To_Bcd(image, entry.boxText, channel, kRxFirst)) {
    // Refused by the codec: nothing is written, the record is shown again.
    entry.after = EditAfter::Show;
    return entry;
  }
  // A channel used for the first time gets the edit defaults and its channel bit. It is then shown
  // again so the lists follow the new record.
  if (!inUse) {
    setEditChannelDefaults(image, channel);
    entry.after = EditAfter::Show;
  }
  return entry;
}

EditEntry editTxEntry(LkCore& core, int channel, const std::string& text, const EditPrompter& prompt) {
  EditEntry entry{text, EditAfter::Keep, std::nullopt};
  if (!isChannel(channel)) return entry;
  RadioImage& image = core.Radio_Data;
  if (isEmptyText(text)) {
    // Blank text clears only the transmit frequency and the encode tone to 0xFF and disables the
    // encode list; the receive part stays and `after` stays Keep.
    for (int b = kTxFirst; b < kTxFirst + 4; ++b) image.set(channel, b, 0xFF);
    image.set(channel, kEncodeKind, 0xFF);
    image.set(channel, kEncodeIndex, 0xFF);
    entry.boxText.clear();
    entry.encodeEnabled = false;
    return entry;
  }
  if (editOutOfRange(numericValue(text), core.Range_Low, core.Range_High)) {
    if (prompt) prompt(EditPrompt::TxOutOfRange);
    entry.boxText = editClampText(core.Range_Low);
  }
  // A refused text leaves encodeEnabled unset, so the encode list keeps its state.
  if (!Freq_Text_To_Bcd(image, entry.boxText, channel, kTxFirst)) {
    entry.after = EditAfter::Show;
    return entry;
  }
  entry.encodeEnabled = true;
  return entry;
}

void editChooseDecode(RadioImage& image, int channel, int position) { setTone(image, channel, kDecodeKind, position); }

void editChooseEncode(RadioImage& image, int channel, int position) { setTone(image, channel, kEncodeKind, position); }

void editChoosePower(RadioImage& image, int channel, int position) {
  if (!isChannel(channel) || position < 0 || position > 1) return;
  // Position 1 (Low) sets the low-power bit and position 0 clears it; any other position is
  // ignored.
  setBit(image, channel, kLowPowerBit, position == 1);
}

void editChooseWidth(RadioImage& image, int channel, int position) {
  if (!isChannel(channel) || position < 0 || position > 1) return;
  setBit(image, channel, kWideBit, position == 1);
}

std::string editGridCaption(int channel, bool chinese) {
  return std::string(chinese ? "信道参数编辑 [ 信道 - " : "Channel Information [ Channel - ") +
         numtext::writeSigned(channel) + " ]";
}

bool channelDigitPasses(const std::string& text, char digit) {
  // For example, " 1" with '6' forms "16" and passes, while " 1" with '7' forms "17" and is
  // refused. Only the upper bound is tested here, so "0" passes; channelNumberOf gives 0 for it.
  if (digit < '0' || digit > '9') return false;
  const std::string formed = trimmed(text) + digit;
  if (!allDigits(formed)) return false;
  return numtext::readNumber(formed) <= 16;
}

int channelNumberOf(const std::string& text) {
  const std::string t = trimmed(text);
  // For example, " 5 " gives 5, while "17", "0" and "5a" each give 0.
  if (!allDigits(t)) return 0;
  const double v = numtext::readNumber(t);
  return (v >= 1 && v <= 16) ? static_cast<int>(v) : 0;
}

}  // namespace lk
