"""What Python is told when a design or a request fails: a DesignError with
the problem's code and subject, or a ValueError naming the argument; the
interpreter carries on."""

import pytest

import ringfocus
from ringfocus import feeds

WORKED = dict(focal=40, diameter=100, sub_diameter=10, fd=0.5, unit="in")


def worked():
    return ringfocus.design(**WORKED)


@pytest.mark.parametrize("arguments, names", [
    (dict(WORKED, focal=0), "focal"),
    (dict(WORKED, diameter=-1), "diameter"),
    (dict(WORKED, sub_diameter="ten"), "sub_diameter"),
    (dict(WORKED, sub_diameter=None), "sub_diameter"),
    (dict(WORKED, fd=0), "fd"),
    (dict(WORKED, fd=float("nan")), "fd"),
    (dict(WORKED, focal=float("inf")), "focal"),
    (dict(WORKED, fd=True), "fd"),
    (dict(WORKED, unit="furlong"), "unit"),
    (dict(WORKED, geometry="hyperbolic"), "geometry"),
])
def test_bad_design_arguments_are_value_errors(arguments, names):
    with pytest.raises(ValueError, match=names):
        ringfocus.design(**arguments)


def test_work_past_a_limit_says_how_to_lift_it():
    with pytest.raises(ringfocus.DesignError, match="limits=False lifts the limit") as raised:
        worked().evaluate(frequency_ghz=2000, po=True)
    assert raised.value.values[0] > raised.value.values[1], "the estimate past the limit"


def test_a_design_without_solution_says_why():
    with pytest.raises(ringfocus.DesignError, match="No solution for this design") as raised:
        ringfocus.design(focal=40, diameter=100, sub_diameter=100, fd=0.5, unit="in")
    assert raised.value.code == "no_solution"


@pytest.mark.parametrize("request_args, names", [
    (dict(frequency_ghz=0), "frequency_ghz"),
    (dict(po=True), "po"),
    (dict(frequency_ghz=12, po=True, po_density=-1), "po_density"),
    (dict(feed="cosq"), "feed"),
    (dict(frequency_ghz=12, surface_rms=-0.01), "surface_rms"),
    (dict(frequency_ghz=12, surface_rms=(0.01, 0.02, 0.03)), "surface_rms"),
    (dict(frequency_ghz=12, struts=(0, 1, 40)), "struts"),
    (dict(frequency_ghz=12, struts=(2.5, 1, 40)), "struts"),
    (dict(frequency_ghz=12, po=True, alignment=dict(feed_sideways=1)), "alignment"),
    (dict(frequency_ghz=12, po=True, alignment=dict(sub_tilt_deg=90)), "sub_tilt_deg"),
    (dict(frequency_ghz=12, po=True, alignment=dict(feed_lateral=0.1, sub_tilt_deg=0.1)), "one lateral"),
    (dict(frequency_ghz=12, alignment=dict(feed_axial=0.1)), "need po"),
    (dict(frequency_ghz=12, po=True, tolerance=("feed-sideways", [0.1])), "tolerance"),
    (dict(frequency_ghz=12, threads=-1), "threads"),
])
def test_bad_request_arguments_are_value_errors(request_args, names):
    with pytest.raises(ValueError, match=names):
        worked().evaluate(**request_args)


@pytest.mark.parametrize("make, names", [
    (lambda: feeds.cosq(beamwidth=360), "beamwidth"),
    (lambda: feeds.cosq(100, level=0), "level"),
    (lambda: feeds.gaussian(), "waist"),
    (lambda: feeds.gaussian(waist=1, taper=(-10, 40)), "waist"),
    (lambda: feeds.gaussian(taper=(10, 40)), "taper"),
    (lambda: feeds.gaussian(taper=(-10, 95)), "taper"),
    (lambda: feeds.horn(-1, 2), "radius"),
    (lambda: feeds.from_table([0, 10], [1, 1], [1]), "from_table"),
    (lambda: feeds.from_table([5, 10], [1, 1], [1, 1]), "from 0"),
    (lambda: feeds.from_table([0, 10], [1, float("nan")], [1, 1]), "finite"),
])
def test_bad_feeds_are_value_errors(make, names):
    with pytest.raises(ValueError, match=names):
        make()


def test_pattern_files_that_cannot_be_read_raise(tmp_path):
    with pytest.raises(FileNotFoundError):
        feeds.from_cut(tmp_path / "absent.cut")
    malformed = tmp_path / "malformed.cut"
    malformed.write_text("a title\n0 1 2\n")
    with pytest.raises(ValueError, match="expected"):
        feeds.from_cut(malformed)


@pytest.mark.parametrize("request_args, code, subject", [
    (dict(frequency_ghz=0.1), "below_one_wavelength", "frequency_ghz"),
    (dict(frequency_ghz=12, surface_rms=0.5), "surface_past_quarter_wave", "surface_rms"),
    (dict(frequency_ghz=12, po=True, alignment=dict(feed_lateral=60)), "feed_outside_rim", "alignment"),
    (dict(frequency_ghz=12, po=True, alignment=dict(feed_axial=-40)), "feed_behind_main", "alignment"),
    (dict(frequency_ghz=12, struts=(3, 60, 35)), "struts_are_a_wall", "struts"),
    (dict(frequency_ghz=2000, po=True), "level_too_large", "po"),
    (dict(frequencies=[0.1, 0.2]), "below_one_wavelength", "frequencies"),
])
def test_requests_the_analysis_cannot_answer_are_design_errors(request_args, code, subject):
    with pytest.raises(ringfocus.DesignError) as raised:
        worked().evaluate(**request_args)
    assert (raised.value.code, raised.value.subject) == (code, subject)
    assert str(raised.value).startswith(subject + ": "), "led by the argument, in Python's words"
    # The interpreter and the design carry on.
    assert worked().evaluate(frequency_ghz=12).go_directivity_dbi > 40.0
