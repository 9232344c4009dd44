#pragma once
// The texts of the radio-link windows, Chinese or English (UTF-8).
#include <string>

namespace lk::link_text {

// Title of every box of the link windows: "操作提示" / "Operate prompt".
std::string promptTitle(bool chinese);
// Title of the refused-password box: "操作提示" / "Operate Prompt".
std::string passwordTitle(bool chinese);

std::string portError(bool chinese);      // the port cannot be opened or set
std::string busy(bool chinese);           // start pressed while a transfer runs
std::string cancelBusy(bool chinese);     // Cancel pressed while a transfer runs
std::string linkFailure(bool chinese);    // every attempt timed out (box)
std::string passwordError(bool chinese);  // the radio's read password is refused

// Status-label texts.
std::string connecting(bool chinese);
std::string fault(bool chinese);
std::string reading(bool chinese, int n);  // "Reading n Data Block"
std::string readDone(bool chinese);
std::string writing(bool chinese, int n);  // "Writing  n  Data Block"
std::string writeDone(bool chinese);

}  // namespace lk::link_text
