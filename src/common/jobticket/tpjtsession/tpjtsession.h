#pragma once
// The object behind a session handle of the flat job ticket API: a printer, the session's own
// settings with their persistent state, the caches of the last export and of the print
// instructions, and the settings objects that callers made through the session.
//
// Settings objects. The session owns every settings object made through it: new empty ones
// and views over one value of a page-level feature of another settings object (the parent).
// A view lives only as long as the value it views: a view whose list is no longer part of its
// parent's tree is released when the change that removed the value is reported (or when an
// import replaces the settings), before a later change can build a new value where the old list
// was; releasing an object releases the views made from it. Checking stays cheap: the session
// counts its changes, a view checked since the last change is known to be live, and a view
// checked after one looks its value up again by feature and occurrence before it walks its
// parent's tree.
//
// One thread uses a session at a time.

#include "common/jobticket/anlxlate/persistentsettings.h"
#include "common/jobticket/capabilities/capabilities.h"
#include "common/jobticket/featuresettings/featuresettings.h"
#include "common/jobticket/printer/printer.h"
#include "common/jobticket/utility/bytebuffer.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tarvo {

class TPJTSession : public NonDriverBasedPrinter {
public:
  // The job ticket formats of import and export.
  static constexpr std::int32_t kFormatTpif = 1;
  static constexpr std::int32_t kFormatPersistent = 2;
  // The print instructions of kind 1 are TPIF text; any other kind gives PostScript comments.
  static constexpr std::int32_t kPrintInstructionsTpif = 1;

  // Builds the printer (IndexOutOfBoundsException for a model, family or driver that the
  // printer tables lack), then a persistent state that the printer fills, and the settings
  // that state holds (none). Throws what the printer and the preferences throw.
  TPJTSession(std::uint32_t model, std::uint32_t pdl, std::uint32_t protocol, TStringView preferencesSubkey,
              bool nonDriver, bool silent);
  ~TPJTSession() override;
  TPJTSession(const TPJTSession&) = delete;
  TPJTSession& operator=(const TPJTSession&) = delete;

  bool isSilent() const { return silent_; }

  // The session's own settings; the object stays the same for the session's lifetime.
  FeatureSettings& getSettings() { return *settings_; }
  const PersistentSettings& getPersistentState() const { return *persistent_; }
  bool isPersistentStateCurrent() const { return persistentCurrent_; }

  // Settings objects made through the session.
  FeatureSettings& createSettings();
  // A settings object over occurrence n of a page-level feature of parent (which must belong
  // to this session): a view when that occurrence exists, a new empty object otherwise.
  FeatureSettings& createSubSettings(FeatureSettings& parent, const FeatureItem& item, std::size_t n);
  // Whether settings is the session's own or one it made and has not released. A view whose
  // value is gone from its parent's tree is released here and is not owned any more.
  bool owns(const FeatureSettings* settings);
  // Handles. Every settings object of the session has a handle of its own, never issued before
  // in the process (sessionregistry issues session handles the same way), so that the handle of
  // a released object stays unknown when a later object takes its address.
  static const void* issueHandle();
  // The handle of the session's own settings or of an object it made; nullptr for others.
  const void* handleOf(const FeatureSettings& settings) const;
  // The settings object of a handle when owns() it; nullptr otherwise.
  FeatureSettings* findSettings(const void* handle);
  // Releases an object made by the two creating operations and the views made from it.
  // Returns false when this session did not make it (its own settings included).
  bool release(const FeatureSettings* settings);
  // The settings objects made through the session and not released, in creation order.
  std::vector<const FeatureSettings*> madeSettings() const;

  // To be called after settings (of this session) changed: when they are, or view, the
  // session's own settings, the caches are cleared and the persistent state is no longer
  // current; the views whose values are gone are released.
  void settingsChanged(const FeatureSettings& settings);

  // Imports a job ticket in a format (1 TPIF, 2 persistent) and applies the printer's
  // capabilities with a report mode (1 to 5). Returns 3 for another format, 4 for another
  // mode, otherwise 1 with changed (the capabilities found problems) and ok (the ticket was
  // taken: it replaced the settings and the persistent state). The session keeps everything
  // when the ticket is not taken or something throws.
  std::int32_t importJobTicket(std::int32_t format, const ByteBuffer& data, std::int32_t mode, TStringView title,
                               bool& changed, bool& ok);
  // The export of the settings in a format (1 TPIF text, 2 persistent state), kept in the
  // export cache until taken; nullptr for another format.
  const ByteBuffer* exportJobTicket(std::int32_t format);
  // The print instructions of a kind (1 TPIF text, any other PostScript comments) written by
  // the printer from the persistent state, kept in the second cache until taken.
  const ByteBuffer& getSessionPrintInstructions(std::int32_t kind);
  // Clear the caches once their bytes were handed out.
  void takeExportCache();
  void takePrintInstructionsCache();

  // Applies the printer's capabilities to settings with a report mode (1 to 5) without asking
  // the user; true when the (fixed) settings may be used, changed when problems were found.
  bool applyCapabilitiesSilently(FeatureSettings& settings, std::int32_t mode, TStringView title, bool& changed);
  // A size turned to the orientation that the printer's paper feed accepts (its media size
  // ranges), when only that orientation fits.
  StockSize fitToMediaSizeRanges(const StockSize& size) const;
  // Whether the printer's preferences hold a value of this name or know it as well-known.
  bool hasPreference(TStringView name) const;

  // A persistent state read from data (older layouts converted) with the printer's part
  // updated; throws what reading the state throws.
  ByteBuffer updateUserContextInformation(const ByteBuffer& data) const;

private:
  struct Made {
    std::unique_ptr<FeatureSettings> settings;
    const FeatureSettings* parent; // the object a view views into; nullptr for a new object
    FeatureEnum feature;           // a view's feature and occurrence in its parent
    std::size_t occurrence;
    std::uint64_t checkedAt; // the change count when the view was last known to be live
    const void* handle;
  };

  // The printer's capabilities applied to settings with a report mode; true when the
  // settings may be used, changed when problems were found; fixed settings are also exported
  // into state. Only with allowUserInterface may the report be shown, under title (string
  // 6006 when title is empty).
  bool applyCapabilities(FeatureSettings& settings, PersistentSettings& state, std::int32_t mode, TStringView title,
                         bool& changed, bool allowUserInterface);
  // The printer's capabilities, read on first use; the built-in capabilities of a family are
  // read once per process (and resource library) and shared by the sessions.
  const Capabilities& getCapabilities();
  void clearCaches();
  // Writes the settings into the persistent state when it is not current.
  void makePersistentStateCurrent();
  // Whether settings is the session's own or views into them.
  bool isOwnOrViewOfOwn(const FeatureSettings* settings) const;
  // Whether the view m still finds its list in its parent's tree (its parent taken as live).
  bool viewIsLive(Made& m);
  // Whether the made object at index and the views it views through are live; releases the
  // first one found lost, with its views, and returns false then.
  bool checkChain(std::size_t index);
  void releaseLostViews();
  std::size_t indexOf(const FeatureSettings* settings) const;
  // Releases the made object at index and, transitively, the views made from it.
  void releaseAt(std::size_t index);

  bool silent_;
  std::unique_ptr<PersistentSettings> persistent_;
  std::unique_ptr<FeatureSettings> settings_;
  const void* handle_ = issueHandle();
  bool persistentCurrent_ = true;
  ByteBuffer exportCache_;
  std::int32_t exportCacheFormat_ = 0;
  ByteBuffer printCache_;
  std::int32_t printCacheKind_ = 0;
  std::vector<Made> made_;
  std::shared_ptr<const Capabilities> capabilities_;
  // The number of changes seen; views checked at this count need no check.
  std::uint64_t changes_ = 0;
  // The lists of parents' trees, walked at change count listsAt_ (a view whose lookup by
  // occurrence fails falls back to them).
  std::unordered_map<const FeatureSettings*, std::unordered_set<const AttrNodeList*>> lists_;
  std::uint64_t listsAt_ = 0;
};

} // namespace tarvo
