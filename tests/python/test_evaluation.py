"""An evaluation from Python is the report command's for the same request:
its JSON document byte for byte, its figures and curves those of the
document."""

import json
import os
import subprocess
import warnings

import numpy as np
import pytest

import ringfocus
from ringfocus import feeds

REPORT = os.environ["RINGFOCUS_REPORT"]
WORKED = dict(focal=40, diameter=100, sub_diameter=10, fd=0.5, unit="in")
WORKED_ARGS = ["--focal", "40", "--diameter", "100", "--sub-diameter", "10", "--fd", "0.5", "--unit", "in"]


def report_json(args, cwd=None):
    run = subprocess.run([REPORT, *args, "--json"], capture_output=True, text=True, cwd=cwd, check=True)
    return run.stdout.rstrip("\n")


def evaluated(design_args=WORKED, **request):
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", ringfocus.PhysicsWarning)
        return ringfocus.design(**design_args).evaluate(**request)


def cut_file(tmp_path):
    """A .cut pattern as the report writes it for the worked design's feed."""
    path = tmp_path / "feed.cut"
    subprocess.run([REPORT, *WORKED_ARGS, "--feed-beamwidth", "100", "--frequency", "3", "--po", "--po-density", "1",
                    "--cut", str(path), "--json"], capture_output=True, check=True)
    return path


CASES = [
    ("GO only", WORKED, [], {}),
    ("GO with a feed and a frequency", WORKED, ["--feed-beamwidth", "100", "--frequency", "12"],
     dict(feed=feeds.cosq(100, 10), frequency_ghz=12)),
    ("PO, automatic sampling", WORKED, ["--feed-beamwidth", "100", "--frequency", "12", "--po"],
     dict(feed=feeds.cosq(100), frequency_ghz=12, po=True)),
    ("a Gaussian feed", WORKED, ["--feed-beamwidth", "100", "--frequency", "6", "--po", "--feed-model", "gaussian",
                                 "--feed-waist", "1.5,0.2"],
     dict(feed=feeds.gaussian(waist=(1.5, 0.2), beamwidth=100), frequency_ghz=6, po=True)),
    ("a Gaussian feed by its taper", WORKED, ["--frequency", "6", "--po", "--feed-model", "gaussian", "--feed-taper",
                                              "-12,50"],
     dict(feed=feeds.gaussian(taper=(-12, 50)), frequency_ghz=6, po=True)),
    ("a horn", WORKED, ["--feed-beamwidth", "100", "--frequency", "6", "--po", "--feed-model", "horn",
                        "--feed-horn", "1.2,3"],
     dict(feed=feeds.horn(1.2, 3, beamwidth=100), frequency_ghz=6, po=True)),
    ("the budget", WORKED, ["--feed-beamwidth", "100", "--frequency", "12", "--po", "--po-density", "1",
                            "--surface-rms", "0.01,0.02", "--struts", "3,1,40,10"],
     dict(feed=feeds.cosq(100), frequency_ghz=12, po=True, po_density=1, surface_rms=(0.01, 0.02),
          struts=(3, 1, 40, 10))),
    ("a band", WORKED, ["--feed-beamwidth", "100", "--frequencies", "4:5:0.5"],
     dict(feed=feeds.cosq(100), frequencies=[4, 4.5, 5])),
    ("a tolerance sweep", WORKED, ["--feed-beamwidth", "100", "--frequency", "4", "--po", "--po-density", "1",
                                   "--tolerance-sweep", "feed-axial", "-0.5:0.5:0.5"],
     dict(feed=feeds.cosq(100), frequency_ghz=4, po=True, po_density=1, tolerance=("feed-axial", [-0.5, 0, 0.5]))),
    ("the antenna as built", WORKED, ["--feed-beamwidth", "100", "--frequency", "3", "--po", "--po-density", "1",
                                      "--feed-offset", "0.2,0.3", "--sub-offset", "-0.1"],
     dict(feed=feeds.cosq(100), frequency_ghz=3, po=True, po_density=1,
          alignment=dict(feed_axial=0.2, feed_lateral=0.3, sub_axial=-0.1))),
    ("a shaped pair", WORKED, ["--feed-beamwidth", "100", "--frequency", "12", "--po", "--shape", "taper:20"],
     dict(feed=feeds.cosq(100), frequency_ghz=12, po=True, shape="taper:20")),
    ("a classical Cassegrain", dict(WORKED, geometry="cassegrain"),
     ["--geometry", "cassegrain", "--feed-beamwidth", "30", "--frequency", "6", "--po"],
     dict(feed=feeds.cosq(30), frequency_ghz=6, po=True)),
    ("a Gregorian in millimetres", dict(focal=400, diameter=1000, sub_diameter=100, fd=0.5, unit="mm",
                                        geometry="gregorian"),
     ["--geometry", "gregorian", "--frequency", "30"], dict(frequency_ghz=30)),
]


@pytest.mark.parametrize("name, design_args, args, request_args", CASES, ids=[c[0] for c in CASES])
def test_json_is_the_reports(name, design_args, args, request_args):
    design_words = WORKED_ARGS if design_args is WORKED else [
        "--focal", str(design_args["focal"]), "--diameter", str(design_args["diameter"]),
        "--sub-diameter", str(design_args["sub_diameter"]), "--fd", str(design_args["fd"]),
        "--unit", design_args["unit"]]
    assert evaluated(design_args, **request_args).to_json() == report_json(design_words + args)


def test_a_measured_pattern_is_the_reports(tmp_path):
    path = cut_file(tmp_path)
    args = ["--feed-beamwidth", "100", "--frequency", "3", "--po", "--po-density", "1", "--feed-model", "table",
            "--feed-pattern", str(path), "--feed-phase-centre", "0"]
    result = evaluated(feed=feeds.from_cut(path, beamwidth=100, phase_centre=0), frequency_ghz=3, po=True,
                       po_density=1)
    assert result.to_json() == report_json(WORKED_ARGS + args)


def test_a_pattern_from_arrays_is_the_same_feed_as_its_file(tmp_path):
    # A cos^q(theta/2) pattern, q = 12: the same numbers as a .csv file and as arrays.
    theta = np.linspace(0.0, 120.0, 121)
    amplitude = np.cos(np.radians(theta) / 2.0) ** 12
    level, phase = 20.0 * np.log10(amplitude), np.zeros_like(theta)
    rows = "\n".join(f"{t:.17g},{l:.17g},{p:.17g},{l:.17g},{p:.17g}" for t, l, p in zip(theta, level, phase))
    path = tmp_path / "feed.csv"
    path.write_text(rows + "\n")
    request = dict(frequency_ghz=6, po=True, po_density=1)
    from_file = evaluated(feed=feeds.from_cut(path, beamwidth=100), **request)
    field = 10.0 ** (level / 20.0)
    from_arrays = evaluated(feed=feeds.from_table(theta, field, field, beamwidth=100), **request)
    assert from_arrays.po_directivity_dbi == pytest.approx(from_file.po_directivity_dbi, abs=1e-9)


def test_figures_and_curves_are_the_documents():
    result = evaluated(feed=feeds.cosq(100), frequency_ghz=12, po=True, surface_rms=0.01)
    doc = json.loads(result.to_json())
    assert result.go_directivity_dbi == pytest.approx(doc["pattern"]["directivity_dbi"], rel=1e-7)
    assert result.po_directivity_dbi == pytest.approx(doc["po"]["po_directivity_dbi"], rel=1e-7)
    assert result.gain_dbi == pytest.approx(doc["budget"]["gain_dbi"], rel=1e-7)
    assert result.budget == doc["budget"]
    assert isinstance(result.angle_deg, np.ndarray)
    np.testing.assert_allclose(result.angle_deg, doc["pattern"]["angle_deg"], rtol=1e-7)
    np.testing.assert_allclose(result.go_level_dbi, doc["pattern"]["level_dbi"], rtol=1e-6)
    assert result.po_co_e_dbi.shape == result.po_angle_deg.shape
    # On the axis the co-polar pattern is the directivity.
    assert result.po_co_e_dbi[0] == pytest.approx(result.po_directivity_dbi, abs=1e-9)


def test_warnings_are_listed_and_issued():
    with pytest.warns(ringfocus.PhysicsWarning, match="beyond_reflector_scale"):
        result = ringfocus.design(**WORKED).evaluate(frequency_ghz=1e6)
    assert [code for code, _ in result.warnings] == ["beyond_reflector_scale"]
    assert "wavelengths across" in result.warnings[0][1]


def test_a_shape_the_feed_cannot_make_is_refused_with_the_reason():
    with pytest.raises(ValueError, match="uniform, taper:DB or table:FILE"):
        evaluated(shape="flat")
    with pytest.raises(ringfocus.DesignError, match="the feed cannot make this aperture") as refused:
        evaluated(feed=feeds.cosq(20), shape="uniform")
    assert refused.value.code == "shape_without_power"
    shaped = evaluated(feed=feeds.cosq(100), frequency_ghz=12, shape="uniform")
    assert shaped.shaping_aperture_power_error < 1e-3
