// Stored persistent settings are outside input. importPersistentSettingsState on any bytes
// must either take a state that then reads back (settings, user context, validation, a new
// export) or raise one of the kinds that mark invalid data, leaving the state as it was;
// without rethrow it must raise nothing. Anything else (another exception, a crash, a hang,
// unbounded allocation) is a fault.
//
// The input is tried as a whole state and, so that the layers under the compression are
// reached too, as the uncompressed content of a state of each layout.
#include "anlxlate/invaliddata.h"
#include "common/jobticket/anlxlate/persistentsettings.h"
#include "common/jobticket/anlxlate/tpiftranslator.h"
#include "common/jobticket/attributes/ipplist.h"
#include "common/jobticket/compression/cabcompressedbuffer.h"
#include "common/jobticket/utility/tarvoexception.h"
#include "platform/memoryregistrystore.h"
#include "platform/platform.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

using tarvo::ByteBuffer;
using tarvo::PersistentSettings;
using tarvo::test::isInvalidDataKind;

[[noreturn]] void fault(const char* what, const tarvo::TarvoException* e = nullptr) {
  std::fprintf(stderr, "fuzz_persistentsettings: %s%s%s%s\n", what, e != nullptr ? ": " : "",
               e != nullptr ? e->className() : "", e != nullptr ? e->what() : "");
  std::abort();
}

ByteBuffer withHeader(std::uint32_t size, std::uint32_t version, const ByteBuffer& content) {
  ByteBuffer state;
  for (const std::uint32_t value : {size, version}) {
    for (int i = 0; i < 4; ++i) {
      const auto byte = static_cast<std::uint8_t>(value >> (8 * i));
      state.append(&byte, 1);
    }
  }
  state.vector().resize(size);
  tarvo::CabCompressedBuffer compressed;
  compressed.compress(content);
  state.append(compressed.data());
  return state;
}

std::size_t countNodes(const tarvo::AttrNodeList& nodes) {
  std::size_t count = nodes.size();
  for (const tarvo::AttrNode& node : nodes) {
    if (const auto* list = dynamic_cast<const tarvo::IppList*>(&node.value())) count += countNodes(list->getNodes());
  }
  return count;
}

void importOne(PersistentSettings& settings, const ByteBuffer& candidate, bool raw) {
  const ByteBuffer before = settings.getState();
  try {
    settings.importPersistentSettingsState(candidate, raw, true);
  } catch (const tarvo::TarvoException& e) {
    if (!isInvalidDataKind(e)) fault("an exception of another kind escaped", &e);
    if (settings.getState() != before) fault("a refused import changed the state");
    try {
      settings.importPersistentSettingsState(candidate, raw, false);
    } catch (const tarvo::TarvoException& again) {
      fault("an import without rethrow raised", &again);
    }
    if (settings.getState() != before) fault("an ignored import changed the state");
    return;
  }
  if (raw) {
    if (settings.getState() != candidate) fault("a raw import did not take the buffer");
    settings.setState(before);
    return;
  }
  try {
    settings.validate();
    const PersistentSettings::UserContext context = settings.getUserContext();
    // Foreign bytes may hold what a new export cannot keep: a value of an unknown syntax keeps
    // no text, is written empty, and an element without content is not read back, so a list
    // whose members were all such values empties out one trip later. Each trip can only drop
    // nodes; the settings must come to rest within as many trips as they have nodes.
    tarvo::AttrNodeList read = settings.getSettings();
    for (std::size_t trips = countNodes(read) + 1;; --trips) {
      if (trips == 0) fault("the settings did not come to rest under repeated exports");
      settings.exportSettings(read);
      if (!(settings.getUserContext() == context)) fault("a new export changed the user context");
      tarvo::AttrNodeList again = settings.getSettings();
      if (again == read) break;
      if (countNodes(again) >= countNodes(read)) fault("a new export changed the settings");
      read = std::move(again);
    }
  } catch (const tarvo::TarvoException& e) {
    fault("a state taken by the import does not read back", &e);
  }
  settings.setState(before);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static PersistentSettings* const settings = [] {
    platform::setRegistryStore(std::make_shared<platform::MemoryRegistryStore>());
    tarvo::TpifTranslator::setDtdPath(tarvo::fromUtf8(std::filesystem::path(QM_TPIF_DTD).parent_path().string()));
    return new PersistentSettings;
  }();
  const ByteBuffer input(data, size);
  importOne(*settings, input, false);
  importOne(*settings, input, true);
  importOne(*settings, withHeader(PersistentSettings::kHeaderSize, PersistentSettings::kVersion, input), false);
  importOne(*settings, withHeader(PersistentSettings::kHeaderSize, PersistentSettings::kFullTpifVersion, input), false);
  importOne(*settings, withHeader(PersistentSettings::kTpifHeaderSize, PersistentSettings::kTpifVersion, input), false);
  return 0;
}
