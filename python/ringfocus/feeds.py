"""Feeds of the analysis.

Every feed lights the geometrical-optics aperture as a cos^q(psi/2) pattern
of its ``beamwidth`` (full angle, degrees) at ``level`` dB below the peak;
without a beamwidth the feed of least total loss stands in there. Physical
optics uses the feed's own model: cos^q, a Gaussian beam, a corrugated horn
or a measured pattern. Lengths are in the design's unit.
"""

from dataclasses import dataclass, field
from typing import Optional, Tuple

from . import _ringfocus as _core


@dataclass(frozen=True)
class Feed:
    """A feed: its physical-optics model and the beamwidth that lights the GO aperture."""

    model: str = "cosq"
    beamwidth: Optional[float] = None
    level: float = 10.0
    waist: Optional[Tuple[float, float]] = None
    taper: Optional[Tuple[float, float]] = None
    horn: Optional[Tuple[float, float]] = None
    phase_centre: Optional[float] = None
    pattern: Optional[object] = field(default=None, repr=False)

    def _request(self):
        r = _core.PoFeedRequest()
        r.model = getattr(_core.FeedModel, self.model)
        if self.waist is not None:
            r.waist_radius, r.waist_position = self.waist
        if self.taper is not None:
            r.taper_db, r.taper_angle_deg = self.taper
        if self.horn is not None:
            r.horn_radius, r.horn_slant = self.horn
        r.phase_centre = self.phase_centre
        if self.pattern is not None:
            r.pattern = self.pattern
        return r


def _level(level):
    level = float(level)
    if level == 0.0:
        raise ValueError("level: a level other than 0 dB")
    return level


def _beamwidth(beamwidth):
    if beamwidth is None:
        return None
    beamwidth = float(beamwidth)
    if not 0.0 < beamwidth < 360.0:
        raise ValueError("beamwidth: between 0 and 360 degrees")
    return beamwidth


def _positive(name, value):
    value = float(value)
    if not value > 0.0:
        raise ValueError(f"{name}: greater than 0")
    return value


def cosq(beamwidth=None, level=10.0):
    """The cos^q(psi/2) feed of ``beamwidth`` degrees at ``level`` dB (default 10)."""
    return Feed("cosq", _beamwidth(beamwidth), _level(level))


def gaussian(waist=None, taper=None, beamwidth=None, level=10.0):
    """A Gaussian beam: ``waist=(radius, position)`` beyond the feed point, or
    ``taper=(db, angle)``, its level (negative dB) at an angle in degrees."""
    if (waist is None) == (taper is None):
        raise ValueError("gaussian: give waist=(radius, position) or taper=(db, angle)")
    if waist is not None:
        radius, position = (waist, 0.0) if isinstance(waist, (int, float)) else waist
        waist = (_positive("waist", radius), float(position))
    if taper is not None:
        db, angle = taper
        if not float(db) < 0.0:
            raise ValueError("taper: a level below 0 dB")
        if not 0.0 < float(angle) < 90.0:
            raise ValueError("taper: an angle between 0 and 90 degrees")
        taper = (float(db), float(angle))
    return Feed("gaussian", _beamwidth(beamwidth), _level(level), waist=waist, taper=taper)


def horn(radius, slant=0.0, beamwidth=None, level=10.0, phase_centre=None):
    """A corrugated horn of aperture ``radius`` and ``slant`` length (0: a plane aperture)."""
    slant = float(slant)
    if slant < 0.0:
        raise ValueError("slant: 0 or more")
    return Feed("horn", _beamwidth(beamwidth), _level(level), horn=(_positive("radius", radius), slant),
                phase_centre=phase_centre)


def _table(pattern, beamwidth, level, phase_centre):
    return Feed("table", _beamwidth(beamwidth), _level(level), phase_centre=phase_centre, pattern=pattern)


def from_cut(path, beamwidth=None, level=10.0, phase_centre=None):
    """A measured pattern from a .cut file (its E and H planes) or a .csv file."""
    path = str(path)
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    return _table(_core.pattern_from_text(text, path.endswith(".csv")), beamwidth, level, phase_centre)


def from_table(angles, e_plane, h_plane, beamwidth=None, level=10.0, phase_centre=None):
    """A pattern given as arrays: theta in degrees from 0, increasing, and the
    complex co-polar fields of the E plane (phi 0) and the H plane (phi 90)."""
    import numpy as np

    angles = np.asarray(angles, dtype=float)
    e_plane = np.asarray(e_plane, dtype=complex)
    h_plane = np.asarray(h_plane, dtype=complex)
    if angles.ndim != 1 or angles.shape != e_plane.shape or angles.shape != h_plane.shape or angles.size < 2:
        raise ValueError("from_table: three arrays of the same length, two angles or more")
    if angles[0] > 0.0 or np.any(np.diff(angles) <= 0.0) or not np.all(np.isfinite(angles)):
        raise ValueError("from_table: angles from 0 or before, increasing")
    if not (np.all(np.isfinite(e_plane)) and np.all(np.isfinite(h_plane))):
        raise ValueError("from_table: the fields must be finite")
    table = _core.PatternTable()
    table.theta_deg = angles.tolist()
    table.co_e = e_plane.tolist()
    table.co_h = h_plane.tolist()
    return _table(table, beamwidth, level, phase_centre)
