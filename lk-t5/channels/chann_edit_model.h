#pragma once
// The single-channel window's view of a channel record and its entries,
// without any widget. Tones are coded as in the grid; power and width live in
// byte 12 as the grid reads them.
#include <functional>
#include <optional>
#include <string>

#include "lk-t5/channels/channel_record.h"
#include "lk-t5/core/radio_image.h"

namespace lk {

enum class EditPrompt { RxOutOfRange, TxOutOfRange };
std::string editPromptText(EditPrompt prompt, bool chinese);
using EditPrompter = std::function<void(EditPrompt)>;

// What showing channel n puts into the window.
struct EditShown {
  bool inUse = false;  // false: boxes emptied, lists cleared and disabled
  std::string rx;
  std::string tx;
  int decode = -1;  // list position; -1: no position has the stored code
  int encode = -1;
  bool encodeEnabled = false;
  int power = 0;  // 0 "High", 1 "Low"
  int width = 0;  // 0 "Narrow", 1 "Wide"
};

// Showing channel n (1..16). A channel not in use is rewritten as 16 x 0xFF.
EditShown showEditChannel(RadioImage& image, int channel);

// What the window does after an entry.
enum class EditAfter {
  Keep,   // the box keeps its text; nothing is shown again
  Clear,  // the channel was deleted: show it as not in use
  Show,   // show the channel again from the record
};

struct EditEntry {
  std::string boxText;  // the entry box's text afterwards
  EditAfter after = EditAfter::Keep;
  std::optional<bool> encodeEnabled;  // transmit entry: the encode list's new state
};

// The receive box lost the focus with `text`, for channel n.
EditEntry editRxEntry(LkCore& core, int channel, const std::string& text, const EditPrompter& prompt);
// The transmit box lost the focus with `text`, for channel n.
EditEntry editTxEntry(LkCore& core, int channel, const std::string& text, const EditPrompter& prompt);

// The user chose a list position.
void editChooseDecode(RadioImage& image, int channel, int position);
void editChooseEncode(RadioImage& image, int channel, int position);
void editChoosePower(RadioImage& image, int channel, int position);  // 0 High, 1 Low
void editChooseWidth(RadioImage& image, int channel, int position);  // 0 Narrow, 1 Wide

// The grid caption the window sets for channel n:
// "Channel Information [ Channel -  5 ]".
std::string editGridCaption(int channel, bool chinese);

// The channel-number box: whether a typed digit passes (the number formed by
// the trimmed text and the digit is at most 16), and the number the text
// stands for (0 when it is not a number from 1 to 16).
bool channelDigitPasses(const std::string& text, char digit);
int channelNumberOf(const std::string& text);

}  // namespace lk
