#include "lk-t5/link/link_texts.h"

namespace lk::link_text {

namespace {
std::string pick(bool chinese, const char* zh, const char* en) { return chinese ? zh : en; }
}  // namespace

std::string promptTitle(bool chinese) { return pick(chinese, "操作提示", "Operate prompt"); }
std::string passwordTitle(bool chinese) { return pick(chinese, "操作提示", "Operate Prompt"); }

std::string portError(bool chinese) {
  return pick(chinese, "通讯端口打开错误，请正确设置通讯端口 ！",
              "Communication port is error, please setting right communication port . ！");
}
std::string busy(bool chinese) {
  return pick(chinese, "正在与对讲机进行读写操作 ！", "Read-write operating with transceiver .");
}
std::string cancelBusy(bool chinese) {
  return pick(chinese, "正在进行读写操作,请勿关窗口 ！,", "Read-write operating，don't close the window. ,");
}
std::string linkFailure(bool chinese) { return pick(chinese, "与对讲机联络失败 ！", "Fail connect with transceiver."); }
std::string passwordError(bool chinese) {
  return pick(chinese, "读数据命令字错误，禁止读取", "PassWord Error, Reading Stop");
}

std::string connecting(bool chinese) { return pick(chinese, "正在与对讲机联络 ！", "Connecting with transceiver. "); }
std::string fault(bool chinese) { return pick(chinese, "与对讲机通讯故障 ！", "Communication fault."); }
std::string reading(bool chinese, int n) {
  const std::string digits = std::to_string(n);
  return chinese ? "正在读取 " + digits + " 数据块" : "Reading " + digits + " Data Block";
}
std::string readDone(bool chinese) { return pick(chinese, "数据读出正常 ！", "Read Data in gear. "); }
std::string writing(bool chinese, int n) {
  const std::string digits = std::to_string(n);
  return chinese ? "正在写入  " + digits + "  数据块" : "Writing  " + digits + "  Data Block";
}
std::string writeDone(bool chinese) { return pick(chinese, "数据写入完毕 ！", "Complete writing Data "); }

}  // namespace lk::link_text
