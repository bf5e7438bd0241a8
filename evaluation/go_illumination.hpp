#pragma once

#include "analysis/apmap.hpp"
#include "analysis/feed.hpp"
#include "po/feed.hpp"

namespace rf::evaluation {

// The geometrical-optics losses of a feed given by its far field, formed as
// the dialog forms them for cos^q(psi/2): the spillover from the feed's power
// inside the subreflector's cone, the taper by TAPERL over the aperture
// amplitude weighted by the feed's amplitude, the root mean square of |E|
// round the azimuth, sqrt((|E_theta|^2 + |E_phi|^2)/2), which for cos^q is
// cos^q itself. Overwrites ap.AMPF, as the dialog's feed evaluation does.
Losses illuminateWith(const po::Feed& feed, float PSIE, APMAP& ap);

// The blockage loss, dB (0 or less): of the power the feed puts inside its
// cone PSIE, the part inside blockedAngle, which the subreflector sends into
// the main reflector's hole or its own shadow, is lost:
// 10 log10(1 - P(blockedAngle)/P(PSIE)).
double blockageLossDb(double powerInsideBlocked, double powerInsideSub);

// The same for the feed cos^q(psi/2), whose power inside psi is
// 1 - cos^(2q+2)(psi/2); 0 when blockedAngle is 0.
float cosqBlockageDb(float QEXP, float PSIE, float blockedAngle);

// The same for a feed given by its far field.
float feedBlockageDb(const po::Feed& feed, float PSIE, float blockedAngle);

// The share of the aperture field (AMPF) inside `radius`: the integral of
// amplitude times radius, the amplitude linear between the table's rows.
double fieldShareInside(const APMAP& aperture, double radius);

// The gain factor (1 - share)^2 of losing the aperture field inside
// `radius`, dB.
double centralBlockageDb(const APMAP& aperture, double radius);

// An aperture whose centre is blocked: the same aperture with nothing
// blocked (AMPF refilled by each feed that lights it), the radius inside
// which the field is lost and the feed angle within which the power is.
struct BlockedCentre {
  APMAP unblocked;
  float radius = 0.0f, angle = 0.0f;
};

// The taper loss of the blocked aperture, from the unblocked one lit by the
// same feed: its taper and the field lost in the centre, less the power lost
// (blockageDb), so that spillover, taper and blockage add up to the blocked
// aperture's directivity. The blocked table's own taper would integrate its
// step at the radius with a parabola across the row it falls in.
float blockedTaperDb(float unblockedTaperDb, double centralBlockageDb, float blockageDb);

}  // namespace rf::evaluation
