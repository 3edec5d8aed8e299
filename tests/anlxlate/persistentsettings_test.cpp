/*
 * Tests how PersistentSettings stores, reads and converts its state. A state is an 8-byte header
 * (size and version, little-endian), then a cabinet-compressed block. That block holds a 522-byte
 * data structure (user name and three preference bytes) and, after it, a small TPIF payload. The
 * helpers build such states byte by byte, so the expected bytes come from a writer apart from the
 * library. A fixture gives each test its own in-memory registry store for preferences.
 * importPersistentSettingsState takes the buffer, a raw flag and a rethrow flag, and the tests
 * check each combination against good, malformed, older and hostile input.
 */
#include "common/jobticket/anlxlate/persistentsettings.h"
#include "common/jobticket/xmlparser/tpifparseexception.h"

#include "anlxlatetest.h"
#include "common/jobticket/anlxlate/smalltpiftranslator.h"
#include "common/jobticket/compression/cabcompressedbuffer.h"
#include "common/jobticket/utility/exceptions.h"
#include "invaliddata.h"
#include "platform/memoryregistrystore.h"
#include "platform/platform.h"
#include "platform/userinfo.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tarvo {
namespace {

using namespace test;

// The %ld placeholder is filled in by shortStateMessage, so this text, spacing included, is the
// message expected when a state is shorter than its header.
constexpr std::string_view kShortStateMessage =
    "PersistentSettings::getMajorComponentsFromStateDataBuffer: The ByteBuffer data is not big enough (%ld bytes) to "
    "contain the required header  (8 bytes)!";
constexpr std::string_view kHeaderMessage =
    "PersistentSettings::importPersistentSettingsState(): Import request ignored. Don't have header structure of the "
    "most recent version. The header information doesn't exist or doesn't match.";
constexpr std::string_view kDataStructureMessage =
    "PersistentSettings::importPersistentSettingsState(): Import request ignored. Don't have a data structure of the "
    "most recent version. The data structure in the compressed block doesn't exist or doesn't match.";

// Substitutes the length for the first %ld; for a length of 7 the result reads "(7 bytes)".
std::string shortStateMessage(std::size_t length) {
  std::string message(kShortStateMessage);
  message.replace(message.find("%ld"), 3, std::to_string(length));
  return message;
}

// 522 is the size of the data structure that dataStructure writes: 4 size bytes, 2 version and pad
// bytes, 512 name bytes and a 4-byte tail.
std::string shortContentMessage(std::size_t length) {
  return "PersistentSettings::getComponentsFromCompressedDataBuffer: The ByteBuffer data is not big enough (" +
         std::to_string(length) + " bytes) to contain the required header (522 bytes)!";
}

ByteBuffer bytes(std::string_view text) { return ByteBuffer(text.data(), text.size()); }

// Writes the low byte first, so appendLittleEndian(buffer, 8) appends 08 00 00 00, as the header
// test at the start of the tests expects.
void appendLittleEndian(ByteBuffer& buffer, std::uint32_t value) {
  const std::uint8_t le[4] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                              static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
  buffer.append(le, sizeof le);
}

// Header of a declared size and a version; the size field is written as given even when the buffer
// length differs from it.
ByteBuffer header(std::uint32_t size, std::uint32_t version) {
  ByteBuffer result;
  appendLittleEndian(result, size);
  appendLittleEndian(result, version);
  // A size from 8 to 16 gives that many bytes, so header(10, ...) is 10 bytes with two zero bytes
  // at the end; any other size, such as 12 outside the range or 20, still yields only 8 bytes.
  result.vector().resize(size >= 8 && size <= 16 ? size : 8); // the further bytes of a longer header are zero
  return result;
}

// Compresses with a default CabCompressedBuffer, so the level is whatever that class defaults to;
// the rebuild test relies on this differing from level 1.
ByteBuffer compressed(const ByteBuffer& content) {
  CabCompressedBuffer buffer;
  buffer.compress(content);
  return buffer.data();
}

// A state of a header followed by content compressed.
ByteBuffer state(const ByteBuffer& head, const ByteBuffer& content) {
  ByteBuffer result = head;
  result.append(compressed(content));
  return result;
}

// The uncompressed content of a state whose header has this size.
ByteBuffer contentOf(const ByteBuffer& state, std::size_t headerSize = 8) {
  // Skips the header and decompresses the rest; the state must be at least headerSize bytes long.
  CabCompressedBuffer buffer(ByteBuffer(state.data() + headerSize, state.size() - headerSize));
  ByteBuffer content;
  buffer.uncompress(content);
  return content;
}

// A data structure written byte by byte as the format lays it out.
ByteBuffer dataStructure(std::u16string_view name, std::uint8_t jobName, std::uint8_t logonName,
                         std::uint8_t logonRecipient, std::uint32_t size = 522) {
  ByteBuffer result;
  appendLittleEndian(result, size);
  const std::uint8_t versionAndPad[2] = {1, 0};
  result.append(versionAndPad, 2);
  ByteBuffer field = ByteBuffer::fromString(name);
  // The name field is fixed at 512 bytes: a shorter name is padded with zero bytes, and a name of
  // 256 UTF-16 units fills it with no terminator, as the long-name test relies on.
  field.vector().resize(512);
  result.append(field);
  // The three preference bytes in the order job name, logon name, logon recipient, then one zero
  // byte that brings the structure to 522 bytes.
  const std::uint8_t tail[4] = {jobName, logonName, logonRecipient, 0};
  result.append(tail, 4);
  return result;
}

ByteBuffer concat(ByteBuffer a, const ByteBuffer& b) {
  a.append(b);
  return a;
}

// Four top-level attributes, one of them a collection of two keywords, so round trips cover nested
// values as well as plain ones.
AttrNodeList sampleSettings() {
  AttrNodeList nodes;
  nodes.addNode(node(u"job-name", name(u"Quarterly report")));
  nodes.addNode(node(u"copies", integer(3)));
  nodes.addNode(node(u"sides", keyword(u"two-sided-long-edge")));
  std::vector<AttrNode> media;
  media.push_back(node(u"media-type", keyword(u"plain")));
  media.push_back(node(u"media-color", keyword(u"blue")));
  nodes.addNode(node(u"media-col", list(u"collection", std::move(media))));
  return nodes;
}

// The payload bytes that follow the data structure in a current state, as produced by the small
// TPIF translator.
ByteBuffer smallTpif(const AttrNodeList& nodes) {
  ByteBuffer payload;
  SmallTpifTranslator().exportToBuffer(nodes, payload);
  return payload;
}

// A full TPIF document, as tpif builds it, used only as the payload of the older state layouts.
ByteBuffer fullTpif(std::string_view content) { return bytes(tpif(content)); }

constexpr std::string_view kCopiesThree = "<job-template-attributes><copies syntax=\"integer\">3</copies>"
                                          "</job-template-attributes>";

class PersistentSettingsTest : public ::testing::Test {
protected:
  // Installs this test's own in-memory store so the preferences a test writes never reach another
  // test.
  void SetUp() override {
    platform::setRegistryStore(store_);
    useBuildDtd();
  }
  // Removes the store again so nothing outside the fixture keeps using it.
  void TearDown() override { platform::setRegistryStore(nullptr); }

  std::shared_ptr<platform::MemoryRegistryStore> store_ = std::make_shared<platform::MemoryRegistryStore>();
};

TEST_F(PersistentSettingsTest, DefaultStateIsCurrentWithTheUserContextAndNoSettings) {
  // With this preference off, the middle preference byte of a fresh context is 0, while job name
  // and recipient come out as 1.
  PersistentSettings::defaultPreferences().setBooleanPreference(u"USE_LOGON_NAME_PREFERENCE", false);
  const PersistentSettings settings;
  const ByteBuffer& state = settings.getState();
  // The 8-byte header plus the 13-byte footer are the least the checks below read, so none of
  // their slices run past the buffer.
  ASSERT_GE(state.size(), 8U + 13U);
  // Bytes 0 to 3 are the header size 8 and bytes 4 to 7 the current version, both little-endian.
  EXPECT_EQ(std::vector<std::uint8_t>(state.data(), state.data() + 8),
            (std::vector<std::uint8_t>{0x08, 0x00, 0x00, 0x00, 0x01, 0x00, 0x08, 0x03}));
  // The compressed block: a cabinet with a 13-byte footer of format 2, level -1, 522 bytes.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(state.data() + 8), 4), "MSCF");
  EXPECT_EQ(std::vector<std::uint8_t>(state.data() + state.size() - 13, state.data() + state.size()),
            (std::vector<std::uint8_t>{2, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0x02, 0x0A, 'C', 'O', 'M', '5'}));

  // Cut to 255 characters, as the settings cut any user name they are given.
  const std::u16string logonName = platform::logonUserName().substr(0, 255);
  EXPECT_EQ(contentOf(state), dataStructure(logonName, 1, 0, 1));
  EXPECT_EQ(settings.getUserContext(), (PersistentSettings::UserContext{logonName, 1, 0, 1}));
  EXPECT_TRUE(settings.getSettings().empty());
  EXPECT_NO_THROW(settings.validate());
}

// Only two of the three preferences are set on the printer; the logon-name preference left alone
// gives 1.
TEST_F(PersistentSettingsTest, PreferencesOfAPrinterGiveTheThreeBytes) {
  const UserPreferences printer(u"TP8000");
  printer.setBooleanPreference(u"JOB_NAME_PREFERENCE", false);
  printer.setBooleanPreference(u"USE_LOGON_NAME_PREFERENCE_RECIPIENT", false);
  const PersistentSettings settings(printer);
  const PersistentSettings::UserContext context = settings.getUserContext();
  EXPECT_EQ(context.jobNamePreference, 0);
  EXPECT_EQ(context.useLogonNamePreference, 1);
  EXPECT_EQ(context.useLogonNameRecipientPreference, 0);
}

// The importer must take the exporter's user context from the bytes rather than building one from
// its own preferences.
TEST_F(PersistentSettingsTest, ExportAndImportKeepTheSettingsAndTheExportersUserContext) {
  PersistentSettings exporter;
  const PersistentSettings::UserContext context{u"J\u00f6rg Exporter", 0, 1, 0};
  exporter.updateUserContext(context);
  const ByteBuffer before = exporter.getState();

  ByteBuffer exported;
  exporter.exportToBuffer(sampleSettings(), exported);
  EXPECT_EQ(exporter.getState(), before) << "exporting into another buffer leaves the state";
  // The exported buffer reuses the exporter's header unchanged.
  EXPECT_EQ(std::vector<std::uint8_t>(exported.data(), exported.data() + 8),
            std::vector<std::uint8_t>(before.data(), before.data() + 8));
  EXPECT_EQ(contentOf(exported), concat(dataStructure(u"J\u00f6rg Exporter", 0, 1, 0), smallTpif(sampleSettings())));

  PersistentSettings importer;
  // Arguments are the buffer, raw = false (full checks) and rethrow = true.
  importer.importPersistentSettingsState(exported, false, true);
  EXPECT_EQ(importer.getState(), exported);
  EXPECT_TRUE(importer.getSettings() == sampleSettings());
  EXPECT_EQ(importer.getUserContext(), context);
  // A state built from the same bytes compares equal whether or not it is built raw, because these
  // bytes are already current and valid.
  EXPECT_TRUE(importer.equals(PersistentSettings(exported, false)));
  EXPECT_TRUE(importer.equals(PersistentSettings(exported, true)));

  AttrNodeList target;
  importer.importFromBuffer(exported, target);
  EXPECT_TRUE(target == sampleSettings());
}

// exportSettings rewrites the payload in the object's own state and leaves the data structure as
// updateUserContext set it.
TEST_F(PersistentSettingsTest, ExportingIntoTheOwnStateReplacesOnlyThePayload) {
  PersistentSettings settings;
  settings.updateUserContext({u"owner", 1, 0, 0});
  settings.exportSettings(sampleSettings());
  EXPECT_TRUE(settings.getSettings() == sampleSettings());

  AttrNodeList other;
  other.addNode(node(u"copies", integer(9)));
  settings.exportSettings(other);
  EXPECT_TRUE(settings.getSettings() == other);
  EXPECT_EQ(contentOf(settings.getState()), concat(dataStructure(u"owner", 1, 0, 0), smallTpif(other)));

  // The user context changes alone too.
  settings.updateUserContext({u"next", 0, 0, 1});
  EXPECT_TRUE(settings.getSettings() == other);
  EXPECT_EQ(settings.getUserContext(), (PersistentSettings::UserContext{u"next", 0, 0, 1}));
}

// A state keeps what it knows of its content: the bytes are those that a rebuild from the
// pieces gives, whether the content was known or had to be decompressed, and the settings that
// a checked import read stay known while the payload written back is the same.
TEST_F(PersistentSettingsTest, KnownContentGivesTheBytesOfARebuild) {
  // The 8-byte current header, taken from a freshly built state.
  const ByteBuffer header =
      PersistentSettings::getMajorComponentsFromStateDataBuffer(PersistentSettings().getState()).header;
  const ByteBuffer structure = dataStructure(u"owner", 1, 0, 1);
  // Stored by another writer: the same content, compressed at another level.
  CabCompressedBuffer otherLevel;
  otherLevel.setLevel(1);
  otherLevel.compress(concat(structure, smallTpif(sampleSettings())));
  const ByteBuffer stored = concat(header, otherLevel.data());
  // The stored bytes must differ from a rebuild, or the cases below could not show that
  // exportSettings rebuilds rather than reusing the stored compression.
  ASSERT_NE(stored, PersistentSettings::rebuildState(header, structure, smallTpif(sampleSettings())));

  AttrNodeList other;
  other.addNode(node(u"copies", integer(9)));
  // knownAfter says whether knownSettings still points at settings after the export; raw says
  // whether the import skipped reading the content.
  const struct {
    const char* name;
    bool raw; // the stored state set as it is, its content unknown
    const AttrNodeList* written;
    bool knownAfter; // the settings read by the import are still known
  } cases[] = {
      {"checked import, same settings written back", false, nullptr, true},
      {"checked import, other settings", false, &other, false},
      {"raw state, same settings", true, nullptr, false},
      {"raw state, other settings", true, &other, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PersistentSettings settings;
    settings.importPersistentSettingsState(stored, c.raw, true);
    // Only a checked import reads the payload and so knows its settings; a raw one leaves
    // knownSettings null.
    EXPECT_EQ(settings.knownSettings() != nullptr, !c.raw);
    // With no other list given, the settings read back from the state are written again.
    const AttrNodeList written = c.written != nullptr ? *c.written : settings.getSettings();
    settings.exportSettings(written);
    // In every case the bytes become the default-level rebuild, so the level-1 compression of the
    // stored state never survives a write.
    EXPECT_EQ(settings.getState(), PersistentSettings::rebuildState(header, structure, smallTpif(written)));
    EXPECT_EQ(settings.knownSettings() != nullptr, c.knownAfter);
    if (settings.knownSettings() != nullptr) {
      EXPECT_TRUE(*settings.knownSettings() == written);
    }
    EXPECT_TRUE(settings.getSettings() == written);
    EXPECT_TRUE(PersistentSettings(settings.getState(), false).getSettings() == written);

    // Writing the same again, or the user context it holds, leaves the bytes as they are.
    const ByteBuffer rebuilt = settings.getState();
    settings.exportSettings(written);
    // The same context as the one already stored, so no rebuild is needed and the bytes stay
    // equal.
    settings.updateUserContext({u"owner", 1, 0, 1});
    EXPECT_EQ(settings.getState(), rebuilt);
    // A new name changes the data structure, so the state is rebuilt from the new structure with
    // the unchanged payload.
    settings.updateUserContext({u"next", 1, 0, 1});
    EXPECT_EQ(settings.getState(),
              PersistentSettings::rebuildState(header, dataStructure(u"next", 1, 0, 1), smallTpif(written)));
  }
}

TEST_F(PersistentSettingsTest, LongUserNamesAreCutTo255Characters) {
  PersistentSettings settings;
  // 300 characters are cut to 255 both in the returned context and in the stored name field.
  settings.updateUserContext({std::u16string(300, u'n'), 1, 1, 1});
  EXPECT_EQ(settings.getUserContext().userName, std::u16string(255, u'n'));
  EXPECT_EQ(contentOf(settings.getState()), dataStructure(std::u16string(255, u'n'), 1, 1, 1));

  // A character outside the basic plane is not split by the cut.
  const std::u16string pairAtTheLimit = std::u16string(254, u'n') + u"\U0001F600";
  settings.updateUserContext({pairAtTheLimit, 1, 1, 1});
  EXPECT_EQ(settings.getUserContext().userName, std::u16string(254, u'n'));

  // A stored name that fills the whole field without a terminator reads to the field's end.
  ByteBuffer full = dataStructure(std::u16string(256, u'x'), 1, 1, 1);
  // setState takes the bytes as given, so the reader sees a name of 256 units, one more than any
  // write would store.
  settings.setState(state(header(8, PersistentSettings::kVersion), full));
  EXPECT_EQ(settings.getUserContext().userName, std::u16string(256, u'x'));
}

TEST_F(PersistentSettingsTest, CloneAndEquals) {
  PersistentSettings settings;
  settings.exportSettings(sampleSettings());
  // The clone holds its own state: changing its context below leaves the original alone, and
  // equals then fails in both directions.
  const std::unique_ptr<PersistentSettings> copy = settings.clone();
  EXPECT_EQ(copy->getState(), settings.getState());
  EXPECT_TRUE(copy->equals(settings));
  copy->updateUserContext({u"someone else", 0, 0, 0});
  EXPECT_FALSE(copy->equals(settings));
  EXPECT_FALSE(settings.equals(*copy));
}

// Each malformed state raises its exception from every way in; without rethrow the import
// is ignored; the state stays as it was in every case.
TEST_F(PersistentSettingsTest, MalformedStatesAreRefusedAndLeaveTheStateIntact) {
  const ByteBuffer current = header(8, PersistentSettings::kVersion);
  const ByteBuffer goodContent = dataStructure(u"user", 1, 1, 1);
  struct Case {
    const char* name;
    ByteBuffer buffer;
    std::function<void(const std::function<void()>&)> expect;
    // Content errors are not seen by a raw import, so these cases are taken in raw and fail only
    // when read later.
    bool rawAccepts; // a raw import checks the header only
  };
  // Binds the expected message so each case can check any action that should throw the format
  // exception.
  const auto formatError = [](std::string message) {
    return [message](const std::function<void()>& action) {
      expectThrows<MissingOrBadPersistentSettingsFormatException>(action, message);
    };
  };
  // The cases fail at different stages: header length, header match, content length, data
  // structure size, cabinet footer and payload parsing.
  const std::vector<Case> cases = {
      {"seven bytes", ByteBuffer(current.data(), 7), formatError(shortStateMessage(7)), false},
      {"empty", ByteBuffer(), formatError(shortStateMessage(0)), false},
      {"other version", state(header(8, 0x03090001), goodContent), formatError(std::string(kHeaderMessage)), false},
      {"other header size", state(header(12, PersistentSettings::kVersion), goodContent),
       formatError(std::string(kHeaderMessage)), false},
      {"older layout too short", ByteBuffer(header(10, PersistentSettings::kTpifVersion).data(), 9),
       formatError(std::string(kHeaderMessage)), false},
      {"content of 521 bytes", state(current, ByteBuffer(goodContent.data(), 521)),
       formatError(shortContentMessage(521)), true},
      {"empty content", state(current, ByteBuffer()), formatError(shortContentMessage(0)), true},
      {"data structure size 523", state(current, dataStructure(u"user", 1, 1, 1, 523)),
       formatError(std::string(kDataStructureMessage)), true},
      {"no footer", concat(current, bytes("not compressed at all")),
       [](const std::function<void()>& action) {
         // 21 is the length of "not compressed at all", the whole block after the header, which
         // the footer check cannot match.
         expectThrows<MissingOrBadCompressedBufferFooterException>(
             action, "CompressedBuffer::getFooterInfo(): Footer information missing (buffer is 21 bytes versus footer "
                     "size of 13, 12, or 8) OR signature bytes were invalid (yes). CompressedBuffer ByteBuffer is "
                     "invalid!");
       },
       true},
      {"payload that is no small TPIF", state(current, concat(goodContent, bytes("<stpif><A s=\"i\">3</stpif>"))),
       [](const std::function<void()>& action) {
         // The payload's element A is never closed, so parsing fails with the raised-during-parse
         // code.
         try {
           action();
           ADD_FAILURE() << "no exception";
         } catch (const TpifParseException& e) {
           EXPECT_EQ(e.parseCode(), XMLEXCEPTION_RAISED_DURING_PARSE) << e.what();
         }
       },
       true},
  };

  PersistentSettings settings;
  settings.exportSettings(sampleSettings());
  const ByteBuffer before = settings.getState();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With rethrow the exception reaches the caller and the state is left as it was.
    c.expect([&] { settings.importPersistentSettingsState(c.buffer, false, true); });
    EXPECT_EQ(settings.getState(), before);
    // Without rethrow a listed invalid-data exception is swallowed and the import has no effect.
    EXPECT_NO_THROW(settings.importPersistentSettingsState(c.buffer, false, false));
    EXPECT_EQ(settings.getState(), before);
    // A raw import checks the header only, so it takes the content-error cases and refuses the
    // rest.
    EXPECT_NO_THROW(settings.importPersistentSettingsState(c.buffer, true, false));
    EXPECT_EQ(settings.getState(), c.rawAccepts ? c.buffer : before);
    // Restores the good state so each case starts from the same bytes.
    settings.setState(before);

    // The constructor without raw runs the same checks as a checked import.
    c.expect([&] { PersistentSettings fromBuffer(c.buffer, false); });
    if (!c.rawAccepts) {
      // setState refuses a bad header by throwing rather than ignoring it.
      c.expect([&] { settings.setState(c.buffer); });
      EXPECT_EQ(settings.getState(), before);
      continue;
    }
    // A state that a raw import took in raises the split's exception when it is read.
    const std::string_view name = c.name;
    if (name == "data structure size 523") continue; // splits fine
    // Built raw, so it holds the bad bytes; each reader below then splits them and throws.
    PersistentSettings taken(c.buffer, true);
    c.expect([&] { (void)taken.getSettings(); });
    // This payload splits into header, structure and payload without error, so only getSettings,
    // which parses the payload, fails.
    if (name == "payload that is no small TPIF") continue; // only reading the payload fails
    c.expect([&] { taken.validate(); });
    c.expect([&] { (void)taken.getUserContext(); });
    c.expect([&] { taken.updateUserContext({u"x", 0, 0, 0}); });
    c.expect([&] { taken.exportSettings(sampleSettings()); });
    // The failed update and export leave the bad bytes unchanged.
    EXPECT_EQ(taken.getState(), c.buffer);
  }
}

// A registry whose reads are denied.
class DeniedRegistryStore : public platform::MemoryRegistryStore {
public:
  // Every value read fails with status 5 instead of returning a value.
  long queryValue(const std::u16string&, const std::u16string&, platform::RegistryValue&) override { return 5; }
};

TEST_F(PersistentSettingsTest, ExceptionsOfOtherKindsPassEvenWithoutRethrow) {
  PersistentSettings settings;
  const ByteBuffer before = settings.getState();
  // Converting the older TPIF layout reads the current preferences.
  auto denied = std::make_shared<DeniedRegistryStore>();
  // The default preferences' key is created in the denied store, so reading preferences looks
  // under that key and gets the failed read.
  denied->createKey(PersistentSettings::defaultPreferences().registryKey());
  // The fixture's TearDown resets the store afterwards, so the denied store does not outlive this
  // test.
  platform::setRegistryStore(denied);
  const ByteBuffer older = state(header(10, PersistentSettings::kTpifVersion), fullTpif(kCopiesThree));
  // A RegistryRequestException is not in the invalid-data list, so it propagates even with rethrow
  // off, and the state stays as it was.
  EXPECT_THROW(settings.importPersistentSettingsState(older, false, false), RegistryRequestException);
  EXPECT_EQ(settings.getState(), before);
}

TEST_F(PersistentSettingsTest, TruncatedAndFlippedStatesGiveTheListedExceptions) {
  PersistentSettings settings;
  settings.exportSettings(sampleSettings());
  const ByteBuffer good = settings.getState();
  // Each candidate is either taken whole or refused with a listed kind while leaving the good
  // state; without rethrow the same holds, apart from the exception.
  const auto check = [&](const ByteBuffer& candidate) {
    try {
      settings.importPersistentSettingsState(candidate, false, true);
      EXPECT_EQ(settings.getState(), candidate);
      settings.setState(good);
    } catch (const TarvoException& e) {
      EXPECT_TRUE(isInvalidDataKind(e)) << e.className() << ": " << e.what();
      EXPECT_EQ(settings.getState(), good);
    }
    settings.importPersistentSettingsState(candidate, false, false);
    if (settings.getState() != good) {
      EXPECT_EQ(settings.getState(), candidate);
      settings.setState(good);
    }
  };
  // Every proper prefix, from empty up to one byte short, is checked.
  for (std::size_t length = 0; length < good.size(); ++length) {
    SCOPED_TRACE("truncated to " + std::to_string(length));
    check(ByteBuffer(good.data(), length));
  }
  const PersistentSettings::UserContext context = settings.getUserContext();
  for (std::size_t at = 0; at < good.size(); ++at) {
    SCOPED_TRACE("byte " + std::to_string(at) + " flipped");
    ByteBuffer flipped = good;
    // XOR with 0x5A changes four bits, so the flipped byte always differs from the original.
    flipped.data()[at] ^= 0x5A;
    check(flipped);
    // Any change to the size or version bytes makes the header unrecognised, so construction fails
    // with the header message.
    if (at < 8) {
      expectThrows<MissingOrBadPersistentSettingsFormatException>([&] { PersistentSettings probe(flipped, false); },
                                                                  kHeaderMessage);
      continue;
    }
    // A change that is not refused lies in a field that no reader needs (a reserved field of
    // the cabinet, the name of its file, the level in the footer): the state reads the same.
    try {
      const PersistentSettings probe(flipped, false);
      EXPECT_TRUE(probe.getSettings() == sampleSettings());
      EXPECT_EQ(probe.getUserContext(), context);
    } catch (const TarvoException& e) {
      EXPECT_TRUE(isInvalidDataKind(e)) << e.className() << ": " << e.what();
    }
  }
}

TEST_F(PersistentSettingsTest, TpifStatesOfTheOlderLayoutAreConverted) {
  // With the job-name preference off, the structure built by conversion starts with a job-name
  // byte of 0.
  PersistentSettings::defaultPreferences().setBooleanPreference(u"JOB_NAME_PREFERENCE", false);
  const std::u16string logonName = platform::logonUserName().substr(0, 255);
  AttrNodeList copiesThree;
  copiesThree.addNode(node(u"copies", integer(3)));

  // The older layout: a 10-byte header with the TPIF version, then a compressed full TPIF document
  // with no data structure before it.
  const ByteBuffer older = state(header(10, PersistentSettings::kTpifVersion), fullTpif(kCopiesThree));
  PersistentSettings settings;
  settings.importPersistentSettingsState(older, false, true);
  // Conversion replaces the 10-byte header with the current 8-byte one.
  EXPECT_EQ(ByteBuffer(settings.getState().data(), 8), header(8, PersistentSettings::kVersion));
  // The data structure is built from the logon name and the current preferences, and the payload
  // is the same settings in small TPIF.
  EXPECT_EQ(contentOf(settings.getState()), concat(dataStructure(logonName, 0, 1, 1), smallTpif(copiesThree)));
  EXPECT_TRUE(settings.getSettings() == copiesThree);
  // Building from the older bytes converts them the same way, so the two compare equal.
  EXPECT_TRUE(PersistentSettings(older, false).equals(settings));

  // An empty document gives no settings.
  const ByteBuffer empty = state(header(10, PersistentSettings::kTpifVersion), ByteBuffer());
  settings.importPersistentSettingsState(empty, false, true);
  EXPECT_TRUE(settings.getSettings().empty());
  EXPECT_EQ(settings.getUserContext(), (PersistentSettings::UserContext{logonName, 0, 1, 1}));

  // Only a non-raw import converts.
  expectThrows<MissingOrBadPersistentSettingsFormatException>([&] { settings.setState(older); }, kHeaderMessage);
  // A document that does not validate is refused.
  const ByteBuffer invalid = state(header(10, PersistentSettings::kTpifVersion), fullTpif("<bogus/>"));
  const ByteBuffer before = settings.getState();
  // TpifParseException is a listed invalid-data kind, so with rethrow off the next import is
  // silently ignored.
  EXPECT_THROW(settings.importPersistentSettingsState(invalid, false, true), TpifParseException);
  settings.importPersistentSettingsState(invalid, false, false);
  EXPECT_EQ(settings.getState(), before);
}

TEST_F(PersistentSettingsTest, StatesWithAFullTpifPayloadAreConvertedKeepingTheirDataStructure) {
  AttrNodeList copiesThree;
  copiesThree.addNode(node(u"copies", integer(3)));
  const ByteBuffer oldStructure = dataStructure(u"old user", 0, 1, 0);

  // This layout already carries a data structure ahead of a full TPIF payload.
  const ByteBuffer older =
      state(header(8, PersistentSettings::kFullTpifVersion), concat(oldStructure, fullTpif(kCopiesThree)));
  PersistentSettings settings(older, false);
  EXPECT_EQ(ByteBuffer(settings.getState().data(), 8), header(8, PersistentSettings::kVersion));
  // The stored data structure is kept byte for byte, and only the payload becomes small TPIF.
  EXPECT_EQ(contentOf(settings.getState()), concat(oldStructure, smallTpif(copiesThree)));
  EXPECT_EQ(settings.getUserContext(), (PersistentSettings::UserContext{u"old user", 0, 1, 0}));

  // Without a payload the state is brought to the current header too.
  settings.importPersistentSettingsState(state(header(8, PersistentSettings::kFullTpifVersion), oldStructure), false,
                                         true);
  EXPECT_EQ(ByteBuffer(settings.getState().data(), 8), header(8, PersistentSettings::kVersion));
  EXPECT_EQ(contentOf(settings.getState()), oldStructure);
  EXPECT_TRUE(settings.getSettings().empty());

  // Its content is split as a current one's is.
  const ByteBuffer tooShort =
      state(header(8, PersistentSettings::kFullTpifVersion), ByteBuffer(oldStructure.data(), 100));
  expectThrows<MissingOrBadPersistentSettingsFormatException>(
      [&] { settings.importPersistentSettingsState(tooShort, false, true); }, shortContentMessage(100));
}

// isStateHeader matches size and version together: each known version is recognised only with its
// own header size and length.
TEST(PersistentSettingsHeader, TheCurrentAndTheOlderHeadersAreRecognisedWhole) {
  struct Case {
    const char* name;
    ByteBuffer bytes;
    bool recognised;
  };
  const Case cases[] = {
      {"current", header(8, PersistentSettings::kVersion), true},
      {"full TPIF payload", header(8, PersistentSettings::kFullTpifVersion), true},
      {"older layout", header(10, PersistentSettings::kTpifVersion), true},
      {"older layout cut short", ByteBuffer(header(10, PersistentSettings::kTpifVersion).data(), 9), false},
      {"current version with the older size", header(10, PersistentSettings::kVersion), false},
      {"older version with the current size", header(8, PersistentSettings::kTpifVersion), false},
      {"unknown version", header(8, PersistentSettings::kVersion + 1), false},
      {"seven bytes", ByteBuffer(header(8, PersistentSettings::kVersion).data(), 7), false},
      {"empty", ByteBuffer(), false},
  };
  for (const Case& c : cases) {
    // Takes a pointer-and-length view rather than a ByteBuffer.
    EXPECT_EQ(PersistentSettings::isStateHeader({c.bytes.data(), c.bytes.size()}), c.recognised) << c.name;
  }
}

TEST_F(PersistentSettingsTest, ValidateConvertsACopyAndSplitsIt) {
  PersistentSettings settings;
  settings.exportSettings(sampleSettings());
  const ByteBuffer before = settings.getState();
  // validate works on a converted copy, so the object's bytes are unchanged afterwards.
  EXPECT_NO_THROW(settings.validate());
  EXPECT_EQ(settings.getState(), before);

  // The static parts on their own.
  const PersistentSettings::MajorComponents major = PersistentSettings::getMajorComponentsFromStateDataBuffer(before);
  EXPECT_EQ(major.header, header(8, PersistentSettings::kVersion));
  EXPECT_NO_THROW(PersistentSettings::validateCompressedData(major.compressedBlock));
  const PersistentSettings::Components components =
      PersistentSettings::getComponentsFromCompressedDataBuffer(major.compressedBlock);
  EXPECT_EQ(components.payload, smallTpif(sampleSettings()));
  EXPECT_EQ(PersistentSettings::rebuildState(major.header, components.dataStructure, components.payload), before);
  // A current state converts to itself.
  EXPECT_EQ(PersistentSettings::convertOlderState(before), before);
  ByteBuffer corrupt = major.compressedBlock;
  // Flips a byte in the middle of the block, away from the cabinet signature at the start and the
  // footer at the end, so decompression itself fails.
  corrupt.data()[corrupt.size() / 2] ^= 0xFF;
  EXPECT_THROW(PersistentSettings::validateCompressedData(corrupt), CompressionException);
}

// Counts the calls that PersistentSettings makes to beforeStateReplaced.
class CountingSettings : public PersistentSettings {
public:
  int replaced = 0;

protected:
  // Called before the stored state is replaced, and only when it is.
  void beforeStateReplaced() override { ++replaced; }
};

TEST_F(PersistentSettingsTest, TheHookRunsBeforeEachReplacementOnly) {
  CountingSettings settings;
  const ByteBuffer before = settings.getState();
  settings.exportSettings(sampleSettings());
  settings.updateUserContext({u"x", 1, 1, 1});
  settings.importPersistentSettingsState(before, false, true);
  // Three replacements: the export, the context change and the import of the earlier bytes.
  EXPECT_EQ(settings.replaced, 3);
  // The imported state has another user: replaced; then the same context again: nothing to
  // replace.
  settings.updateUserContext({u"x", 1, 1, 1});
  settings.updateUserContext({u"x", 1, 1, 1});
  EXPECT_EQ(settings.replaced, 4);
  ByteBuffer ignored;
  // Exporting into another buffer, an import ignored without rethrow and a refused setState all
  // leave the state, so none of them counts.
  settings.exportToBuffer(sampleSettings(), ignored);
  settings.importPersistentSettingsState(ByteBuffer(before.data(), 7), false, false);
  EXPECT_THROW(settings.setState(ByteBuffer(before.data(), 7)), MissingOrBadPersistentSettingsFormatException);
  EXPECT_EQ(settings.replaced, 4);
}

} // namespace
} // namespace tarvo

namespace tarvo {
namespace {

// Stored states that fit in the document settings (at most 65,535 bytes) but would expand to a
// costly payload: each is refused, or read, without building what it claims, and a refused one
// leaves the previous state as it was. Their cost is measured in bench/persistent_bench.cpp.
TEST_F(PersistentSettingsTest, HostileStatesAreRefusedOrReadWithinBounds) {
  // All three zero preference bytes; the payload here is raw text, not translator output.
  const ByteBuffer structure = dataStructure(u"user", 0, 0, 0);
  // Wraps the given elements in an stpif document after the data structure; the compression keeps
  // even very long repeated text within 65,535 bytes.
  const auto hostile = [&](const std::string& payload) {
    return state(header(8, PersistentSettings::kVersion),
                 concat(structure, bytes("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<stpif xml:lang=\"en-US\">" +
                                         payload + "</stpif>")));
  };
  // 70,000 small values inside a single collection attribute, more than twice the 32,768-element
  // limit.
  std::string elements = "<A s=\"1setOf\">";
  for (int i = 0; i < 70000; ++i) elements += "<i s=\"i\">1</i>";
  elements += "</A>";
  // One element with 20,000 empty attributes named b0, b1 and so on, far over the 32-attribute
  // limit.
  std::string attributes = "<a s=\"k\"";
  for (int i = 0; i < 20000; ++i) attributes += " b" + std::to_string(i) + "=\"\"";
  attributes += ">d</a>";
  // 200,000 empty comments between single x characters, so the text reads as 200,000 x's once the
  // comments are skipped.
  std::string comments = "<a s=\"k\">";
  for (int i = 0; i < 200000; ++i) comments += "x<!---->";
  comments += "</a>";

  PersistentSettings settings;
  settings.exportSettings(sampleSettings());
  const ByteBuffer before = settings.getState();
  struct Case {
    const char* name;
    ByteBuffer state;
    std::string_view reason;
  };
  const Case refused[] = {
      {"70,000 elements", hostile(elements), "The document holds more than 32768 elements"},
      {"20,000 attributes on one element", hostile(attributes), "An element carries more than 32 attributes"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    EXPECT_LE(c.state.size(), 65535u);
    try {
      settings.importPersistentSettingsState(c.state, false, true);
      ADD_FAILURE() << "no exception";
    } catch (const TpifParseException& e) {
      // Checks only that the reason appears somewhere in the message.
      EXPECT_NE(std::string_view(e.what()).find(c.reason), std::string_view::npos) << e.what();
    }
    EXPECT_EQ(settings.getState(), before);
  }

  const ByteBuffer commented = hostile(comments);
  EXPECT_LE(commented.size(), 65535u);
  // Comments create no elements, so this document passes the limits and is imported.
  settings.importPersistentSettingsState(commented, false, true);
  const AttrNodeList read = settings.getSettings();
  ASSERT_EQ(read.size(), 1u);
  // The text pieces between the comments join into one value of 200,000 x's.
  EXPECT_EQ(read[0].value().getValueString(), TString(200000, u'x'));
}

} // namespace
} // namespace tarvo
