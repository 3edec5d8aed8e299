#pragma once
// The row types of the printer model, family and driver tables.

#include <cstdint>
#include <string_view>

namespace tarvo::printertables {

// A printer model and the family it belongs to.
struct ModelRow {
  std::uint32_t model;
  std::uint32_t productCode; // the maker's number for the model
  std::uint32_t family;
};

// The switches a family has. The first ten say which groups of features the family supports
// (and the job ticket protocol); the traits are those of the PostScript comments.
struct FamilyFlags {
  bool dovaProtocol;   // job tickets go to the printer in the DOVA protocol
  bool color;          // colour printing and colour adjustments
  bool highlightColor; // highlight colour printing
  bool finishing;      // finishers: stapling, binding, booklets, separators, offsets
  bool jobSave;        // saving jobs on the printer
  bool forms;          // saving and cycling forms
  bool specialPages;   // covers, inserts and page exceptions
  bool imageShift;     // image shift
  bool accounting;     // accounting identifiers in the job ticket
  bool fax;            // LAN fax
};

struct FeedRange {
  std::int32_t minimumWidth;
  std::int32_t maximumWidth;
  std::int32_t minimumHeight;
  std::int32_t maximumHeight;
};

struct FamilyRow {
  std::uint32_t family;
  std::uint32_t capabilitiesId;        // the resource ID of the family's built-in capabilities
  std::uint32_t privateCapabilitiesId; // the same for the PRIVATE job ticket protocol (kind 2)
  FamilyFlags flags;
  bool traits[5]; // PrinterTraits::Flag order
  FeedRange feed;
  std::int32_t maximumCopies;
  std::int32_t maximumResolution;
  std::int32_t trayCount;
  std::int32_t outputBinCount;
  std::int32_t maximumPageExceptions;
  std::int32_t maximumInserts;
};

struct DriverRow {
  std::uint32_t pdl; // 1 PostScript, 2 PCL, 3 PCL 6
  std::uint32_t model;
  std::u16string_view name;
};

} // namespace tarvo::printertables
