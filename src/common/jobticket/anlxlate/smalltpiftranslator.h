#pragma once
// The translator of the small TPIF job ticket, the compact form that persistent settings
// keep: an unvalidated document with the root "stpif", one-letter syntax codes, feature
// abbreviations as element names, short member names and value abbreviations as keywords.
//
// Writing abbreviates a copy of the attributes; reading expands what it read. Both walk the
// list in order, visiting the members of a list before the list's own node, with one feature
// context (the last feature met, 0 for none) for the whole walk:
// - names: a feature's unique ID <-> its abbreviation (the context becomes that feature); a
//   member name <-> its short name (kSmallTpifMemberNames); other names stay;
// - values (not lists): a text that begins with "*" gets one more "*"; a text equal to a value
//   abbreviation gets a leading "*"; otherwise a keyword of the context feature becomes its
//   abbreviation (when it has one). Reading undoes each, so keywords and texts survive.

#include "common/jobticket/anlxlate/anltranslatorforxml.h"

#include <string_view>

namespace tarvo {

struct MemberNameAbbreviation {
  std::u16string_view name;
  std::u16string_view shortName;
};

inline constexpr MemberNameAbbreviation kSmallTpifMemberNames[] = {
    {u"value", u"V"},      {u"lower-bound", u"L"},    {u"upper-bound", u"U"},
    {u"cross-feed", u"C"}, {u"feed-direction", u"F"}, {u"units", u"T"},
};

class SmallTpifTranslator : public AnlTranslatorForXml {
public:
  // A small TPIF stream without DTD.
  std::unique_ptr<TarvoXmlDataStream> createDataStream() override;
  std::unique_ptr<TarvoXmlFile> createFileStream(const TString& fileName) override;

  // Fills scratch with an abbreviated deep copy of source and returns true.
  bool prepareExport(const AttrNodeList& source, AttrNodeList& scratch) override;
  // Expands the abbreviated names and values of target in place.
  void finishImport(AttrNodeList& target) override;
};

} // namespace tarvo
