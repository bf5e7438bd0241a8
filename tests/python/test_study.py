"""A trade study from Python: its columns are the report's study, design for
design, and a design without solution has no figures."""

import json
import os
import subprocess

import numpy as np

import ringfocus

REPORT = os.environ["RINGFOCUS_REPORT"]


def columns_of(study):
    return {name: np.asarray(study[name]) for name in study}


def test_columns_are_the_reports_study():
    study = columns_of(ringfocus.trade_study(40, 100, np.arange(6.0, 14.5, 2.0), np.array([0.4, 0.5]), unit="in",
                                             frequency_ghz=12))
    args = ["--focal", "40", "--diameter", "100", "--sub-diameters", "6:14:2", "--fd-entries", "0.4:0.5:0.1",
            "--unit", "in", "--frequency", "12", "--json"]
    designs = json.loads(subprocess.run([REPORT, *args], capture_output=True, text=True, check=True).stdout)["designs"]
    assert len(study["sub_diameter"]) == len(designs) == 10
    for i, d in enumerate(designs):
        assert (study["sub_diameter"][i], study["fd_entry"][i]) == (d["sub_diameter"],
                                                                    d["fd_entry"])
        assert study["total_loss_db"][i] == d["feed"]["total_db"]
        assert study["feed_beamwidth_deg"][i] == d["feed"]["feed_beamwidth_deg"]
        assert study["directivity_dbi"][i] == d["directivity_dbi"]


def test_a_design_without_solution_has_no_figures():
    study = columns_of(ringfocus.trade_study(40, 100, [10, 100], [0.5], unit="in"))
    assert list(study["solved"]) == [True, False]
    assert np.isnan(study["total_loss_db"][1]) and np.isfinite(study["total_loss_db"][0])
