#pragma once
// The persistent settings of one job ticket: the compact, versioned byte form (the state) in
// which the settings are stored between uses, in the job ticket data block and as job ticket
// format 2 of the session API.
//
// State (numbers little-endian):
//   header (8 bytes): header size 8 (4 bytes), version 0x03080001 (4 bytes);
//   compressed block: a CompressedBuffer (cabinet body and 13-byte footer) whose content is
//     the data structure (522 bytes):
//       size 522 (4), version 1 (1), pad (1), user name (512: UTF-16LE, at most 255
//       characters, zero-filled), job name preference (1), use logon name preference (1),
//       use logon name for the recipient (1), pad (1);
//     followed by the payload: the settings as a small TPIF document, possibly empty.
// Two older layouts are converted on import:
//   header (10 bytes): size 10, version 0x03070001, 2 bytes; the compressed block holds a full
//     TPIF document and no data structure;
//   header (8 bytes): size 8, version 0x04000001; the compressed block holds the data
//     structure followed by a full TPIF document.
//
// The object always holds a complete state: construction builds one, and every import either
// replaces it by a valid one or leaves it as it was. Reading settings never changes it;
// exporting settings replaces only the payload.
//
// Layout violations raise MissingOrBadPersistentSettingsFormatException; the exceptions of
// the compressed buffer (MissingOrBadCompressedBufferFooterException, CompressionException,
// IncompatibleCompressionFormatException) and of the translators (TpifParseException) pass
// through.

#include "common/jobticket/anlxlate/anldealer.h"
#include "common/jobticket/attributes/attrnodelist.h"
#include "common/jobticket/utility/bytebuffer.h"
#include "common/jobticket/utility/tstring.h"
#include "common/jobticket/utility/userpreferences.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

namespace tarvo {

class PersistentSettings : public AnlDealer {
public:
  static constexpr std::uint32_t kHeaderSize = 8;
  static constexpr std::uint32_t kVersion = 0x03080001;
  static constexpr std::uint32_t kDataStructureSize = 522;
  static constexpr std::uint8_t kDataStructureVersion = 1;
  // The user name field: 512 bytes, room for 255 characters and a terminating zero.
  static constexpr std::size_t kUserNameOffset = 6;
  static constexpr std::size_t kUserNameFieldSize = 512;
  static constexpr std::size_t kMaxUserNameLength = 255;
  static constexpr std::size_t kPreferencesOffset = 518;
  // The most original bytes (data structure and payload) that a state may expand to. The
  // largest job ticket the product builds (250 inserts and 250 page exceptions) takes about
  // 120 KB as small TPIF; a state that claims more than 4 MiB is refused before anything is
  // decompressed, so that reading a stored state stays quick whatever it holds.
  static constexpr std::uint32_t kMaxContentSize = 4u * 1024 * 1024;
  // The older layouts.
  static constexpr std::uint32_t kTpifHeaderSize = 10;
  static constexpr std::uint32_t kTpifVersion = 0x03070001;
  static constexpr std::uint32_t kFullTpifVersion = 0x04000001;

  // The user context that the data structure records.
  struct UserContext {
    TString userName;
    std::uint8_t jobNamePreference = 0;
    std::uint8_t useLogonNamePreference = 0;
    std::uint8_t useLogonNameRecipientPreference = 0;
    friend bool operator==(const UserContext&, const UserContext&) = default;
  };

  // The two parts of a state: its first 8 bytes and the rest.
  struct MajorComponents {
    ByteBuffer header;
    ByteBuffer compressedBlock;
  };
  // The two parts of a compressed block's content: its first 522 bytes and the rest.
  struct Components {
    ByteBuffer dataStructure;
    ByteBuffer payload;
  };

  // A current state with the current user context (currentUserContext()) and an empty
  // payload. Throws what reading the preferences throws (RegistryRequestException).
  PersistentSettings();
  // As above with the user context of these preferences.
  explicit PersistentSettings(const UserPreferences& preferences);
  // The state of buffer, as importPersistentSettingsState(buffer, raw, rethrow = true) takes
  // it; throws what that throws.
  PersistentSettings(const ByteBuffer& buffer, bool raw);

  PersistentSettings(const PersistentSettings&) = default;
  PersistentSettings& operator=(const PersistentSettings&) = default;
  ~PersistentSettings() override = default;

  // Appends the settings held in the state buffer to target: nothing for an empty payload,
  // otherwise what SmallTpifTranslator reads from the payload. The buffer is split as it
  // stands (older layouts are not converted). Throws the split's exceptions and
  // TpifParseException; on failure target keeps what was read before it.
  void importFromBuffer(const ByteBuffer& state, AttrNodeList& target) override;
  // Replaces target by this object's state with source (its non-private nodes) written by
  // SmallTpifTranslator as the payload; header and data structure are kept. Throws the
  // split's exceptions, TpifParseException and CompressionException; target is then
  // unchanged.
  void exportToBuffer(const AttrNodeList& source, ByteBuffer& target) override;
  // Persistent settings have no file form: both do nothing.
  void importFromFile(const TString& fileName, AttrNodeList& target) override;
  void exportToFile(const AttrNodeList& source, const TString& fileName) override;

  // A new object holding a copy of the state.
  virtual std::unique_ptr<PersistentSettings> clone() const;
  // Whether both states hold the same bytes.
  virtual bool equals(const PersistentSettings& other) const;
  // Checks the state: a copy is converted from an older layout when it is one, then split.
  // Throws the conversion's and the split's exceptions when the state is invalid.
  virtual void validate() const;

  // The complete state.
  const ByteBuffer& getState() const { return state_; }
  // importPersistentSettingsState(buffer, raw = true, rethrow = true).
  void setState(const ByteBuffer& buffer);
  // Writes source as the payload of this object's own state (exportToBuffer into the state).
  void exportSettings(const AttrNodeList& source);
  // The settings of the state (importFromBuffer of the state into a new list); after a checked
  // import (raw = false), a copy of what that import read, without parsing the payload again.
  AttrNodeList getSettings() const;
  // What getSettings() returns, without a copy, when it is known without parsing (after a
  // checked import); nullptr otherwise. Valid until the state next changes.
  const AttrNodeList* knownSettings() const { return importedSettings_.get(); }

  // Replaces the user name (cut to 255 characters, never between the two halves of a
  // surrogate pair) and the three preference bytes of the data structure, keeping the header,
  // the rest of the data structure and the payload. Throws the split's exceptions and
  // CompressionException; the state is then unchanged.
  void updateUserContext(const UserContext& context);
  // The user name (up to its first zero character) and the three bytes of the data structure.
  // Throws the split's exceptions.
  UserContext getUserContext() const;

  // Replaces the state by buffer when it holds a state of the most recent version:
  // 1. candidate = buffer if raw, else buffer converted from an older layout (convertOlderState);
  // 2. fewer than 8 bytes: the getMajorComponentsFromStateDataBuffer message;
  // 3. a header other than (8, 0x03080001): the header message;
  // 4. raw: the state becomes buffer without further checks;
  // 5. otherwise the compressed block is checked (validateCompressedData), the candidate is
  //    split, its data structure must have size 522 and its payload must read as small TPIF;
  //    the state becomes the candidate.
  // When one of TpifParseException, MissingOrBadPersistentSettingsFormatException,
  // MissingOrBadCompressedBufferFooterException, CompressionException,
  // IncompatibleCompressionFormatException, FileOperationCompressionException or
  // CabinetLibraryConstructionFailureException is raised, it passes on when rethrow is set;
  // otherwise it is traced and the import is ignored. Either way the state stays as it was.
  void importPersistentSettingsState(const ByteBuffer& buffer, bool raw, bool rethrow);

  // The header (first 8 bytes) and compressed block (the rest) of state. Throws
  // MissingOrBadPersistentSettingsFormatException for fewer than 8 bytes.
  static MajorComponents getMajorComponentsFromStateDataBuffer(const ByteBuffer& state);
  // The data structure and payload of a compressed block's content. Throws the compressed
  // buffer's exceptions, and MissingOrBadPersistentSettingsFormatException for a content of
  // fewer than 522 bytes.
  static Components getComponentsFromCompressedDataBuffer(const ByteBuffer& compressedBlock);
  // Checks that the block decompresses to the original size its footer names. Throws the
  // compressed buffer's exceptions and MissingOrBadPersistentSettingsFormatException.
  static void validateCompressedData(const ByteBuffer& compressedBlock);
  // The header bytes followed by the data structure and payload compressed into a new
  // CompressedBuffer (format 2, level -1). Throws CompressionException.
  static ByteBuffer rebuildState(const ByteBuffer& header, const ByteBuffer& dataStructure, const ByteBuffer& payload);
  // A current state from an older one: a 0x03070001 state (its TPIF document becomes the small
  // TPIF payload, with a new data structure of the current user context) or a 0x04000001
  // state (its TPIF payload becomes small TPIF, its data structure stays). Any other buffer
  // comes back unchanged. Throws the split's exceptions, TpifParseException and what reading
  // the preferences throws.
  static ByteBuffer convertOlderState(const ByteBuffer& buffer);
  // Whether bytes begin with a whole header of a state that this class reads: the current one
  // (8, 0x03080001) or an older one (8, 0x04000001; 10, 0x03070001).
  static bool isStateHeader(std::span<const std::uint8_t> bytes);

  // The logon name of the current user (platform::logonUserName()) and the three
  // preferences "JOB_NAME_PREFERENCE", "USE_LOGON_NAME_PREFERENCE" and
  // "USE_LOGON_NAME_PREFERENCE_RECIPIENT" of preferences.
  static UserContext currentUserContext(const UserPreferences& preferences);
  // As above with the preferences of defaultPreferences().
  static UserContext currentUserContext();
  // The preferences that objects without a printer read: those directly under the product's
  // preferences key "SOFTWARE\Tarvo\Tarvo Production Printing Services\".
  static UserPreferences defaultPreferences();

protected:
  // Called before the state is replaced; no action by default.
  virtual void beforeStateReplaced() {}

private:
  void replaceState(ByteBuffer state);
  // Replaces the state by rebuildState(header, dataStructure, payload), keeping its content.
  void rebuildOwnState(const ByteBuffer& header, const ByteBuffer& dataStructure, const ByteBuffer& payload);
  // The data structure and payload of state_, from content_ when it is known.
  Components ownComponents() const;

  ByteBuffer state_;
  // The settings that the checked import of state_ read, so that reading them back parses
  // nothing again; empty when state_ came another way.
  // Shared by copies, never changed: a copy of the object costs no copy of them.
  std::shared_ptr<const AttrNodeList> importedSettings_;
  // The uncompressed content of state_ (data structure and payload) when it is known without
  // decompressing: after a rebuild and after a checked import; empty when state_ came another
  // way.
  std::shared_ptr<const ByteBuffer> content_;
  // Whether state_ is exactly what rebuildState() makes of its header and content_.
  bool rebuilt_ = false;
};

} // namespace tarvo
