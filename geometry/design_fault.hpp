#pragma once

#include <string_view>

namespace rf {

// Why a design has no usable geometry; the first fault found is reported.
enum class DesignFault {
  None,
  DiameterNotLarger,
  FeedAngleTooWide,
  NoSignChange,
  RootNotFound,
  VertexNotAboveFeed,
  NotFinite,
  RadiiNotIncreasing,
  FeedAngleNotNarrower,
};

// One sentence for the engineer saying what is wrong with the design.
std::string_view describeFault(DesignFault f);

}  // namespace rf
