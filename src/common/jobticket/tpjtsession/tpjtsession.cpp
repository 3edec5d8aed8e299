#include "common/jobticket/tpjtsession/tpjtsession.h"

#include "common/jobticket/anlxlate/tpiftranslator.h"
#include "common/jobticket/attributes/ipplist.h"
#include "common/jobticket/utility/exceptions.h"
#include "common/jobticket/utility/registry.h"
#include "common/jobticket/utility/resourcelibrary.h"
#include "platform/platform.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <unordered_set>

namespace tarvo {

namespace {

// The title of the report of an import's problems.
constexpr std::uint32_t kImportTitle = 6006;

// Every list of tree, nested ones included, and tree itself.
void collectLists(const AttrNodeList& tree, std::unordered_set<const AttrNodeList*>& lists) {
  lists.insert(&tree);
  for (const AttrNode& node : tree) {
    if (node.value().getType() == AVTE_LIST) collectLists(static_cast<const IppList&>(node.value()).getNodes(), lists);
  }
}

// A new session's persistent state, filled by its printer. The model is looked up first, so
// that a model the tables lack fails the session before anything else is read.
std::unique_ptr<PersistentSettings> makePersistentState(const Printer& printer) {
  printer.getPrinterModel();
  auto state = std::make_unique<PersistentSettings>(printer.getUserPreferences());
  printer.fillPersistentState(*state);
  return state;
}

// The built-in capabilities of the printer families, read once from the resource library and
// shared by every session: they are only read after they are built. An entry is used while the
// library it was read from is still the default one. Never destroyed, as the resource library.
class CapabilitiesCache {
public:
  static CapabilitiesCache& instance() {
    static auto* const cache = new CapabilitiesCache;
    return *cache;
  }

  template <class Build>
  std::shared_ptr<const Capabilities> get(std::uint32_t family, const Build& build) {
    const ResourceLibrary library;
    const std::lock_guard lock(mutex_);
    Entry& entry = entries_[family];
    if (entry.capabilities && entry.module.lock() == library.module()) return entry.capabilities;
    std::shared_ptr<const Capabilities> built = build();
    // Kept only when the default library did not change while they were read.
    if (ResourceLibrary().module() == library.module()) entry = Entry{library.module(), built};
    return built;
  }

private:
  struct Entry {
    std::weak_ptr<const platform::ResourceModule> module;
    std::shared_ptr<const Capabilities> capabilities;
  };
  std::mutex mutex_;
  std::map<std::uint32_t, Entry> entries_;
};

} // namespace

TPJTSession::TPJTSession(std::uint32_t model, std::uint32_t pdl, std::uint32_t protocol, TStringView preferencesSubkey,
                         bool nonDriver, bool silent)
    : NonDriverBasedPrinter(model, pdl, protocol, TString(preferencesSubkey), nonDriver), silent_(silent),
      persistent_(makePersistentState(*this)), settings_(std::make_unique<FeatureSettings>()) {
  settings_->getTree() = persistent_->getSettings();
}

TPJTSession::~TPJTSession() {
  // Views go before the objects they view.
  while (!made_.empty()) made_.pop_back();
}

FeatureSettings& TPJTSession::createSettings() {
  made_.push_back({std::make_unique<FeatureSettings>(), nullptr, FeatureEnum{}, 0, changes_, issueHandle()});
  return *made_.back().settings;
}

FeatureSettings& TPJTSession::createSubSettings(FeatureSettings& parent, const FeatureItem& item, std::size_t n) {
  std::unique_ptr<FeatureSettings> sub = parent.createSubSettings(item, n);
  const FeatureSettings* viewed = sub->ownsTree() ? nullptr : &parent;
  made_.push_back({std::move(sub), viewed, item.getFeatureEnum(), n, changes_, issueHandle()});
  return *made_.back().settings;
}

std::size_t TPJTSession::indexOf(const FeatureSettings* settings) const {
  auto found = std::find_if(made_.begin(), made_.end(), [&](const Made& m) { return m.settings.get() == settings; });
  return static_cast<std::size_t>(found - made_.begin());
}

bool TPJTSession::viewIsLive(Made& m) {
  // Usually the value is still where the view was made: the same occurrence of the feature.
  try {
    const std::unique_ptr<FeatureSettings> again =
        const_cast<FeatureSettings&>(*m.parent).createSubSettings(FeatureItem(m.feature), m.occurrence);
    if (!again->ownsTree() && &again->getTree() == &m.settings->getTree()) return true;
  } catch (const TarvoException&) {
    // The occurrence now holds something else: the walk below decides.
  }
  // Otherwise it may have moved (an earlier occurrence went) or be gone: the parent's lists
  // tell, walked once per parent and change count.
  if (listsAt_ != changes_) {
    lists_.clear();
    listsAt_ = changes_;
  }
  auto [entry, fresh] = lists_.try_emplace(m.parent);
  if (fresh) collectLists(m.parent->getTree(), entry->second);
  return entry->second.contains(&m.settings->getTree());
}

bool TPJTSession::checkChain(std::size_t index) {
  // The chain from the view up to the first object known to be live; views come after their
  // parents, so the chain is checked from the top down.
  std::vector<std::size_t> chain;
  for (std::size_t i = index; i < made_.size() && made_[i].parent != nullptr && made_[i].checkedAt != changes_;) {
    chain.push_back(i);
    if (made_[i].parent == settings_.get()) break;
    i = indexOf(made_[i].parent);
  }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!viewIsLive(made_[*it])) {
      releaseAt(*it);
      return false;
    }
    made_[*it].checkedAt = changes_;
  }
  return true;
}

bool TPJTSession::owns(const FeatureSettings* settings) {
  if (settings == settings_.get()) return true;
  const std::size_t index = indexOf(settings);
  if (index == made_.size()) return false;
  return checkChain(index);
}

const void* TPJTSession::issueHandle() {
  // Aligned like an object's address and far from null; 2^60 handles before the count wraps.
  static std::atomic<std::uintptr_t> issued{0x1000};
  // NOLINTNEXTLINE(performance-no-int-to-ptr): a token that is compared, never dereferenced
  return reinterpret_cast<const void*>((issued.fetch_add(1, std::memory_order_relaxed) + 1) * 16);
}

const void* TPJTSession::handleOf(const FeatureSettings& settings) const {
  if (&settings == settings_.get()) return handle_;
  const std::size_t index = indexOf(&settings);
  return index == made_.size() ? nullptr : made_[index].handle;
}

FeatureSettings* TPJTSession::findSettings(const void* handle) {
  if (handle == nullptr) return nullptr;
  if (handle == handle_) return settings_.get();
  auto found = std::find_if(made_.begin(), made_.end(), [&](const Made& m) { return m.handle == handle; });
  if (found == made_.end()) return nullptr;
  FeatureSettings* settings = found->settings.get();
  return checkChain(static_cast<std::size_t>(found - made_.begin())) ? settings : nullptr;
}

bool TPJTSession::release(const FeatureSettings* settings) {
  const std::size_t index = indexOf(settings);
  if (index == made_.size()) return false;
  releaseAt(index);
  return true;
}

void TPJTSession::releaseAt(std::size_t index) {
  // Views come after their parents in creation order.
  std::unordered_set<const FeatureSettings*> gone{made_[index].settings.get()};
  for (std::size_t i = index + 1; i < made_.size(); ++i) {
    if (made_[i].parent != nullptr && gone.contains(made_[i].parent)) gone.insert(made_[i].settings.get());
  }
  for (std::size_t i = made_.size(); i-- > index;) {
    if (gone.contains(made_[i].settings.get())) made_.erase(made_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // A released parent's address may come back with a new object.
  lists_.clear();
}

std::vector<const FeatureSettings*> TPJTSession::madeSettings() const {
  std::vector<const FeatureSettings*> result;
  result.reserve(made_.size());
  for (const Made& m : made_) result.push_back(m.settings.get());
  return result;
}

bool TPJTSession::isOwnOrViewOfOwn(const FeatureSettings* settings) const {
  while (settings != nullptr && settings != settings_.get()) {
    const std::size_t index = indexOf(settings);
    if (index == made_.size()) return false;
    settings = made_[index].parent;
  }
  return settings != nullptr;
}

void TPJTSession::settingsChanged(const FeatureSettings& settings) {
  if (isOwnOrViewOfOwn(&settings)) {
    clearCaches();
    persistentCurrent_ = false;
  }
  ++changes_;
  // The lists that the change freed are often reused by the very next change, for a new value
  // in the same place: the views are checked now, while a lost view's list cannot be another's.
  if (std::any_of(made_.begin(), made_.end(), [](const Made& m) { return m.parent != nullptr; })) {
    try {
      releaseLostViews();
    } catch (...) {
      // owns() checks the views that were not reached on their next use.
    }
  }
}

void TPJTSession::releaseLostViews() {
  ++changes_;
  // Parents come before their views, so one pass in creation order sees a parent's fate first.
  std::unordered_set<const FeatureSettings*> gone;
  for (Made& m : made_) {
    if (m.parent == nullptr) continue;
    if (gone.contains(m.parent) || !viewIsLive(m)) {
      gone.insert(m.settings.get());
    } else {
      m.checkedAt = changes_;
    }
  }
  for (std::size_t i = made_.size(); i-- > 0;) {
    if (gone.contains(made_[i].settings.get())) made_.erase(made_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  lists_.clear();
}

void TPJTSession::clearCaches() {
  exportCache_.clear();
  exportCacheFormat_ = 0;
  printCache_.clear();
  printCacheKind_ = 0;
}

void TPJTSession::makePersistentStateCurrent() {
  if (persistentCurrent_) return;
  persistent_->exportSettings(settings_->getTree());
  persistentCurrent_ = true;
}

ByteBuffer TPJTSession::updateUserContextInformation(const ByteBuffer& data) const {
  PersistentSettings state(data, false);
  updatePersistentState(state);
  return state.getState();
}

const Capabilities& TPJTSession::getCapabilities() {
  if (!capabilities_) {
    capabilities_ = CapabilitiesCache::instance().get(getCapabilitiesIdentifier(), [this] {
      const std::unique_ptr<CapabilitySource> source = createCapabilitySource();
      return std::make_unique<Capabilities>(*source);
    });
  }
  return *capabilities_;
}

bool TPJTSession::applyCapabilities(FeatureSettings& settings, PersistentSettings& state, std::int32_t mode,
                                    TStringView title, bool& changed, bool allowUserInterface) {
  const Capabilities& capabilities = getCapabilities();
  const auto reportMode = static_cast<std::uint32_t>(mode);
  if (!allowUserInterface) return capabilities.applyCapabilitiesToJobTicket(settings, state, changed, reportMode);
  TString caption(title);
  if (caption.empty()) {
    try {
      caption = ResourceLibrary().getString(kImportTitle);
    } catch (const TarvoException&) {
      caption = u"Job Ticket";
    }
  }
  return capabilities.applyCapabilitiesToJobTicket(settings, state, changed, reportMode, *platform::userInterface(),
                                                   caption, 0);
}

bool TPJTSession::applyCapabilitiesSilently(FeatureSettings& settings, std::int32_t mode, TStringView title,
                                            bool& changed) {
  // The fixes are exported into a scratch state: the session's own state follows its own
  // settings only.
  const std::unique_ptr<PersistentSettings> scratch = persistent_->clone();
  return applyCapabilities(settings, *scratch, mode, title, changed, false);
}

StockSize TPJTSession::fitToMediaSizeRanges(const StockSize& size) const {
  const PrinterModel& model = getPrinterModel();
  return size.fitToRanges(model.getMinimumFeedWidth(), model.getMaximumFeedWidth(), model.getMinimumFeedHeight(),
                          model.getMaximumFeedHeight());
}

bool TPJTSession::hasPreference(TStringView name) const {
  if (findWellKnownPreference(name) != nullptr) return true;
  return !Registry::getValue(getUserPreferences().registryKey(), TString(name)).empty();
}

std::int32_t TPJTSession::importJobTicket(std::int32_t format, const ByteBuffer& data, std::int32_t mode,
                                          TStringView title, bool& changed, bool& ok) {
  changed = false;
  ok = false;
  std::unique_ptr<PersistentSettings> state = persistent_->clone();
  FeatureSettings imported;
  if (format == kFormatTpif) {
    TpifTranslator().importFromBuffer(data, imported.getTree());
  } else if (format == kFormatPersistent) {
    state->importPersistentSettingsState(data, false, true);
    imported.getTree() = state->getSettings();
  } else {
    return 3;
  }
  if (mode < 1 || mode > 5) return 4;
  if (!applyCapabilities(imported, *state, mode, title, changed, mode > 2)) return 1;

  // A stored state that the capabilities left as it was holds exactly these settings: it takes
  // them when it is next read (makePersistentStateCurrent()), not here, so that a session that
  // only reads the settings never writes and compresses them.
  const bool writeLater = format == kFormatPersistent && !changed;
  if (!writeLater) state->exportSettings(imported.getTree());
  // Nothing below throws: the settings and the state change together.
  persistent_ = std::move(state);
  settings_->getTree() = std::move(imported.getTree());
  persistentCurrent_ = !writeLater;
  clearCaches();
  try {
    releaseLostViews();
  } catch (...) {
    // owns() finds the views that lost their values on their next use.
  }
  ok = true;
  return 1;
}

const ByteBuffer* TPJTSession::exportJobTicket(std::int32_t format) {
  if (format == kFormatTpif) {
    if (exportCacheFormat_ != kFormatTpif) {
      ByteBuffer text;
      TpifTranslator().exportToBuffer(settings_->getTree(), text);
      exportCache_ = std::move(text);
      exportCacheFormat_ = kFormatTpif;
    }
  } else if (format == kFormatPersistent) {
    if (exportCacheFormat_ != kFormatPersistent) {
      makePersistentStateCurrent();
      updatePersistentState(*persistent_);
      exportCache_ = persistent_->getState();
      exportCacheFormat_ = kFormatPersistent;
    }
  } else {
    return nullptr;
  }
  return &exportCache_;
}

const ByteBuffer& TPJTSession::getSessionPrintInstructions(std::int32_t kind) {
  if (printCacheKind_ != kind || printCache_.empty()) {
    makePersistentStateCurrent();
    ByteBuffer instructions;
    const auto kindOfInstructions = static_cast<std::uint32_t>(kind);
    if (const AttrNodeList* known = persistent_->knownSettings()) {
      Printer::getPrintInstructions(*known, kindOfInstructions, instructions);
    } else {
      Printer::getPrintInstructions(persistent_->getSettings(), kindOfInstructions, instructions);
    }
    printCache_ = std::move(instructions);
    printCacheKind_ = kind;
  }
  return printCache_;
}

void TPJTSession::takeExportCache() {
  exportCache_.clear();
  exportCacheFormat_ = 0;
}

void TPJTSession::takePrintInstructionsCache() {
  printCache_.clear();
  printCacheKind_ = 0;
}

} // namespace tarvo
