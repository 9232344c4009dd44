#pragma once
// A text-box validator that takes only characters of an alphabet, up to a
// length, optionally turning small letters into capitals; pasted text is held
// to the same rules as typed text.
#include <QString>
#include <QValidator>

namespace hw {

class CharValidator : public QValidator {
  Q_OBJECT
 public:
  CharValidator(QString alphabet, int maxLength, bool upperCase, QObject* parent = nullptr);
  State validate(QString& input, int& pos) const override;

 private:
  QString alphabet_;
  int maxLength_;
  bool upperCase_;
};

// The characters of channel names and of frequency texts.
QString NameAlphabet();
QString FreqAlphabet();
QString HexAlphabet();

}  // namespace hw
