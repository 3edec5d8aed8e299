// tpjt compress IN OUT [--level N]: writes the compressed buffer of the bytes of IN (a cabinet
// and the 13-byte footer).
// tpjt decompress IN OUT: reads a compressed buffer in any footer form and writes the original
// bytes.
// OUT is replaced atomically: on any failure it is left as it was.
#include "commands.h"
#include "terminaltext.h"

#include "common/jobticket/compression/cabcompressedbuffer.h"
#include "common/jobticket/utility/bytebuffer.h"
#include "common/jobticket/utility/tstring.h"
#include "platform/files.h"
#include "platform/utf.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace tpjt {

namespace {

// Both views point into the command's arguments, so a Paths is only valid while those arguments
// are.
struct Paths {
  std::string_view in;
  std::string_view out;
};

// Exactly two positionals are accepted, the input first and the output second; one or three throw
// a usage error.
Paths takePaths(const std::vector<std::string_view>& positional) {
  if (positional.size() != 2) throw UsageError{"an input and an output file are needed"};
  return {positional[0], positional[1]};
}

// On a read failure the escaped path and error text go to stderr and nullopt comes back, so the
// caller exits with 1 before OUT is touched.
std::optional<tarvo::ByteBuffer> readInput(const char* command, std::string_view path) {
  std::vector<std::uint8_t> bytes;
  if (const long error = platform::readWholeFile(platform::pathFromBytes(path), bytes); error != 0) {
    std::fprintf(stderr, "tpjt %s: cannot read '%s': %s\n", command, terminalText(path).c_str(),
                 terminalMessage(platform::fileErrorText(error)).c_str());
    return std::nullopt;
  }
  return tarvo::ByteBuffer(std::move(bytes));
}

// Returns the process exit status directly: 0 after a whole write, 1 after printing why it failed.
int writeOutput(const char* command, std::string_view path, const tarvo::ByteBuffer& bytes) {
  if (const long error = platform::writeWholeFileAtomically(platform::pathFromBytes(path), bytes.data(), bytes.size());
      error != 0) {
    std::fprintf(stderr, "tpjt %s: cannot write '%s': %s\n", command, terminalText(path).c_str(),
                 terminalMessage(platform::fileErrorText(error)).c_str());
    return 1;
  }
  return 0;
}

// On entry i indexes "--level"; it is advanced onto the number so the caller's loop resumes after
// it.
std::int32_t levelOption(Args args, std::size_t& i) {
  if (i + 1 >= args.size()) throw UsageError{"--level needs a number"};
  const std::string_view text = args[++i];
  std::int32_t level = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), level);
  // Trailing characters are refused ("3x" stops early), as are values outside -1..9, so "--level
  // 10" throws.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || level < -1 || level > 9) {
    throw UsageError{"--level takes a number from -1 (the default) to 9"};
  }
  return level;
}

} // namespace

int runCompress(Args args) {
  std::vector<std::string_view> positional;
  std::int32_t level = tarvo::CompressedBuffer::kDefaultLevel;
  // Options may come before, between or after the paths; a repeated --level keeps the last value.
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--level") {
      level = levelOption(args, i);
    } else if (args[i].starts_with("--")) {
      throw UsageError{"unknown option"};
    } else {
      positional.push_back(args[i]);
    }
  }
  const Paths paths = takePaths(positional);
  const auto input = readInput("compress", paths.in);
  if (!input) return 1;
  tarvo::CabCompressedBuffer buffer;
  // The level is set before compress() so that it applies to this buffer.
  buffer.setLevel(level);
  buffer.compress(*input);
  return writeOutput("compress", paths.out, buffer.data());
}

int runDecompress(Args args) {
  std::vector<std::string_view> positional;
  for (const std::string_view arg : args) {
    if (arg.starts_with("--")) throw UsageError{"unknown option"};
    positional.push_back(arg);
  }
  const Paths paths = takePaths(positional);
  const auto input = readInput("decompress", paths.in);
  if (!input) return 1;
  tarvo::CabCompressedBuffer buffer(*input);
  tarvo::ByteBuffer original;
  buffer.uncompress(original);
  return writeOutput("decompress", paths.out, original);
}

} // namespace tpjt
