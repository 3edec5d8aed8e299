/*
 * Builds feature paths: the unique ID starts as the leaf and becomes the name of the last list
 * step added.
 */
#include "common/jobticket/featuresettings/featurepath.h"

namespace tarvo {

FeaturePath::FeaturePath(AttrID leaf) : leaf_(std::move(leaf)), uniqueId_(leaf_.str()) {}

void FeaturePath::addStep(AttrID name, TStringView syntax, PathStep::Kind kind) {
  if (kind == PathStep::FeatureList || kind == PathStep::CapabilityList) uniqueId_ = name.str();
  steps_.push_back(PathStep{std::move(name), TString(syntax), kind});
  topLevel_ = false;
}

} // namespace tarvo
