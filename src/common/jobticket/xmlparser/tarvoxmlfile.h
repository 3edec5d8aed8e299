#pragma once
// XML in a file: reads an attribute list from a file and writes one into a file, as a
// document of one kind. A written file appears whole or not at all: the document goes to a
// temporary file in the same folder that is renamed into place, so a failed write leaves any
// earlier file of that name as it was and no partial file.

#include "common/jobticket/xmlparser/tarvoxmldatastream.h"

namespace tarvo {

class TarvoXmlFile : public TarvoXmlDataStream, public XmlOutputCallback {
public:
  TarvoXmlFile(XmlDataType kind, TString fileName) : TarvoXmlDataStream(kind), fileName_(std::move(fileName)) {}
  TarvoXmlFile(XmlDataType kind, TString fileName, TString dtdPath)
      : TarvoXmlDataStream(kind, std::move(dtdPath)), fileName_(std::move(fileName)) {}

  // Reads the whole file and then as TarvoXmlDataStream::read. Throws TpifParseException code
  // 16 without file name, 15 when the file cannot be read, and the stream's codes (8 for an
  // empty file).
  void read(AttrNodeList& target) override;
  // As TarvoXmlDataStream::write into the file. Throws TpifParseException code 18 without
  // file name, 17 when the file's folder does not exist, 19 when the file cannot be written,
  // and the stream's codes.
  void write(const AttrNodeList& source) override;
  // The DTD path if set, else the file name if set, else "XmlStream".
  TString getName() const override;

  // Writes the document received so far into the file (replacing it whole). Throws
  // TpifParseException code 19 when that fails.
  bool handleOutput(const std::uint8_t* bytes, std::size_t length) override;

private:
  TString fileName_;
  ByteBuffer pending_;
};

} // namespace tarvo
