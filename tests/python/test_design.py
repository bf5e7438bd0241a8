"""A design from Python: the report's dimension lines, both meridians from
end to end, and the geometrical-optics mapping between the rims."""

import json
import math
import os
import subprocess

import numpy as np
import pytest

import ringfocus

REPORT = os.environ["RINGFOCUS_REPORT"]
WORKED = dict(focal=40, diameter=100, sub_diameter=10, fd=0.5, unit="in")
GEOMETRIES = ["ring-focus", "cassegrain", "gregorian"]


def report_dimensions(geometry):
    args = ["--focal", "40", "--diameter", "100", "--sub-diameter", "10", "--fd", "0.5", "--unit", "in",
            "--geometry", geometry, "--json"]
    run = subprocess.run([REPORT, *args], capture_output=True, text=True, check=True)
    return json.loads(run.stdout)["dimension_report"]


def test_version_is_the_programs():
    run = subprocess.run([REPORT, "--version"], capture_output=True, text=True, check=True)
    assert run.stdout.strip() == f"ringfocus-report {ringfocus.__version__}"


@pytest.mark.parametrize("geometry", GEOMETRIES)
def test_dimensions_are_the_reports(geometry):
    d = ringfocus.design(**WORKED, geometry=geometry)
    lines = report_dimensions(geometry)
    assert list(d.dimensions) == [line["key"] for line in lines]
    for line in lines:
        assert d.dimensions[line["key"]] == np.float32(line["value"])
        assert d.dimension_labels[line["key"]] == line["label"]


@pytest.mark.parametrize("geometry", GEOMETRIES)
def test_meridians_run_from_rim_to_rim(geometry):
    d = ringfocus.design(**WORKED, geometry=geometry)
    sub, main = d.sub_profile(101), d.main_profile(101)
    assert sub.shape == (101, 2) and main.shape == (101, 2)
    assert sub[0, 0] == 0.0
    assert sub[-1, 0] == pytest.approx(5.0, rel=1e-5)
    assert main[0, 0] == pytest.approx(5.0, rel=1e-7) and main[-1, 0] == pytest.approx(50.0, rel=1e-7)
    # The subreflector's points are at equal steps of the angle from the feed's axis.
    angles = np.arctan2(sub[:, 0], sub[:, 1] - d.feed_height)
    np.testing.assert_allclose(angles, np.linspace(0.0, angles[-1], 101), atol=1e-9)


@pytest.mark.parametrize("geometry", ["cassegrain", "gregorian"])
def test_classical_main_reflector_is_the_paraboloid_of_its_focal_length(geometry):
    main = ringfocus.design(**WORKED, geometry=geometry).main_profile(51)
    np.testing.assert_allclose(main[:, 1], main[:, 0] ** 2 / (4.0 * 40.0), rtol=1e-12)


@pytest.mark.parametrize("geometry", GEOMETRIES)
def test_go_mapping_takes_the_feed_cone_to_the_annulus(geometry):
    d = ringfocus.design(**WORKED, geometry=geometry)
    sub = d.sub_profile(2)
    rim_angle = math.degrees(math.atan2(sub[-1, 0], sub[-1, 1] - d.feed_height))
    assert rim_angle == pytest.approx(d.feed_rim_angle_deg, abs=1e-9)
    radius, amplitude = d.go_mapping(np.linspace(0.0, rim_angle, 41))
    ends = sorted([radius[0], radius[-1]])
    if geometry == "ring-focus":
        assert ends == pytest.approx([5.0, 50.0], rel=1e-5)
    else:
        assert ends == pytest.approx([0.0, 50.0], abs=1e-5)
    assert np.all(np.diff(radius) > 0) or np.all(np.diff(radius) < 0), "a mapping without folds"
    assert np.all(np.isfinite(amplitude)) and np.all(amplitude >= 0.0)


def test_package_files_are_the_reports(tmp_path):
    answers = dict(machining=("0", "10", "0.5"), sub_table=("0", "10", "11"), main_table=("10", "100", "10"),
                   sub_tor=("in", "0", "10", "11"), main_tor=("mm", "10", "100", "10"))
    args = ["--focal", "40", "--diameter", "100", "--sub-diameter", "10", "--fd", "0.5", "--unit", "in"]
    for name, words in answers.items():
        args += [f"--{name.replace('_', '-')}", str(tmp_path / f"report-{name}"), *words]
    subprocess.run([REPORT, *args], capture_output=True, check=True)
    ringfocus.design(**WORKED).write_package(
        **{name: (tmp_path / f"python-{name}", *words) for name, words in answers.items()})
    for name in answers:
        assert (tmp_path / f"python-{name}").read_bytes() == (tmp_path / f"report-{name}").read_bytes(), name


def test_profile_products_are_the_ring_focus_designs_alone(tmp_path):
    with pytest.raises(ValueError, match="ring-focus"):
        ringfocus.design(**WORKED, geometry="cassegrain").write_package(sub_tor=(tmp_path / "sub.tor", "in", 0, 10, 11))


def without_timestamp(step_text):
    # FILE_NAME carries the moment of writing; everything else is the model.
    return [line for line in step_text.splitlines() if not line.startswith("FILE_NAME")]


def test_cad_files_are_the_reports(tmp_path):
    args = ["--focal", "40", "--diameter", "100", "--sub-diameter", "10", "--fd", "0.5", "--unit", "in",
            "--thickness", "0.5", "--stl-tolerance", "0.2", "--step", str(tmp_path / "report.step"),
            "--stl", str(tmp_path / "report.stl")]
    run = subprocess.run([REPORT, *args], capture_output=True, text=True)
    if "need a build with OpenCASCADE" in run.stderr:
        pytest.skip("built without OpenCASCADE")
    assert run.returncode == 0, run.stderr
    ringfocus.design(**WORKED).write_cad(step=tmp_path / "python.step", stl=tmp_path / "python.stl", thickness=0.5,
                                         stl_tolerance=0.2)
    assert (tmp_path / "python.stl").read_bytes() == (tmp_path / "report.stl").read_bytes()
    assert without_timestamp((tmp_path / "python.step").read_text()) == without_timestamp(
        (tmp_path / "report.step").read_text())
