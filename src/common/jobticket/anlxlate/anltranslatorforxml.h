#pragma once
// The translators whose form is an XML document of the document layer: they differ only in
// the stream they create (the document kind and DTD) and in two hooks, one that may rewrite a
// copy of the attributes before they are written and one that rewrites the attributes just
// read. Each call creates its stream and document and deletes them before it returns.
// Every failure is a TpifParseException of the document layer (or of a hook).

#include "common/jobticket/anlxlate/anltostreamtranslator.h"
#include "common/jobticket/anlxlate/anltranslator.h"
#include "common/jobticket/xmlparser/tarvoxmldatastream.h"
#include "common/jobticket/xmlparser/tarvoxmlfile.h"

#include <memory>

namespace tarvo {

class AnlTranslatorForXml : public AnlTranslator, public AnlToStreamTranslator {
public:
  // The hooks run on the attributes read by this call only; when reading fails they do not
  // run and the nodes read so far are appended to target as they were read.
  void importFromBuffer(const ByteBuffer& source, AttrNodeList& target) override;
  void exportToBuffer(const AttrNodeList& source, ByteBuffer& target) override;
  void importFromFile(const TString& fileName, AttrNodeList& target) override;
  void exportToFile(const AttrNodeList& source, const TString& fileName) override;
  void exportToStream(const AttrNodeList& source, Stream& target) override;

  // May fill scratch (empty) from source and return true to have scratch written instead of
  // source. By default it returns false.
  virtual bool prepareExport(const AttrNodeList& source, AttrNodeList& scratch);
  // Rewrites the attributes just read. By default it does nothing.
  virtual void finishImport(AttrNodeList& target);
  virtual std::unique_ptr<TarvoXmlFile> createFileStream(const TString& fileName) = 0;
  virtual std::unique_ptr<TarvoXmlDataStream> createDataStream() = 0;

private:
  void importFrom(TarvoXmlDataStream& stream, AttrNodeList& target);
  void exportTo(TarvoXmlDataStream& stream, XmlOutputCallback* callback, const AttrNodeList& source);
};

} // namespace tarvo
