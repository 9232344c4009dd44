/*
 * Checks parseSerialSettings on "speed,parity,bits,stop" strings. Parity letters are accepted in
 * either case and spaces around fields are allowed. It must reject wrong field counts, zero,
 * negative, non-numeric or overflowing speeds, unknown or doubled parity letters, 4 or 9 data
 * bits, and 3 or 1.5 stop bits.
 */
#include <gtest/gtest.h>

#include "platform/serial_port.h"

namespace {

using platform::parseSerialSettings;
using platform::SerialParity;
using platform::SerialSettings;

TEST(SerialSettings, ParsesTheSettingsStrings) {
  EXPECT_EQ(parseSerialSettings("9600,N,8,1"), (SerialSettings{9600, SerialParity::None, 8, 1}));
  EXPECT_EQ(parseSerialSettings("2400,N,8,2"), (SerialSettings{2400, SerialParity::None, 8, 2}));
  EXPECT_EQ(parseSerialSettings("19200,n,8,1"), (SerialSettings{19200, SerialParity::None, 8, 1}));
  EXPECT_EQ(parseSerialSettings(" 4800 , E , 7 , 1 "), (SerialSettings{4800, SerialParity::Even, 7, 1}));
  EXPECT_EQ(parseSerialSettings("1200,O,8,1")->parity, SerialParity::Odd);
  for (const char* bad :
       {"", "9600", "9600,N,8", "9600,N,8,1,1", "0,N,8,1", "-9600,N,8,1", "9600,X,8,1", "9600,NN,8,1", "9600,N,9,1",
        "9600,N,4,1", "9600,N,8,3", "96OO,N,8,1", "9600,N,8,1.5", "99999999999,N,8,1"}) {
    EXPECT_FALSE(parseSerialSettings(bad)) << bad;
  }
}

}  // namespace
