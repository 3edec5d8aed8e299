#pragma once
// The separate resource library that holds every translated string and resource item
// (pictures, dialogs, built-in capability documents). One default library serves the
// process; it is opened on first use under a process-wide lock that also counts its users, and
// a library opened by path stays open until another path is named.

#include "common/jobticket/utility/bytebuffer.h"
#include "platform/resourcemodule.h"

#include <memory>

namespace tarvo {

class ResourceLibrary {
public:
  // Names the default library by path; it is loaded by the next default construction.
  static void setDefaultResourceLibraryPathAndFileName(const TString& path);
  // Names an already loaded library as the default; it takes precedence over the path.
  static void setDefaultResourceLibraryModule(std::shared_ptr<const platform::ResourceModule> module);
  // The number of live ResourceLibrary objects over the default library.
  static int defaultLibraryUsers();

  // Opens the default library. Throws ResourceLibraryConstructionException when none was
  // named or it cannot be loaded.
  ResourceLibrary();
  ~ResourceLibrary();
  ResourceLibrary(const ResourceLibrary&) = delete;
  ResourceLibrary& operator=(const ResourceLibrary&) = delete;

  // The string with this number (at most 1023 code units); throws ResourceAcquisitionException
  // when the library has no such string.
  TString getString(std::uint32_t id) const;
  // The bytes of a resource item; throws ResourceAcquisitionException when the ID is 0 or the
  // item is absent. Types are spelled as the resource compiler spells them ("TCAP", "#10").
  ByteBuffer loadResData(const TString& type, std::uint32_t id) const;

  // The loaded library itself: what was read from it may be kept as long as the same module is
  // the default one.
  const std::shared_ptr<const platform::ResourceModule>& module() const { return module_; }

private:
  std::shared_ptr<const platform::ResourceModule> module_;
};

// A resource item identified by type and ID, loaded on first request.
class ResourceData {
public:
  enum Type : std::int32_t {
    Bitmap = 2,
    Icon = 3,
    RawData = 10,
    Html = 23,
    Gif = 1000,
    Capabilities = 1001,
  };

  ResourceData(std::int32_t type, std::uint32_t id);

  // Chooses the resource type; throws UnknownCaseException for a number that is no Type.
  void setResourceType(std::int32_t type);
  const TString& resourceTypeName() const { return typeName_; }

  // The item's bytes from the default library; throws ResourceAcquisitionException when they
  // are empty.
  const ByteBuffer& getResourceData();

private:
  TString typeName_;
  std::uint32_t id_;
  ByteBuffer data_;
};

} // namespace tarvo
