/*
 * Tests the TPIF translator: it groups attributes into category elements under a tpif root,
 * validates against the DTD on both import and export, and reads and writes buffers, files and
 * streams. A failed export leaves the buffer untouched and writes no file, while a failed import
 * keeps the nodes appended before the error. Other tests cover the DTD path, which is stored once
 * for the whole process: setting it, how it takes its default, and reading it from several
 * threads.
 */
#include "common/jobticket/anlxlate/tpiftranslator.h"

#include "anlxlatetest.h"
#include "common/jobticket/anlxlate/jobticketfolder.h"
#include "common/jobticket/attributes/attrvaluefactory.h"
#include "common/jobticket/attributes/ipplist.h"
#include "platform/files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

namespace tarvo {
namespace {

using namespace test;

// The root start tag is left open, so a test ends it with "/>" for an empty list or ">" before the
// content.
constexpr std::string_view kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                   "<!DOCTYPE tpif SYSTEM \"tpif-v02030a.dtd\">\n"
                                   "<tpif version=\"1.0\" dova-version=\"2.01\" xml:lang=\"en-US\"";

class TpifTranslatorTest : public ::testing::Test {
protected:
  // Each test uses the build's DTD; the fixture translator is new for every test.
  void SetUp() override { useBuildDtd(); }
  TpifTranslator translator;
};

TEST_F(TpifTranslatorTest, AnEmptyListExportsTheEmptyRoot) {
  EXPECT_EQ(exported(translator, AttrNodeList()), std::string(kHead) + "/>");
}

TEST_F(TpifTranslatorTest, OperationAttributesComeFirstWhenTheFirstAttributeIsOne) {
  AttrNodeList nodes;
  nodes.addNode(node(u"job-name", text(u"Report")));
  nodes.addNode(node(u"copies", integer(2)));
  const std::string written = exported(translator, nodes);
  // job-name goes in the operation category, which is written before the job-template category;
  // text values carry xml:space="preserve".
  EXPECT_EQ(written,
            std::string(kHead) +
                "><tpif-operation-attributes><job-name syntax=\"text\" xml:space=\"preserve\">Report</job-name>"
                "</tpif-operation-attributes><job-template-attributes><copies syntax=\"integer\">2</copies>"
                "</job-template-attributes></tpif>");
  // The DTD check with xmllint runs only where the tool is found.
  if (haveXmllint()) {
    EXPECT_TRUE(xmllintValid(written));
  }
}

TEST_F(TpifTranslatorTest, AnAttributeOfNoCategoryFailsAndWritesNothing) {
  AttrNodeList nodes;
  nodes.addNode(node(u"copies", integer(2)));
  nodes.addNode(node(u"foo", keyword(u"bar")));
  // The buffer starts as "kept"; after the failed export it must still hold exactly that.
  ByteBuffer buffer(reinterpret_cast<const std::uint8_t*>("kept"), 4);
  expectParseError([&] { translator.exportToBuffer(nodes, buffer); }, NO_CATEGORY_FOR_TPIF_ATTRIBUTE,
                   "TpifDomDoc::getParentNode(): No TPIF category for foo!");
  EXPECT_EQ(asString(buffer), "kept");
  TempDir dir;
  // The same refusal on a file export must leave no file behind.
  expectParseError([&] { translator.exportToFile(nodes, widePath(dir / "t.tpf")); }, NO_CATEGORY_FOR_TPIF_ATTRIBUTE,
                   "TpifDomDoc::getParentNode(): No TPIF category for foo!");
  EXPECT_FALSE(std::filesystem::exists(dir / "t.tpf"));
}

TEST_F(TpifTranslatorTest, AnExportThatImportWouldRefuseFailsAndWritesNothing) {
  // Settings read from a stored small TPIF state may hold what the DTD does not allow; the
  // export refuses them as a whole, so that no file is written that our import refuses.
  const auto list = [](TStringView syntax, AttrNode member) {
    auto value = std::make_unique<IppList>(TString(syntax));
    value->getNodes().addNode(std::move(member));
    return value;
  };
  struct Case {
    const char* name;
    AttrNode node;
    std::string_view reason;
  };
  const Case cases[] = {
      {"a value of an unknown syntax", node(u"copies", AttrValueFactory::createAttrValue(u"no-such-syntax", u"3")),
       "no-such-syntax"},
      {"members under an attribute that holds text only", node(u"copies", list(u"1setOf", node(u"copies", integer(2)))),
       "copies"},
      {"a member that the DTD does not declare",
       node(u"media-col", list(u"collection", node(u"no-such-member", keyword(u"x")))), "no-such-member"},
  };
  // Each case is exported after a valid job-name; the error must name the DTD check and the
  // offending syntax or member, and neither the buffer nor a file may change.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AttrNodeList nodes;
    nodes.addNode(node(u"job-name", text(u"Report")));
    // Copied, because the case array is const and addNode takes the node.
    nodes.addNode(AttrNode(c.node));
    ByteBuffer buffer(reinterpret_cast<const std::uint8_t*>("kept"), 4);
    try {
      translator.exportToBuffer(nodes, buffer);
      ADD_FAILURE() << "no exception";
    } catch (const TpifParseException& e) {
      EXPECT_EQ(e.parseCode(), XMLEXCEPTION_RAISED_DURING_XML_GENERATION);
      const std::string_view message = e.what();
      EXPECT_NE(message.find("LibXmlParser::validateDocument(): The document would not be valid against its DTD: "),
                std::string_view::npos)
          << message;
      EXPECT_NE(message.find(c.reason), std::string_view::npos) << message;
    }
    EXPECT_EQ(asString(buffer), "kept");
    TempDir dir;
    EXPECT_THROW(translator.exportToFile(nodes, widePath(dir / "t.tpf")), TpifParseException);
    EXPECT_FALSE(std::filesystem::exists(dir / "t.tpf"));
  }
}

TEST_F(TpifTranslatorTest, ImportAppendsAndKeepsWhatWasReadBeforeAFailure) {
  AttrNodeList target;
  target.addNode(node(u"before", integer(0)));
  // Import appends after the node already in the target instead of replacing it.
  translator.importFromBuffer(
      ByteBuffer(
          tpif("<job-template-attributes><copies syntax=\"integer\">2</copies></job-template-attributes>").data(),
          tpif("<job-template-attributes><copies syntax=\"integer\">2</copies></job-template-attributes>").size()),
      target);
  EXPECT_EQ(entries(target), (std::vector<std::string>{"before=0", "copies=2"}));
  const std::string bad = tpif("<job-template-attributes><copies syntax=\"integer\">3</copies>"
                               "<media-col syntax=\"collection\">x</media-col></job-template-attributes>");
  // The media-col collection holds text instead of members, so the import fails after copies=3 was
  // read; that node stays in the target.
  EXPECT_THROW(translator.importFromBuffer(ByteBuffer(bad.data(), bad.size()), target), TpifParseException);
  EXPECT_EQ(entries(target), (std::vector<std::string>{"before=0", "copies=2", "copies=3"}));
}

TEST_F(TpifTranslatorTest, ADocumentWithoutSyntaxAttributesImportsAsEmpty) {
  // Empty category elements give no nodes.
  EXPECT_TRUE(imported(translator, tpif("<job-template-attributes/><tpif-operation-attributes/>")).empty());
}

TEST_F(TpifTranslatorTest, AnInvalidDocumentIsRejectedWithTheParserText) {
  expectParseErrorLike(
      [&] {
        // copies is not allowed in the operation category, so DTD validation rejects the document
        // and the parser's message is passed on.
        imported(translator, tpif("<tpif-operation-attributes><copies syntax=\"integer\">2</copies>"
                                  "</tpif-operation-attributes>"));
      },
      XMLEXCEPTION_RAISED_DURING_PARSE, "LibXmlParser::parse(): libxml2 Parse Error on line 3",
      "Reason=Element tpif-operation-attributes content does not follow the DTD");
}

TEST_F(TpifTranslatorTest, FilesAndStreamsCarryTheSameDocument) {
  AttrNodeList nodes;
  nodes.addNode(node(u"copies", integer(4)));
  TempDir dir;
  translator.exportToFile(nodes, widePath(dir / "t.tpf"));
  // The file holds exactly the bytes of a buffer export, and reading the file back gives an equal
  // list.
  EXPECT_EQ(readFile(dir / "t.tpf"), exported(translator, nodes));
  AttrNodeList read;
  translator.importFromFile(widePath(dir / "t.tpf"), read);
  EXPECT_TRUE(read == nodes);
  struct Sink : Stream {
    void write(const std::uint8_t* bytes, std::size_t length) override {
      text.append(reinterpret_cast<const char*>(bytes), length);
      ++calls;
    }
    std::string text;
    int calls = 0;
  } sink;
  // Called through the stream base interface; the whole document must arrive in one write call.
  AnlToStreamTranslator& toStream = translator;
  toStream.exportToStream(nodes, sink);
  EXPECT_EQ(sink.calls, 1);
  EXPECT_EQ(sink.text, exported(translator, nodes));
}

TEST(TpifDtdPath, SetDtdPathAppendsTheDtdName) {
  const TString separator(1, platform::preferredPathSeparator());
  // The DTD name is appended to the folder; a folder that already ends in a separator gets none
  // added.
  TpifTranslator::setDtdPath(u"C:\\ProgramData\\Tarvo\\");
  EXPECT_EQ(TpifTranslator::getDtdPath(), u"C:\\ProgramData\\Tarvo\\tpif-v02030a.dtd");
  TpifTranslator::setDtdPath(u"/opt/tarvo");
  // Without a trailing separator the platform's preferred one is inserted.
  EXPECT_EQ(TpifTranslator::getDtdPath(), u"/opt/tarvo" + separator + u"tpif-v02030a.dtd");
  // A stream made after the change carries the new path.
  EXPECT_EQ(TpifTranslator().createDataStream()->getDtdPath(), u"/opt/tarvo" + separator + u"tpif-v02030a.dtd");
}

void setEnvironment(const char* name, const char* value) {
#if defined(_WIN32)
  _putenv_s(name, value);
#else
  // The third argument 1 replaces any value already set.
  setenv(name, value, 1);
#endif
}

// The path starts empty and takes its default when the first TPIF stream is made: the job
// ticket folder's DTD when the folder holds one, else the DTD built into the library. Each case
// runs in a fresh process so that no other test has set the path.
TEST(TpifDtdPathDeathTest, DefaultsToTheJobTicketFolderWhenItHoldsTheDtd) {
  // The threadsafe style runs the child in a fresh process, so the path is still empty there,
  // whatever other tests have set.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TempDir appdata;
  std::filesystem::create_directories(appdata / "Tarvo" / "JobTicket");
  // The DTD is copied into a JobTicket folder under the temporary data folder that the child names
  // in QM_COMMON_APPDATA.
  std::filesystem::copy_file(kDtdFile, appdata / "Tarvo" / "JobTicket" / "tpif-v02030a.dtd");
  // The child exits 0 only if the path was empty at start and both the stream and the static path
  // then hold jobTicketDataFolder() plus the DTD name.
  EXPECT_EXIT(
      {
        setEnvironment("QM_COMMON_APPDATA", appdata.path().string().c_str());
        const bool emptyAtStart = TpifTranslator::getDtdPath().empty();
        const TString expected = jobTicketDataFolder() + u"tpif-v02030a.dtd";
        const TString streamPath = TpifTranslator().createFileStream(u"x.tpf")->getDtdPath();
        std::exit(emptyAtStart && streamPath == expected && TpifTranslator::getDtdPath() == expected ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(TpifDtdPathDeathTest, DefaultsToTheBuiltInDtdWhenTheFolderHasNone) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TempDir appdata;
  // No DTD is placed in the folder, so the stream path is the bare DTD name, and a buffer round
  // trip must still give an equal list.
  EXPECT_EXIT(
      {
        setEnvironment("QM_COMMON_APPDATA", appdata.path().string().c_str());
        TpifTranslator translator;
        const bool builtIn = translator.createDataStream()->getDtdPath() == u"tpif-v02030a.dtd";
        AttrNodeList nodes;
        nodes.addNode(node(u"copies", integer(3)));
        ByteBuffer buffer;
        translator.exportToBuffer(nodes, buffer);
        AttrNodeList read;
        translator.importFromBuffer(buffer, read);
        std::exit(builtIn && read == nodes ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(TpifDtdPath, IsSetAndReadFromSeveralThreads) {
  std::vector<std::thread> threads;
  std::atomic<int> torn{0};
  for (int t = 0; t < 4; ++t) {
    // Even threads set one folder and odd threads the other, 200 times each; every read must be
    // one of the two whole paths, and any other value is counted as torn.
    threads.emplace_back([t, &torn] {
      const TString directory = t % 2 == 0 ? u"/first/" : u"/second/folder/";
      for (int i = 0; i < 200; ++i) {
        TpifTranslator::setDtdPath(directory);
        const TString path = TpifTranslator::getDtdPath();
        if (path != u"/first/tpif-v02030a.dtd" && path != u"/second/folder/tpif-v02030a.dtd") ++torn;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(torn.load(), 0);
}

} // namespace
} // namespace tarvo
