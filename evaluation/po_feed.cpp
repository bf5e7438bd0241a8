/*
 * Builds the feed model that physical optics uses, together with the figures reported about it.
 * poFeed works out the wavenumber and hands the request to one builder per model, which creates
 * the model and fills in what is peculiar to it: parameters, origin, phase centre, aperture.
 * Control then returns to poFeed, which refuses an origin at or beyond the clearance and only
 * afterwards reads beamwidth and gain from the finished model. A refusal comes back as an empty
 * optional with the reason in `problem`.
 */
#include "evaluation/po_feed.hpp"

#include <cmath>
#include <numbers>

#include "po/feed_figures.hpp"
#include "po/feed_model.hpp"
#include "po/gaussian_feed.hpp"
#include "po/horn_feed.hpp"
#include "po/table_feed.hpp"
#include "po/validity.hpp"

namespace rf::evaluation {
namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

// A taper, when given, overrides waistRadius; taperAngleDeg must then be set as well, because it
// is read along with it. The kMinWaist limit is tested here only for a waist given directly.
std::optional<PoFeed> gaussian(const PoFeedRequest& r, double k, std::optional<Problem>& problem) {
  PoFeed f;
  double waist = r.waistRadius;
  if (r.taperDb) {
    const std::optional<double> w = po::waistForTaper(*r.taperDb, *r.taperAngleDeg * kDegree, k);
    if (!w) {
      problem = Problem{ProblemCode::TaperOutOfReach, Subject::FeedTaper};
      return std::nullopt;
    }
    waist = *w;
    f.summary.parameters = {{"taper_db", *r.taperDb}, {"taper_angle_deg", *r.taperAngleDeg}};
  } else if (k * waist < po::GaussianFeed::kMinWaist) {
    problem = Problem{ProblemCode::WaistTooSmall, Subject::FeedWaist};
    return std::nullopt;
  }
  f.feed = std::make_unique<po::GaussianFeed>(waist, 0.0, k);
  // Inserted at the front so that the waist leads the list and the taper it was derived from, if
  // there is one, follows.
  f.summary.parameters.insert(f.summary.parameters.begin(),
                              {{"waist_radius", waist}, {"waist_position", r.waistPosition}});
  f.summary.offset = r.waistPosition;
  f.summary.phaseCentre = r.waistPosition;
  f.summary.apertureRadius = po::he11HornRadius(waist);
  return f;
}

PoFeed horn(const PoFeedRequest& r, double k) {
  PoFeed f;
  f.feed = std::make_unique<po::HornFeed>(r.hornRadius, r.hornSlant, k);
  const double own = po::fitPhaseCentre(*f.feed, k);
  f.summary.parameters = {{"radius", r.hornRadius}, {"slant", r.hornSlant}};
  f.summary.apertureRadius = r.hornRadius;
  f.summary.phaseCentreFitted = !r.phaseCentre;
  // `own` is the phase centre measured from the model's origin. With no value requested the origin
  // moves by -own, which brings the phase centre to the feed point: own = -3 gives offset 3 and
  // phase centre 0. A requested value of 1 places the origin instead, leaving the phase centre at
  // -2.
  f.summary.offset = r.phaseCentre.value_or(-own);
  f.summary.phaseCentre = f.summary.offset + own;
  return f;
}

// The aperture a far-field pattern implies, and its 2 d^2/wavelength in wavelengths.
void setImpliedAperture(PoFeedSummary& s, const po::Feed& feed, double wavelength) {
  const double diameter = po::impliedApertureDiameter(feed, wavelength);
  // An aperture 3 wavelengths across gives d = 3, a far-field distance of 18 wavelengths and a
  // radius of 1.5 wavelengths.
  const double d = diameter / wavelength;
  s.farFieldDistance = 2.0 * d * d;
  s.apertureRadius = diameter / 2.0;
}

PoFeed cosq(double q, double k, double wavelength) {
  PoFeed f;
  f.feed = std::make_unique<po::CosqFeed>(q, k);
  f.summary.parameters = {{"q", q}};
  setImpliedAperture(f.summary, *f.feed, wavelength);
  return f;
}

PoFeed table(const PoFeedRequest& r, double k, double wavelength) {
  PoFeed f;
  f.feed = std::make_unique<po::TableFeed>(r.pattern, k);
  const double own = po::fitPhaseCentre(*f.feed, k);
  const po::PatternTable& t = r.pattern;
  // back() requires the pattern to hold at least one angle.
  f.summary.parameters = {{"angles", static_cast<double>(t.thetaDeg.size())}, {"last_angle_deg", t.thetaDeg.back()}};
  f.summary.phaseCentreFitted = !r.phaseCentre;
  f.summary.offset = r.phaseCentre.value_or(-own);
  f.summary.phaseCentre = f.summary.offset + own;
  setImpliedAperture(f.summary, *f.feed, wavelength);
  f.summary.unused = t.unused;
  return f;
}

}  // namespace

namespace {

constexpr std::pair<FeedModel, std::string_view> kFeedModelNames[] = {{FeedModel::Cosq, "cosq"},
                                                                      {FeedModel::Gaussian, "gaussian"},
                                                                      {FeedModel::Horn, "horn"},
                                                                      {FeedModel::Table, "table"}};

}  // namespace

std::string_view feedModelName(FeedModel model) {
  for (const auto& [m, name] : kFeedModelNames) {
    if (m == model) return name;
  }
  return {};
}

std::optional<FeedModel> feedModelNamed(std::string_view name) {
  for (const auto& [m, n] : kFeedModelNames) {
    if (n == name) return m;
  }
  return std::nullopt;
}

std::optional<PoFeed> poFeed(const PoFeedRequest& request, double q, double wavelength, double levelDb,
                             double clearance, std::optional<Problem>& problem) {
  const double k = 2.0 * std::numbers::pi / wavelength;
  std::optional<PoFeed> f;
  // A new model needs a case here, or f stays empty with no problem set, and an entry in
  // kFeedModelNames.
  switch (request.model) {
    case FeedModel::Gaussian:
      f = gaussian(request, k, problem);
      break;
    case FeedModel::Horn:
      f = horn(request, k);
      break;
    case FeedModel::Table:
      f = table(request, k, wavelength);
      break;
    case FeedModel::Cosq:
      f = cosq(q, k, wavelength);
      break;
  }
  if (!f) return f;
  // Equality is refused too: the origin has to lie strictly short of the subreflector.
  if (f->summary.offset >= clearance) {
    problem = Problem{ProblemCode::FeedPastSubreflector, Subject::FeedModel, {f->summary.offset, clearance}};
    return std::nullopt;
  }
  PoFeedSummary& s = f->summary;
  s.model = request.model;
  // Either sign of the level is accepted: 10 and -10 both become -10.
  s.levelDb = -std::fabs(levelDb);
  // The half angle is in radians, so 0.5 is reported as 57.3 degrees full width; without one,
  // beamwidthDeg stays empty.
  if (const std::optional<double> half = po::halfBeamwidth(*f->feed, s.levelDb)) s.beamwidthDeg = 2.0 * *half / kDegree;
  s.gainDbi = po::axisDirectivityDbi(*f->feed);
  return f;
}

}  // namespace rf::evaluation
