#pragma once
// One settings object of a job ticket session as the driver setting objects read and write it:
// typed values of job ticket attributes named by their names ("media-color", "copies"), each
// attribute holding one or more values selected by an index, plus the stock size of the
// settings. JobTicketSettingsRef implements it over a session of the job ticket library; tests
// use an in-memory one.
//
// A getter returns whether the value was present and only then fills its out-values. Setters
// and getters throw when the underlying library fails (JobTicketSettingsRef:
// JobTicketLibraryMethodFailureException); a value that is simply absent is no failure.

#include "common/jobticket/utility/tstring.h"

#include <cstdint>
#include <memory>

namespace tarvo::tpd {

class JobTicketSettings {
public:
  virtual ~JobTicketSettings() = default;

  virtual bool isSpecified(TStringView name) = 0;
  virtual std::uint32_t getNumberOfValues(TStringView name) = 0;
  virtual bool getStringValue(TStringView name, TString& value, std::uint32_t index = 0) = 0;
  virtual bool getNumberValue(TStringView name, std::int32_t& value, std::uint32_t index = 0) = 0;
  virtual bool getRangeValues(TStringView name, std::int32_t& lower, std::int32_t& upper, std::uint32_t index = 0) = 0;
  virtual bool getResolutionValue(TStringView name, std::int32_t& crossFeed, std::int32_t& feed, std::int32_t& units,
                                  std::uint32_t index = 0) = 0;
  // The stock size in hundredths of a millimetre.
  virtual bool getStockSizeValues(std::int32_t& width, std::int32_t& height) = 0;

  virtual void unspecifyFeature(TStringView name) = 0;
  virtual void unspecifyAllFeatures() = 0;
  virtual void setStringValue(TStringView name, TStringView value, std::uint32_t index = 0) = 0;
  virtual void setNumberValue(TStringView name, std::int32_t value, std::uint32_t index = 0) = 0;
  virtual void setRangeValues(TStringView name, std::int32_t lower, std::int32_t upper, std::uint32_t index = 0) = 0;
  virtual void setResolutionValue(TStringView name, std::int32_t crossFeed, std::int32_t feed, std::int32_t units,
                                  std::uint32_t index = 0) = 0;
  virtual void setStockSizeValues(std::int32_t width, std::int32_t height) = 0;

  // Page-level attributes ("pcl-paper-source-col", "insert-sheet", ...) hold whole settings
  // objects as their values. The returned object is a copy of the value at the index, owned by
  // the caller; storing one back replaces (or appends) the value at that index.
  virtual std::unique_ptr<JobTicketSettings> createJobTicketSettingsRefFromPageLevelFeature(TStringView name,
                                                                                            std::uint32_t index) = 0;
  virtual void setPageLevelFeatureFromJobTicketSettingsRef(TStringView name, std::uint32_t index,
                                                           JobTicketSettings& source) = 0;
  virtual void removePageLevelFeature(TStringView name, std::uint32_t index) = 0;
};

} // namespace tarvo::tpd
