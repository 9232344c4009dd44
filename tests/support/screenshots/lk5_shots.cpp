// LK-T5's pictures: the main window's dialogs, the channel grid with each of
// its editors, the feature windows and the radio-link windows during a
// transfer, in both languages and at a second main-window size.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "lk-t5/channels/frm_chann.h"
#include "lk-t5/link/form_adjust_txp.h"
#include "lk-t5/link/form_comm.h"
#include "lk-t5/ui/dialog_windows.h"
#include "tests/lk-t5/channels/records.h"
#include "tests/lk-t5/link/linked_main.h"
#include "tests/support/screenshots/shots.h"

namespace {

namespace kinds = lk5::kinds;
using testrec::rec;

// Joins a gtest fixture to the linked main window; SetUp makes that window the active one before
// each picture set.
struct Lk5Pictures : ::testing::Test, lk5test::LinkedMain {
  void SetUp() override { QApplication::setActiveWindow(&main); }
  // Every picture is of the whole main window, with the "lk5-" prefix on its name.
  void shoot(const QString& name) { shots::save(&main, QStringLiteral("lk5-") + name); }
  // Rows count from 1 here: row r is model row r - 1, while c is used as it stands. The click
  // lands on the centre of the cell in the grid's viewport.
  static void click(lk5::FrmChann* g, int r, int c) {
    const QRect rect = g->MSF_Chann->visualRect(g->MSF_Chann->model()->index(r - 1, c));
    QTest::mouseClick(g->MSF_Chann->viewport(), Qt::LeftButton, {}, rect.center());
  }
};

// Skips the nine characters of "Language_": "Language_chn" gives "chn".
QString language(const char* command) { return QString::fromLatin1(command + 9); }  // "chn", "eng"

TEST_F(Lk5Pictures, MainWindowDialogs) {
  // Each dialog kind is opened fresh in each language and closed after its picture, so no dialog
  // carries over into the next picture.
  for (const QString& kind : {kinds::Type, kinds::Setup, kinds::About, kinds::OpenChann, kinds::SaveChann}) {
    for (const char* lang : {"Language_chn", "Language_eng"}) {
      main.command(lang);
      main.host().openFresh(kind);
      shoot(QStringLiteral("%1-%2").arg(kind, language(lang)));
      main.host().closeIfOpen(kind);
    }
  }
}

TEST_F(Lk5Pictures, ChannelGridAndItsEditors) {
  main.core.Radio_Data.setBlock(1, rec({0x25, 0x06, 0x60, 0x44, 0x25, 0x06, 0x60, 0x44, 0, 0, 0, 0, 0x60}));
  main.core.Radio_Data.setBlock(2, rec({0x00, 0x20, 0x65, 0x44, 0x00, 0x00, 0x60, 0x44, 1, 51, 0, 12, 0x98}));
  main.core.Radio_Data.setBlock(3, rec({0x00, 0x00, 0x61, 0x44, 0xFF, 0xFF, 0xFF, 0xFF, 0, 120, 0, 0, 0x48}));
  // An invalid size leaves the main window as it is and adds no suffix; the second pass resizes it
  // to 1280x853 and adds "-large" to each name.
  for (const QSize size : {QSize(), QSize(1280, 853)}) {
    const QString suffix = size.isValid() ? QStringLiteral("-large") : QString();
    if (size.isValid()) main.resize(size);
    for (const char* lang : {"Language_chn", "Language_eng"}) {
      const QString l = language(lang);
      main.command(lang);
      main.command("Channel_edit");
      auto* g = dynamic_cast<lk5::FrmChann*>(main.host().window(kinds::Chann));
      ASSERT_NE(g, nullptr);
      shoot(QStringLiteral("frm_chann-%1%2").arg(l, suffix));
      // After the click on row 4, column 1, the text in Text_Edit is selected, erased and replaced
      // by typing "446.5", so the picture shows an edited value.
      click(g, 4, 1);
      g->Text_Edit->selectAll();
      QTest::keyClick(g->Text_Edit, Qt::Key_Backspace);
      QTest::keyClicks(g->Text_Edit, QStringLiteral("446.5"));
      shoot(QStringLiteral("frm_chann-text-%1%2").arg(l, suffix));
      click(g, 2, 3);
      shoot(QStringLiteral("frm_chann-combo-%1%2").arg(l, suffix));
      // The popup is shown for its own picture and hidden again before the next click.
      g->Combo_edit->showPopup();
      shoot(QStringLiteral("frm_chann-popup-%1%2").arg(l, suffix));
      g->Combo_edit->hidePopup();
      click(g, 2, 0);
      g->Command_Edit_Click();
      shoot(QStringLiteral("Form_Chann_Edit-%1%2").arg(l, suffix));
      // Closing every window at the end of each language pass makes the next pass open the grid
      // anew through Channel_edit.
      main.host().closeAll();
    }
  }
}

TEST_F(Lk5Pictures, FeatureWindows) {
  main.core.Radio_Data.setBlock(253, rec({10, 130, 210}));
  main.core.Radio_Data.setBlock(48, rec({'H', 'E', 'L', 'L', 'O'}));
  const struct {
    const char* command;
    QString kind;
  } windows[] = {
      {"Optional_edit", kinds::Option}, {"Dtmf_edit", kinds::Dtmf}, {"key_edit", kinds::Key},
      {"Message_edit", kinds::Message}, {"Scan_edit", kinds::Scan}, {"Test_edit", kinds::EditTest},
  };
  // The second pass resizes the main window to 1024x700, and its pictures get the "-large" suffix.
  for (const QSize size : {QSize(), QSize(1024, 700)}) {
    if (size.isValid()) main.resize(size);
    for (const auto& w : windows) {
      for (const char* lang : {"Language_chn", "Language_eng"}) {
        main.command(lang);
        main.command(QString::fromLatin1(w.command));
        shoot(QStringLiteral("%1-%2%3").arg(w.kind, language(lang),
                                            size.isValid() ? QStringLiteral("-large") : QString()));
        main.host().closeIfOpen(w.kind);
      }
    }
  }
}

// At the test screen's main window and at the one a 1024x768 screen gives.
TEST_F(Lk5Pictures, RadioLinkWindows) {
  // main.size() is read when the list is built, so the first pass keeps the window's starting size
  // and the second sets 683x512.
  for (const QSize size : {main.size(), QSize(683, 512)}) {
    main.resize(size);
    for (const QString& kind : {kinds::Read, kinds::Write, kinds::Txp}) {
      for (const char* lang : {"Language_chn", "Language_eng"}) {
        main.command(QString::fromLatin1(lang));
        platform::ChildWindow* window = main.host().openFresh(kind);
        QApplication::processEvents();
        // A read or write window is started and run until 20 blocks have moved; the power-adjust
        // window is run until its engine reports a link.
        if (auto* c = dynamic_cast<lk5::CommWindow*>(window)) {
          QTest::mouseClick(c->startButton(), Qt::LeftButton);
          runUntil([c] { return c->engine()->blockCount() >= 20; });
        } else if (auto* t = dynamic_cast<lk5::FormAdjustTxp*>(window)) {
          runUntil([t] { return t->engine()->linked(); });
        }
        // The width goes into the name, so the pictures at the two sizes do not overwrite each
        // other.
        shoot(QStringLiteral("%1-%2-%3").arg(kind, language(lang), QString::number(size.width())));
        main.host().closeIfOpen(kind);
      }
    }
  }
}

}  // namespace
