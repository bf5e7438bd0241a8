#!/usr/bin/python3
"""Times the Python module against the C++ it calls, on an idle machine:
the worked design's GO evaluation at 12 GHz against BM_GoEvaluation of
ringfocus_bench, and a 50 x 50 GO trade study against the report command's
for the same study. Each figure is the best of several runs; the targets are
1.2 times the C++ figure.

    PYTHONPATH=build/python bench/python_bench.py build
"""

import json
import subprocess
import sys
import tempfile
import time

import numpy as np

import ringfocus

TARGET = 1.2


def best_seconds(run, repeats):
    best = float("inf")
    for _ in range(repeats):
        start = time.perf_counter()
        run()
        best = min(best, time.perf_counter() - start)
    return best


def cpp_go_seconds(build):
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        subprocess.run([f"{build}/bench/ringfocus_bench", "--benchmark_filter=BM_GoEvaluation$",
                        "--benchmark_repetitions=5", f"--benchmark_out={out.name}", "--benchmark_out_format=json"],
                       capture_output=True, check=True)
        runs = [b for b in json.load(out)["benchmarks"] if b.get("run_type") == "iteration"]
    return min(b["real_time"] for b in runs) / 1e3  # ms


def report_study_seconds(build):
    args = [f"{build}/report/ringfocus-report", "--focal", "40", "--diameter", "100", "--sub-diameters",
            "5:29.5:0.5", "--fd-entries", "0.3:0.79:0.01", "--unit", "in", "--frequency", "12", "--json"]
    return best_seconds(lambda: subprocess.run(args, capture_output=True, check=True), 5)


def main(build):
    design = ringfocus.design(focal=40, diameter=100, sub_diameter=10, fd=0.5, unit="in")
    feed = ringfocus.feeds.cosq(100, 10)
    python_go = best_seconds(lambda: design.evaluate(frequency_ghz=12, feed=feed), 200)
    cpp_go = cpp_go_seconds(build)
    subs, fds = np.arange(5.0, 29.75, 0.5), np.arange(0.3, 0.795, 0.01)
    python_study = best_seconds(lambda: ringfocus.trade_study(40, 100, subs, fds, unit="in", frequency_ghz=12), 5)
    report_study = report_study_seconds(build)
    failed = False
    for name, python, cpp in (("GO evaluation", python_go, cpp_go), ("50 x 50 GO study", python_study, report_study)):
        ratio = python / cpp
        failed |= ratio > TARGET
        print(f"{name}: Python {python * 1e3:.2f} ms, C++ {cpp * 1e3:.2f} ms, ratio {ratio:.2f} (target {TARGET})")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "build"))
