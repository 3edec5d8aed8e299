// The DTD parsed once and lent from the pool: a validating parse with the pooled DTD accepts
// and rejects exactly what parsing the DTD with each document does, with the same error texts
// and the same trees; it is safe on several threads; a DTD that changes is never served from
// an older parse; and the pool lends, keeps and frees its copies as it says.

#include "common/jobticket/xmlparser/dtdpool.h"
#include "common/jobticket/xmlparser/libxmlparser.h"
#include "common/jobticket/xmlparser/tpifdtd.h"
#include "xmltest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace tarvo {
namespace {

using namespace test;

// The pointer views the caller's characters, so the text must outlive any use of it.
const std::uint8_t* bytesOf(std::string_view text) { return reinterpret_cast<const std::uint8_t*>(text.data()); }

// What a validating parse makes of a document: the error, or the tree as written back, and
// what validating it again says once an undeclared element is added (as an export checks its
// document before writing it).
struct Outcome {
  // This is true only when the parse succeeded. In that case code stays 0 and text holds the
  // serialised tree.
  bool parsed = false;
  int code = 0;
  std::string text; // the error's text, or the serialised tree
  // This holds "valid" or the error text from validating again. It stays empty when the parse
  // failed.
  std::string revalidation;

  // The defaulted comparison covers all four fields, so two loading modes match only if their
  // codes, texts and revalidation results all agree.
  bool operator==(const Outcome&) const = default;
};

// Lets gtest print an Outcome in failure messages, for example "error 5: text / ".
std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
  return out << (outcome.parsed ? "parsed: " : "error " + std::to_string(outcome.code) + ": ") << outcome.text << " / "
             << outcome.revalidation;
}

// Parses with the given DTD loading mode. On a parse error it returns the code and text. Otherwise
// it serialises the tree, adds an element the corpus treats as undeclared, and records what
// validating again reports.
Outcome parseWith(DtdLoading loading, const TString& dtdPath, std::string_view document) {
  LibXmlParser parser(dtdPath, true, loading);
  Outcome outcome;
  try {
    parser.parse(bytesOf(document), document.size());
  } catch (const TpifParseException& e) {
    outcome.code = e.parseCode();
    outcome.text = e.what();
    return outcome;
  }
  outcome.parsed = true;
  ByteBuffer buffer;
  XmlOutputBufferCallback callback(buffer);
  // The tree is serialised before the element is added, so text holds the document as parsed.
  parser.convertToXmlStream(callback);
  outcome.text = asString(buffer);
  const auto dom = parser.getDocument();
  // The added element gives the second validation something to reject, so both loading modes must
  // still validate the changed tree against the same DTD and report the same result.
  dom->getDocumentElement()->appendChild(*dom->createElement(u"colour"));
  try {
    parser.validateDocument();
    outcome.revalidation = "valid";
  } catch (const TpifParseException& e) {
    outcome.revalidation = e.what();
  }
  return outcome;
}

constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
// The SYSTEM identifier is the file name that the tests write into their temporary folders.
constexpr std::string_view kDoctype = "<!DOCTYPE tpif SYSTEM \"tpif-v02030a.dtd\">\n";
constexpr std::string_view kRoot = "<tpif version=\"1.0\" dova-version=\"2.01\" xml:lang=\"en-US\">";

// Puts an internal subset inside brackets after the usual SYSTEM identifier. Passing another
// declaration lets a case mark the document standalone.
std::string withSubset(std::string_view subset, std::string_view content, std::string_view declaration = kDeclaration) {
  return std::string(declaration) + "<!DOCTYPE tpif SYSTEM \"tpif-v02030a.dtd\" [\n" + std::string(subset) + "\n]>\n" +
         std::string(kRoot) + std::string(content) + "</tpif>";
}

// Wraps the attributes in a job-template-attributes category and passes the result to tpif.
std::string jobTemplate(std::string_view attributes) {
  return tpif("<job-template-attributes>" + std::string(attributes) + "</job-template-attributes>");
}

// Writes the UTF-16LE byte order mark, then each character followed by a zero byte, so "ab"
// becomes FF FE 61 00 62 00. This holds only for ASCII input.
std::string utf16le(std::string_view ascii) {
  std::string out = "\xFF\xFE";
  for (const char c : ascii) {
    out += c;
    out += '\0';
  }
  return out;
}

struct CorpusDocument {
  // Labels the document in the trace, so a failure names the case.
  const char* what;
  std::string document;
};

// Documents of every kind a validating parse meets: our own tickets, values that the DTD's
// attribute types normalise, entities, every kind of invalid and refused document.
std::vector<CorpusDocument> corpus() {
  // Used by two cases: once inside its category and once directly under the root.
  const std::string copies = "<copies syntax=\"integer\">2</copies>";
  std::vector<CorpusDocument> documents = {
      {"the example ticket", readFile(QM_EXAMPLE_TICKET)},
      {"an empty ticket", tpif("")},
      {"a ticket without content", std::string(kDeclaration) + std::string(kDoctype) +
                                       "<tpif version=\"1.0\" "
                                       "dova-version=\"2.01\"/>"},
      {"nested members", jobTemplate("<media-col syntax=\"collection\"><media-size syntax=\"collection\">"
                                     "<x-dimension syntax=\"integer\">21000</x-dimension></media-size>"
                                     "<media-type syntax=\"keyword\">plain</media-type></media-col>")},
      {"an enumerated attribute with spaces around", jobTemplate("<copies syntax=\"   integer  \">2</copies>")},
      {"an enumerated attribute with tabs and line breaks", jobTemplate("<copies syntax=\"\tinteger\r\n\">2</copies>")},
      {"an enumerated attribute with character references",
       jobTemplate("<copies syntax=\"&#32; integer&#x20;&#9;\">2</copies>")},
      {"an enumerated attribute split by spaces", jobTemplate("<copies syntax=\"int  eger\">2</copies>")},
      {"xml:space with spaces around",
       tpif("<tpif-operation-attributes><job-name syntax=\"name\" xml:space=\"  preserve \">  j  </job-name>"
            "</tpif-operation-attributes>")},
      {"CDATA attributes keep their spaces",
       std::string(kDeclaration) + std::string(kDoctype) +
           "<tpif version=\"  1.0 \" dova-version=\"2.01\t\" xml:lang=\" en  US \"></tpif>"},
      {"white space kept and dropped",
       tpif("\n  <tpif-operation-attributes>\n    <job-name syntax=\"name\" xml:space=\"preserve\">   </job-name>\n"
            "    <job-password syntax=\"text\">  x  </job-password>\n  </tpif-operation-attributes>\n")},
      {"comments and processing instructions",
       tpif("<!-- c --><job-template-attributes><?pi x?><copies syntax=\"integer\">1<!-- c -->2</copies>"
            "</job-template-attributes>")},
      {"an internal entity in a value",
       withSubset("<!ENTITY co \"Tarvo &amp; Co\">",
                  "<tpif-operation-attributes><job-name syntax=\"name\">&co; &#x41;</job-name>"
                  "</tpif-operation-attributes>")},
      {"an internal entity in an enumerated attribute",
       withSubset("<!ENTITY s \"  integer \">",
                  "<job-template-attributes><copies syntax=\"&s;\">2</copies></job-template-attributes>")},
      {"an internal entity holding elements", withSubset("<!ENTITY c \"<copies syntax='integer'>2</copies>\">",
                                                         "<job-template-attributes>&c;</job-template-attributes>")},
      {"an undeclared entity", jobTemplate("<copies syntax=\"integer\">&nope;</copies>")},
      {"a standalone document",
       withSubset("<!ENTITY co \"Co\">",
                  "<tpif-operation-attributes><job-name syntax=\"name\">&co;</job-name></tpif-operation-attributes>",
                  "<?xml version=\"1.0\" standalone=\"yes\"?>\n")},
      {"a notation in the internal subset", withSubset("<!NOTATION n SYSTEM \"n\">", "")},
      {"an undeclared element", jobTemplate("<colour syntax=\"keyword\">red</colour>")},
      {"an undeclared attribute", jobTemplate("<copies syntax=\"integer\" unit=\"x\">2</copies>")},
      {"a missing required attribute", jobTemplate("<copies>2</copies>")},
      {"a value outside the enumeration", jobTemplate("<copies syntax=\"number\">2</copies>")},
      {"a category twice",
       tpif("<job-template-attributes>" + copies + "</job-template-attributes><job-template-attributes/>")},
      {"an attribute under the root", tpif(copies)},
      {"text in a category", jobTemplate("2")},
      {"a member in a value that is never a list",
       jobTemplate("<copies syntax=\"integer\"><value syntax=\"integer\">2</value></copies>")},
      {"an error early and another late",
       tpif("<job-template-attributes><job-template-attributes/></job-template-attributes><colour/>")},
      {"a root other than the DOCTYPE names",
       std::string(kDeclaration) + std::string(kDoctype) + "<stpif xml:lang=\"en-US\"/>"},
      {"a DOCTYPE that names a root the DTD does not declare",
       std::string(kDeclaration) + "<!DOCTYPE tcap SYSTEM \"tpif-v02030a.dtd\">\n<tcap/>"},
      {"a public identifier", std::string(kDeclaration) +
                                  "<!DOCTYPE tpif PUBLIC \"-//Tarvo//TPIF//EN\" \"tpif-v02030a.dtd\">\n" +
                                  std::string(kRoot) + "</tpif>"},
      {"no DOCTYPE", std::string(kDeclaration) + std::string(kRoot) + "</tpif>"},
      {"a DOCTYPE without the DTD", std::string(kDeclaration) + "<!DOCTYPE tpif>\n" + std::string(kRoot) + "</tpif>"},
      {"an element declared in the internal subset", withSubset("<!ELEMENT colour (#PCDATA)>", "")},
      {"an attribute list in the internal subset", withSubset("<!ATTLIST copies syntax CDATA #REQUIRED>", "")},
      {"a parameter entity in the internal subset", withSubset("<!ENTITY % p \"<!ENTITY x 'y'>\"> %p;", "")},
      {"an external entity in the internal subset", withSubset("<!ENTITY x SYSTEM \"tpif-v02030a.dtd\">", "")},
      {"another DTD",
       std::string(kDeclaration) + "<!DOCTYPE tpif SYSTEM \"other.dtd\">\n" + std::string(kRoot) + "</tpif>"},
      {"broken before the DOCTYPE", "<?xml version=\"1.0\"?>\n<!-- unclosed -\n" + std::string(kDoctype) + "<tpif/>"},
      {"broken after the DOCTYPE", jobTemplate("<copies syntax=\"integer\">2</copie>")},
      {"UTF-16", utf16le(tpif("<job-template-attributes><copies syntax=\" integer\">2</copies>"
                              "</job-template-attributes>"))},
  };
  // Builds 250 insert-sheet members, with page numbers 0 to 249, to make one document far longer
  // than the rest.
  std::string many;
  for (int i = 0; i < 250; ++i) {
    many += "<insert-sheet syntax=\"collection\"><insert-after-page-number syntax=\"integer\">" + std::to_string(i) +
            "</insert-after-page-number><media syntax=\"keyword\">plain</media></insert-sheet>";
  }
  documents.push_back({"a large ticket", jobTemplate(many)});
  return documents;
}

struct CorpusDtd {
  const char* what;
  // When this is set, the test writes it under the name the DOCTYPE uses. Otherwise path names the
  // DTD directly.
  std::string text; // written to a DTD folder of the test; empty: the DTD named by path
  TString path;     // when text is empty
  bool lent;        // whether the pool lends it, or it is parsed with each document
  // False for DTDs under which no corpus document parses, either because the DTD itself fails or
  // because its content model rejects every document.
  bool acceptsSome = true;
};

std::vector<CorpusDtd> corpusDtds() {
  // Declares the root's attributes for several of the DTD texts below.
  const std::string tpifAttributes =
      "<!ATTLIST tpif version CDATA #REQUIRED dova-version CDATA #REQUIRED xml:lang CDATA #IMPLIED>\n";
  // The first four DTDs are expected to be lent by the pool. The rest have attribute defaults,
  // entities, a content model that is not deterministic, a duplicate attribute or broken syntax,
  // and are expected to be refused.
  return {
      {"the built-in DTD", "", TString(kTpifDtdName), true},
      {"the DTD file of the build tree", "", kDtdPath, true},
      {"a DTD with other attribute types",
       "<!ELEMENT tpif ANY>\n<!ATTLIST tpif version NMTOKEN #REQUIRED dova-version NMTOKENS #REQUIRED xml:lang CDATA "
       "#IMPLIED>\n<!ELEMENT job-template-attributes ANY>\n<!ELEMENT copies (#PCDATA)>\n"
       "<!ATTLIST copies syntax (integer|keyword) #REQUIRED>",
       {},
       true},
      {"a DTD that allows an empty root only", "<!ELEMENT tpif EMPTY>\n" + tpifAttributes, {}, true},
      {"a DTD with an attribute default",
       "<!ELEMENT tpif ANY>\n<!ATTLIST tpif version CDATA #REQUIRED dova-version CDATA \"2.01\" xml:lang CDATA "
       "#IMPLIED>",
       {},
       false},
      {"a DTD with a general entity", "<!ENTITY co \"Tarvo\">\n<!ELEMENT tpif ANY>\n" + tpifAttributes, {}, false},
      {"a DTD with a content model that is not deterministic",
       "<!ELEMENT tpif ((job-template-attributes, tpif-operation-attributes) | (job-template-attributes))?>\n" +
           tpifAttributes + "<!ELEMENT job-template-attributes ANY>\n<!ELEMENT tpif-operation-attributes ANY>",
       {},
       false,
       false},
      {"a DTD that declares an attribute twice",
       "<!ELEMENT tpif ANY>\n" + tpifAttributes + "<!ATTLIST tpif version NMTOKEN #REQUIRED>",
       {},
       false},
      {"a broken DTD",
       "<!ELEMENT tpif ANY>\n<!ATTLIST tpif version CDATA #REQUIRED\n<!ELEMENT x (a|>",
       {},
       false,
       false},
  };
}

// For each DTD, every document is parsed once with EachParse and twice through the pool, and the
// outcomes must be identical. The changes in the shared pool's counters then show whether that DTD
// was lent or refused.
TEST(DtdPool, PooledParsesAcceptRejectAndBuildExactlyWhatParsingTheDtdEachTimeDoes) {
  const std::vector<CorpusDocument> documents = corpus();
  for (const CorpusDtd& dtd : corpusDtds()) {
    SCOPED_TRACE(dtd.what);
    TempDir folder;
    // An empty text leaves the given path, which is either the built-in name or the DTD of the
    // build tree.
    TString path = dtd.path;
    if (!dtd.text.empty()) {
      writeFile(folder / "tpif-v02030a.dtd", dtd.text);
      path = widePath(folder / "tpif-v02030a.dtd");
    }
    // The shared pool keeps its state across tests, so only the change from this snapshot is
    // checked.
    const DtdPool::Counts before = DtdPool::shared().counts();
    int accepted = 0;
    for (const CorpusDocument& document : documents) {
      SCOPED_TRACE(document.what);
      const Outcome eachParse = parseWith(DtdLoading::EachParse, path, document.document);
      // Twice through the pool: the second parse takes the copy that the first one returned.
      for (int round = 0; round < 2; ++round)
        EXPECT_EQ(parseWith(DtdLoading::Pooled, path, document.document), eachParse);
      accepted += eachParse.parsed ? 1 : 0;
    }
    // At least one accepted document must agree with the DTD's acceptsSome flag.
    EXPECT_EQ(accepted > 0, dtd.acceptsSome);
    const DtdPool::Counts after = DtdPool::shared().counts();
    // Copies prepared plus copies reused counts every lease handed out while this DTD was in use.
    const std::size_t lent = after.prepared + after.reused - before.prepared - before.reused;
    if (dtd.lent) {
      EXPECT_GT(lent, 0u);
      // A lendable DTD must never add to the refused count.
      EXPECT_EQ(after.refused, before.refused);
    } else {
      EXPECT_EQ(lent, 0u);
      // A DTD that is not lent must be refused at least once, and every parse of it falls back to
      // loading the DTD each time.
      EXPECT_GT(after.refused, before.refused);
    }
  }
}

// Both ways the parser normalises the values of attributes of all types but CDATA, through
// character and entity references too, and keeps CDATA values as they are.
TEST(DtdPool, AttributeValuesAreNormalisedByTheirDeclaredType) {
  // Each fragment is searched for in the serialised tree. The CDATA case expects the root written
  // self-closed with its spaces kept.
  const struct {
    const char* what;
    std::string document;
    const char* fragment;
  } cases[] = {
      {"spaces", jobTemplate("<copies syntax=\"   integer  \">2</copies>"), "<copies syntax=\"integer\">"},
      {"tabs and line breaks", jobTemplate("<copies syntax=\"\tinteger\r\n\">2</copies>"),
       "<copies syntax=\"integer\">"},
      {"references", jobTemplate("<copies syntax=\"&#32; integer&#x20;\">2</copies>"), "<copies syntax=\"integer\">"},
      {"an entity",
       withSubset("<!ENTITY s \"  integer \">", "<job-template-attributes><copies syntax=\"&s;\">2"
                                                "</copies></job-template-attributes>"),
       "<copies syntax=\"integer\">"},
      {"CDATA",
       std::string(kDeclaration) + std::string(kDoctype) + "<tpif version=\"  1.0 \" dova-version=\"2.01\"></tpif>",
       "<tpif version=\"  1.0 \" dova-version=\"2.01\"/>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Both modes must produce the fragment, so neither loading path may skip normalising attribute
    // values.
    for (const DtdLoading loading : {DtdLoading::Pooled, DtdLoading::EachParse}) {
      const Outcome outcome = parseWith(loading, kDtdPath, c.document);
      // A miss prints the whole outcome through the operator above.
      EXPECT_NE(outcome.text.find(c.fragment), std::string::npos) << outcome;
    }
  }
}

// Independent of both: the rest of the system's rules aside (no internal declarations, the one
// DTD), the pooled parse finds valid exactly what xmllint does.
TEST(DtdPool, PooledParsesAgreeWithXmllint) {
  // The test is skipped rather than failed when the xmllint tool cannot be found.
  if (!haveXmllint()) GTEST_SKIP() << "xmllint is not at hand";
  for (const CorpusDocument& document : corpus()) {
    // Only documents with exactly the standard DOCTYPE are compared. Documents from withSubset
    // continue the DOCTYPE with a bracket, so they are left out as well.
    if (document.document.find("<!DOCTYPE tpif SYSTEM \"tpif-v02030a.dtd\">") == std::string::npos) continue;
    SCOPED_TRACE(document.what);
    // Only acceptance is compared, because error texts and trees are compared against the other
    // mode in other tests.
    EXPECT_EQ(parseWith(DtdLoading::Pooled, kDtdPath, document.document).parsed, xmllintValid(document.document));
  }
}

TEST(DtdPool, ParsesOnSeveralThreadsAtOnceGiveWhatOneThreadGives) {
  TempDir folder;
  // The copy has the same bytes as the build tree's DTD but its own path, giving the pool a second
  // identity to serve at the same time as the built-in one.
  writeFile(folder / "tpif-v02030a.dtd", readFile(kDtdFile));
  const TString dtds[] = {TString(kTpifDtdName), widePath(folder / "tpif-v02030a.dtd")};
  const std::vector<CorpusDocument> documents = corpus();
  // Filled single-threaded and DTD by DTD, so outcome i belongs to DTD i / documents.size() and
  // document i % documents.size().
  std::vector<Outcome> expected;
  for (const TString& dtd : dtds) {
    for (const CorpusDocument& document : documents)
      expected.push_back(parseWith(DtdLoading::EachParse, dtd, document.document));
  }
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      // Each of the four threads makes three passes' worth of parses, so leases are taken and
      // returned while other threads hold theirs.
      for (std::size_t i = 0; i < 3 * expected.size(); ++i) {
        // Each thread steps through the outcomes by 7 from its own start, 13 times the thread
        // number, so threads 0, 1 and 2 begin at 0, 13 and 26.
        const std::size_t which = (i * 7 + static_cast<std::size_t>(t) * 13) % expected.size();
        const TString& dtd = dtds[which / documents.size()];
        // The counter is atomic because all four threads increment it. It is checked only after
        // every thread is joined.
        if (parseWith(DtdLoading::Pooled, dtd, documents[which % documents.size()].document) != expected[which])
          ++wrong;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0);
}

TEST(DtdPool, AChangedDtdFileIsNeverServedFromAnOlderParse) {
  TempDir folder;
  const std::filesystem::path file = folder / "tpif-v02030a.dtd";
  const TString path = widePath(file);
  const std::string document = jobTemplate("<copies syntax=\"integer\">2</copies>");
  const std::string full = readFile(kDtdFile);
  const std::string strict = "<!ELEMENT tpif EMPTY>\n<!ATTLIST tpif version CDATA #REQUIRED dova-version CDATA "
                             "#REQUIRED xml:lang CDATA #IMPLIED>";
  // The same size as the full DTD, so that only the bytes tell them apart.
  const std::string strictPadded = strict + std::string(full.size() - strict.size(), '\n');
  // The file changes between every pair of entries, so each change must give a fresh parse,
  // including the final switch back from the padded text to the full DTD.
  for (const std::string& text : {full, strict, full, strictPadded, full}) {
    writeFile(file, text);
    // The strict DTD allows only an empty root, so the job template document must fail under it.
    const bool valid = text == full;
    SCOPED_TRACE(valid ? "the full DTD" : "a DTD that allows an empty root only");
    // The second round takes the copy the first round returned, so a stale idle copy would show up
    // here.
    for (int round = 0; round < 2; ++round) {
      const Outcome outcome = parseWith(DtdLoading::Pooled, path, document);
      EXPECT_EQ(outcome.parsed, valid) << outcome;
    }
  }
}

// A prepared DTD of no particular content, with a count of the copies made.
struct FakePreparer {
  // Counts every call to the prepare function, including calls that return nothing.
  int made = 0;
  // When false, preparing returns no DTD, as for a DTD the pool cannot lend.
  bool reusable = true;

  // The closure captures this, so the preparer must outlive every acquire that receives it.
  DtdPool::Prepare function() {
    return [this]() -> std::optional<PreparedDtd> {
      ++made;
      if (!reusable) return std::nullopt;
      PreparedDtd prepared;
      // The carrier document holds the DTD. xmlNewDtd with a document links the new DTD as that
      // document's external subset, which the freeing test checks afterwards.
      prepared.carrier = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
      prepared.dtd = xmlNewDtd(prepared.carrier, reinterpret_cast<const xmlChar*>("dtd"), nullptr, nullptr);
      return prepared;
    };
  }
};

// The span views the caller's characters, the same as bytesOf.
std::span<const std::uint8_t> span(std::string_view text) { return {bytesOf(text), text.size()}; }

TEST(DtdPool, LendsEachCopyToOneUserAndKeepsAFewForLater) {
  DtdPool pool;
  FakePreparer preparer;
  std::vector<DtdLease> leases;
  // All leases are held at once, so no copy is idle and each acquire must prepare a new one.
  for (std::size_t i = 0; i < DtdPool::kMaxIdleCopies + 2; ++i)
    leases.push_back(pool.acquire("a", span("bytes"), preparer.function()));
  EXPECT_EQ(preparer.made, static_cast<int>(DtdPool::kMaxIdleCopies + 2));
  // Each copy is lent to a single user at a time, so every lease holds a different DTD.
  for (std::size_t i = 1; i < leases.size(); ++i) EXPECT_NE(leases[i]->dtd, leases[0]->dtd);
  const xmlDtd* first = leases[0]->dtd;
  EXPECT_TRUE(isPooledDtd(first));
  // Returning all of them keeps only kMaxIdleCopies copies idle. The two extra copies are not
  // kept.
  leases.clear();
  EXPECT_EQ(pool.counts().idle, DtdPool::kMaxIdleCopies);
  // An idle copy is lent again; nothing is made.
  const DtdLease again = pool.acquire("a", span("bytes"), preparer.function());
  EXPECT_TRUE(again);
  EXPECT_EQ(preparer.made, static_cast<int>(DtdPool::kMaxIdleCopies + 2));
  // The pool is fresh, so this single reuse is its first.
  EXPECT_EQ(pool.counts().reused, 1u);
}

TEST(DtdPool, ForgetsWhatChangedAndRemembersWhatCannotBeLent) {
  DtdPool pool;
  FakePreparer preparer;
  { const DtdLease lease = pool.acquire("a", span("old"), preparer.function()); }
  EXPECT_EQ(pool.counts().idle, 1u);
  // New bytes under the same name: the old copies go, and so does a copy still lent when it
  // comes back.
  DtdLease lent = pool.acquire("a", span("new"), preparer.function());
  EXPECT_EQ(pool.counts().idle, 0u);
  { const DtdLease other = pool.acquire("a", span("old"), preparer.function()); }
  lent = DtdLease();
  EXPECT_EQ(pool.counts().idle, 1u);
  EXPECT_EQ(preparer.made, 3);

  FakePreparer refusing{0, false};
  // The first refusal calls prepare, gets nothing, and gives an empty lease.
  EXPECT_FALSE(pool.acquire("b", span("x"), refusing.function()));
  // The pool remembers the refusal for this name and bytes, so prepare is not called again,
  // although both attempts count as refused.
  EXPECT_FALSE(pool.acquire("b", span("x"), refusing.function()));
  EXPECT_EQ(refusing.made, 1);
  EXPECT_EQ(pool.counts().refused, 2u);

  // Only a few identities are kept: the least recently used go.
  for (std::size_t i = 0; i < DtdPool::kMaxIdentities + 1; ++i) {
    // Each lease is returned at the end of its iteration, leaving one idle copy for each name.
    // Older identities, "a" and "b" among them, are dropped.
    const DtdLease lease = pool.acquire("n" + std::to_string(i), span("x"), preparer.function());
  }
  EXPECT_EQ(pool.counts().idle, DtdPool::kMaxIdentities);
}

// A document freed while it holds a lent DTD leaves the DTD to the pool.
TEST(DtdPool, FreeingADocumentLeavesItsLentDtd) {
  DtdPool pool;
  FakePreparer preparer;
  // The lease outlives the document, and its destructor returns the DTD to the pool only after the
  // document is freed.
  const DtdLease lease = pool.acquire("a", span("x"), preparer.function());
  xmlDoc* doc = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
  // The document takes the lent DTD as its external subset, as a pooled parse does.
  doc->extSubset = lease->dtd;
  // Frees the document while leaving the pooled DTD in place.
  freeDocumentKeepingPooledDtd(doc);
  EXPECT_EQ(lease->carrier->extSubset, lease->dtd); // still whole (the sanitizer run checks the memory)
}

} // namespace
} // namespace tarvo
