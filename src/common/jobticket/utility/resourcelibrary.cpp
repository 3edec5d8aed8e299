#include "common/jobticket/utility/resourcelibrary.h"

#include "common/jobticket/utility/exceptions.h"

#include <mutex>

namespace tarvo {

namespace {

constexpr std::size_t kMaxStringUnits = 1023; // a buffer of 1024 units with its terminator

// The default library, shared by the process: loaded on first use and kept while the same path
// stays named. Never destroyed: static objects are destroyed in
// no order we control, and another thread or another static's destructor may still use it
// while the process ends.
struct DefaultLibrary {
  std::mutex mutex;
  TString path;
  std::shared_ptr<const platform::ResourceModule> givenModule;
  std::shared_ptr<const platform::ResourceModule> loadedModule;
  TString loadedPath;
  int users = 0;
};

DefaultLibrary& defaultLibrary() {
  static auto* library = new DefaultLibrary;
  return *library;
}

} // namespace

void ResourceLibrary::setDefaultResourceLibraryPathAndFileName(const TString& path) {
  DefaultLibrary& d = defaultLibrary();
  std::lock_guard lock(d.mutex);
  d.path = path;
  // A library loaded from another path is not used again; objects still holding it keep theirs.
  if (d.loadedPath != d.path) {
    d.loadedModule.reset();
    d.loadedPath.clear();
  }
}

void ResourceLibrary::setDefaultResourceLibraryModule(std::shared_ptr<const platform::ResourceModule> module) {
  DefaultLibrary& d = defaultLibrary();
  std::lock_guard lock(d.mutex);
  d.givenModule = std::move(module);
}

int ResourceLibrary::defaultLibraryUsers() {
  DefaultLibrary& d = defaultLibrary();
  std::lock_guard lock(d.mutex);
  return d.users;
}

ResourceLibrary::ResourceLibrary() {
  DefaultLibrary& d = defaultLibrary();
  std::lock_guard lock(d.mutex);
  if (d.givenModule) {
    module_ = d.givenModule;
  } else {
    if (d.path.empty()) {
      TARVO_THROW(ResourceLibraryConstructionException,
                  "ResourceLibrary::ResourceLibrary(): Default constructor called when a default resource library has "
                  "not been established via setDefaultResourceLibraryPathAndFileName() or "
                  "setDefaultResourceLibraryModule().");
    }
    if (!d.loadedModule || d.loadedPath != d.path) {
      long lastError = 0;
      std::shared_ptr<const platform::ResourceModule> loaded = platform::loadResourceModule(d.path, lastError);
      if (!loaded) {
        TARVO_THROW(ResourceLibraryConstructionException,
                    "ResourceLibrary::ResourceLibrary(): Failed during LoadLibraryEx of '%s'. Last Error: %ld.", d.path,
                    lastError);
      }
      d.loadedModule = std::move(loaded);
      d.loadedPath = d.path;
    }
    module_ = d.loadedModule;
  }
  ++d.users;
}

ResourceLibrary::~ResourceLibrary() {
  DefaultLibrary& d = defaultLibrary();
  std::lock_guard lock(d.mutex);
  // A library loaded by path stays loaded for the next user (every session and every print
  // job asks for it again) until another path is named.
  --d.users;
}

TString ResourceLibrary::getString(std::uint32_t id) const {
  std::optional<std::u16string> text = module_->loadString(id);
  if (!text || text->empty()) {
    TARVO_THROW(ResourceAcquisitionException, "ResourceLibrary::getString(%d) failed - LoadString returned ZERO.", id);
  }
  if (text->size() > kMaxStringUnits) text->resize(kMaxStringUnits);
  return std::move(*text);
}

ByteBuffer ResourceLibrary::loadResData(const TString& type, std::uint32_t id) const {
  if (id == 0) TARVO_THROW(ResourceAcquisitionException, "ResourceLibrary::loadResData() failed - ResourceID == 0");
  const auto bytes = module_->findResource(type, id);
  if (!bytes) TARVO_THROW(ResourceAcquisitionException, "ResourceLibrary::loadResData() failed in ::FindResource()");
  return ByteBuffer(bytes->data(), bytes->size());
}

ResourceData::ResourceData(std::int32_t type, std::uint32_t id) : id_(id) { setResourceType(type); }

void ResourceData::setResourceType(std::int32_t type) {
  switch (type) {
  case Bitmap:
    typeName_ = u"#2";
    break;
  case Icon:
    typeName_ = u"#3";
    break;
  case RawData:
    typeName_ = u"#10";
    break;
  case Html:
    typeName_ = u"#23";
    break;
  case Gif:
    typeName_ = u"GIF";
    break;
  case Capabilities:
    typeName_ = u"TCAP";
    break;
  default:
    TARVO_THROW(UnknownCaseException, "ResourceData::setResourceType() EXCEPTION - unknown switch (RT_) value");
  }
  data_.clear();
}

const ByteBuffer& ResourceData::getResourceData() {
  if (data_.empty()) {
    ResourceLibrary library;
    data_ = library.loadResData(typeName_, id_);
  }
  if (data_.empty()) {
    TARVO_THROW(ResourceAcquisitionException,
                "ResourceData::getResourceData() failed - ResourceData ByteBuffer EMPTY!");
  }
  return data_;
}

} // namespace tarvo
