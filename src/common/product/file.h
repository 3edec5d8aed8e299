#pragma once
// Whole-file reading and writing for job ticket import and export. A write replaces the file
// whole or not at all: the bytes go to a temporary file beside it that is renamed into place,
// so a failed write never leaves a partial file (and an existing file keeps its contents).

#include "common/jobticket/utility/bytebuffer.h"
#include "common/jobticket/utility/tstring.h"

namespace tarvo {

class File {
public:
  explicit File(TString name) : name_(std::move(name)) {}

  const TString& name() const { return name_; }

  // The whole file. Throws CreateFileForReadingException when the file cannot be opened and
  // ReadFileException when its bytes cannot be read.
  ByteBuffer read() const;
  // Replaces the file by the buffer. Throws CreateFileForWritingException when the file cannot
  // be created (a missing or read-only folder) and WriteFileException when the bytes cannot be
  // written (a full disk); the earlier file, if any, is then unchanged.
  void write(const ByteBuffer& buffer) const;

private:
  TString name_;
};

} // namespace tarvo
