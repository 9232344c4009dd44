// With RADIO_SCREENSHOTS set to a folder, saves pictures of the editor
// windows in both languages.
#include <QApplication>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "editors_fixture.h"

namespace {

using edtest::EditorsFixture;

TEST_F(EditorsFixture, Screenshots) {
  const QString folder = qEnvironmentVariable("RADIO_SCREENSHOTS");
  // Without a folder the test is skipped, so ordinary runs write no picture files.
  if (folder.isEmpty()) GTEST_SKIP() << "RADIO_SCREENSHOTS not set";
  main->resize(1280, 900);
  // These two byte lists fill the first two 14-byte records of the image, at offsets 0 and 14, and
  // RefreshChannel then redraws the channel window from them.
  const std::vector<int> worked = {0x05, 0xB9, 0xE4, 0x00, 0x06, 0x60, 0x00, 0x01, 0xFE, 0x6D, 0x2C, 0xCF, 0xFF, 0xFC};
  const std::vector<int> other = {0x05, 0xB9, 0x01, 0x00, 0x0A, 0xE0, 0x00, 0x00, 0xA4, 0x4E, 0x2C, 0xA0, 0x68, 0x94};
  for (size_t k = 0; k < worked.size(); ++k) {
    core().RadioMemory[k] = static_cast<std::uint8_t>(worked[k]);
    core().RadioMemory[14 + k] = static_cast<std::uint8_t>(other[k]);
  }
  channel->RefreshChannel();
  // Each capture calls settle first, so pending events and repaints are done before the widget is
  // grabbed; files land in the folder as hw22t-<name>.png.
  const auto save = [&folder](QWidget* w, const QString& name) {
    settle();
    w->grab().save(QStringLiteral("%1/hw22t-%2.png").arg(folder, name));
  };
  for (const char* lang : {"miEnglish", "miChinese"}) {
    // Dropping the first two characters and lowering the case turns "miEnglish" into "english",
    // the suffix for every file of that pass.
    const QString tag = QString::fromLatin1(lang + 2).toLower();
    main->ToolClick(QString::fromLatin1(lang));
    channel->showWindow();
    clickCell(2, 5);
    save(channel->frame(), QStringLiteral("channel-") + tag);
    key(Qt::Key_Escape);
    channel->TransferFocus();
    main->ToolClick(QStringLiteral("miFunctionSet"));
    save(main->host().window(QStringLiteral("frmSet"))->frame(), QStringLiteral("frmSet-") + tag);
    main->ToolClick(QStringLiteral("miFunctionSet"));
    main->ToolClick(QStringLiteral("miBatchEdit"));
    // The batch window is saved only when the host finds it.
    if (platform::ChildWindow* batch = main->host().window(QStringLiteral("FrmBatch"))) {
      save(batch->frame(), QStringLiteral("FrmBatch-") + tag);
    }
    main->ToolClick(QStringLiteral("miBatchEdit"));
  }
  // A right press with Shift, Ctrl and Alt on Command1 comes before the lookup of frmMemoryMap,
  // which is saved only if it exists.
  QTest::mousePress(channel->Command1, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  if (platform::ChildWindow* map = main->host().window(QStringLiteral("frmMemoryMap"))) save(map->frame(), QStringLiteral("memory-map"));
  save(main.get(), QStringLiteral("editors-main"));
}

}  // namespace
