# Run by freecadcmd (FreeCAD's command-line interpreter), an independent STEP
# reader: writes STEP files with ringfocus-report and checks that FreeCAD finds
# valid shapes, two named parts, and the bounding boxes, areas and volumes of
# the design's exact paraboloid and conic, computed here by quadrature.
# Environment: RF_REPORT (the ringfocus-report binary), RF_DIR (scratch).
import json
import math
import os
import re
import subprocess

import FreeCAD  # noqa: F401  (sets up the Part module)
import Part

MM_PER_UNIT = {"in": 25.4, "ft": 304.8, "mm": 1.0, "m": 1000.0}
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAILED:", what, flush=True)


def near(actual, expected, relative, what):
    check(abs(actual - expected) <= relative * max(abs(expected), 1.0),
          "%s: %.9g, expected %.9g" % (what, actual, expected))


def simpson(f, a, b, n=4000):
    h = (b - a) / n
    total = f(a) + f(b)
    for i in range(1, n):
        total += (4 if i % 2 else 2) * f(a + i * h)
    return total * h / 3


def bisect(f, a, b):
    fa = f(a)
    for _ in range(200):
        m = (a + b) / 2
        if (f(m) < 0) == (fa < 0):
            a, fa = m, f(m)
        else:
            b = m
    return (a + b) / 2


class Main:
    """The paraboloid whose axis lies at radius -AXOFF, zero at the inner edge,
    parametrised by the radius."""

    def __init__(self, d):
        self.f, self.off = d["FOCAL"], d["AXOFF"]
        self.lo, self.hi = d["DSUB"] / 2, d["DIAM"] / 2

    def point(self, r):
        a = self.lo + self.off
        return (r, ((r + self.off) ** 2 - a * a) / (4 * self.f))

    def d1(self, r):
        return (1.0, (r + self.off) / (2 * self.f))

    def d2(self, r):
        return (0.0, 1 / (2 * self.f))

    def range(self):
        return self.lo, self.hi


class Sub:
    """The conic about the ring focus, r = p / (1 - e cos(phi - TILT)),
    parametrised by the angle phi at the focus from +z towards +radius."""

    def __init__(self, d):
        e, c2, tilt = d["ECC"], d["TWOC"], d["TILT"]
        self.e, self.tilt, self.p = e, tilt, (e * e - 1) * c2 / (2 * e)
        self.focus = (-d["AXOFF"], d["VTXFEED"] + c2 * math.cos(tilt))
        step = (d["THOUT"] - d["THIN"]) / 200
        knot = lambda k: math.pi - d["THIN"] - (k - 1) * step
        radius = lambda phi: self.point(phi)[0]
        # From the vertex on the axis (knot 1) to the rim at DSUB/2 (knot 201).
        self.start = bisect(radius, knot(1) + 2 * step, knot(1) - 2 * step)
        self.end = bisect(lambda phi: radius(phi) - d["DSUB"] / 2, knot(201) + 2 * step, knot(201) - 2 * step)

    def polar(self, phi):
        """r and its first two derivatives."""
        den, s, c = 1 - self.e * math.cos(phi - self.tilt), math.sin(phi - self.tilt), math.cos(phi - self.tilt)
        r = self.p / den
        return r, -self.p * self.e * s / den ** 2, -self.p * self.e * (c / den ** 2 - 2 * self.e * s * s / den ** 3)

    def point(self, phi):
        r = self.polar(phi)[0]
        return (self.focus[0] + r * math.sin(phi), self.focus[1] + r * math.cos(phi))

    def d1(self, phi):
        r, dr, _ = self.polar(phi)
        sn, cs = math.sin(phi), math.cos(phi)
        return (dr * sn + r * cs, dr * cs - r * sn)

    def d2(self, phi):
        r, dr, ddr = self.polar(phi)
        sn, cs = math.sin(phi), math.cos(phi)
        return (ddr * sn + 2 * dr * cs - r * sn, ddr * cs - 2 * dr * sn - r * cs)

    def range(self):
        return self.start, self.end


def area(curve):
    t0, t1 = curve.range()
    return abs(simpson(lambda t: 2 * math.pi * curve.point(t)[0] * math.hypot(*curve.d1(t)), t0, t1))


def extent(curve, n=20000):
    t0, t1 = curve.range()
    pts = [curve.point(t0 + (t1 - t0) * i / n) for i in range(n + 1)]
    return max(abs(p[0]) for p in pts), min(p[1] for p in pts), max(p[1] for p in pts)


def shell_volume(curve, thickness, back_up):
    """2 pi times the integral of the radius over the meridian section swept by
    the normals, from the front to `thickness` behind it, cut at the axis."""
    def slice_volume(t):
        c, (tr, tz), (ar, az) = curve.point(t), curve.d1(t), curve.d2(t)
        g = math.hypot(tr, tz)
        dg = (tr * ar + tz * az) / g
        # The unit normal: the tangent run outwards, turned towards the back.
        sign = 1.0 if tr > 0 else -1.0
        turn = (lambda x, y: (-sign * y, sign * x)) if back_up else (lambda x, y: (sign * y, -sign * x))
        n = tuple(v / g for v in turn(tr, tz))
        dn = tuple(a / g - v * dg / g for a, v in zip(turn(ar, az), n))
        top = thickness
        if n[0] < 0:
            top = min(top, -c[0] / n[0])  # the section ends at the axis
        if top <= 0:
            return 0.0

        def ring(s):
            dp = (tr + s * dn[0], tz + s * dn[1])
            return 2 * math.pi * (c[0] + s * n[0]) * abs(dp[0] * n[1] - dp[1] * n[0])
        return simpson(ring, 0.0, top, 16)

    t0, t1 = curve.range()
    return abs(simpson(slice_volume, t0, t1, 4000))


def product_names(path):
    with open(path) as f:
        return sorted(re.findall(r"PRODUCT\('([^']*)'", f.read()))


def check_case(name, args, unit, thickness):
    step = os.path.join(os.environ["RF_DIR"], name + ".step")
    command = [os.environ["RF_REPORT"]] + args + ["--unit", unit, "--step", step, "--json"]
    if thickness:
        command += ["--thickness", repr(thickness)]
    d = json.loads(subprocess.run(command, check=True, capture_output=True, text=True).stdout)["design"]
    scale = MM_PER_UNIT[unit]
    check(product_names(step) == ["main reflector", "subreflector"], name + ": two named parts")
    shape = Part.read(step)
    parts = shape.childShapes()
    check(shape.isValid(), name + ": valid shape")
    check(len(parts) == 2, name + ": two parts, found %d" % len(parts))
    if len(parts) != 2:
        return
    main, sub = sorted(parts, key=lambda s: -s.BoundBox.XMax)
    for label, part, curve, back_up in (("main", main, Main(d), False), ("sub", sub, Sub(d), True)):
        what = "%s %s" % (name, label)
        check(part.isValid(), what + ": valid")
        if thickness:
            check(len(part.Solids) == 1 and part.Solids[0].isClosed(), what + ": one closed solid")
            near(part.Volume, shell_volume(curve, thickness, back_up) * scale ** 3, 1e-7, what + " volume")
            continue
        near(part.Area, area(curve) * scale ** 2, 1e-7, what + " area")
        box = part.optimalBoundingBox()  # its arguments crash FreeCAD 0.20
        r, z0, z1 = extent(curve)
        for actual, expected, axis in ((box.XMax, r, "x max"), (-box.XMin, r, "-x min"), (box.YMax, r, "y max"),
                                       (box.ZMin, z0, "z min"), (box.ZMax, z1, "z max")):
            near(actual, expected * scale, 1e-6, what + " " + axis)


worked = ["--focal", "40", "--diameter", "100", "--sub-diameter", "10"]
check_case("worked-in", worked + ["--fd", "0.5"], "in", 0)
check_case("short-fd-m", worked + ["--fd", "0.3"], "m", 0)
check_case("angle-thick-mm", worked + ["--fd", "-120"], "mm", 0.5)
check_case("worked-thick-ft", worked + ["--fd", "0.5"], "ft", 0.05)
# os._exit skips the interpreter's flush and FreeCAD's teardown, which can crash.
print("freecad check: %s" % ("all passed" if not failures else "%d failed" % len(failures)), flush=True)
os._exit(1 if failures else 0)
