// Menus given showWholeEntries() show every entry whole at every desktop
// font: short entries beside check marks and icons, shortcuts, submenus,
// and entries whose texts change once the menu has been laid out.
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <gtest/gtest.h>

#include "platform/whole_menus.h"
#include "tests/support/screen_reach.h"

namespace {

class WholeMenus : public ::testing::TestWithParam<testsupport::DesktopFont> {};

TEST_P(WholeMenus, EveryEntryShowsWholeAtTheDesktopFont) {
  const testsupport::ScopedDesktopFont font(GetParam());
  ASSERT_EQ(font.missing(), "");
  QMainWindow window;
  window.setObjectName(QStringLiteral("probe"));
  auto* program = new QMenu(QStringLiteral("项目(&P)"), &window);
  program->setObjectName(QStringLiteral("program"));
  auto* help = new QMenu(QStringLiteral("帮助(&H)"), &window);
  help->setObjectName(QStringLiteral("help"));
  auto* language = new QMenu(QStringLiteral("语言设置(&L)"), help);
  language->setObjectName(QStringLiteral("language"));
  for (QMenu* menu : {program, help, language}) platform::showWholeEntries(menu);
  window.menuBar()->addMenu(program);
  window.menuBar()->addMenu(help);
  QAction* channels = program->addAction(QStringLiteral("Channel Information"));
  QAction* features = program->addAction(QStringLiteral("Optional Features"));
  for (QAction* a : {channels, features}) a->setCheckable(true);
  channels->setChecked(true);
  program->addAction(QStringLiteral("读取(&R)"), QKeySequence(Qt::CTRL | Qt::Key_R));
  help->addAction(window.style()->standardIcon(QStyle::SP_MessageBoxInformation), QStringLiteral("关于(&A)"));
  help->addMenu(language);
  language->addAction(QStringLiteral("中文"))->setCheckable(true);
  window.resize(600, 300);
  window.show();
  EXPECT_EQ(testsupport::cutMenuEntry(&window), "");

  // The language switched once the menus have been laid out.
  channels->setText(QStringLiteral("信道信息(&C)"));
  features->setText(QStringLiteral("可选功能(&O)"));
  EXPECT_EQ(testsupport::cutMenuEntry(&window), "");
}

INSTANTIATE_TEST_SUITE_P(DesktopFonts, WholeMenus, ::testing::ValuesIn(testsupport::desktopFonts()),
                         [](const auto& p) { return testsupport::testName(p.param); });

}  // namespace
