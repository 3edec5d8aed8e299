/*
 * Runs one whole read or write for a document kind. createDomDocument picks the kind's document
 * object; its parser loads the input or the kind's empty document, and the object converts between
 * the DOM and attribute nodes. Each call builds a fresh document object, so no DOM state is kept
 * between calls.
 */
#include "common/jobticket/xmlparser/tarvoxmldatastream.h"

#include "common/jobticket/xmlparser/stpifdomdoc.h"
#include "common/jobticket/xmlparser/tcapdomdoc.h"
#include "common/jobticket/xmlparser/tmediaprefdomdoc.h"
#include "common/jobticket/xmlparser/tpifdomdoc.h"
#include "common/jobticket/xmlparser/tpifparseexception.h"

namespace tarvo {

// With no DTD path there is no validation, so the parser only needs a name.
TString TarvoXmlDataStream::getName() const { return !dtdPath_.empty() ? dtdPath_ : TString(u"XmlStream"); }

std::unique_ptr<TarvoDomDoc> TarvoXmlDataStream::createDomDocument() const {
  TString name = getName();
  const bool validate = !dtdPath_.empty();
  std::unique_ptr<TarvoDomDoc> document;
  switch (kind_) {
  case XML_DATA_TPIF:
    // TPIF is always validated, so it needs a DTD path. The other kinds are validated exactly when
    // a DTD path is set.
    if (!validate) {
      TPIF_PARSE_THROW(REQUIRED_DTD_NOT_SPECIFIED, "TarvoXmlDataStream::createDomDocument(): Validation required for "
                                                   "TpifDomDoc, but it is not set. Did you specify a DTD?");
    }
    document = std::make_unique<TpifDomDoc>(std::move(name), true);
    break;
  case XML_DATA_TCAP:
    document = std::make_unique<TCapDomDoc>(std::move(name), validate);
    break;
  case XML_DATA_MEDIA_PREF:
    document = std::make_unique<TMediaPrefDomDoc>(std::move(name), validate);
    break;
  case XML_DATA_SMALL_TPIF:
    document = std::make_unique<STpifDomDoc>(std::move(name), validate);
    break;
  default:
    TPIF_PARSE_THROW(TYPE_OF_XML_DATA_NOT_SPECIFIED,
                     "TarvoXmlDataStream::createDomDocument(): Unknown or unsupported data type!");
  }
  if (document == nullptr) {
    TPIF_PARSE_THROW(NULL_DOMDOC_OBJECT_RETURNED, "TarvoXmlDataStream::createDomDocument(): The pointer to be returned "
                                                  "is NULL!");
  }
  return document;
}

void TarvoXmlDataStream::read(AttrNodeList& target) {
  if (input_ == nullptr || inputLength_ == 0) {
    TPIF_PARSE_THROW(NO_XML_SOURCE_BUFFER_SPECIFIED, "TarvoXmlDataStream::read(): No buffer to read from!");
  }
  // The document object owns the parser. dom and root are declared after it, so they are destroyed
  // first, as the DOM wrappers must not outlive the parser.
  const std::unique_ptr<TarvoDomDoc> document = createDomDocument();
  TarvoXmlParser& parser = document->getParser();
  parser.parse(input_, inputLength_);
  const std::unique_ptr<XmlDomDocument> dom = parser.getDocument();
  const std::unique_ptr<XmlDomElement> root = dom->getDocumentElement();
  // Only children of the root are read. The root's own attributes, such as version, never become
  // nodes.
  document->readChildren(*root->asNode(), target);
}

void TarvoXmlDataStream::write(const AttrNodeList& source) {
  if (output_ == nullptr) {
    TPIF_PARSE_THROW(NO_XML_OUTPUT_RECEIVER_SPECIFIED,
                     "TarvoXmlDataStream::write(): No output callback object to receive XML data.");
  }
  const std::unique_ptr<TarvoDomDoc> document = createDomDocument();
  TarvoXmlParser& parser = document->getParser();
  const std::uint8_t* empty = nullptr;
  std::size_t emptyLength = 0;
  // Writing starts from the parse of the kind's fixed empty document, which supplies the root that
  // nodes attach to.
  document->getEmptyDocument(empty, emptyLength);
  parser.parse(empty, emptyLength);
  const std::unique_ptr<XmlDomDocument> dom = parser.getDocument();
  const std::unique_ptr<XmlDomElement> root = dom->getDocumentElement();
  for (const AttrNode& node : source) {
    if (node.isPrivate()) continue;
    // The kind chooses the parent: the root by default, or a category element for TPIF.
    XmlDomElement& parent = document->getParentNode(*dom, *root, node);
    document->addAttrNodeToDOMTree(*dom, parent, node);
  }
  // A validated kind never writes what its own read would refuse (a value of a syntax the DTD
  // does not know, members under an attribute that holds text only, an undeclared member): the
  // export is refused as a whole rather than written without the nodes that do not fit.
  parser.validateDocument();
  // This runs only after validation has passed, so a refused document never reaches the callback.
  parser.convertToXmlStream(*output_);
}

} // namespace tarvo
