/*
 * Gives the shared context's language-dependent texts: the fixed order of window kinds that have
 * an open flag, the pick between Chinese and English text, the About box texts and the title of
 * the core's message boxes. Each text is chosen when it is asked for, so any text stored somewhere
 * must be rebuilt after the language changes.
 */
#include "lk-t5/ui/app_context.h"

namespace lk5 {

// Built once, on the first call; it holds thirteen kinds and leaves out the scan, message,
// channel-edit and menu-file kinds.
const QStringList& flaggedKinds() {
  static const QStringList order{kinds::About,     kinds::Option,    kinds::Chann, kinds::Setup, kinds::Type,
                                 kinds::SaveChann, kinds::OpenChann, kinds::Read,  kinds::Write, kinds::EditTest,
                                 kinds::Key,       kinds::Dtmf,      kinds::Txp};
  return order;
}

// Both literals are UTF-8, and core.chinese() decides between them on each call.
QString AppContext::tx(const char* chinese, const char* english) const {
  return QString::fromUtf8(core.chinese() ? chinese : english);
}

// Fills About_Texts by AboutText index. FrmAbout::load calls it, so the box shows the current
// language and the core's Soft_Version.
void Set_About_Texts(AppContext& ctx) {
  const QString version = QString::fromStdString(ctx.core.Soft_Version);
  ctx.About_Texts[AboutTitle] =
      ctx.tx("LK-T5 系列对讲机编程软件", "Lumara DORVEX Electronic Co.,Ltd. LK-T5 series program software");
  ctx.About_Texts[AboutVersion] = ctx.tx("版本 ", "Version ") + version;
  ctx.About_Texts[AboutDescription] =
      ctx.tx("本软件由澜州岚拓电子有限公司设计", "This software was designed by Lumara DORVEX Electronic Co.,Ltd.");
  ctx.About_Texts[AboutDisclaimer] =
      ctx.tx("版权所有，未经许可不得复制或分发本软件。",
             "All rights reserved. Do not copy or distribute this software without permission.");
  ctx.About_Texts[AboutOk] = ctx.tx("确定", "Confirm");
  ctx.About_Texts[AboutSysInfo] = ctx.tx("系统信息(&S)...", "System Information(&S)...");
}

QString promptTitle(const AppContext& ctx) { return ctx.tx("操作提示", "Operate prompt"); }

}  // namespace lk5
