// One main for every test program.
#include <gtest/gtest.h>

#include "tests/support/test_app.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  return testsupport::runTestApplication(argc, argv);
}
