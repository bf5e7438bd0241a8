"""ringfocus: dual-reflector antennas designed and analysed.

Solve a displaced-axis (ring-focus) Cassegrain, or a classical Cassegrain or
Gregorian, from the four numbers an engineer types: the main reflector's
focal length and diameter, the subreflector's diameter and the effective f/D
(or minus the feed's full subtended angle in degrees)::

    import ringfocus
    d = ringfocus.design(focal=40, diameter=100, sub_diameter=10, fd=0.5, unit="in")
    d.dimensions["subtended_angle"]         # the dimension report, by key
    r = d.evaluate(frequency_ghz=12, feed=ringfocus.feeds.cosq(100, 10), po=True)
    r.po_directivity_dbi, r.diffraction_loss_db, r.return_loss_db
    r.po_angle_deg, r.po_co_e_dbi           # numpy arrays
    r.budget                                # the gain budget, a mapping
    r.to_json()                             # ringfocus-report's JSON for the same request

What the report command's options ask for are the arguments of
``Design.evaluate``: the frequency or a band, physical optics and its feed
(``ringfocus.feeds``), surface errors and struts for the gain budget, the
antenna as built and a tolerance sweep, the whole sphere, the noise
temperature and G/T against elevation, and the Monte-Carlo budget
(``Result.wide_angle``, ``Result.noise``, ``Result.monte_carlo``).
``ringfocus.trade_study`` runs a
study over subreflector diameters and f/D entries.

A design without solution, or a request the analysis cannot answer, raises
``DesignError`` with the problem's code and subject; a bad argument raises
``ValueError``. A result outside what its model can answer carries a warning
(``Result.warnings``), also issued as a ``PhysicsWarning``. Lengths are in
the design's unit, angles in degrees, frequencies in GHz.
"""

import json as _json
import math as _math
import warnings as _warnings

from . import _ringfocus as _core
from . import feeds
from ._errors import DesignError, PhysicsWarning

__version__ = _core.__version__
__all__ = ["design", "trade_study", "Design", "Result", "WideAngle", "Noise", "MonteCarlo", "DesignError",
           "PhysicsWarning", "feeds", "__version__"]

_UNITS = {"in": _core.LengthUnit.inch, "ft": _core.LengthUnit.foot, "mm": _core.LengthUnit.millimetre,
          "m": _core.LengthUnit.metre}
_GEOMETRIES = {"ring-focus": _core.Geometry.ring_focus, "cassegrain": _core.Geometry.cassegrain,
               "gregorian": _core.Geometry.gregorian}
_TOLERANCES = {"feed-axial": _core.ToleranceKind.feed_axial, "sub-axial": _core.ToleranceKind.sub_axial,
               "feed-lateral": _core.ToleranceKind.feed_lateral, "sub-lateral": _core.ToleranceKind.sub_lateral,
               "sub-tilt": _core.ToleranceKind.sub_tilt}


def _number(name, value, fits=lambda v: True, need="a number"):
    if isinstance(value, bool):
        raise ValueError(f"{name}: {need}, not {value!r}")
    try:
        value = float(value)
    except (TypeError, ValueError):
        raise ValueError(f"{name}: {need}, not {value!r}") from None
    if value != value or value in (float("inf"), float("-inf")) or not fits(value):
        raise ValueError(f"{name}: {need}, not {value!r}")
    return value


def _positive(name, value):
    return _number(name, value, lambda v: v > 0.0, "a number greater than 0")


def _choice(name, value, table):
    if value not in table:
        raise ValueError(f"{name}: one of {', '.join(table)}, not {value!r}")
    return table[value]


def _numbers(name, values, least, most):
    if isinstance(values, (int, float)):
        values = [values]
    values = [_number(name, v) for v in values]
    if not least <= len(values) <= most:
        raise ValueError(f"{name}: {least} to {most} numbers, not {len(values)}")
    return values


def design(focal, diameter, sub_diameter, fd, unit="m", geometry="ring-focus"):
    """The design solved from its four numbers, in ``unit`` ("in", "ft",
    "mm" or "m"), of the ``geometry`` "ring-focus", "cassegrain" or
    "gregorian". Raises DesignError when it has no solution."""
    inputs = _core.DesignInputs()
    inputs.focal = _positive("focal", focal)
    inputs.diameter = _positive("diameter", diameter)
    inputs.sub_diameter = _positive("sub_diameter", sub_diameter)
    inputs.fd_entry = _number("fd", fd, lambda v: v != 0.0, "a ratio above 0 or minus an angle")
    inputs.unit = _choice("unit", unit, _UNITS)
    inputs.geometry = _choice("geometry", geometry, _GEOMETRIES)
    return Design(_core.solve(inputs), unit, geometry)


class Design:
    """A solved design: its dimension report, both reflectors' meridians and
    its geometrical-optics mapping; ``evaluate`` analyses it."""

    def __init__(self, solved, unit, geometry):
        self._solved = solved
        self.unit = unit
        self.geometry = geometry
        lines = solved.dimension_lines()
        self.dimensions = {key: value for key, _, value, _ in lines}
        """The dimension report's values by key, lengths in the design's unit, angles in degrees."""
        self.dimension_labels = {key: label for key, label, _, _ in lines}
        """The dialog's label of each dimension."""

    def __repr__(self):
        i = self._solved.inputs
        return (f"ringfocus.design(focal={i.focal:g}, diameter={i.diameter:g}, sub_diameter={i.sub_diameter:g}, "
                f"fd={i.fd_entry:g}, unit={self.unit!r}, geometry={self.geometry!r})")

    def sub_profile(self, n=201):
        """The subreflector's meridian: n points (radius, height) from its vertex to its rim, heights
        above the main reflector's vertex plane; a numpy array of shape (n, 2)."""
        return self._solved.sub_curve(int(n))

    def main_profile(self, n=201):
        """The main reflector's meridian from its inner to its outer radius; a numpy array of shape (n, 2)."""
        return self._solved.main_curve(int(n))

    @property
    def feed_height(self):
        """The feed point's height on the axis."""
        return self._solved.feed_z

    @property
    def feed_rim_angle_deg(self):
        """The angle from the feed's axis to the subreflector's rim, degrees."""
        return _math.degrees(self._solved.sub_rim_angle)

    def go_mapping(self, angles_deg):
        """The aperture radius each feed angle (degrees from the axis) maps to, and the
        aperture's amplitude factor there: two numpy arrays."""
        import numpy as np

        radians = np.radians(np.asarray(angles_deg, dtype=float)).tolist()
        return self._solved.go_mapping(radians)

    def write_package(self, machining=None, sub_table=None, main_table=None, sub_tor=None, main_tor=None):
        """Writes the design package's files, each as the dialog writes it:
        machining=(path, start, stop, step), the subreflector's machining table;
        sub_table, main_table=(path, start, stop, count), the surface tables;
        sub_tor, main_tor=(path, unit, start, stop, count), the TOR spline files
        (unit "in", "ft", "mm" or "m"). Diameters in the design's unit. The
        machining table and the TOR files are the ring-focus profile's."""
        p = _core.PackageRequest()

        def file_of(name, value):
            path = str(value[0])
            if not path:
                raise ValueError(f"{name}: an empty path names no file")
            return path

        if machining is not None:
            start, stop, step = (_number("machining", v) for v in machining[1:4])
            p.machining = _core.MachiningRequest(file_of("machining", machining), start, stop, step)
        for name, value in (("sub_table", sub_table), ("main_table", main_table)):
            if value is not None:
                start, stop = (_number(name, v) for v in value[1:3])
                count = int(_number(name, value[3], lambda v: v == int(v), "a whole number of points"))
                setattr(p, name, _core.SurfaceRequest(file_of(name, value), start, stop, count, _UNITS["in"]))
        for name, value in (("sub_tor", sub_tor), ("main_tor", main_tor)):
            if value is not None:
                unit = _choice(name, value[1], _UNITS)
                start, stop = (_number(name, v) for v in value[2:4])
                count = int(_number(name, value[4], lambda v: v == int(v), "a whole number of points"))
                setattr(p, name, _core.SurfaceRequest(file_of(name, value), start, stop, count, unit))
        _core.write_package(self._solved, p)

    def write_cad(self, step=None, stl=None, thickness=0.0, with_extension=False, stl_tolerance=None,
                  main_hole_radius=None, limits=True):
        """Writes a STEP model (AP214) and/or an STL mesh of both reflectors, as
        ``ringfocus-report --step/--stl`` does: bare surfaces, or solids
        ``thickness`` thick; ``with_extension`` runs the subreflector on past
        its rim; ``stl_tolerance`` is the mesh's chord tolerance (default
        0.05 mm). Needs a build with OpenCASCADE."""
        if step is None and stl is None:
            raise ValueError("write_cad: give step, stl or both")
        thickness = _number("thickness", thickness, lambda v: v >= 0.0, "0 or more")
        if stl_tolerance is not None:
            stl_tolerance = _positive("stl_tolerance", stl_tolerance)
        if main_hole_radius is not None:
            main_hole_radius = _positive("main_hole_radius", main_hole_radius)
        _core.write_cad(self._solved, "" if step is None else str(step), "" if stl is None else str(stl), thickness,
                        bool(with_extension), stl_tolerance, main_hole_radius, bool(limits))

    def evaluate(self, frequency_ghz=None, feed=None, po=False, po_density=None, frequencies=None,
                 surface_rms=None, struts=None, alignment=None, tolerance=None, main_hole_radius=None,
                 po_blockage=True, threads=0, limits=True, progress=None, shape=None, wide_angle=False,
                 elevations=None, sky=None, ground=None, brightness_table=None, ohmic_loss=None,
                 receiver_temperature=None, monte_carlo=None, tolerance_sigmas=None, seed=None):
        """The design analysed as ``ringfocus-report`` analyses it.

        frequency_ghz: adds the far-field pattern and the directivity.
        feed: a feed of ``ringfocus.feeds``; None: cos^q of least total loss.
        po: physical optics of the whole antenna (needs frequency_ghz);
            po_density fixes its sampling (default: raised until converged).
        frequencies: physical optics at each frequency (GHz) of a band.
        surface_rms: the rms surface error, or (main, sub), for Ruze's loss.
        struts: (count, width, foot_radius[, angle_deg]) for the blockage.
        alignment: the antenna as built, a mapping of feed_axial,
            feed_lateral, sub_axial, sub_lateral and sub_tilt_deg (needs po).
        tolerance: (kind, offsets), kind one of "feed-axial", "sub-axial",
            "feed-lateral", "sub-lateral", "sub-tilt" (needs po).
        limits: refuse work past the report's limits, as it does.
        progress: called as progress(done, total) as the band's frequencies
            or the sweep's offsets finish.
        shape: "uniform", "taper:DB" or "table:FILE": the ring-focus pair
            shaped for that aperture and this feed (docs/shaping.md); None:
            the design as solved.
        wide_angle: the physical-optics far field out to 180 degrees and the
            power in the main beam, in front of and behind the main
            reflector's rim plane (``Result.wide_angle``; needs po).
        elevations: the noise temperature with the axis at each elevation,
            degrees from 0 to 90: a tuple (a, b, step) read as the report's
            A:B:STEP, or a list or array of the elevations themselves
            (``Result.noise``; needs po, implies the whole sphere).
        sky: tau or (tau, t_atm[, t_cmb]): the sky of an atmosphere of zenith
            opacity tau (nepers) at t_atm kelvin over the cosmic background
            (default 0.016, 275, 2.725).
        ground: t or (t, reflection): ground at t kelvin below the horizon,
            reflecting that power fraction of the sky (default 290, 0).
        brightness_table: brightness against elevation instead of sky: a
            file's path, read as ``--brightness-table`` reads it, or rows of
            (elevation_deg, kelvin), elevations ascending within -90 to 90.
        ohmic_loss: db or (db, physical_k): both reflectors' resistive loss
            at that temperature (default 290 K), in the gain and the noise.
        receiver_temperature: the receiver's noise temperature, kelvin: adds
            the system temperature and G/T.
            (sky, ground, brightness_table, ohmic_loss and
            receiver_temperature need elevations.)
        monte_carlo: the number of antennas drawn with every error of
            tolerance_sigmas at once, each analysed by physical optics
            (``Result.monte_carlo``; needs po).
        tolerance_sigmas: (feed_axial, feed_lateral, sub_axial, sub_lateral,
            sub_tilt_deg[, main_rms[, sub_rms]]), standard deviations in the
            design's unit and degrees, each 0 or more, one above 0.
        seed: the draws' seed (default 1): the same seed, the same antennas.

        Physical optics runs with the GIL released; Ctrl-C stops it and raises
        KeyboardInterrupt, with nothing left running.

        Raises DesignError for a request the analysis cannot answer.
        """
        r = _core.EvaluationRequest()
        r.traced_rays = _core.SECTION_RAYS  # the cross-section the report draws
        feed = feed if feed is not None else feeds.cosq()
        if not isinstance(feed, feeds.Feed):
            raise ValueError(f"feed: a feed of ringfocus.feeds, not {feed!r}")
        r.feed_beamwidth = feed.beamwidth
        r.feed_level = feed.level
        r.po_feed = feed._request()
        if frequency_ghz is not None:
            r.frequency = _positive("frequency_ghz", frequency_ghz)
        r.po = bool(po)
        if r.po and frequency_ghz is None:
            raise ValueError("po: needs frequency_ghz")
        if po_density is not None:
            r.po_density = _positive("po_density", po_density)
        if frequencies is not None:
            r.band = [_positive("frequencies", f) for f in frequencies]
        if surface_rms is not None:
            rms = _numbers("surface_rms", surface_rms, 1, 2)
            if min(rms) < 0.0:
                raise ValueError("surface_rms: each 0 or more")
            r.surface_rms = _core.SurfaceRms(rms[0], rms[-1] if len(rms) > 1 else rms[0])
        if struts is not None:
            s = _numbers("struts", struts, 3, 4)
            if not (1 <= s[0] <= 16 and s[0] == int(s[0]) and s[1] > 0.0):
                raise ValueError("struts: (count, width, foot_radius[, angle_deg]), count 1 to 16, width above 0")
            r.struts = _core.StrutRequest(int(s[0]), s[1], s[2], s[3] if len(s) > 3 else 0.0)
        if alignment is not None:
            a = _core.Alignment()
            for name, value in dict(alignment).items():
                if not hasattr(a, name):
                    raise ValueError(f"alignment: no move named {name!r}")
                setattr(a, name, _number(f"alignment {name}", value))
            if abs(a.sub_tilt_deg) >= 90.0:
                raise ValueError("alignment sub_tilt_deg: less than 90 in size")
            if sum(1 for v in (a.feed_lateral, a.sub_lateral, a.sub_tilt_deg) if v != 0.0) > 1:
                raise ValueError("alignment: one lateral offset or tilt at a time")
            r.alignment = a
        if tolerance is not None:
            kind, offsets = tolerance
            r.tolerance = _core.ToleranceRequest(_choice("tolerance", kind, _TOLERANCES),
                                                 [_number("tolerance offsets", o) for o in offsets])
        if (r.alignment is not None or r.tolerance is not None) and not r.po:
            raise ValueError("alignment and tolerance: need po=True")
        if main_hole_radius is not None:
            r.main_hole_radius = _positive("main_hole_radius", main_hole_radius)
        r.po_blockage = bool(po_blockage)
        r.threads = int(_number("threads", threads, lambda v: v == int(v) and 0 <= v <= 256, "0 to 256"))
        if progress is not None and not callable(progress):
            raise ValueError("progress: a function of (done, total)")
        if shape is not None:
            r.shape = str(shape)
        r.whole_sphere = bool(wide_angle)
        if r.whole_sphere and not r.po:
            raise ValueError("wide_angle: needs po=True")
        r.noise = _noise_request(elevations, sky, ground, brightness_table, ohmic_loss, receiver_temperature)
        if r.noise is not None and not r.po:
            raise ValueError("elevations: needs po=True")
        r.monte_carlo = _monte_carlo_request(monte_carlo, tolerance_sigmas, seed)
        if r.monte_carlo is not None and not r.po:
            raise ValueError("monte_carlo: needs po=True")
        return Result(_core.evaluate(self._solved, r, bool(limits), progress))


def _whole(name, value, least, most):
    need = f"a whole number from {least} to {most}"
    if not isinstance(value, bool) and hasattr(value, "__index__"):  # exactly, past a double's 53 bits
        if not least <= value.__index__() <= most:
            raise ValueError(f"{name}: {need}, not {value!r}")
        return value.__index__()
    return int(_number(name, value, lambda v: v == int(v) and least <= v <= most, need))


def _elevations(elevations):
    if isinstance(elevations, tuple):
        if len(elevations) != 3:
            raise ValueError(f"elevations: (a, b, step) or a list of elevations, not {elevations!r}")
        a, b, step = (_number("elevations", v) for v in elevations)
        values = _core.read_range("elevations", f"{a!r}:{b!r}:{step!r}")
    else:
        import numpy as np

        values = [_number("elevations", v) for v in np.ravel(np.asarray(elevations, dtype=object))]
        if not values:
            raise ValueError("elevations: one elevation or more")
    if not (min(values) >= 0.0 and max(values) <= 90.0):
        raise ValueError("elevations: every elevation must lie from 0 to 90 degrees")
    return values


def _brightness_rows(table):
    import os

    if isinstance(table, (str, bytes, os.PathLike)):
        try:
            with open(table, "rb") as f:
                data = f.read((1 << 20) + 1)
        except OSError as e:
            raise ValueError(f"brightness_table: cannot read {os.fsdecode(table)} ({e.strerror})") from None
        if len(data) > 1 << 20:
            raise ValueError(f"brightness_table: cannot read {os.fsdecode(table)} (larger than 1 MB)")
        return data.decode("latin-1")
    rows = []
    for row in table:
        elevation, kelvin = (_number("brightness_table", v) for v in row)
        rows.append(f"{elevation!r} {kelvin!r}")
    return "\n".join(rows) + "\n"


def _noise_request(elevations, sky, ground, brightness_table, ohmic_loss, receiver_temperature):
    given = [name for name, value in (("sky", sky), ("ground", ground), ("brightness_table", brightness_table),
                                      ("ohmic_loss", ohmic_loss), ("receiver_temperature", receiver_temperature))
             if value is not None]
    if elevations is None:
        if given:
            raise ValueError(f"{given[0]}: needs elevations")
        return None
    n = _core.NoiseRequest()
    n.elevations_deg = _elevations(elevations)
    b = _core.BrightnessModel()
    if sky is not None:
        v = _numbers("sky", sky, 1, 3)
        if min(v) < 0.0:
            raise ValueError("sky: tau or (tau, t_atm[, t_cmb]), each 0 or more")
        b.zenith_opacity = v[0]
        if len(v) > 1:
            b.atmosphere_k = v[1]
        if len(v) > 2:
            b.cosmic_k = v[2]
    if ground is not None:
        v = _numbers("ground", ground, 1, 2)
        if not (v[0] >= 0.0 and (len(v) < 2 or 0.0 <= v[1] <= 1.0)):
            raise ValueError("ground: t or (t, reflection), each 0 or more, reflection at most 1")
        b.ground_k = v[0]
        b.ground_reflection = v[1] if len(v) > 1 else 0.0
    if brightness_table is not None:
        if sky is not None:
            raise ValueError("brightness_table: instead of sky, not with it")
        b.table = _brightness_rows(brightness_table)
    n.brightness = b
    if ohmic_loss is not None:
        v = _numbers("ohmic_loss", ohmic_loss, 1, 2)
        if min(v) < 0.0:
            raise ValueError("ohmic_loss: db or (db, physical_k), each 0 or more")
        n.ohmic_loss_db = v[0]
        if len(v) > 1:
            n.physical_k = v[1]
    if receiver_temperature is not None:
        n.receiver_k = _number("receiver_temperature", receiver_temperature, lambda v: v >= 0.0, "0 or greater")
    return n


def _monte_carlo_request(monte_carlo, tolerance_sigmas, seed):
    if monte_carlo is None:
        for name, value in (("tolerance_sigmas", tolerance_sigmas), ("seed", seed)):
            if value is not None:
                raise ValueError(f"{name}: needs monte_carlo")
        return None
    m = _core.MonteCarloRequest()
    m.draws = _whole("monte_carlo", monte_carlo, 1, _core.MAX_MONTE_CARLO_DRAWS)
    form = "(feed_axial, feed_lateral, sub_axial, sub_lateral, sub_tilt_deg[, main_rms[, sub_rms]]), each 0 or more"
    if tolerance_sigmas is None or isinstance(tolerance_sigmas, (int, float)):
        raise ValueError(f"monte_carlo: needs tolerance_sigmas {form}")
    s = _numbers("tolerance_sigmas", tolerance_sigmas, 5, 7)
    if min(s) < 0.0:
        raise ValueError(f"tolerance_sigmas: {form}")
    if sum(s) == 0.0:
        raise ValueError("monte_carlo: needs tolerance_sigmas with a standard deviation above 0")
    if not abs(6.0 * s[4]) < 90.0:
        raise ValueError("tolerance_sigmas: sub_tilt_deg must be less than 15 degrees")
    s += [0.0] * (7 - len(s))
    m.sigmas = _core.ToleranceSigmas(*s)
    if seed is not None:
        m.seed = _whole("seed", seed, 0, 2**64 - 1)
    return m


class _Section:
    def __init__(self, values):
        self.__dict__.update(values)

    def __repr__(self):
        return f"<ringfocus.{type(self).__name__}: {', '.join(sorted(self.__dict__))}>"


class WideAngle(_Section):
    """The physical-optics far field from 0 to 180 degrees, as the report's JSON has it:
    ``angle_deg``, ``co_e_dbi``, ``co_h_dbi``, ``cross_45_dbi`` (numpy arrays), ``first_null_deg``, the power
    fractions ``main_beam_fraction``, ``forward_fraction``, ``rear_fraction``, their ``fraction_sum``, and the
    ``power_ratio`` of the far field's power to the feed's."""


class Noise(_Section):
    """The noise temperature against elevation: ``elevation_deg``, ``sky_k``, ``ground_k``, ``antenna_k`` and,
    with a receiver temperature, ``system_k`` and ``g_over_t_db_k`` (numpy arrays; None without one); the
    ``gain_dbi`` G/T takes, ``azimuths``, ``ohmic_loss_db``, ``physical_temperature_k`` and
    ``receiver_temperature_k``."""


class MonteCarlo(_Section):
    """The Monte-Carlo budget: ``draws``, a mapping of numpy arrays (``index``, ``feed_axial``, ``feed_lateral``,
    ``sub_axial``, ``sub_lateral``, ``sub_tilt_deg``, ``gain_dbi``, ``squint_deg``, ``converged``);
    ``confidence`` and the gain each share of the draws reaches, ``gain_at_confidence_dbi``, beside the root sum
    of squares' ``rss_gain_at_confidence_dbi``; ``design_gain_dbi``, ``surface_loss_db``, ``seed``,
    ``mean_loss_db``, ``loss_standard_error_db``, ``mean_gain_dbi``, ``gain_standard_deviation_db``, the squint's
    ``squint_mean_deg``, ``squint_rms_deg``, ``squint_95_deg``, ``rss_mean_loss_db``, ``rss_loss_spread_db``,
    ``rss_squint_rms_deg``, and ``sensitivities``, a list of mappings (``kind``, ``sigma``, ``loss_db``,
    ``squint_deg``)."""


class Result:
    """An evaluation's figures as attributes (``go_directivity_dbi``,
    ``spillover_db``, ``po_directivity_dbi``, ``gain_dbi``, ...), its curves as
    numpy arrays (``angle_deg``, ``go_level_dbi``, ``aperture_radius``,
    ``po_co_e_dbi``, ``band_frequency_ghz``, ``tolerance_gain_dbi``, ...), the
    gain budget as a mapping and the warnings as (code, message) pairs; the
    whole sphere, the noise temperature and the Monte-Carlo budget as
    ``wide_angle``, ``noise`` and ``monte_carlo`` (None unless asked for)."""

    def __init__(self, evaluation):
        self._evaluation = evaluation
        self._figures = evaluation.figures()
        self._curves = evaluation.curves()
        self.warnings = evaluation.warnings()
        """(code, message) for every reason to doubt a figure."""
        sections = ((WideAngle, evaluation.wide_angle()), (Noise, evaluation.noise()),
                    (MonteCarlo, evaluation.monte_carlo()))
        self.wide_angle, self.noise, self.monte_carlo = (None if v is None else kind(v) for kind, v in sections)
        """The whole sphere (WideAngle), the noise temperature (Noise) and the Monte-Carlo budget (MonteCarlo),
        each None where the request did not ask for it."""
        for code, message in self.warnings:
            _warnings.warn(f"{message} ({code})", PhysicsWarning, stacklevel=3)

    def __getattr__(self, name):
        for table in (self.__dict__.get("_figures", {}), self.__dict__.get("_curves", {})):
            if name in table:
                return table[name]
        raise AttributeError(f"this result has no {name!r}")

    def __dir__(self):
        return sorted(set(super().__dir__()) | set(self._figures) | set(self._curves))

    @property
    def figures(self):
        """Every figure of the result, by name."""
        return dict(self._figures)

    @property
    def curves(self):
        """Every curve of the result, by name, as numpy arrays."""
        return dict(self._curves)

    @property
    def budget(self):
        """The gain budget: GO directivity, each line and the gain; None without a frequency."""
        return _json.loads(self._evaluation.budget_json())

    def to_json(self):
        """The JSON document ``ringfocus-report --json`` prints for the same request."""
        return self._evaluation.to_json()


def trade_study(focal, diameter, sub_diameters, fd_entries, unit="m", frequency_ghz=None, feed_level=10.0,
                geometry="ring-focus"):
    """Every combination of the subreflector diameters and f/D entries (any
    sequences, numpy ranges among them) on one main reflector, each with its
    feed of least total loss: the study's columns by name as numpy arrays, or
    a pandas DataFrame where pandas is installed."""
    import numpy as np

    r = _core.TradeRequest()
    r.focal = _positive("focal", focal)
    r.diameter = _positive("diameter", diameter)
    r.sub_diameters = sorted(_positive("sub_diameters", s) for s in np.ravel(sub_diameters))
    r.fd_entries = sorted(_number("fd_entries", f) for f in np.ravel(fd_entries))
    if not r.sub_diameters or not r.fd_entries:
        raise ValueError("sub_diameters and fd_entries: one value or more each")
    r.feed_level = _number("feed_level", feed_level, lambda v: v != 0.0, "a level other than 0 dB")
    if frequency_ghz is not None:
        r.frequency = _positive("frequency_ghz", frequency_ghz)
    r.unit = _choice("unit", unit, _UNITS)
    r.geometry = _choice("geometry", geometry, _GEOMETRIES)
    study = _json.loads(_core.trade_study_json(r))
    columns = _columns(study["designs"])
    try:
        import pandas
    except ImportError:
        return columns
    return pandas.DataFrame(columns)


def _columns(designs):
    import numpy as np

    def column(get):
        return np.array([get(d) if d["solved"] else np.nan for d in designs], dtype=float)

    return {
        "sub_diameter": np.array([d["sub_diameter"] for d in designs], dtype=float),
        "fd_entry": np.array([d["fd_entry"] for d in designs], dtype=float),
        "solved": np.array([d["solved"] for d in designs], dtype=bool),
        "feed_beamwidth_deg": column(lambda d: d["feed"]["feed_beamwidth_deg"]),
        "spillover_db": column(lambda d: d["feed"]["spillover_db"]),
        "taper_db": column(lambda d: d["feed"]["taper_db"]),
        "total_loss_db": column(lambda d: d["feed"]["total_db"]),
        "directivity_dbi": column(lambda d: d["directivity_dbi"] if d["directivity_dbi"] is not None else np.nan),
    }
