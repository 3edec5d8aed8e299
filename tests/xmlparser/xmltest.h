#pragma once
// Builders and checks shared by the XML layer's tests.

#include "attributes/attributestest.h"
#include "common/jobticket/xmlparser/tarvoxmldatastream.h"
#include "common/jobticket/xmlparser/tpifparseexception.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

namespace tarvo::test {

// The TPIF DTD as the build tree holds it.
inline const TString kDtdPath = fromUtf8(QM_TPIF_DTD);
inline const std::filesystem::path kDtdFile = QM_TPIF_DTD;

inline std::unique_ptr<AttrValue> text(TStringView value) { return std::make_unique<IppText>(TString(value)); }
inline std::unique_ptr<AttrValue> name(TStringView value) { return std::make_unique<IppName>(TString(value)); }

inline std::string asString(const ByteBuffer& buffer) {
  return std::string(reinterpret_cast<const char*>(buffer.data()), buffer.size());
}

// The document that a stream of this kind writes from source.
inline std::string writeDocument(XmlDataType kind, const AttrNodeList& source, const TString& dtdPath = kDtdPath) {
  TarvoXmlDataStream stream(kind, dtdPath);
  ByteBuffer buffer;
  XmlOutputBufferCallback callback(buffer);
  stream.setOutputCallback(&callback);
  stream.write(source);
  return asString(buffer);
}

// Appends what a stream of this kind reads from the document to target.
inline void readDocument(XmlDataType kind, std::string_view document, AttrNodeList& target,
                         const TString& dtdPath = kDtdPath) {
  TarvoXmlDataStream stream(kind, dtdPath);
  stream.setInput(reinterpret_cast<const std::uint8_t*>(document.data()), document.size());
  stream.read(target);
}

inline AttrNodeList readDocument(XmlDataType kind, std::string_view document, const TString& dtdPath = kDtdPath) {
  AttrNodeList target;
  readDocument(kind, document, target, dtdPath);
  return target;
}

// A TPIF document with this content in its root.
inline std::string tpif(std::string_view content) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE tpif SYSTEM \"tpif-v02030a.dtd\">\n"
         "<tpif version=\"1.0\" dova-version=\"2.01\" xml:lang=\"en-US\">" +
         std::string(content) + "</tpif>";
}

// Runs action and checks that it throws a TpifParseException with this code and message.
template <class Action>
void expectParseError(Action&& action, TpifParseCode code, std::string_view message) {
  try {
    action();
    ADD_FAILURE() << "no exception; expected TpifParseException " << code;
  } catch (const TpifParseException& e) {
    EXPECT_EQ(e.parseCode(), code) << e.what();
    EXPECT_EQ(std::string(e.what()), message);
  } catch (const std::exception& e) {
    ADD_FAILURE() << "threw another exception: " << e.what();
  }
}

// As expectParseError, for a message that starts with prefix and contains fragment.
template <class Action>
void expectParseErrorLike(Action&& action, TpifParseCode code, std::string_view prefix, std::string_view fragment) {
  try {
    action();
    ADD_FAILURE() << "no exception; expected TpifParseException " << code;
  } catch (const TpifParseException& e) {
    const std::string message = e.what();
    EXPECT_EQ(e.parseCode(), code) << message;
    EXPECT_EQ(message.substr(0, prefix.size()), prefix) << message;
    EXPECT_NE(message.find(fragment), std::string::npos) << message;
  } catch (const std::exception& e) {
    ADD_FAILURE() << "threw another exception: " << e.what();
  }
}

// A fresh directory for one test, removed with its contents afterwards.
class TempDir {
public:
  TempDir() {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() / ("qm-xml-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
  std::filesystem::path path_;
};

inline void writeFile(const std::filesystem::path& path, std::string_view content) {
  std::ofstream out(path, std::ios::binary);
  out << content;
}

inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline TString widePath(const std::filesystem::path& path) { return fromUtf8(path.string()); }

// Whether the independent validator is at hand (not in the Windows build, whose tests run
// under an emulator).
inline bool haveXmllint() {
  const std::string_view tool = QM_XMLLINT;
  return !tool.empty() && !tool.ends_with("NOTFOUND");
}

// Whether xmllint, given the DTD's folder, finds the document valid.
inline bool xmllintValid(std::string_view document) {
  TempDir dir;
  writeFile(dir / "ticket.tpf", document);
  const std::string command = std::string(QM_XMLLINT) + " --valid --noout --nonet --path '" +
                              kDtdFile.parent_path().string() + "' '" + (dir / "ticket.tpf").string() +
                              "' >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

} // namespace tarvo::test
