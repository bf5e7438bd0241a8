/*
 * Maps each fault code to one fixed sentence through a switch without a default; the returned
 * views refer to string literals, so they stay valid for the whole run and nobody has to free
 * them.
 */
#include "geometry/design_fault.hpp"

namespace rf {

std::string_view describeFault(DesignFault f) {
  switch (f) {
    case DesignFault::None:
      return "the design has a complete geometry";
    case DesignFault::DiameterNotLarger:
      return "main diameter must be larger than the subreflector diameter";
    case DesignFault::FeedAngleTooWide:
      return "the feed's full subtended angle must be less than 180 degrees";
    case DesignFault::NoSignChange:
      return "no axis offset up to twice the subreflector diameter equalises the axial and edge ray paths";
    case DesignFault::RootNotFound:
      return "the axis offset could not be solved to the required accuracy";
    case DesignFault::VertexNotAboveFeed:
      return "the subreflector vertex would not lie above the feed";
    case DesignFault::NotFinite:
      return "the geometry does not come out as finite numbers";
    case DesignFault::RadiiNotIncreasing:
      return "the subreflector profile does not widen steadily from vertex to rim";
    case DesignFault::FeedAngleNotNarrower:
      return "the feed's half subtended angle must be less than the main reflector's rim half angle";
  }
  // Reached when the value matches no case, such as an integer cast to DesignFault; an enumerator
  // added without its own case also ends up here.
  return "unknown design fault";
}

}  // namespace rf
