"""The designer page in headless Chromium, against the report command.

    designer_browser_test.py PAGE REPORT OUT_DIR [--bench]

Every number the page shows is compared with the report command's JSON for
the same inputs, at the page's printed precision; OUT_DIR receives the
screenshot. --bench times the live update and physical optics instead of
testing (not run by ctest).
"""
import functools
import http.server
import io
import json
import math
import os
import shutil
import statistics
import subprocess
import sys
import tarfile
import tempfile
import threading
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

PAGE, REPORT, OUT_DIR = sys.argv[1:4]
WORKED = {"focal": "40", "diameter": "100", "sub": "10", "fd": "0.5", "unit": "in", "geometry": "ring-focus",
          "beamwidth": "100", "level": "10", "frequency": "12", "rms": "", "struts": ""}
# The page's fields and the report's options they stand for.
OPTIONS = {"focal": "--focal", "diameter": "--diameter", "sub": "--sub-diameter", "fd": "--fd", "unit": "--unit",
           "geometry": "--geometry", "beamwidth": "--feed-beamwidth", "level": "--feed-level",
           "frequency": "--frequency", "rms": "--surface-rms", "struts": "--struts"}
FIELD_IDS = {"focal": "f-focal", "diameter": "f-diameter", "sub": "f-sub", "fd": "f-fd", "unit": "f-unit",
             "geometry": "f-geometry", "beamwidth": "f-beamwidth", "level": "f-level", "frequency": "f-frequency",
             "rms": "f-rms", "struts": "f-struts"}


def chromium():
    for name in (os.environ.get("RINGFOCUS_CHROMIUM"), "chromium", "chromium-browser", "google-chrome"):
        if name and shutil.which(name):
            return shutil.which(name)
    raise unittest.SkipTest("no Chromium on the PATH (RINGFOCUS_CHROMIUM names one)")


def start_browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = chromium()
    for flag in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--window-size=1280,1000",
                 "--user-data-dir=" + profile, "--allow-file-access-from-files"):
        options.add_argument(flag)
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    driver = shutil.which(os.environ.get("RINGFOCUS_CHROMEDRIVER", "chromedriver"))
    return webdriver.Chrome(service=Service(executable_path=driver), options=options)


def report_json(fields, *extra):
    words = [REPORT]
    for key, value in fields.items():
        if value != "":
            words += [OPTIONS[key], value]
    run = subprocess.run(words + list(extra) + ["--json"], capture_output=True, text=True)
    return run.returncode, (json.loads(run.stdout) if run.returncode == 0 else None), run.stderr


def report_message(stderr):
    """The report's message, as the page shows it: its first line, without the command's name."""
    return stderr.splitlines()[0].removeprefix("ringfocus-report: ")


def value_at(obj, path):
    for part in path.split("."):
        if obj is None:
            return None
        if part.endswith("]"):
            name, index = part[:-1].split("[")
            obj = obj.get(name)
            obj = None if obj is None else obj[int(index)]
        else:
            obj = obj.get(part)
    return obj


def printed(value, digits):
    """As the page prints a number: JavaScript's toFixed, correctly rounded like Python's format."""
    return "—" if value is None else f"{value:.{digits}f}"


def number(word):
    try:
        return float(word)
    except ValueError:
        return None


def ulp32(x):
    """The spacing of single-precision numbers at x."""
    return 2.0 ** (math.frexp(x)[1] - 24) if x > 0 else 2.0 ** -149


class Page:
    def __init__(self, driver):
        self.driver = driver

    def open(self, url):
        self.driver.get(url)
        WebDriverWait(self.driver, 30).until(lambda d: d.execute_script("return document.body.dataset.ready"))

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def set(self, fields):
        """Each field given its value as typed, one input event each."""
        for key, value in fields.items():
            self.js("const f = document.getElementById(arguments[0]); f.value = arguments[1];"
                    "f.dispatchEvent(new Event('input', {bubbles: true}));", FIELD_IDS[key], value)

    def type_into(self, key, text):
        element = self.driver.find_element(By.ID, FIELD_IDS[key])
        element.clear()
        element.send_keys(text)

    def shown(self, selector):
        """Each number the page shows: its JSON key, digits and text."""
        return self.js("""return Array.from(document.querySelectorAll(arguments[0])).map(
            c => [c.dataset.key || c.dataset.printed, Number(c.dataset.digits || -1), c.textContent]);""", selector)

    def text(self, element_id):
        return self.js("return document.getElementById(arguments[0]).textContent", element_id)

    def wait_text(self, element_id, predicate, timeout=120):
        WebDriverWait(self.driver, timeout).until(lambda d: predicate(self.text(element_id)))


class DesignerTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.profile = tempfile.mkdtemp(prefix="rf-chromium-")
        cls.driver = start_browser(cls.profile)
        cls.page = Page(cls.driver)
        cls.url = "file://" + os.path.abspath(PAGE)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        shutil.rmtree(cls.profile, ignore_errors=True)

    def setUp(self):
        self.page.open(self.url)
        self.page.set(WORKED)

    def assertShowsReport(self, report, selector):
        shown = self.page.shown(selector)
        self.assertGreater(len(shown), 5)
        for key, digits, text in shown:
            value = value_at(report, key)
            expected = value.strip() if isinstance(value, str) else printed(value, digits)
            self.assertEqual(text, expected, key)

    def assertSameTable(self, got, want):
        """Line for line the same words, each number within a few single-precision steps of the line's largest:
        emscripten's C library rounds some single-precision functions otherwise than glibc."""
        got_lines, want_lines = got.split("\r\n"), want.split("\r\n")
        self.assertEqual(len(got_lines), len(want_lines))
        for g, w in zip(got_lines, want_lines):
            g_words, w_words = g.split(), w.split()
            self.assertEqual(len(g_words), len(w_words), w)
            numbers = [float(x) for x in w_words if number(x) is not None]
            step = ulp32(max((abs(x) for x in numbers), default=0.0))
            for a, b in zip(g_words, w_words):
                if number(b) is None:
                    self.assertEqual(a, b, w)
                else:
                    self.assertLessEqual(abs(number(a) - number(b)), 4 * step, w)

    def test_every_number_is_the_reports(self):
        designs = [WORKED,
                   dict(WORKED, geometry="cassegrain", focal="30", sub="12", beamwidth="", frequency="20", rms="0.01",
                        level="12"),
                   dict(WORKED, geometry="gregorian", unit="m", focal="0.6", diameter="2", sub="0.25", fd="0.6",
                        beamwidth="70", level="12", frequency="8")]
        for design in designs:
            with self.subTest(geometry=design["geometry"]):
                self.page.set(design)
                status, report, stderr = report_json(design)
                self.assertEqual(status, 0, stderr)
                self.assertShowsReport(report, "#results [data-key]:not([data-po]), #dimensions [data-printed]")

    def choose_shape(self, shape, db=None):
        """The shaped pair chosen (none is ""), with the taper's dB typed first if given."""
        if db is not None:
            self.page.js("document.getElementById('f-shape-db').value = arguments[0]", db)
        self.page.js("const f = document.getElementById('f-shape'); f.value = arguments[0];"
                     "f.dispatchEvent(new Event('input', {bubbles: true}))", shape)

    def test_a_shaped_pair_is_the_reports(self):
        for shape, db, word in (("uniform", None, "uniform"), ("taper", "20", "taper:20")):
            with self.subTest(shape=word):
                self.choose_shape(shape, db)
                status, report, stderr = report_json(WORKED, "--shape", word)
                self.assertEqual(status, 0, stderr)
                shaping = report["shaping"]
                self.assertEqual(self.page.text("m-shape"), "")
                self.assertFalse(self.page.js("return document.getElementById('shaping').hidden"))
                self.assertEqual(self.page.js("return document.querySelector('[data-text=\"shaping.target\"]')"
                                              ".textContent"), shaping["target"])
                self.assertShowsReport(report, "#results [data-key]:not([data-po]), #dimensions [data-printed]")
                self.assertShowsReport(report, "#shaping [data-key]")
                labels = self.page.js("return Array.from(document.querySelectorAll('#shaping-changed tbody tr'))"
                                      ".map(r => r.cells[0].textContent)")
                self.assertEqual(labels, [c["key"].replace("_", " ") for c in shaping["changed_dimensions"]])
                # The cross-section drawn is the shaped pair's: its main reflector as deep as the report's shaped
                # depth, its subreflector's vertex as far from the feed as the report's shaped distance.
                changed = {c["key"]: c for c in shaping["changed_dimensions"]}
                section = self.page.js("return window.rfDesigner.go.answer.section")
                main_z = [z for _, z in section["main"]]
                sub_z = [z for _, z in section["sub"]]
                close = 1e-5 * float(WORKED["diameter"])
                self.assertGreater(abs(changed["main_depth"]["shaped"] - changed["main_depth"]["unshaped"]), close)
                self.assertAlmostEqual(max(main_z) - min(main_z), changed["main_depth"]["shaped"], delta=close)
                self.assertAlmostEqual(min(sub_z) - section["feed"][1], changed["feed_to_subreflector"]["shaped"],
                                       delta=close)
        # The aperture with the feed drawn for taper:20 is the parabola on a pedestal, 20 dB down at the rim,
        # A(rho) = c + (1 - c)(1 - (rho/R)^2) with c = 10^(-20/20), to a pixel: the path's x is linear in the
        # radius from 0 to R, its y linear in A over the lit annulus (fitted), never the uniform law's flat line.
        path = self.page.js("return document.querySelector('#plot-aperture path.taper').getAttribute('d')")
        points = [tuple(float(v) for v in p.split()) for p in path.replace("M", "L").split("L") if p]
        radius, hole = float(WORKED["diameter"]) / 2, float(WORKED["sub"]) / 2
        x_first, x_last = points[0][0], points[-1][0]
        c = 10 ** (-20 / 20)
        lit = [(c + (1 - c) * (1 - (rho / radius) ** 2), y) for rho, y in
               (((x - x_first) / (x_last - x_first) * radius, y) for x, y in points) if rho > hole * 1.01]
        mean_a = statistics.fmean(a for a, _ in lit)
        mean_y = statistics.fmean(y for _, y in lit)
        slope = (sum((a - mean_a) * (y - mean_y) for a, y in lit) / sum((a - mean_a) ** 2 for a, _ in lit))
        self.assertLess(slope, -100)  # pixels per unit of amplitude, up the page
        for a, y in lit:
            self.assertAlmostEqual(y, mean_y + slope * (a - mean_a), delta=0.6)
        # None again: the unshaped design, and no shaping shown.
        self.choose_shape("")
        _, report, _ = report_json(WORKED)
        self.assertIsNone(report.get("shaping"))
        self.assertTrue(self.page.js("return document.getElementById('shaping').hidden"))
        self.assertIsNone(self.page.js("return document.querySelector('#plot-aperture path.taper')"))
        self.assertShowsReport(report, "#results [data-key]:not([data-po]), #dimensions [data-printed]")

    def test_a_shaped_pair_the_report_refuses_shows_its_message(self):
        self.choose_shape("uniform")
        before = self.page.shown("#results [data-key], #dimensions [data-printed]")
        for change, stale in (({"beamwidth": "20"}, True), ({"geometry": "cassegrain"}, False)):
            with self.subTest(change=change):
                self.page.set(change)
                status, _, stderr = report_json(dict(WORKED, **change), "--shape", "uniform")
                self.assertEqual(status, 1 if stale else 2, stderr)
                self.assertEqual(self.page.text("m-shape"), report_message(stderr))
                self.assertTrue(self.page.js("return document.getElementById('no-solution').hidden"))
                self.assertEqual(self.page.js("return document.getElementById('results').classList.contains('stale')"),
                                 stale)
                self.assertEqual(self.page.shown("#results [data-key], #dimensions [data-printed]"), before)
                self.page.set({key: WORKED[key] for key in change})
                self.assertEqual(self.page.text("m-shape"), "")
                self.assertEqual(self.page.shown("#results [data-key], #dimensions [data-printed]"), before)
        # A taper past the report's range: the report's words, beside the field.
        self.page.js("const f = document.getElementById('f-shape-db'); f.value = '70';"
                     "f.dispatchEvent(new Event('input', {bubbles: true}))")
        self.choose_shape("taper")
        status, _, stderr = report_json(WORKED, "--shape", "taper:70")
        self.assertEqual(status, 2)
        self.assertEqual(self.page.text("m-shape"), report_message(stderr))

    def test_arrow_keys_step_a_number_and_redraw(self):
        for key, keys, stepped in (("sub", [Keys.ARROW_UP], "11"), ("fd", [Keys.ARROW_DOWN, Keys.ARROW_DOWN], "0.3"),
                                   ("beamwidth", [Keys.SHIFT + Keys.ARROW_UP], "110")):
            with self.subTest(field=key):
                self.page.set(WORKED)
                self.driver.find_element(By.ID, FIELD_IDS[key]).send_keys(*keys)
                self.assertEqual(self.page.js("return document.getElementById(arguments[0]).value", FIELD_IDS[key]),
                                 stepped)
                _, report, _ = report_json(dict(WORKED, **{key: stepped}))
                self.assertShowsReport(report, "#results [data-key]:not([data-po]), #dimensions [data-printed]")

    def test_a_bad_value_shows_the_message_and_changes_nothing_else(self):
        before = self.page.shown("#results [data-key], #dimensions [data-printed]")
        for key, typed in (("focal", "abc"), ("level", "0"), ("struts", "4,1"), ("rms", "x"), ("fd", "0.5.")):
            with self.subTest(field=key, typed=typed):
                self.page.type_into(key, typed)
                status, _, stderr = report_json(dict(WORKED, **{key: typed}))
                self.assertEqual(status, 2)
                self.assertEqual(self.page.text("m-" + FIELD_IDS[key][2:]), report_message(stderr))
                self.assertEqual(self.page.shown("#results [data-key], #dimensions [data-printed]"), before)
                self.assertFalse(self.page.js("return document.getElementById('results').classList.contains('stale')"))
                self.page.set({key: WORKED[key]})
                self.assertEqual(self.page.text("m-" + FIELD_IDS[key][2:]), "")

    def test_a_bad_feed_value_shows_the_message_before_any_physical_optics(self):
        before = self.page.shown("#results [data-key], #dimensions [data-printed]")
        self.page.js("document.getElementById('f-model').value = 'horn';"
                     "document.getElementById('f-model').dispatchEvent(new Event('input', {bubbles: true}))")
        self.driver.find_element(By.ID, "f-horn").send_keys("1.2")
        _, _, stderr = report_json(WORKED, "--po", "--feed-model", "horn", "--feed-horn", "1.2")
        self.assertEqual(self.page.text("m-horn"), report_message(stderr))
        self.driver.find_element(By.ID, "f-horn").send_keys(",6")
        self.assertEqual(self.page.text("m-horn"), "")
        self.assertEqual(self.page.shown("#results [data-key], #dimensions [data-printed]"), before)
        self.assertEqual(self.page.text("po-status"), "")

    def test_a_design_without_solution_says_why_and_greys_the_last_picture(self):
        before = self.page.shown("#results [data-key], #dimensions [data-printed]")
        self.page.set({"fd": "0.1"})
        status, _, stderr = report_json(dict(WORKED, fd="0.1"))
        self.assertEqual(status, 1)
        self.assertTrue(self.page.text("no-solution").startswith(report_message(stderr)))
        self.assertTrue(self.page.js("return document.getElementById('results').classList.contains('stale')"))
        self.assertEqual(self.page.shown("#results [data-key], #dimensions [data-printed]"), before)
        self.page.set({"fd": "0.5"})
        self.assertFalse(self.page.js("return document.getElementById('results').classList.contains('stale')"))

    def run_po(self):
        self.driver.find_element(By.ID, "po-run").click()
        self.page.wait_text("po-status", lambda t: t.startswith("done") or t == "not run")

    def test_physical_optics_matches_the_report(self):
        self.page.set({"rms": "0.01", "struts": "4,1,40"})
        self.run_po()
        status, report, stderr = report_json(dict(WORKED, rms="0.01", struts="4,1,40"), "--po", "--threads", "1")
        self.assertEqual(status, 0, stderr)
        self.assertShowsReport(report, "#results [data-po]")
        self.assertEqual(self.page.js("return document.getElementById('po-progress').value"), 1)
        self.assertEqual(self.page.js("return document.querySelectorAll('#plot-pattern path.po-e').length"), 1)

    def test_figures_of_earlier_inputs_are_marked(self):
        self.page.set({"frequency": "60"})
        self.driver.find_element(By.ID, "po-run").click()
        self.page.set({"focal": "41"})
        self.page.wait_text("po-status", lambda t: t.startswith("done"))
        earlier = "return document.getElementById('po-results').classList.contains('earlier')"
        po_curves = "return document.querySelectorAll('#plot-pattern path.po-e').length"
        self.assertTrue(self.page.js(earlier))
        self.assertEqual(self.page.js(po_curves), 0)
        self.page.set({"focal": "40"})
        self.assertFalse(self.page.js(earlier))
        self.assertEqual(self.page.js(po_curves), 1)

    def test_physical_optics_shows_progress_and_is_cancelled(self):
        self.page.set({"frequency": "150"})
        self.driver.find_element(By.ID, "po-run").click()
        WebDriverWait(self.driver, 30).until(
            lambda d: self.page.js("return document.getElementById('po-progress').value") > 0.05)
        self.assertTrue(self.page.text("po-status").startswith("running"))
        self.assertTrue(self.page.js("return document.getElementById('po-run').disabled"))
        self.driver.find_element(By.ID, "po-cancel").click()
        self.assertEqual(self.page.text("po-status"), "cancelled")
        self.assertFalse(self.page.js("return document.getElementById('po-run').disabled"))
        self.assertEqual({text for _, _, text in self.page.shown("#po-figures [data-po]")}, {""})
        # From the keyboard: Escape cancels too.
        self.driver.find_element(By.ID, "po-run").click()
        WebDriverWait(self.driver, 30).until(lambda d: self.page.text("po-status").startswith("running"))
        self.driver.find_element(By.TAG_NAME, "body").send_keys(Keys.ESCAPE)
        self.assertEqual(self.page.text("po-status"), "cancelled")
        # The worker started anew runs the next analysis.
        self.page.set({"frequency": "12"})
        self.run_po()
        self.assertTrue(self.page.text("po-status").startswith("done"))

    def downloaded_json(self):
        self.page.js("window.rfSaved = null; HTMLAnchorElement.prototype.click = function () {"
                     "  fetch(this.href).then(r => r.text()).then(t => { window.rfSaved = [this.download, t]; }); };")
        self.driver.find_element(By.ID, "get-json").click()
        WebDriverWait(self.driver, 10).until(lambda d: self.page.js("return window.rfSaved"))
        name, text = self.page.js("return window.rfSaved")
        self.assertEqual(name, "ringfocus-report.json")
        self.assertTrue(text.startswith('{"aperture":{') and text.endswith("}\n"))
        return json.loads(text)

    def test_the_json_download_is_the_latest_evaluation(self):
        _, report, _ = report_json(WORKED)
        saved = self.downloaded_json()
        self.assertIsNone(saved["po"])
        self.assertEqual(saved["dimension_report"], report["dimension_report"])
        self.run_po()
        saved = self.downloaded_json()
        [(_, digits, shown)] = self.page.shown("#po-figures [data-key='po.po_directivity_dbi']")
        self.assertEqual(printed(saved["po"]["po_directivity_dbi"], digits), shown)
        self.page.set({"focal": "41"})
        self.assertIsNone(self.downloaded_json()["po"])

    def test_work_past_the_browser_limit_is_refused_with_the_estimate(self):
        self.page.set({"frequency": "400"})
        self.run_po()
        message = self.page.text("m-frequency") + self.page.text("po-message")
        self.assertIn("--po: the physical-optics analysis needs too many near-field kernel evaluations", message)
        self.assertIn("past the limit of 4e+08", message)
        self.assertEqual(self.page.text("po-status"), "not run")

    def test_a_cut_file_is_read(self):
        folder = tempfile.mkdtemp(prefix="rf-cut-")
        # A cos^q(theta/2) feed in both planes, q = 11.7, which the worked design's 100-degree, 10 dB feed has.
        q = 11.702949
        lines = ["cos^q feed, phi 0", "0 1 181 0 3 1 2"]
        rows = [f"{math.cos(math.radians(t) / 2) ** q:.9E} 0.0 0.0 0.0" for t in range(181)]
        text = "\n".join(lines + rows + ["cos^q feed, phi 90", "0 1 181 90 3 1 2"] + rows) + "\n"
        good = os.path.join(folder, "feed.cut")
        with open(good, "w") as f:
            f.write(text)
        bad = os.path.join(folder, "bad.cut")
        with open(bad, "w") as f:
            f.write("not a cut file\n")
        self.page.js("document.getElementById('f-model').value = 'table';"
                     "document.getElementById('f-model').dispatchEvent(new Event('input', {bubbles: true}))")
        self.driver.find_element(By.ID, "f-cut").send_keys(bad)
        self.page.wait_text("m-cut", lambda t: t != "", 10)
        _, _, stderr = report_json(WORKED, "--po", "--feed-model", "table", "--feed-pattern", bad)
        self.assertEqual(self.page.text("m-cut"), report_message(stderr).replace(bad, "/input/feed-pattern.cut"))
        self.driver.find_element(By.ID, "f-cut").send_keys(good)
        self.page.wait_text("cut-name", lambda t: t.startswith("read feed.cut"), 10)
        self.assertEqual(self.page.text("m-cut"), "")
        self.run_po()
        status, report, stderr = report_json(WORKED, "--po", "--threads", "1", "--feed-model", "table",
                                             "--feed-pattern", good)
        self.assertEqual(status, 0, stderr)
        self.assertEqual(report["po"]["feed"]["model"], "table")
        self.assertShowsReport(report, "#po-figures [data-po]")
        shutil.rmtree(folder)

    def test_a_shared_link_restores_the_inputs(self):
        chosen = dict(WORKED, focal="42.5", sub="11", unit="mm", geometry="gregorian", beamwidth="", rms="0.2")
        self.page.set(chosen)
        numbers = self.page.shown("#results [data-key]:not([data-po]), #dimensions [data-printed]")
        self.driver.find_element(By.ID, "get-link").click()
        link = self.page.js("return document.getElementById('share-link').value")
        self.driver.get("about:blank")
        self.page.open(link)
        values = {key: self.page.js("return document.getElementById(arguments[0]).value", FIELD_IDS[key])
                  for key in chosen}
        self.assertEqual(values, chosen)
        self.assertEqual(self.page.shown("#results [data-key]:not([data-po]), #dimensions [data-printed]"), numbers)

    def test_a_shared_link_restores_the_shaped_pair(self):
        self.choose_shape("taper", "15")
        numbers = self.page.shown("#results [data-key]:not([data-po]), #dimensions [data-printed]")
        _, report, _ = report_json(WORKED, "--shape", "taper:15")
        self.assertShowsReport(report, "#shaping [data-key]")
        self.driver.find_element(By.ID, "get-link").click()
        link = self.page.js("return document.getElementById('share-link').value")
        self.driver.get("about:blank")
        self.page.open(link)
        self.assertEqual(self.page.js("return [document.getElementById('f-shape').value,"
                                      " document.getElementById('f-shape-db').value]"), ["taper", "15"])
        self.assertEqual(self.page.shown("#results [data-key]:not([data-po]), #dimensions [data-printed]"), numbers)
        self.assertShowsReport(report, "#shaping [data-key]")

    def test_the_design_package_is_the_reports(self):
        self.driver.find_element(By.ID, "get-package").click()
        names = self.page.js("return Array.from(document.querySelectorAll('#package-files a')).map(a => a.download)")
        self.assertEqual(sorted(names), ["design-package.tar", "machining.txt", "main-table.dat", "main.tor",
                                         "sub-table.dat", "sub.tor"])
        fetch = """const a = Array.from(document.querySelectorAll('#package-files a')).find(a => a.download === arguments[0]);
            return fetch(a.href).then(r => r.arrayBuffer()).then(b => Array.from(new Uint8Array(b)));"""
        archive = tarfile.open(fileobj=io.BytesIO(bytes(self.page.js(fetch, "design-package.tar"))))
        self.assertEqual(sorted(archive.getnames()), sorted(n for n in names if n != "design-package.tar"))
        for member in archive.getmembers():
            self.assertEqual(archive.extractfile(member).read(), bytes(self.page.js(fetch, member.name)), member.name)
        folder = tempfile.mkdtemp(prefix="rf-package-")
        words = ["--machining", "machining.txt", "0", "10", "0.5", "--sub-table", "sub-table.dat", "0", "10", "41",
                 "--main-table", "main-table.dat", "10", "100", "81", "--sub-tor", "sub.tor", "1", "0", "10", "41",
                 "--main-tor", "main.tor", "1", "10", "100", "81"]
        subprocess.run([REPORT] + sum(([OPTIONS[k], v] for k, v in WORKED.items() if v), []) + words, cwd=folder,
                       check=True, capture_output=True)
        for name in ("machining.txt", "sub-table.dat", "main-table.dat", "sub.tor", "main.tor"):
            with self.subTest(file=name):
                page_text = self.page.js("""const a = Array.from(document.querySelectorAll('#package-files a'))
                    .find(a => a.download === arguments[0]); return a ? fetch(a.href).then(r => r.text()) : null;""", name)
                with open(os.path.join(folder, name), newline="") as f:
                    self.assertSameTable(page_text, f.read())
        shutil.rmtree(folder)

    def test_the_page_works_from_a_static_host_and_a_screenshot_is_kept(self):
        handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=os.path.dirname(os.path.abspath(PAGE)))
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        try:
            self.page.open(f"http://127.0.0.1:{server.server_port}/{os.path.basename(PAGE)}")
            self.page.set(WORKED)
            self.run_po()
            self.assertTrue(self.page.text("po-status").startswith("done"))
            # Nothing fetched but the page itself and what it made in memory.
            fetched = self.page.js("return performance.getEntriesByType('resource').map(e => e.name)")
            self.assertEqual([name for name in fetched if not name.startswith("blob:")], [])
            # A tablet's width in portrait: nothing wider than the window.
            self.driver.set_window_size(768, 1024)
            self.assertLessEqual(self.page.js("return document.documentElement.scrollWidth"),
                                 self.page.js("return window.innerWidth"))
            self.driver.set_window_size(1280, 2300)
            self.page.js("window.scrollTo(0, 0)")
            self.driver.save_screenshot(os.path.join(OUT_DIR, "designer.png"))
            self.driver.set_window_size(1280, 1000)
        finally:
            server.shutdown()


def bench():
    profile = tempfile.mkdtemp(prefix="rf-chromium-")
    driver = start_browser(profile)
    page = Page(driver)
    page.open("file://" + os.path.abspath(PAGE))
    page.set(WORKED)
    page.js("window.rfDesigner.timings.length = 0")
    for i in range(40):
        page.set({"sub": "10.0" if i % 2 else "10"})
    timings = page.js("return window.rfDesigner.timings")
    print(f"GO update of the worked design: median {statistics.median(timings):.2f} ms, "
          f"max {max(timings):.2f} ms over {len(timings)} updates")
    runs = []
    for _ in range(5):
        driver.find_element(By.ID, "po-run").click()
        page.wait_text("po-status", lambda t: t.startswith("done"))
        runs.append(page.js("return window.rfDesigner.po.seconds"))
    print(f"PO of the worked design at 12 GHz in the worker: median {statistics.median(runs) * 1000:.0f} ms")
    for threads in ("1", "0"):
        native = []
        for _ in range(5):
            started = time.perf_counter()
            report_json(WORKED, "--po", "--threads", threads)
            native.append(time.perf_counter() - started)
        print(f"native ringfocus-report --po --threads {threads}: median {statistics.median(native) * 1000:.0f} ms")
    driver.quit()
    shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    if "--bench" in sys.argv:
        bench()
    else:
        unittest.main(argv=[sys.argv[0]] + sys.argv[4:], verbosity=2)
