#include "common/jobticket/anlxlate/anltranslatorforxml.h"

#include "common/jobticket/utility/scopeguard.h"

namespace tarvo {

namespace {

void appendAll(AttrNodeList&& from, AttrNodeList& to) {
  if (to.empty()) {
    to = std::move(from);
    return;
  }
  for (AttrNode& node : from) to.addNode(std::move(node));
}

} // namespace

bool AnlTranslatorForXml::prepareExport(const AttrNodeList& /*source*/, AttrNodeList& /*scratch*/) { return false; }

void AnlTranslatorForXml::finishImport(AttrNodeList& /*target*/) {}

void AnlTranslatorForXml::importFrom(TarvoXmlDataStream& stream, AttrNodeList& target) {
  // The hook sees only what this call read, not what target held before.
  // What a failed read got before it failed still reaches target, as far as memory allows; the
  // read's own failure is the one reported.
  AttrNodeList read;
  ScopeGuard keepPartial([&]() noexcept {
    try {
      appendAll(std::move(read), target);
    } catch (...) { // NOLINT(bugprone-empty-catch): the read's failure is the one to report
    }
  });
  stream.read(read);
  keepPartial.dismiss();
  finishImport(read);
  appendAll(std::move(read), target);
}

void AnlTranslatorForXml::exportTo(TarvoXmlDataStream& stream, XmlOutputCallback* callback,
                                   const AttrNodeList& source) {
  AttrNodeList scratch;
  const bool useScratch = prepareExport(source, scratch);
  if (callback != nullptr) stream.setOutputCallback(callback);
  stream.write(useScratch ? scratch : source);
}

void AnlTranslatorForXml::importFromBuffer(const ByteBuffer& source, AttrNodeList& target) {
  const std::unique_ptr<TarvoXmlDataStream> stream = createDataStream();
  stream->setInput(source.data(), source.size());
  importFrom(*stream, target);
}

void AnlTranslatorForXml::exportToBuffer(const AttrNodeList& source, ByteBuffer& target) {
  const std::unique_ptr<TarvoXmlDataStream> stream = createDataStream();
  XmlOutputBufferCallback callback(target);
  exportTo(*stream, &callback, source);
}

void AnlTranslatorForXml::importFromFile(const TString& fileName, AttrNodeList& target) {
  const std::unique_ptr<TarvoXmlFile> stream = createFileStream(fileName);
  importFrom(*stream, target);
}

void AnlTranslatorForXml::exportToFile(const AttrNodeList& source, const TString& fileName) {
  const std::unique_ptr<TarvoXmlFile> stream = createFileStream(fileName);
  exportTo(*stream, nullptr, source);
}

void AnlTranslatorForXml::exportToStream(const AttrNodeList& source, Stream& target) {
  const std::unique_ptr<TarvoXmlDataStream> stream = createDataStream();
  XmlOutputStreamCallback callback(target);
  exportTo(*stream, &callback, source);
}

} // namespace tarvo
