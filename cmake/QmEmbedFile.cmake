# Writes OUTPUT, a C++ source that defines the function NAME returning the bytes of INPUT as a
# std::span<const std::uint8_t> in namespace tarvo. Run as a script (cmake -P) so that the
# source is written again whenever INPUT changes.
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}.tmp"
  "// Generated from ${INPUT}; do not edit.\n"
  "#include <cstdint>\n#include <span>\n\nnamespace tarvo {\n\nnamespace {\n"
  "constexpr std::uint8_t kBytes[] = {\n${bytes}};\n} // namespace\n\n"
  "std::span<const std::uint8_t> ${NAME}() { return kBytes; }\n\n} // namespace tarvo\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
