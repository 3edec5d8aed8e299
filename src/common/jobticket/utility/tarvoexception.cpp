/*
 * Fills in the root exception's stored parts and builds its error code from the subclass's
 * location code.
 */
#include "common/jobticket/utility/tarvoexception.h"

namespace tarvo {

std::string_view sourceFileName(std::string_view path) {
  const auto cut = path.find_last_of("\\/");
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

TarvoException::TarvoException(std::string_view file, std::int32_t line, TString message)
    : file_(fromUtf8(sourceFileName(file))), line_(line), message_(std::move(message)), what_(toUtf8(message_)) {}

std::string TarvoException::errorCode() const { return locationCode() + toUtf8(tformat(":%04d", line_)); }

} // namespace tarvo
