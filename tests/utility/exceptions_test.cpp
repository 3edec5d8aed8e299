/*
 * Checks the exception table and the helpers around it. Each class expanded from exceptions.def
 * must report its own name, location code and error number. Error codes append the throw line, and
 * file paths shrink to their last component. Caught exceptions map to return codes, text reports
 * and user-interface output. The fixture installs a headless user interface that records what
 * showException displays, so the tests can inspect its kind and text.
 */
#include "common/jobticket/utility/errorcode.h"
#include "common/jobticket/utility/exceptionreport.h"
#include "common/jobticket/utility/exceptions.h"
#include "common/jobticket/utility/resourcelibrary.h"
#include "platform/platform.h"

#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <stdexcept>
#include <typeinfo>

namespace tarvo {
namespace {

// One table entry as the macros expand it: the class name as text, the expected location code and
// number, and a factory that builds that class.
struct Row {
  const char* name;
  const char* location;
  int number;
  std::unique_ptr<TarvoException> (*make)();
};

// Every class of the table, built through its own constructor, checked against the table's own row.
#define TARVO_EXCEPTION(cls, loc, num)                                                                                 \
  {#cls, loc, num, [] { return std::unique_ptr<TarvoException>(new cls("x.cpp", 1, u"m")); }},
// Classes that carry a return code take an extra constructor argument, here 9, before the message.
#define TARVO_RC_EXCEPTION(cls, loc, num)                                                                              \
  {#cls, loc, num, [] { return std::unique_ptr<TarvoException>(new cls("x.cpp", 1, 9, u"m")); }},
// Including the table file with both macros defined turns each of its entries into one Row
// initializer.
const Row kRows[] = {
#include "common/jobticket/utility/exceptions.def"
};

TEST(Exceptions, TableHasEveryClassWithItsCodeAndNumber) {
  // The count pins the table size, so adding or removing a class means updating this number as
  // well.
  EXPECT_EQ(std::size(kRows), 37u);
  std::set<std::string> locations;
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    const auto e = row.make();
    EXPECT_STREQ(e->className(), row.name);
    EXPECT_EQ(e->locationCode(), row.location);
    EXPECT_EQ(e->errorNumber(), row.number);
    // set::insert reports false in .second when the code is already present, which flags two
    // classes sharing one location code.
    EXPECT_TRUE(locations.insert(row.location).second) << "duplicate location code";
    // Location codes are seven characters long, as in "028:000".
    EXPECT_EQ(e->locationCode().size(), 7u);
  }
}

TEST(Exceptions, SpotChecksAgainstTheTable) {
  EXPECT_EQ(NodeAccessOutOfBoundsException("a.cpp", 1, u"").errorNumber(), 29);
  EXPECT_EQ(PreferenceDataTypeMismatchException("a.cpp", 1, u"").locationCode(), "029:000");
  EXPECT_EQ(ReadFileException("a.cpp", 1, u"").locationCode(), "022:003");
  EXPECT_EQ(CabinetLibraryConstructionFailureException("a.cpp", 1, u"").errorNumber(), 15);
  const ReadFileException read("a.cpp", 1, u"");
  // ReadFileException derives from FileException, so handlers that catch the base also see it.
  EXPECT_NE(dynamic_cast<const FileException*>(&read), nullptr);
  const JobTicketLibraryMethodFailureException failure("a.cpp", 1, 12, u"");
  EXPECT_EQ(failure.returnCode(), 12);
}

TEST(Exceptions, ErrorCodeAddsTheLineWithFourDigits) {
  const NodeAccessOutOfBoundsException e("attrnodelist.cpp", 409, u"gone");
  EXPECT_EQ(e.errorCode(), "010:000:0409");
  EXPECT_EQ(errorCodeOf(e), "010:000:0409");
  EXPECT_EQ(InvalidAttributeIdException("a.cpp", 133, u"").errorCode(), "011:000:0133");
  EXPECT_EQ(InvalidAttributeIdException("a.cpp", 12345, u"").errorCode(), "011:000:12345");
  // An exception outside the table gets the fixed code "000:000:000".
  EXPECT_EQ(errorCodeOf(std::runtime_error("x")), "000:000:000");
}

TEST(Exceptions, FileIsReducedToItsLastComponent) {
  EXPECT_EQ(PagesFormatException("C:\\src\\common\\product\\pagesparser.cpp", 1, u"").file(), u"pagesparser.cpp");
  EXPECT_EQ(PagesFormatException("/work/src/pagesparser.cpp", 1, u"").file(), u"pagesparser.cpp");
  EXPECT_EQ(PagesFormatException("pagesparser.cpp", 1, u"").file(), u"pagesparser.cpp");
  // Both separators count, and only the part after the last slash or backslash is kept.
  EXPECT_EQ(PagesFormatException("mixed/dir\\name.cpp", 1, u"").file(), u"name.cpp");
}

TEST(Exceptions, ThrowMacroCapturesFileLineAndFormattedMessage) {
  try {
    // The macro takes a printf-style format whose %s is filled from a UTF-16 argument, and it
    // records the current file and line.
    TARVO_THROW(UnknownCaseException,
                "IppBoolean::setIppValue(): illegal attribute value string specified for this "
                "class(%s).",
                u"yes");
    FAIL() << "nothing thrown";
  } catch (const UnknownCaseException& e) {
    // The stored file is reduced to its last component, so only this test file's name remains.
    EXPECT_EQ(e.file(), u"exceptions_test.cpp");
    EXPECT_GT(e.line(), 0);
    EXPECT_EQ(e.message(), u"IppBoolean::setIppValue(): illegal attribute value string specified for this class(yes).");
    // what() gives the same text as a char string.
    EXPECT_STREQ(e.what(), "IppBoolean::setIppValue(): illegal attribute value string specified for this class(yes).");
  }
}

TEST(Exceptions, ReturnCodeOfAnyCaughtException) {
  // Wraps each thrower in a callable that returns 1. callReturningCode therefore yields 1 on a
  // normal return and the mapped code when something is thrown.
  const auto codeOf = [](auto thrower) {
    return callReturningCode([&]() -> std::int32_t {
      thrower();
      return 1;
    });
  };
  EXPECT_EQ(codeOf([] {}), 1);
  // A table exception gives 10 here, and the standard exceptions get their own codes. Even a
  // thrown int is caught and mapped to 32 instead of escaping.
  EXPECT_EQ(codeOf([] { throw PreferenceDataTypeMismatchException("a", 1, u""); }), 10);
  EXPECT_EQ(codeOf([] { throw std::bad_alloc(); }), 18);
  EXPECT_EQ(codeOf([] { throw std::out_of_range("x"); }), 31);
  EXPECT_EQ(codeOf([] { throw 42; }), 32);
  EXPECT_EQ(returnCodeOf(std::bad_alloc()), 18);
}

TEST(ExceptionReport, OwnExceptionGivesClassLocationAndMessage) {
  const PagesFormatException e("C:\\x\\pagesparser.cpp", 77, u"PagesParser::parse(): bad");
  // Report lines end in CRLF: the class name, then the location with the shortened file and line,
  // then the message indented by a tab.
  EXPECT_EQ(
      buildExceptionReport(e),
      u"PagesFormatException\r\nLocation: pagesparser.cpp, line 77\r\nMessage is:\r\n\tPagesParser::parse(): bad");
}

TEST(ExceptionReport, SubclassDetailFollowsTheClassName) {
  class DetailedException : public UnknownCaseException {
  public:
    using UnknownCaseException::UnknownCaseException;
    // The detail text goes directly after the first line, which still names UnknownCaseException,
    // the inherited table class.
    TString reportDetail() const override { return u"\tError Type: CODE\r\n"; }
  };
  const DetailedException e("f.cpp", 3, u"m");
  EXPECT_EQ(buildExceptionReport(e),
            u"UnknownCaseException\r\n\tError Type: CODE\r\nLocation: f.cpp, line 3\r\nMessage is:\r\n\tm");
}

TEST(ExceptionReport, ForeignExceptionHasNoFurtherInformation) {
  // An exception outside the table is named by its type and gets a fixed closing line instead of a
  // location and message.
  EXPECT_EQ(buildExceptionReport(std::out_of_range("x")),
            u"std::out_of_range\r\nNo additional information available.\r\n");
}

// Installs a recording headless interface before each test and removes it afterwards, so later
// code does not keep writing into it.
class ShowExceptionTest : public ::testing::Test {
protected:
  void SetUp() override { platform::setUserInterface(ui_); }
  void TearDown() override { platform::setUserInterface(nullptr); }
  std::shared_ptr<platform::HeadlessUserInterface> ui_ = std::make_shared<platform::HeadlessUserInterface>();
};

TEST_F(ShowExceptionTest, MissingResourceLibraryShowsFixedEnglishText) {
  const ResourceLibraryConstructionException e("r.cpp", 1, u"gone");
  // A missing resource library cannot supply translated text, so a message box with fixed English
  // text and title appears instead of the error dialog.
  showException(&e);
  ASSERT_EQ(ui_->shown().size(), 1u);
  EXPECT_EQ(ui_->shown()[0].kind, platform::HeadlessUserInterface::Shown::Kind::MessageBox);
  EXPECT_EQ(ui_->shown()[0].first, u"Could not load the resource DLL. It's probably missing. Translated strings are "
                                   u"not available. Please reinstall the driver.");
  EXPECT_EQ(ui_->shown()[0].second, u"Tarvo Printer Driver");
}

TEST_F(ShowExceptionTest, OtherExceptionsGoToTheErrorDialog) {
  const MissingCapabilityDataException e("c.cpp", 12, u"no data");
  showException(&e);
  // A null pointer still produces an error dialog, with non-empty text.
  showException(nullptr);
  const std::bad_alloc outOfMemory;
  showException(&outOfMemory);
  ASSERT_EQ(ui_->shown().size(), 3u);
  EXPECT_EQ(ui_->shown()[0].kind, platform::HeadlessUserInterface::Shown::Kind::ErrorDialog);
  EXPECT_EQ(ui_->shown()[0].first, u"014:000:0012");
  EXPECT_EQ(ui_->shown()[0].second, buildExceptionReport(e));
  EXPECT_EQ(ui_->shown()[1].kind, platform::HeadlessUserInterface::Shown::Kind::ErrorDialog);
  EXPECT_FALSE(ui_->shown()[1].second.empty());
  // std::bad_alloc goes to a message box rather than the error dialog.
  EXPECT_EQ(ui_->shown()[2].kind, platform::HeadlessUserInterface::Shown::Kind::MessageBox);
}

} // namespace
} // namespace tarvo
