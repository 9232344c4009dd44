/*
 * Checks text-box input against an alphabet and a length cap, and supplies the alphabets for
 * channel names, frequencies and hex bytes.
 */
#include "hw-22t/editors/char_validator.h"

#include "hw-22t/editors/channel_codec.h"

namespace hw {

CharValidator::CharValidator(QString alphabet, int maxLength, bool upperCase, QObject* parent)
    : QValidator(parent), alphabet_(std::move(alphabet)), maxLength_(maxLength), upperCase_(upperCase) {}

QValidator::State CharValidator::validate(QString& input, int&) const {
  // The capitals are written back into the caller's string, so the box shows them. They are
  // counted against the cap and alphabet too.
  if (upperCase_) input = input.toUpper();
  // No Intermediate state is ever returned. Text that is too long, or that holds any character
  // outside the alphabet, is refused whole.
  if (input.size() > maxLength_) return Invalid;
  for (QChar c : input) {
    if (!alphabet_.contains(c)) return Invalid;
  }
  return Acceptable;
}

// The name alphabet comes from the codec's character table, so the box accepts exactly the
// characters that codec lists.
QString NameAlphabet() { return QString::fromStdString(NameCharTable()); }
QString FreqAlphabet() { return QStringLiteral("0123456789."); }
QString HexAlphabet() { return QStringLiteral("0123456789ABCDEF"); }

}  // namespace hw
