#pragma once
// The single-channel window: one channel at a time, picked by a number box
// and a scroll bar. Only the grid's hidden Edit button opens it.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "lk-t5/channels/chann_edit_model.h"
#include "lk-t5/ui/app_context.h"

namespace lk5 {

class FormChannEdit : public platform::ChildWindow {
  Q_OBJECT
 public:
  explicit FormChannEdit(AppContext& ctx);
  ~FormChannEdit() override;

  void load() override;
  void unload() override;
  void activated() override;
  Qt::WindowFlags frameFlags() const override;

  QLabel* Label_CHN;
  QLineEdit* Text_CHN;
  QScrollBar* VScroll1;
  QGroupBox* Frame1;
  QLabel* Label_RX_freq;
  QLineEdit* Text_RX_Freq;
  QLabel* Label_TX_freq;
  QLineEdit* Text_TX_Freq;
  QLabel* Label_Decode;
  QComboBox* Combo_Decode;
  QLabel* Label_Encode;
  QComboBox* Combo_Encode;
  QLabel* Label_TXP;
  QComboBox* Combo_TXP;
  QLabel* Label_WN;
  QComboBox* Combo_WN;
  QLabel* Label_Name;
  QLineEdit* Text_Name;
  QPushButton* Command_Close;
  QPushButton* Command_Help;

  // How many times a channel was shown (for observing the handlers).
  int showings() const { return showings_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Shows channel n: not in use -> cleared; otherwise the lists filled
  // afresh (when `fill`) and the record shown.
  void showChannel(int n, bool fill = true);
  void clearEditChann();
  void fillEditLists();
  void showEditChann(const lk::EditShown& shown);
  void setGridCaption(int n);
  void onScroll(int value);
  void onChannelTextChanged();
  void channelBoxLeft();
  void rxLeft();
  void txLeft();
  void prompt(lk::EditPrompt which);
  // The channel every entry and choice writes into: the one the boxes show.
  int channel() const;

  AppContext& ctx_;
  bool closing_ = false;
  int showings_ = 0;
  // The channel whose data the boxes hold, set whenever a channel is shown.
  // The grid's load resets Cur_Chann, also in the middle of a focus change
  // here, so entries never write into Cur_Chann directly.
  int shown_ = 1;
};

}  // namespace lk5
