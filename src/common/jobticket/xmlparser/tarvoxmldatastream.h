#pragma once
// XML in memory: reads an attribute list from a buffer of XML and writes one to an output
// callback, as a document of one kind.

#include "common/jobticket/attributes/attrnodelist.h"
#include "common/jobticket/utility/tstring.h"
#include "common/jobticket/xmlparser/tarvodomdoc.h"
#include "common/jobticket/xmlparser/xmloutputcallback.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace tarvo {

// The document kinds.
enum XmlDataType : std::uint32_t {
  XML_DATA_TPIF = 1,       // TPIF job ticket, always validated: a DTD path is mandatory
  XML_DATA_TCAP = 2,       // TCAP capabilities, validated when a DTD path is given
  XML_DATA_MEDIA_PREF = 3, // media preferences, validated when a DTD path is given
  XML_DATA_SMALL_TPIF = 4, // small TPIF job ticket, validated when a DTD path is given
};

class TarvoXmlDataStream {
public:
  explicit TarvoXmlDataStream(XmlDataType kind) : kind_(kind) {}
  // dtdPath: the DTD file; validated documents may name only "tpif-v02030a.dtd", which is
  // loaded from the directory of this path.
  TarvoXmlDataStream(XmlDataType kind, TString dtdPath) : kind_(kind), dtdPath_(std::move(dtdPath)) {}
  virtual ~TarvoXmlDataStream() = default;
  TarvoXmlDataStream(const TarvoXmlDataStream&) = delete;
  TarvoXmlDataStream& operator=(const TarvoXmlDataStream&) = delete;

  // The bytes to read; not owned, they must live until read returns.
  void setInput(const std::uint8_t* bytes, std::size_t length) {
    input_ = bytes;
    inputLength_ = length;
  }
  // The receiver of written documents; not owned, it must live until write returns.
  void setOutputCallback(XmlOutputCallback* callback) { output_ = callback; }

  // Parses the input and appends one node per recognised element to target. Throws
  // TpifParseException: code 8 without input, codes 10, 11 from createDomDocument, 1 for a
  // document that the parser rejects, 5 for an element that cannot become a node. Nodes
  // appended before a failure stay in target.
  virtual void read(AttrNodeList& target);
  // Builds the kind's document from the non-private nodes of source and sends it to the
  // output callback. Throws TpifParseException: code 9 without callback, codes 10, 11, 1 (the
  // DTD cannot be loaded), 7 (TPIF: an attribute of neither category), 6, 3, 4. Nothing is
  // sent when it fails.
  virtual void write(const AttrNodeList& source);
  // The DTD path if set, else "XmlStream"; it names the document's parser.
  virtual TString getName() const;

  // The document object of the stream's kind, owning its parser. Throws TpifParseException
  // code 10 for a TPIF stream without DTD path, code 11 for an unknown kind.
  std::unique_ptr<TarvoDomDoc> createDomDocument() const;

  XmlDataType getKind() const { return kind_; }
  const TString& getDtdPath() const { return dtdPath_; }

private:
  XmlDataType kind_;
  const std::uint8_t* input_ = nullptr;
  std::size_t inputLength_ = 0;
  XmlOutputCallback* output_ = nullptr;
  TString dtdPath_;
};

} // namespace tarvo
