/*
 * Tests the parser for the host description text. One test feeds a line of each directive and
 * checks every parsed field; the other feeds bad lines and expects a HostDescriptionError that
 * carries the 1-based line number and a message prefixed with it. The second argument to the
 * parser is the base directory, which a relative configuration file path is joined to.
 */
#include "refhost/hostdescription.h"

#include <gtest/gtest.h>

namespace qmhost {
namespace {

TEST(HostDescription, ParsesEveryDirective) {
  const HostDescription d = parseHostDescription("# a printer\n"
                                                 "printer \"Production 1\"\n"
                                                 "flags 0x0C\n"
                                                 "feature PKeyServerBidi = On : Off On\n"
                                                 "feature PKeySecPwd = \"a b\"\n"
                                                 "request TpdReqProductData1 = QM10\n"
                                                 "printer-string TKEY_DEVICE_IP_ADDRESS = 192.0.2.1\n"
                                                 "printer-data TbdControl = hex 00000000 03000001\n"
                                                 "printer-data TbdConfig = block 8 u32@4=0x21 u8@0=7\n"
                                                 "bidi-switch PKeyExtBidiEnable = 1\n"
                                                 "config-file driver.cfg\n"
                                                 "string 12 = Twelve\n"
                                                 "byte-block PKeyTpjtManagedData = 16\n",
                                                 u"/base");
  // Traced values: flags 0x0C parses as 12. A feature takes the form KEY = VALUE : OPTIONS, and
  // quotes keep inner spaces. Hex printer data pairs digits into bytes in order. A block of N
  // starts as N zero bytes, then u32@4=0x21 writes the value least significant byte first at
  // offset 4 and u8@0=7 sets byte 0. A byte-block of 16 is 16 zero bytes.
  EXPECT_EQ(d.printerName, u"Production 1");
  EXPECT_EQ(d.flags, 12u);
  ASSERT_EQ(d.features.count(u"PKeyServerBidi"), 1u);
  EXPECT_EQ(d.features.at(u"PKeyServerBidi").value, u"On");
  EXPECT_EQ(d.features.at(u"PKeyServerBidi").options, (std::vector<std::u16string>{u"Off", u"On"}));
  EXPECT_EQ(d.features.at(u"PKeySecPwd").value, u"a b");
  EXPECT_TRUE(d.features.at(u"PKeySecPwd").options.empty());
  EXPECT_EQ(d.requests.at(u"TpdReqProductData1"), u"QM10");
  EXPECT_EQ(d.printerStrings.at(u"TKEY_DEVICE_IP_ADDRESS"), u"192.0.2.1");
  EXPECT_EQ(d.printerData.at(u"TbdControl"), (std::vector<std::uint8_t>{0, 0, 0, 0, 3, 0, 0, 1}));
  EXPECT_EQ(d.printerData.at(u"TbdConfig"), (std::vector<std::uint8_t>{7, 0, 0, 0, 0x21, 0, 0, 0}));
  EXPECT_TRUE(d.bidiSwitches.at(u"PKeyExtBidiEnable"));
  EXPECT_EQ(d.configurationFile, u"/base/driver.cfg");
  EXPECT_EQ(d.strings.at(12), u"Twelve");
  EXPECT_EQ(d.byteBlocks.at(u"PKeyTpjtManagedData"), std::vector<std::uint8_t>(16, 0));
}

TEST(HostDescription, ErrorsNameTheLine) {
  struct Case {
    const char* text;
    std::size_t line;
    const char* message;
  };
  // Range rules traced here: a u32 field at offset 2 in a 4-byte block would need bytes 2 to 5, so
  // it is outside; u16 is not a field kind; a bidi switch takes only 0 or 1; block sizes of
  // 99999999 and byte-block sizes of 16777217 are too large.
  const Case cases[] = {
      {"printer a\nfrobnicate x\n", 2, "line 2: unknown directive: frobnicate"},
      {"feature PKeyA\n", 1, "line 1: expected KEY = VALUE"},
      {"feature PKeyA = X : Y Z\n", 1, "line 1: the value is not one of the options"},
      {"flags 12x\n", 1, "line 1: not a number in range: 12x"},
      {"printer-data X = hex 0\n", 1, "line 1: odd hex digits: 0"},
      {"printer-data X = block 4 u32@2=1\n", 1, "line 1: field outside the block"},
      {"printer-data X = block 4 u16@0=1\n", 1, "line 1: unknown field kind: u16"},
      {"printer-data X = block 99999999\n", 1, "line 1: not a number in range: 99999999"},
      {"bidi-switch K = 2\n", 1, "line 1: not a number in range: 2"},
      {"byte-block K = 16777217\n", 1, "line 1: not a number in range: 16777217"},
      {"byte-block K\n", 1, "line 1: expected KEY = VALUE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A successful parse fails the case, and an exception of any other type escapes and fails the
    // whole test.
    try {
      parseHostDescription(c.text, u".");
      ADD_FAILURE() << "parsed";
    } catch (const HostDescriptionError& e) {
      EXPECT_EQ(e.line(), c.line);
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

} // namespace
} // namespace qmhost
