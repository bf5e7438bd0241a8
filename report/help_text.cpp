/*
 * Supplies the text that closes the program's help: two fixed blocks of prose with a generated
 * list of warning codes between them. The prose sits in raw string literals, so it is returned as
 * laid out here, line breaks and indents included. The list is read from po::kWarningCodes at run
 * time, so a code added to that table appears in the help without an edit here. footerText joins
 * the three parts and supplies the blank lines between them. No state is kept between calls; each
 * one builds a fresh string.
 */
#include "report/help_text.hpp"

#include <algorithm>
#include <string>

#include "po/validity.hpp"

namespace rf::report {
namespace {

// In a raw literal quotes and backslashes stand for themselves, and a closing parenthesis directly
// followed by a double quote ends it, so the prose must not contain that pair. The text starts
// right after the opening parenthesis; on a new line it would begin with a blank one. Figures such
// as the sampling densities, the 0.98 to 1.02 power ratio, the 1000 values of a range and the exit
// statuses are typed here and read from no constant, so a change in what they describe needs an
// edit here too. Lines are broken by hand; footerText does not wrap them.
const char* const kFooter = R"(The report holds the design's inputs and dimension report (the numbers the
ringfocus dialog prints), a to-scale cross-section with traced rays, the
subreflector profile, the aperture amplitude, the spillover, taper and total
loss against feed beamwidth with the beamwidth of least total loss, and, with
--frequency, the far-field pattern in dBi with the directivity. --po adds a
physical-optics analysis of feed, subreflector, main reflector and blockage
(patterns, diffraction loss, spillover).

Physical optics: after two check levels below density 1 the sampling is
raised through densities 1, 1.5, 2, 3, 4, 6, 8 until the figures settle over
three successive levels, each with more nodes in every dimension than the one
before (directivity within 0.005 dB, main-reflector intercept and power ratio
within 0.002); --po-density fixes it instead (0.75 at least: below, results
are meaningless). The result is
judged: power ratio outside 0.98 to 1.02, aperture efficiency above 1, a
far-field-only feed closer to the subreflector than 2d^2/wavelength, a
subreflector under 5 wavelengths across, sampling not converged; each is a
warning on standard error, in the JSON's "warnings" and in the HTML.
  --feed-model cosq      the report's cos^q(psi/2) feed, a far-field
                         pattern used at every distance (the default).
  --feed-model gaussian  a Gaussian beam (complex source point), exact at
                         any distance: --feed-waist RADIUS[,POSITION] (the
                         waist POSITION beyond the feed point, default 0)
                         or --feed-taper DB,ANGLE (DB below 0 at ANGLE).
  --feed-model horn      a corrugated horn (HE11 aperture radiated by its
                         currents), exact at any distance in front of it:
                         --feed-horn RADIUS,SLANT (SLANT 0: plane aperture);
                         --feed-phase-centre Z puts its aperture Z beyond
                         the feed point, 'fit' (default) puts its fitted
                         phase centre on the feed point.
  --feed-model table     a far-field pattern from --feed-pattern FILE: a
                         .cut file (polar cuts, ICOMP 3, phi 0 and 90) or
                         a .csv file (theta, E dB, E phase, H dB, H phase
                         [, 45-degree cross-polar dB, phase]), used at
                         every distance like cosq; --feed-phase-centre as
                         for the horn, for the file's origin.
  --cut FILE             writes the far field at phi 0, 45 and 90, co- and
                         cross-polar, |E|^2 the directivity, as .cut cuts.
Lengths in the design's unit, angles in degrees. A model other than cosq
also gives the GO feed losses, pattern and directivity (its amplitude over
the aperture); the search for the beamwidth of least loss stays a cos^q one.

Defaults:
  --feed-level  10 dB. The level applies to the given feed and to the loss
                sweep, which runs over feed beamwidths around the angle the
                subreflector subtends at the feed.
  --unit        m. The unit names the lengths typed and sets the wavelength.
  -o            none: the HTML goes to standard output; with --json only the
                JSON goes to standard output and the HTML is written only
                when -o is given.
Without --feed-beamwidth the feed of least total loss stands in for the feed
in the aperture amplitude and the pattern. In the JSON the DESIGN fields are
as the dialog holds them: lengths in the design's unit, angles in radians.

The HTML goes to standard output only when nothing else is asked for: no -o,
--json, --csv, --step, --stl or file of the design package.

Design package: each file is the one the ringfocus dialog writes for the
same design and answers, byte for byte: the surface tables are its TICRA
files, the TOR files its CHAMP spline files, and the machining file holds
the machining table's header and rows as the dialog prints them. START, STOP
and STEP are diameters in the design's unit, N counts points, and UNIT is the
dialog's length-units answer (1 in, 2 ft, 3 mm, 4 m), which only labels the
TOR file.

Trade study: --sub-diameters and --fd-entries give ranges A:B:STEP (A, A+STEP,
... up to B; f/D entries below 0 are minus the feed's full angle in degrees),
and every combination on the one main reflector is designed; a range may
stand in for either --sub-diameter or --fd. Each design gets the dimension
report, the subtended angle and the feed of least total loss at
--feed-level with its spillover, taper and total loss, and with --frequency
the directivity and the aperture efficiency. The HTML holds the designs
sorted by total loss and a heat map of the total loss over subreflector
diameter and f/D entry with the best design marked; --csv writes one row
per design with a header naming each column's unit, and --json prints it
all. Designs without a solution, or whose figures are not finite numbers,
are listed with the reason; a design whose best feed lies at an end of the
searched beamwidths is marked in the note column and neither ranked nor
picked. A range holds at most 1000 values and a study at most 100000
designs.
  --po         analyses every ranked design by physical optics (its feed of
               least total loss as a cos^q feed, sampling raised until
               converged, the far field on the axis) and ranks the study by
               PO directivity; the HTML shows each design's GO and PO rank.
  --po-best K  does so for the K designs of least total loss only.
  --threads N  runs N designs at once (default: one per core), each on
               one thread.
  --shard K/N  computes the K-th of N equal contiguous parts of the study
               and writes it with --csv and --json; each file names the
               study and the part.
  --merge PART...  joins the parts' JSON files, in any order, into the
               study as one run writes it (HTML, --csv, --json); the parts'
               CSV files give the CSV alone. Missing or repeated parts, or
               parts of different studies, are refused.

CAD models (--step, --stl): both reflectors as surfaces of revolution about
the antenna axis, the parts "main reflector" and "subreflector", in the
design's unit. The axis is +Z, x is the radius and z the height above the
vertex plane (the plane of the main reflector's inner edge), as the dialog
prints them. The main reflector reflects on its upper (+Z) side, towards the
subreflector; the subreflector on its lower side, towards the feed.
  --thickness       makes each part a solid whose back is offset by T along
                    the normal, away from the reflecting side.
  --with-extension  continues the subreflector past its rim over the knots
                    the profile keeps.
  --stl-tolerance   is 0.05 mm, converted to the design's unit, unless given.

Geometries: --geometry cassegrain or gregorian designs the classical
on-axis antenna from the same four inputs (tan(theta_m/2) = D/4F, M =
tan(theta_m/2)/tan(theta_f/2), e = (M+1)/(M-1) or (M-1)/(M+1)), heights
above the main reflector's vertex; its blocked centre adds a blockage loss.
--main-hole-radius sets the main reflector's inner radius for GO and PO;
--no-blockage leaves the blockage currents out of the PO far field and
reports the directivity with them beside. --compare-geometries lights all
three geometries with one feed and writes them side by side.

Tolerances: --tolerance-sweep moves the feed or the subreflector by each
offset and analyses the antenna by physical optics: feed-axial and sub-axial
along the axis (positive away from the main reflector), feed-lateral and
sub-lateral along x in the E plane (design's unit), sub-tilt turns the
subreflector about the axis through its vertex normal to the E plane
(degrees, its axis towards +x). A lateral offset or a tilt squints the
beam: the gain is at the beam's peak, found in the E plane, beside the gain
on the axis and the squint; the main reflector's field is expanded in
azimuthal modes, as many as the offset needs.

Files: every output is written to a temporary file beside it and renamed
into place only when complete, so a failed write leaves the old file (or
none). Two outputs naming the same file, or a folder that does not exist,
are refused before any work. STL files are in millimetres whatever --unit.

Limits: work is estimated before it starts and refused past 1e6 rows of a
package file, 1e6 STL facets, or 3e10 near-field kernel evaluations and 1e10
far-field terms of physical optics (a band's frequencies, a sweep's offsets
and the antenna as built counted together; the automatic sampling also needs
density 1 within 8e9 kernels); --no-limits lifts them. A feed or
subreflector moved where it cannot stand, a hole that leaves less than a
wavelength of reflector, or struts over half the aperture are refused. On
a terminal a step that runs longer than two seconds shows a progress line on
standard error (with --progress, lines every 10 s off a terminal too). A
figure that is not a finite number is never printed as a result.

Exit status: 0 when the report is written, 1 when the design has no
(usable) solution (the reason is printed) or an output cannot be written, 2
for bad options, outputs that clash or cannot be placed, and work past a
limit. A trade study is written whether or not its designs have solutions.)";

// The backslashes at line ends are kept, because a raw literal does not splice lines, so a command
// spanning several lines can be pasted into a shell. The values follow the rules in kFooter:
// 6:14:0.5 gives 17 subreflector diameters and 0.3:0.7:0.05 gives 9 f/D entries, so that study has
// 17 * 9 = 153 designs, far below the stated 100000. In the second command, main.tor 4 10 100 46
// means metres and 46 points between diameters 10 and 100, the subreflector and main diameters of
// the same command.
const char* const kExamples = R"(Examples:
  ringfocus-report --focal 40 --diameter 100 --sub-diameter 10 --fd 0.5 \
      --feed-beamwidth 100 --feed-level 10 --frequency 10 -o report.html
  ringfocus-report --focal 40 --diameter 100 --sub-diameter 10 --fd 0.5 \
      --machining machining.txt 0 10 1 --sub-table sub.dat 0 10 21 \
      --sub-tor sub.tor 4 0 10 21 --main-tor main.tor 4 10 100 46
  ringfocus-report --focal 40 --diameter 100 --sub-diameters 6:14:0.5 \
      --fd-entries 0.3:0.7:0.05 --frequency 12 --csv study.csv -o study.html
  ringfocus-report --focal 40 --diameter 100 --sub-diameters 6:14:0.5 \
      --fd-entries 0.3:0.7:0.05 --unit in --frequency 12 --po-best 10 \
      --shard 2/4 --json > part-2.json
  ringfocus-report --merge part-*.json --csv study.csv -o study.html)";

}  // namespace

// The list is completed first because the return expression places it in the middle. Codes come
// out in the table's own order, with no sorting and no check for duplicates. An empty table would
// leave the heading with nothing under it, and the examples would still follow.
std::string footerText() {
  // kFooter ends at its last full stop without a newline, so the first newline here ends that line
  // and the second makes the blank line before the heading.
  std::string codes = "\n\nWarning codes (in the JSON's \"warnings\"):\n";
  for (const po::WarningCode& w : po::kWarningCodes) {
    // The two blanks match the indent of the option lists in kFooter and count towards the column
    // width below.
    std::string line = "  " + std::string(w.code);
    // Pads to 31 characters so that the meanings line up, yet keeps at least one blank after a
    // long code. A 10-character code makes a line of 12, padded to 31; one of 35 makes 37, which
    // becomes 38 and pushes its meaning to the right. A plain resize to 31 would cut that code
    // short. The type is spelled out because size() + 1 and 31 differ in type, and std::max could
    // not deduce one from both.
    line.resize(std::max<std::size_t>(line.size() + 1, 31), ' ');
    // A meaning stays on one line whatever its length; a newline inside it would continue at the
    // left margin, outside the column.
    codes += line + std::string(w.meaning) + "\n";
  }
  // The sum runs from left to right, so codes, a std::string, has to be one of the first two
  // operands: two character pointers cannot be added. The last list line already ends in a
  // newline, so the one added here leaves a blank line before the examples. The result itself ends
  // without a newline.
  return kFooter + codes + "\n" + kExamples;
}

}  // namespace rf::report
