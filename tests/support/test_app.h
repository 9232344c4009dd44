#pragma once
// The application every test program runs in.

namespace testsupport {

// Runs every registered test in a QApplication on the offscreen platform (or
// the one QT_QPA_PLATFORM names) with a private settings folder, so no test
// touches the user's files. GoogleTest has taken its own arguments already.
int runTestApplication(int argc, char** argv);

}  // namespace testsupport
