"""A running evaluation from Python: Ctrl-C stops it with KeyboardInterrupt
and nothing left running, other threads run while it does, and the progress
callback sees the band's frequencies finish."""

import _thread
import threading
import time

import pytest

import ringfocus
from ringfocus import feeds

WORKED = dict(focal=40, diameter=100, sub_diameter=10, fd=0.5, unit="in")


def test_ctrl_c_stops_a_long_analysis():
    # D/lambda 2000: minutes of automatic sampling if it ran to the end.
    design = ringfocus.design(**WORKED)
    timer = threading.Timer(1.0, _thread.interrupt_main)
    timer.start()
    started = time.monotonic()
    with pytest.raises(KeyboardInterrupt):
        design.evaluate(frequency_ghz=236, feed=feeds.cosq(100), po=True, threads=2)
    timer.join()
    # A guard against a hang, far above the stop's milliseconds: not a speed target.
    assert time.monotonic() - started < 60.0
    # The design and the module work on after it.
    assert design.evaluate(frequency_ghz=12).go_directivity_dbi > 40.0


def test_other_threads_run_while_physical_optics_does():
    ticks = []
    stop = threading.Event()

    def tick():
        while not stop.is_set():
            ticks.append(1)
            time.sleep(0.001)

    ticker = threading.Thread(target=tick)
    ticker.start()
    try:
        before = len(ticks)
        ringfocus.design(**WORKED).evaluate(frequency_ghz=30, feed=feeds.cosq(100), po=True, po_density=1)
        during = len(ticks) - before
    finally:
        stop.set()
        ticker.join()
    assert during > 0, "the GIL was held through the analysis"


def test_progress_sees_each_frequency_of_a_band():
    seen = []
    ringfocus.design(**WORKED).evaluate(feed=feeds.cosq(100), frequencies=[10, 12, 14, 16], po_density=1, threads=1,
                                        progress=lambda done, total: seen.append((done, total)))
    assert seen, "no progress told"
    assert all(total == 4 for _, total in seen)
    assert [done for done, _ in seen] == sorted(set(done for done, _ in seen)), "counted up, each once"
    assert all(1 <= done <= 4 for done, _ in seen)


def test_a_progress_callback_that_raises_stops_the_run():
    def refuse(done, total):
        raise RuntimeError("stopped by the caller")

    with pytest.raises(RuntimeError, match="stopped by the caller"):
        ringfocus.design(**WORKED).evaluate(feed=feeds.cosq(100), frequencies=[10, 12, 14, 16, 18, 20],
                                            po_density=1, threads=1, progress=refuse)
