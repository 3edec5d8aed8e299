#include "common/jobticket/anlxlate/persistentsettings.h"

#include "common/jobticket/anlxlate/smalltpiftranslator.h"
#include "common/jobticket/anlxlate/tpiftranslator.h"
#include "common/jobticket/compression/cabcodec.h"
#include "common/jobticket/compression/cabcompressedbuffer.h"
#include "common/jobticket/utility/exceptions.h"
#include "common/jobticket/utility/trace.h"
#include "common/jobticket/xmlparser/tpifparseexception.h"
#include "platform/bytereader.h"
#include "platform/userinfo.h"

#include <algorithm>
#include <mutex>

namespace tarvo {

namespace {

std::uint32_t readLittleEndian(const ByteBuffer& buffer, std::size_t offset) {
  return platform::loadU32(buffer.data() + offset);
}

void writeLittleEndian(ByteBuffer& buffer, std::size_t offset, std::uint32_t value) {
  platform::storeU32(buffer.data() + offset, value);
}

// Whether bytes begin with a whole header of this size and version.
bool beginsWithHeader(std::span<const std::uint8_t> bytes, std::uint32_t size, std::uint32_t version) {
  return bytes.size() >= size && bytes.size() >= 8 && platform::loadU32(bytes.data()) == size &&
         platform::loadU32(bytes.data() + 4) == version;
}

std::span<const std::uint8_t> bytesOf(const ByteBuffer& buffer) { return {buffer.data(), buffer.size()}; }

ByteBuffer currentHeader() {
  ByteBuffer header{std::vector<std::uint8_t>(PersistentSettings::kHeaderSize)};
  writeLittleEndian(header, 0, PersistentSettings::kHeaderSize);
  writeLittleEndian(header, 4, PersistentSettings::kVersion);
  return header;
}

// The name as stored: at most 255 characters, and a surrogate pair that the limit would cut
// in two is left out whole so that the stored name stays valid UTF-16.
TStringView storedUserName(TStringView name) {
  if (name.size() <= PersistentSettings::kMaxUserNameLength) return name;
  std::size_t length = PersistentSettings::kMaxUserNameLength;
  const char16_t last = name[length - 1];
  if (last >= 0xD800 && last <= 0xDBFF) --length;
  return name.substr(0, length);
}

// Writes the user name and the three preference bytes into a data structure of 522 bytes;
// the rest of it stays.
void writeUserContext(ByteBuffer& dataStructure, const PersistentSettings::UserContext& context) {
  std::uint8_t* field = dataStructure.data() + PersistentSettings::kUserNameOffset;
  std::fill_n(field, PersistentSettings::kUserNameFieldSize, std::uint8_t{0});
  platform::storeUtf16(field, storedUserName(context.userName));
  std::uint8_t* preferences = dataStructure.data() + PersistentSettings::kPreferencesOffset;
  preferences[0] = context.jobNamePreference;
  preferences[1] = context.useLogonNamePreference;
  preferences[2] = context.useLogonNameRecipientPreference;
}

ByteBuffer newDataStructure(const PersistentSettings::UserContext& context) {
  ByteBuffer dataStructure{std::vector<std::uint8_t>(PersistentSettings::kDataStructureSize)};
  writeLittleEndian(dataStructure, 0, PersistentSettings::kDataStructureSize);
  dataStructure.data()[4] = PersistentSettings::kDataStructureVersion;
  writeUserContext(dataStructure, context);
  return dataStructure;
}

// dataStructure holds 522 bytes (a split guarantees it). A stored name that fills the whole
// field without a terminating zero is read to the field's end.
PersistentSettings::UserContext readUserContext(const ByteBuffer& dataStructure) {
  PersistentSettings::UserContext context;
  const std::uint8_t* field = dataStructure.data() + PersistentSettings::kUserNameOffset;
  for (std::size_t i = 0; i < PersistentSettings::kUserNameFieldSize / 2; ++i) {
    const auto unit = static_cast<char16_t>(platform::loadU16(field + 2 * i));
    if (unit == 0) break;
    context.userName.push_back(unit);
  }
  const std::uint8_t* preferences = dataStructure.data() + PersistentSettings::kPreferencesOffset;
  context.jobNamePreference = preferences[0];
  context.useLogonNamePreference = preferences[1];
  context.useLogonNameRecipientPreference = preferences[2];
  return context;
}

// The compressed block of a state, refused before anything is decompressed when its footer
// states more original bytes than any stored settings hold.
CabCompressedBuffer loadedBlock(const ByteBuffer& compressedBlock) {
  const std::uint32_t originalSize = CompressedBuffer::getFooterInfo(compressedBlock).originalSize;
  if (originalSize > PersistentSettings::kMaxContentSize) {
    TARVO_THROW(MissingOrBadPersistentSettingsFormatException,
                "PersistentSettings::validateCompressedData(): The stored settings expand to %lu bytes; at most %lu "
                "are accepted.",
                originalSize, PersistentSettings::kMaxContentSize);
  }
  return CabCompressedBuffer(compressedBlock);
}

// The original bytes of a compressed block, as its footer and body give them.
ByteBuffer uncompressed(const ByteBuffer& compressedBlock) {
  CabCompressedBuffer compressed = loadedBlock(compressedBlock);
  ByteBuffer content;
  compressed.uncompress(content);
  return content;
}

[[noreturn]] void throwSizeMismatch(std::size_t contentSize, std::uint32_t originalSize) {
  TARVO_THROW(MissingOrBadPersistentSettingsFormatException,
              "PersistentSettings::validateCompressedData(): Size of decompressed data (%Id) doesn't match the "
              "expected original size (%ld).",
              contentSize, originalSize);
}

// The uncompressed content of a block, checked against the original size of its footer. The
// size that the cabinet states is compared first: the cabinet reader would refuse a footer that
// disagrees with it as a corrupt cabinet, and hide that the state itself is inconsistent.
ByteBuffer checkedContent(const ByteBuffer& compressedBlock) {
  CabCompressedBuffer compressed = loadedBlock(compressedBlock);
  const std::uint32_t originalSize = compressed.originalSize();
  const std::optional<std::uint32_t> stated = cabinetFileSize(compressed.body());
  if (stated && *stated != originalSize) throwSizeMismatch(*stated, originalSize);
  ByteBuffer content;
  compressed.uncompress(content);
  if (content.size() != originalSize) throwSizeMismatch(content.size(), originalSize);
  return content;
}

PersistentSettings::Components splitContent(const ByteBuffer& content) {
  if (content.size() < PersistentSettings::kDataStructureSize) {
    TARVO_THROW(MissingOrBadPersistentSettingsFormatException,
                "PersistentSettings::getComponentsFromCompressedDataBuffer: The ByteBuffer data is not big enough (%ld "
                "bytes) to contain the required header (%ld bytes)!",
                content.size(), PersistentSettings::kDataStructureSize);
  }
  PersistentSettings::Components components;
  components.dataStructure.assign(content.data(), PersistentSettings::kDataStructureSize);
  components.payload.assign(content.data() + PersistentSettings::kDataStructureSize,
                            content.size() - PersistentSettings::kDataStructureSize);
  return components;
}

// The header followed by content compressed into a new CompressedBuffer.
ByteBuffer compressedState(const ByteBuffer& header, const ByteBuffer& content) {
  CabCompressedBuffer compressed;
  compressed.compress(content);
  ByteBuffer state;
  state.reserve(header.size() + compressed.data().size());
  state.append(header);
  state.append(compressed.data());
  return state;
}

// compressedState for a state without settings: every session starts with one, for the same
// user and preferences each time, so the last one made is kept. Never destroyed, as the other
// process-wide objects: another thread may still build a state while the process ends.
ByteBuffer compressedStateWithoutSettings(const ByteBuffer& header, const ByteBuffer& content) {
  struct Last {
    std::mutex mutex;
    ByteBuffer header;
    ByteBuffer content;
    ByteBuffer state;
  };
  static auto* const last = new Last;
  {
    const std::lock_guard lock(last->mutex);
    if (!last->state.empty() && last->header == header && last->content == content) return last->state;
  }
  ByteBuffer state = compressedState(header, content);
  const std::lock_guard lock(last->mutex);
  last->header = header;
  last->content = content;
  last->state = state;
  return state;
}

ByteBuffer joined(const ByteBuffer& dataStructure, const ByteBuffer& payload) {
  ByteBuffer content;
  content.reserve(dataStructure.size() + payload.size());
  content.append(dataStructure);
  content.append(payload);
  return content;
}

// Appends the settings of a small TPIF payload to target; an empty payload holds none.
void readPayload(const ByteBuffer& payload, AttrNodeList& target) {
  if (payload.empty()) return;
  SmallTpifTranslator().importFromBuffer(payload, target);
}

// A full TPIF document rewritten as small TPIF.
ByteBuffer tpifAsSmallTpif(const ByteBuffer& document) {
  AttrNodeList settings;
  if (!document.empty()) TpifTranslator().importFromBuffer(document, settings);
  ByteBuffer payload;
  SmallTpifTranslator().exportToBuffer(settings, payload);
  return payload;
}

// The exceptions by which stored bytes show that they hold no valid state; an import that
// is told not to rethrow ignores them.
bool isInvalidDataException(const TarvoException& e) {
  return dynamic_cast<const TpifParseException*>(&e) != nullptr ||
         dynamic_cast<const MissingOrBadPersistentSettingsFormatException*>(&e) != nullptr ||
         dynamic_cast<const MissingOrBadCompressedBufferFooterException*>(&e) != nullptr ||
         dynamic_cast<const CompressionException*>(&e) != nullptr ||
         dynamic_cast<const IncompatibleCompressionFormatException*>(&e) != nullptr ||
         dynamic_cast<const FileOperationCompressionException*>(&e) != nullptr ||
         dynamic_cast<const CabinetLibraryConstructionFailureException*>(&e) != nullptr;
}

} // namespace

PersistentSettings::PersistentSettings() : PersistentSettings(defaultPreferences()) {}

PersistentSettings::PersistentSettings(const UserPreferences& preferences) {
  rebuildOwnState(currentHeader(), newDataStructure(currentUserContext(preferences)), ByteBuffer());
}

PersistentSettings::PersistentSettings(const ByteBuffer& buffer, bool raw) {
  if (!raw) rebuildOwnState(currentHeader(), newDataStructure(currentUserContext()), ByteBuffer());
  importPersistentSettingsState(buffer, raw, true);
}

void PersistentSettings::importFromBuffer(const ByteBuffer& state, AttrNodeList& target) {
  if (&state == &state_) {
    readPayload(ownComponents().payload, target);
    return;
  }
  readPayload(
      getComponentsFromCompressedDataBuffer(getMajorComponentsFromStateDataBuffer(state).compressedBlock).payload,
      target);
}

void PersistentSettings::exportToBuffer(const AttrNodeList& source, ByteBuffer& target) {
  const Components components = ownComponents();
  ByteBuffer payload;
  SmallTpifTranslator().exportToBuffer(source, payload);
  const ByteBuffer header(state_.data(), kHeaderSize);
  if (&target == &state_) {
    if (payload == components.payload) {
      // The same payload: a state that its content rebuilds stays byte for byte as it is, and
      // the settings read from that payload are still what it holds.
      if (rebuilt_) return;
      std::shared_ptr<const AttrNodeList> read = importedSettings_;
      rebuildOwnState(header, components.dataStructure, payload);
      importedSettings_ = std::move(read);
      return;
    }
    rebuildOwnState(header, components.dataStructure, payload);
  } else {
    target = rebuildState(header, components.dataStructure, payload);
  }
}

void PersistentSettings::importFromFile(const TString& /*fileName*/, AttrNodeList& /*target*/) {}

void PersistentSettings::exportToFile(const AttrNodeList& /*source*/, const TString& /*fileName*/) {}

std::unique_ptr<PersistentSettings> PersistentSettings::clone() const {
  return std::make_unique<PersistentSettings>(*this);
}

bool PersistentSettings::equals(const PersistentSettings& other) const { return state_ == other.state_; }

void PersistentSettings::validate() const {
  const ByteBuffer converted = convertOlderState(state_);
  getComponentsFromCompressedDataBuffer(getMajorComponentsFromStateDataBuffer(converted).compressedBlock);
}

void PersistentSettings::setState(const ByteBuffer& buffer) { importPersistentSettingsState(buffer, true, true); }

void PersistentSettings::exportSettings(const AttrNodeList& source) { exportToBuffer(source, state_); }

AttrNodeList PersistentSettings::getSettings() const {
  if (importedSettings_) return *importedSettings_;
  AttrNodeList settings;
  readPayload(ownComponents().payload, settings);
  return settings;
}

void PersistentSettings::updateUserContext(const UserContext& context) {
  Components components = ownComponents();
  const ByteBuffer before = components.dataStructure;
  writeUserContext(components.dataStructure, context);
  // A state that its own content rebuilds and that already records this context would be
  // rebuilt into the same bytes.
  if (rebuilt_ && components.dataStructure == before) return;
  rebuildOwnState(ByteBuffer(state_.data(), kHeaderSize), components.dataStructure, components.payload);
}

PersistentSettings::UserContext PersistentSettings::getUserContext() const {
  return readUserContext(ownComponents().dataStructure);
}

void PersistentSettings::importPersistentSettingsState(const ByteBuffer& buffer, bool raw, bool rethrow) {
  try {
    ByteBuffer candidate = raw ? buffer : convertOlderState(buffer);
    const MajorComponents major = getMajorComponentsFromStateDataBuffer(candidate);
    if (readLittleEndian(major.header, 0) != kHeaderSize || readLittleEndian(major.header, 4) != kVersion) {
      TARVO_THROW(MissingOrBadPersistentSettingsFormatException,
                  "PersistentSettings::importPersistentSettingsState(): Import request ignored. Don't have header "
                  "structure of the most recent version. The header information doesn't exist or doesn't match.");
    }
    if (!raw) {
      // One decompression serves both the size check and the split.
      ByteBuffer content = checkedContent(major.compressedBlock);
      const Components components = splitContent(content);
      if (readLittleEndian(components.dataStructure, 0) != kDataStructureSize) {
        TARVO_THROW(MissingOrBadPersistentSettingsFormatException,
                    "PersistentSettings::importPersistentSettingsState(): Import request ignored. Don't have a data "
                    "structure of the most recent version. The data structure in the compressed block doesn't exist or "
                    "doesn't match.");
      }
      AttrNodeList read;
      readPayload(components.payload, read);
      replaceState(std::move(candidate));
      importedSettings_ = std::make_shared<const AttrNodeList>(std::move(read));
      content_ = std::make_shared<const ByteBuffer>(std::move(content));
      return;
    }
    replaceState(std::move(candidate));
  } catch (const TarvoException& e) {
    if (rethrow || !isInvalidDataException(e)) throw;
    traceMessage(tformat("Data is invalid! %S was thrown.", e.className()));
  }
}

PersistentSettings::MajorComponents PersistentSettings::getMajorComponentsFromStateDataBuffer(const ByteBuffer& state) {
  if (state.size() < kHeaderSize) {
    TARVO_THROW(MissingOrBadPersistentSettingsFormatException,
                "PersistentSettings::getMajorComponentsFromStateDataBuffer: The ByteBuffer data is not big enough (%ld "
                "bytes) to contain the required header  (%ld bytes)!",
                state.size(), kHeaderSize);
  }
  MajorComponents major;
  major.header.assign(state.data(), kHeaderSize);
  major.compressedBlock.assign(state.data() + kHeaderSize, state.size() - kHeaderSize);
  return major;
}

PersistentSettings::Components
PersistentSettings::getComponentsFromCompressedDataBuffer(const ByteBuffer& compressedBlock) {
  return splitContent(uncompressed(compressedBlock));
}

void PersistentSettings::validateCompressedData(const ByteBuffer& compressedBlock) { checkedContent(compressedBlock); }

ByteBuffer PersistentSettings::rebuildState(const ByteBuffer& header, const ByteBuffer& dataStructure,
                                            const ByteBuffer& payload) {
  return compressedState(header, joined(dataStructure, payload));
}

bool PersistentSettings::isStateHeader(std::span<const std::uint8_t> bytes) {
  return beginsWithHeader(bytes, kHeaderSize, kVersion) || beginsWithHeader(bytes, kHeaderSize, kFullTpifVersion) ||
         beginsWithHeader(bytes, kTpifHeaderSize, kTpifVersion);
}

ByteBuffer PersistentSettings::convertOlderState(const ByteBuffer& buffer) {
  if (beginsWithHeader(bytesOf(buffer), kTpifHeaderSize, kTpifVersion)) {
    const ByteBuffer block(buffer.data() + kTpifHeaderSize, buffer.size() - kTpifHeaderSize);
    const ByteBuffer payload = tpifAsSmallTpif(uncompressed(block));
    return rebuildState(currentHeader(), newDataStructure(currentUserContext()), payload);
  }
  if (beginsWithHeader(bytesOf(buffer), kHeaderSize, kFullTpifVersion)) {
    const Components components =
        getComponentsFromCompressedDataBuffer(getMajorComponentsFromStateDataBuffer(buffer).compressedBlock);
    // An empty payload stays empty; the state is rebuilt either way so that it carries the
    // current header.
    const ByteBuffer payload = components.payload.empty() ? ByteBuffer() : tpifAsSmallTpif(components.payload);
    return rebuildState(currentHeader(), components.dataStructure, payload);
  }
  return buffer;
}

PersistentSettings::UserContext PersistentSettings::currentUserContext(const UserPreferences& preferences) {
  UserContext context;
  context.userName = TString(storedUserName(platform::logonUserName()));
  context.jobNamePreference = preferences.getJobNamePreference() ? 1 : 0;
  context.useLogonNamePreference = preferences.getUseLogonNamePreference() ? 1 : 0;
  context.useLogonNameRecipientPreference = preferences.getUseLogonNameRecipientPreference() ? 1 : 0;
  return context;
}

PersistentSettings::UserContext PersistentSettings::currentUserContext() {
  return currentUserContext(defaultPreferences());
}

UserPreferences PersistentSettings::defaultPreferences() { return UserPreferences(u""); }

void PersistentSettings::replaceState(ByteBuffer state) {
  beforeStateReplaced();
  state_ = std::move(state);
  importedSettings_.reset();
  content_.reset();
  rebuilt_ = false;
}

void PersistentSettings::rebuildOwnState(const ByteBuffer& header, const ByteBuffer& dataStructure,
                                         const ByteBuffer& payload) {
  ByteBuffer content = joined(dataStructure, payload);
  ByteBuffer state =
      payload.empty() ? compressedStateWithoutSettings(header, content) : compressedState(header, content);
  replaceState(std::move(state));
  content_ = std::make_shared<const ByteBuffer>(std::move(content));
  rebuilt_ = true;
}

PersistentSettings::Components PersistentSettings::ownComponents() const {
  if (content_) return splitContent(*content_);
  return getComponentsFromCompressedDataBuffer(getMajorComponentsFromStateDataBuffer(state_).compressedBlock);
}

} // namespace tarvo
