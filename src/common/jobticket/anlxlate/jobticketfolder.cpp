/*
 * Builds the job ticket data folder path from the platform's common application data folder,
 * adding separators only where missing.
 */
#include "common/jobticket/anlxlate/jobticketfolder.h"

#include "platform/files.h"
#include "platform/userinfo.h"

namespace tarvo {

TString jobTicketDataFolder() {
  const char16_t separator = platform::preferredPathSeparator();
  TString folder = platform::commonAppDataFolder();
  // An empty base gets no separator, so the result then begins with "Tarvo".
  if (!folder.empty() && folder.back() != u'/' && folder.back() != u'\\') folder += separator;
  folder += u"Tarvo";
  folder += separator;
  folder += u"JobTicket";
  folder += separator;
  return folder;
}

} // namespace tarvo
