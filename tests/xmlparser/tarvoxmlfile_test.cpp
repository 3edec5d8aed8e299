/*
 * Tests that a ticket written through a file holds exactly what the in-memory stream writes and
 * reads back as equal attributes. It also checks how the file's name is chosen and which parse
 * code and message each file failure raises. Each test works in its own TempDir and lists the
 * folder at the end, so any extra file left beside the ticket shows up as a failure.
 */
#include "common/jobticket/xmlparser/tarvoxmlfile.h"

#include "platform/files.h"
#include "xmltest.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

using namespace test;

// Built fresh on each call, so a read result can be compared against a new, untouched copy.
AttrNodeList ticket() {
  AttrNodeList nodes;
  nodes.addNode(node(u"job-name", name(u"Report")));
  nodes.addNode(node(u"copies", integer(3)));
  return nodes;
}

// Sorted, because directory_iterator visits entries in an unspecified order and the comparisons
// below need a fixed one.
std::vector<std::string> folderEntries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(TarvoXmlFile, WritesTheStreamDocumentAndReadsItBack) {
  TempDir dir;
  const TString path = widePath(dir / "ticket.tpf");
  TarvoXmlFile(XML_DATA_TPIF, path, kDtdPath).write(ticket());
  // The file holds byte for byte what the stream alone writes, so the file layer adds no framing
  // of its own.
  EXPECT_EQ(readFile(dir / "ticket.tpf"), writeDocument(XML_DATA_TPIF, ticket()));
  AttrNodeList read;
  TarvoXmlFile(XML_DATA_TPIF, path, kDtdPath).read(read);
  EXPECT_TRUE(read == ticket());
  // Only the ticket remains; nothing else used during the write is left in the folder.
  EXPECT_EQ(folderEntries(dir.path()), (std::vector<std::string>{"ticket.tpf"}));
}

TEST(TarvoXmlFile, NameIsTheDtdPathThenTheFileName) {
  // Precedence: a given DTD path wins, else the file name, else the fixed name XmlStream when the
  // file name is empty.
  EXPECT_EQ(TarvoXmlFile(XML_DATA_TPIF, u"a.tpf", u"/d/x.dtd").getName(), u"/d/x.dtd");
  EXPECT_EQ(TarvoXmlFile(XML_DATA_TCAP, u"a.tpf").getName(), u"a.tpf");
  EXPECT_EQ(TarvoXmlFile(XML_DATA_TCAP, u"").getName(), u"XmlStream");
}

// The system's error for a file that is not there, as the message of a failed read gives it.
long missingError(const std::filesystem::path& missing) {
  std::vector<std::uint8_t> bytes;
  // Reads the missing file only to get the code readWholeFile returns, which the expected message
  // turns into text through fileErrorText.
  return platform::readWholeFile(widePath(missing), bytes);
}

TEST(TarvoXmlFile, FileFailuresHaveTheirCodes) {
  TempDir dir;
  AttrNodeList target;
  // An empty file name fails before any file is touched, with a separate code for reading and for
  // writing.
  expectParseError([&] { TarvoXmlFile(XML_DATA_TCAP, u"").read(target); }, FILE_TO_READ_NOT_SPECIFIED,
                   "TarvoXmlFile::read(): No file to open.");
  expectParseError([&] { TarvoXmlFile(XML_DATA_TCAP, u"").write(ticket()); }, FILE_TO_WRITE_NOT_SPECIFIED,
                   "TarvoXmlFile::write(): No file to open.");
  const std::filesystem::path missing = dir / "missing.tpf";
  expectParseError([&] { TarvoXmlFile(XML_DATA_TCAP, widePath(missing)).read(target); }, FAILED_CREATFILE_DURING_READ,
                   "TarvoXmlFile::read(): Failed to open file " + missing.string() + ": " +
                       platform::fileErrorText(missingError(missing)) + ".");
  // A write into a folder that does not exist fails at opening; unlike the read message, this one
  // names neither the file nor a system error.
  expectParseError([&] { TarvoXmlFile(XML_DATA_TCAP, widePath(dir / "no" / "such" / "a.tpf")).write(ticket()); },
                   FAILED_CREATFILE_DURING_WRITE, "TarvoXmlFile::write(): Failed to open/create the file.");
  std::filesystem::create_directory(dir / "folder.tpf");
  // A folder opened for reading gets its own fixed text instead of the system's error text.
  expectParseError([&] { TarvoXmlFile(XML_DATA_TCAP, widePath(dir / "folder.tpf")).read(target); },
                   FAILED_CREATFILE_DURING_READ,
                   "TarvoXmlFile::read(): Failed to open file " + (dir / "folder.tpf").string() + ": Is a folder.");
  // The message names the file and the system's error.
  expectParseErrorLike([&] { TarvoXmlFile(XML_DATA_TCAP, widePath(dir / "folder.tpf")).write(ticket()); },
                       WRITEFILE_FAILED,
                       "TarvoXmlFile::handleOutput(): Failed WriteFile(). dwNumBytesWritten = 0. The file " +
                           (dir / "folder.tpf").string() + " could not be written (system error ",
                       "); it is left as it was.");
  // An empty file opens, but the stream then has no buffer, so the failure and its code come from
  // TarvoXmlDataStream.
  writeFile(dir / "empty.tpf", "");
  expectParseError([&] { TarvoXmlFile(XML_DATA_TCAP, widePath(dir / "empty.tpf")).read(target); },
                   NO_XML_SOURCE_BUFFER_SPECIFIED, "TarvoXmlDataStream::read(): No buffer to read from!");
  // None of the failed reads added anything to target.
  EXPECT_TRUE(target.empty());
  // Only the two entries the test made remain, so the failed writes created nothing.
  EXPECT_EQ(folderEntries(dir.path()), (std::vector<std::string>{"empty.tpf", "folder.tpf"}));
}

// A write that fails leaves no file, and an earlier file of the same name as it was.
TEST(TarvoXmlFile, AFailedWriteLeavesNoPartialFile) {
  TempDir dir;
  AttrNodeList bad = ticket();
  // An attribute with no TPIF category makes write throw while the document is being built.
  bad.addNode(node(u"foo", integer(1)));
  expectParseError([&] { TarvoXmlFile(XML_DATA_TPIF, widePath(dir / "new.tpf"), kDtdPath).write(bad); },
                   NO_CATEGORY_FOR_TPIF_ATTRIBUTE, "TpifDomDoc::getParentNode(): No TPIF category for foo!");
  EXPECT_TRUE(folderEntries(dir.path()).empty());
  writeFile(dir / "old.tpf", "earlier ticket");
  EXPECT_THROW(TarvoXmlFile(XML_DATA_TPIF, widePath(dir / "old.tpf"), kDtdPath).write(bad), TpifParseException);
  // The same failure over an existing file leaves its content untouched.
  EXPECT_EQ(readFile(dir / "old.tpf"), "earlier ticket");
  EXPECT_EQ(folderEntries(dir.path()), (std::vector<std::string>{"old.tpf"}));
}

} // namespace
} // namespace tarvo
