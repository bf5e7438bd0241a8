#!/usr/bin/python3
"""The worked design: a 100 in ring-focus antenna of 40 in focal length with
a 10 in subreflector at f/D 0.5, fed by a cos^q horn of 100 degrees at
-10 dB and analysed at 12 GHz by physical optics, with 0.01 in rms surface
error on both reflectors.

Prints the design's dimensions, its main figures and its gain budget, and
draws three pictures into the folder given (default: the current one):

    worked-patterns.png   the GO and PO far-field patterns
    worked-budget.png     the gain budget, from the GO directivity to the gain
    worked-section.png    both reflectors to scale, with a few GO rays

    PYTHONPATH=build/python /usr/bin/python3 examples/worked_design.py docs
"""

import os
import sys

import matplotlib

matplotlib.use("Agg")  # files only, no display
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402

import ringfocus  # noqa: E402

FREQUENCY_GHZ = 12
FEED_BEAMWIDTH_DEG, FEED_LEVEL_DB = 100, 10
SURFACE_RMS = 0.01
PATTERN_RANGE_DB = 70  # how far below the peak the pattern plot reaches


def print_figures(design, result):
    unit = design.unit
    print(design)
    print()
    print(f"Dimensions ({unit}, angles in degrees)")
    for key, value in design.dimensions.items():
        print(f"  {design.dimension_labels[key]:<24}{value:12.5f}")
    print()
    print(f"At {FREQUENCY_GHZ} GHz, cos^q feed of {FEED_BEAMWIDTH_DEG} degrees at -{FEED_LEVEL_DB} dB "
          f"(q = {result.feed_exponent:.2f}), wavelength {result.wavelength:.4f} {unit}")
    rows = [
        ("Spillover", result.spillover_db, "dB"),
        ("Taper", result.taper_db, "dB"),
        ("GO directivity", result.go_directivity_dbi, "dBi"),
        ("PO directivity", result.po_directivity_dbi, "dBi"),
        ("Diffraction", result.diffraction_loss_db, "dB"),
        ("Return loss", result.return_loss_db, "dB"),
        ("Cross-polar peak", result.cross_polar_peak_db, "dB"),
        ("Aperture efficiency", 100 * result.aperture_efficiency, "%"),
    ]
    for label, value, suffix in rows:
        print(f"  {label:<24}{value:12.3f} {suffix}")
    for code, message in result.warnings:
        print(f"  warning: {message} ({code})")
    print()
    budget = result.budget
    print(f"Gain budget (surface rms {SURFACE_RMS} {unit} on each reflector)")
    print(f"  {'GO directivity':<24}{budget['go_directivity_dbi']:12.3f} dBi")
    for line in budget["lines"]:
        print(f"  {line['label']:<24}{line['db']:12.3f} dB")
    print(f"  {'Gain':<24}{budget['gain_dbi']:12.3f} dBi")


def draw_patterns(result, path):
    peak = max(result.go_level_dbi.max(), result.po_co_e_dbi.max())
    fig, ax = plt.subplots(figsize=(9, 5.5), layout="constrained")
    ax.plot(result.angle_deg, result.go_level_dbi, color="0.55", linestyle="--", linewidth=1.2,
            label="GO")
    ax.plot(result.po_angle_deg, result.po_co_e_dbi, color="tab:blue", linewidth=1.2, label="PO co-polar, E plane")
    ax.plot(result.po_angle_deg, result.po_co_h_dbi, color="tab:orange", linewidth=1.0, label="PO co-polar, H plane")
    ax.plot(result.po_angle_deg, result.po_cross_45_dbi, color="tab:red", linewidth=0.9,
            label="PO cross-polar, 45° plane")
    ax.set_xlim(0, result.po_angle_deg.max())
    ax.set_ylim(peak - PATTERN_RANGE_DB, peak + 5)
    ax.set_xlabel("angle from boresight (degrees)")
    ax.set_ylabel("directivity (dBi)")
    ax.set_title(f"Worked design at {FREQUENCY_GHZ} GHz: GO peak {result.go_directivity_dbi:.2f} dBi, "
                 f"PO peak {result.po_directivity_dbi:.2f} dBi")
    ax.grid(True, color="0.85")
    ax.legend(loc="upper right")
    fig.savefig(path, dpi=110)
    plt.close(fig)


def draw_budget(budget, unit, path):
    """A waterfall: the GO directivity, each line moving the running figure, the gain."""
    go, gain = budget["go_directivity_dbi"], budget["gain_dbi"]
    low, high = gain - 0.25, go + 0.15  # the axis starts near the gain, so that lines of 0.1 dB show
    labels, lefts, widths, colours, notes = ["GO directivity"], [low], [go - low], ["tab:blue"], [f"{go:.3f} dBi"]
    running = go
    after = [go]  # the running figure after each bar
    for line in budget["lines"]:
        labels.append(line["label"])
        lefts.append(min(running, running + line["db"]))
        widths.append(abs(line["db"]))
        colours.append("tab:red" if line["db"] < 0 else "tab:green")
        notes.append(f"{line['db']:+.3f} dB" if line["db"] else "0 dB")
        running += line["db"]
        after.append(running)
    labels.append("Gain")
    lefts.append(low)
    widths.append(gain - low)
    colours.append("tab:blue")
    notes.append(f"{gain:.3f} dBi")

    fig, ax = plt.subplots(figsize=(9, 4.5), layout="constrained")
    rows = np.arange(len(labels))
    ax.barh(rows, widths, left=lefts, color=colours, height=0.6)
    # The running figure carried from each bar to the next, and each bar's value at its right.
    for row in rows[:-1]:
        ax.plot([after[row], after[row]], [row, row + 1], color="0.4", linewidth=0.7, linestyle=":")
    for row, note in zip(rows, notes):
        ax.text(lefts[row] + widths[row] + 0.008 * (high - low), row, note, va="center", fontsize=9)
    ax.set_yticks(rows, labels)
    ax.invert_yaxis()
    ax.set_xlim(low, high + 0.1 * (high - low))
    ax.set_xlabel("directivity and gain (dBi)")
    ax.set_title(f"Gain budget at {FREQUENCY_GHZ} GHz, surface rms {SURFACE_RMS} {unit} on each reflector")
    ax.grid(True, axis="x", color="0.85")
    ax.set_axisbelow(True)
    fig.savefig(path, dpi=110)
    plt.close(fig)


def ray_paths(design, fractions):
    """GO rays from the feed point by the subreflector to the main reflector
    and out of the aperture: for each fraction of the feed angle that reaches
    the subreflector's rim, the path's points (radius, height)."""
    sub = design.sub_profile(1001)
    main = design.main_profile(1001)
    feed = design.feed_height
    rim_angle = np.arctan2(sub[-1, 0], sub[-1, 1] - feed)
    top = sub[:, 1].max()
    paths = []
    for fraction in fractions:
        angle = fraction * rim_angle
        # Where the feed's ray meets the subreflector: radius - (height - feed) tan(angle) passes 0.
        miss = sub[:, 0] - (sub[:, 1] - feed) * np.tan(angle)
        on_sub = (np.interp(0.0, miss, sub[:, 0]), np.interp(0.0, miss, sub[:, 1]))
        (radius,), _ = design.go_mapping([np.degrees(angle)])
        on_main = (radius, np.interp(radius, main[:, 0], main[:, 1]))
        paths.append(np.array([(0.0, feed), on_sub, on_main, (radius, top + 4)]))
    return paths


def draw_section(design, path):
    """The whole antenna to scale, and beside it the subreflector and the feed point enlarged."""
    unit = design.unit
    sub = design.sub_profile()
    main = design.main_profile()
    rays = ray_paths(design, (0.1, 0.35, 0.6, 0.85, 1.0))
    fig, (whole, near) = plt.subplots(1, 2, figsize=(12, 4.5), width_ratios=(2.2, 1), layout="constrained")
    for ax in (whole, near):
        for side in (1, -1):
            for ray in rays:
                ax.plot(side * ray[:, 0], ray[:, 1], color="tab:orange", linewidth=0.6, alpha=0.8)
            ax.plot(side * main[:, 0], main[:, 1], color="tab:blue", linewidth=2,
                    label="main reflector" if side > 0 else None)
            ax.plot(side * sub[:, 0], sub[:, 1], color="tab:green", linewidth=2,
                    label="subreflector" if side > 0 else None)
        ax.axvline(0, color="0.5", linestyle="-.", linewidth=0.8)
        ax.plot([0], [design.feed_height], marker="o", color="black", linestyle="none",
                label=f"feed point, {design.feed_height:.2f} {unit} above the vertex plane")
        ax.set_aspect("equal")
        ax.set_xlabel(f"radius ({unit})")
        ax.grid(True, color="0.9")
    whole.plot([], [], color="tab:orange", linewidth=0.6, label="GO rays")
    whole.set_ylabel(f"height above the main vertex plane ({unit})")
    d = design.dimensions
    whole.set_title(f"Worked design to scale: axis offset {d['axis_offset']:.3f} {unit}, "
                    f"axis tilt {d['axis_tilt']:.2f}°, main depth {d['main_depth']:.2f} {unit}")
    rim = sub[:, 0].max()
    near.set_xlim(-1.15 * rim, 1.15 * rim)
    near.set_ylim(design.feed_height - 0.1 * rim, sub[:, 1].max() + 0.1 * rim)
    near.set_title("subreflector and feed point")
    whole.legend(loc="upper center", bbox_to_anchor=(0.5, -0.13), fontsize=9, ncols=4)
    fig.savefig(path, dpi=110, bbox_inches="tight")  # equal aspect leaves a margin to trim
    plt.close(fig)


def main(out):
    os.makedirs(out, exist_ok=True)
    design = ringfocus.design(focal=40, diameter=100, sub_diameter=10, fd=0.5, unit="in")
    result = design.evaluate(frequency_ghz=FREQUENCY_GHZ, feed=ringfocus.feeds.cosq(FEED_BEAMWIDTH_DEG, FEED_LEVEL_DB),
                             po=True, surface_rms=SURFACE_RMS)
    print_figures(design, result)
    draw_patterns(result, os.path.join(out, "worked-patterns.png"))
    draw_budget(result.budget, design.unit, os.path.join(out, "worked-budget.png"))
    draw_section(design, os.path.join(out, "worked-section.png"))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ".")
