"""The whole sphere, the noise temperature and G/T, and the Monte-Carlo
budget from Python: the report command's for the same request, its figures
those of the report's JSON, a world at one temperature seen at that
temperature, and a bad argument refused by name as the report refuses its
option."""

import json
import math
import os
import subprocess
import warnings

import numpy as np
import pytest

import ringfocus
from ringfocus import feeds

REPORT = os.environ["RINGFOCUS_REPORT"]
WORKED = dict(focal=40, diameter=100, sub_diameter=10, fd=0.5, unit="in")
WORKED_ARGS = ["--focal", "40", "--diameter", "100", "--sub-diameter", "10", "--fd", "0.5", "--unit", "in",
               "--feed-beamwidth", "100", "--feed-level", "10", "--frequency", "12", "--po"]
PO = dict(feed=feeds.cosq(100, 10), frequency_ghz=12, po=True)


def report(args):
    return subprocess.run([REPORT, *WORKED_ARGS, *args, "--json"], capture_output=True, text=True)


def evaluated(**request):
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", ringfocus.PhysicsWarning)
        return ringfocus.design(**WORKED).evaluate(**PO, **request)


NOISE_ARGS = ["--wide-angle", "--elevations", "10:90:40", "--sky", "0.02,280,3", "--ground", "280,0.1",
              "--ohmic-loss", "0.1,300", "--receiver-temperature", "60",
              "--monte-carlo", "3", "--tolerance-sigmas", "0.01,0.01,0.02,0,0,0.005", "--seed", "5"]
NOISE_REQUEST = dict(wide_angle=True, elevations=(10, 90, 40), sky=(0.02, 280, 3), ground=(280, 0.1),
                     ohmic_loss=(0.1, 300), receiver_temperature=60, monte_carlo=3,
                     tolerance_sigmas=(0.01, 0.01, 0.02, 0, 0, 0.005), seed=5)


@pytest.fixture(scope="module")
def both():
    run = report(NOISE_ARGS)
    assert run.returncode == 0, run.stderr
    return evaluated(**NOISE_REQUEST), run.stdout.rstrip("\n")


def test_json_is_the_reports(both):
    result, document = both
    assert result.to_json() == document


def close(values, expected):
    # The report's JSON holds single-precision figures.
    np.testing.assert_allclose(np.asarray(values, dtype=float), np.asarray(expected, dtype=float), rtol=2e-6,
                               atol=1e-6)


def test_the_whole_sphere_is_the_documents(both):
    result, document = both
    w, doc = result.wide_angle, json.loads(document)["wide_angle"]
    for name in ("angle_deg", "co_e_dbi", "co_h_dbi", "cross_45_dbi"):
        assert isinstance(getattr(w, name), np.ndarray)
        close(getattr(w, name), doc[name])
    for name in ("first_null_deg", "main_beam_fraction", "forward_fraction", "rear_fraction", "power_ratio"):
        close(getattr(w, name), doc[name])
    assert w.angle_deg[-1] == 180.0
    assert w.main_beam_fraction + w.forward_fraction + w.rear_fraction == pytest.approx(w.fraction_sum, rel=1e-12)


def test_the_noise_temperature_is_the_documents(both):
    result, document = both
    n, doc = result.noise, json.loads(document)["noise"]
    close(n.elevation_deg, [10, 50, 90])
    for name in ("elevation_deg", "sky_k", "ground_k", "antenna_k", "system_k", "g_over_t_db_k"):
        close(getattr(n, name), doc[name])
    close(n.gain_dbi, doc["gain_dbi"])
    assert n.receiver_temperature_k == doc["receiver_temperature_k"] == 60
    # The system temperature is the antenna's and the receiver's; G/T divides the gain by it.
    close(n.system_k, n.antenna_k + 60.0)
    close(n.g_over_t_db_k, n.gain_dbi - 10.0 * np.log10(n.system_k))


def test_the_monte_carlo_budget_is_the_documents(both):
    result, document = both
    m, doc = result.monte_carlo, json.loads(document)["monte_carlo"]
    for name in ("index", "feed_axial", "feed_lateral", "sub_axial", "gain_dbi", "squint_deg"):
        close(m.draws[name], doc["draws"][name])
    assert m.draws["converged"].tolist() == doc["draws"]["converged"]
    stats = doc["statistics"]
    for name in ("confidence", "gain_at_confidence_dbi", "rss_gain_at_confidence_dbi", "mean_gain_dbi",
                 "rss_mean_loss_db"):
        close(getattr(m, name), stats[name])
    close(m.design_gain_dbi, doc["design_gain_dbi"])
    assert [s["kind"] for s in m.sensitivities] == [s["kind"] for s in doc["sensitivities"]]
    # Half the draws reach the median; the mean loss is the design's gain less the draws' mean.
    gains = m.draws["gain_dbi"]
    assert m.gain_at_confidence_dbi[list(m.confidence).index(0.5)] == pytest.approx(np.median(gains), abs=1e-9)
    assert m.mean_loss_db == pytest.approx(m.design_gain_dbi - gains.mean(), abs=1e-9)


def test_a_world_at_one_temperature_is_seen_at_it():
    # Sky (atmosphere and background) and ground at 290 K, reflectors at 290 K too.
    result = evaluated(elevations=[0, 20, 45, 90], sky=(0.05, 290, 290), ground=290, ohmic_loss=(0.5, 290),
                       receiver_temperature=40)
    n = result.noise
    np.testing.assert_allclose(n.sky_k + n.ground_k, 290.0, rtol=1e-12)
    np.testing.assert_allclose(n.antenna_k, 290.0, rtol=1e-12)
    np.testing.assert_allclose(n.system_k, 330.0, rtol=1e-12)
    assert n.gain_dbi == pytest.approx(result.po_directivity_dbi - 0.5, abs=1e-9)
    np.testing.assert_allclose(n.g_over_t_db_k, n.gain_dbi - 10.0 * math.log10(330.0), atol=1e-9)
    # Looking straight up, nothing of the main beam is on the ground.
    assert n.ground_k[-1] < n.sky_k[-1]


def test_a_brightness_table_as_rows_is_its_file(tmp_path):
    path = tmp_path / "sky.txt"
    path.write_text("# elevation, kelvin\n-90 300\n0 150\n90 5\n")
    args = ["--elevations", "30:60:30", "--brightness-table", str(path)]
    run = report(args)
    assert run.returncode == 0, run.stderr
    from_file = evaluated(elevations=(30, 60, 30), brightness_table=path)
    assert from_file.to_json() == run.stdout.rstrip("\n")
    from_rows = evaluated(elevations=(30, 60, 30), brightness_table=[(-90, 300), (0, 150), (90, 5)])
    np.testing.assert_array_equal(from_rows.noise.antenna_k, from_file.noise.antenna_k)


@pytest.mark.parametrize("request_args, name, words, refused_option", [
    (dict(elevations=(0, 100, 10)), "elevations", ["--elevations", "0:100:10"], "--elevations"),
    (dict(elevations=(10, 90, 40), ground=(290, 2)), "ground", ["--elevations", "10:90:40", "--ground", "290,2"],
     "--ground"),
    (dict(elevations=(10, 90, 40), ground=(290, -0.1)), "ground",
     ["--elevations", "10:90:40", "--ground", "290,-0.1"], "--ground"),
    (dict(elevations=(10, 90, 40), sky=-1), "sky", ["--elevations", "10:90:40", "--sky", "-1"], "--sky"),
    (dict(sky=0.02), "sky", ["--sky", "0.02"], "--sky"),
    (dict(monte_carlo=0, tolerance_sigmas=(0.01, 0, 0, 0, 0)), "monte_carlo",
     ["--monte-carlo", "0", "--tolerance-sigmas", "0.01,0,0,0,0"], "--monte-carlo"),
    (dict(monte_carlo=2, tolerance_sigmas=(0, 0, 0, 0, 0)), "monte_carlo",
     ["--monte-carlo", "2", "--tolerance-sigmas", "0,0,0,0,0"], "--monte-carlo"),
    (dict(monte_carlo=2, tolerance_sigmas=(0, 0, 0, 0, 20)), "tolerance_sigmas",
     ["--monte-carlo", "2", "--tolerance-sigmas", "0,0,0,0,20"], "--tolerance-sigmas"),
])
def test_a_bad_argument_is_refused_by_name_as_the_report_refuses_its_option(request_args, name, words,
                                                                           refused_option):
    with pytest.raises(ValueError, match=f"^{name}: ") as refused:
        evaluated(**request_args)
    run = report(words)
    assert run.returncode != 0, f"the report takes {words}, Python refused: {refused.value}"
    assert f"ringfocus-report: {refused_option}" in run.stderr


def test_each_needs_physical_optics():
    with pytest.raises(ValueError, match="^wide_angle: needs po=True"):
        ringfocus.design(**WORKED).evaluate(frequency_ghz=12, wide_angle=True)
