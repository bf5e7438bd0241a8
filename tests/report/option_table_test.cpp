// The option table: one declaration gives an option's registration, help
// and conversion; the list options read each word as every other number.
#include "report/option_table.hpp"

#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <functional>
#include <string>
#include <vector>

#include "report/options.hpp"

namespace {

using rf::report::CommandWords;
using rf::report::ListRule;
using rf::report::ListTarget;
using rf::report::NumberRule;
using rf::report::NumberTarget;
using rf::report::OptionDecl;
using rf::report::ParsedCommandLine;
using rf::report::ReportOptions;
using Words = std::vector<std::string>;

// The smallest design the command accepts, put before each test's own words so that a refusal can
// only come from those.
const Words kWorked{"--focal", "40", "--diameter", "100", "--sub-diameter", "10", "--fd", "0.5"};

// Runs the command's parser inside the test, with no process started. The argument array holds
// pointers into kWorked and args, which both outlive the call, and has no closing null pointer:
// the count alone ends it.
ParsedCommandLine parse(const Words& args) {
  std::vector<const char*> argv{"ringfocus-report"};
  for (const std::string& word : kWorked) argv.push_back(word.c_str());
  for (const std::string& word : args) argv.push_back(word.c_str());
  return rf::report::parseCommandLine(static_cast<int>(argv.size()), argv.data());
}

// The full text around a problem, so that tests can compare the whole error output and notice any
// extra line.
std::string refusal(const std::string& problem) {
  return "ringfocus-report: " + problem + "\nRun with --help for more information.\n";
}

// Two options of a table of our own: the help shows what they declare and
// a command line fills what they target.
TEST(OptionTable, OneDeclarationGivesHelpCheckAndTarget) {
  // --gap takes one number with a condition and the words that state it. --errors takes a list of
  // one or two values with no further condition, hence the null pointer.
  const std::vector<OptionDecl> table = {
      {.names = "--gap",
       .help = "Gap between the two test reflectors",
       .valueName = "LENGTH",
       .group = "Test group",
       .rule = NumberRule{[](float v) { return v > 0.0f; }, "greater than 0"},
       .target = NumberTarget{[](ReportOptions& o, float v) { o.thickness = v; }}},
      {.names = "--errors",
       .help = "Main and sub errors of the test",
       .valueName = "MAIN[,SUB]",
       .group = "Test group",
       .rule = ListRule{1, 2, nullptr, "MAIN[,SUB]"},
       .target = ListTarget{[](ReportOptions& o, const std::vector<double>& v) {
         // With one value, v.back() is v[0] and the sub error equals the main one; with two it is
         // the second. The rule's minimum of one value keeps v from being empty here.
         o.design.surfaceRms = rf::evaluation::SurfaceRms{v[0], v.back()};
       }}},
  };
  // Builds a new app and new words for each call, so nothing is carried from one command line to
  // the next. The order matters: the options are added, the line is parsed, and only then are the
  // values stored. A bad number ends the call with an exception, while a bad list is reported
  // through problem.
  const auto run = [&](const Words& args, ReportOptions& o, std::string& problem) {
    CLI::App app("test", "test");
    CommandWords words(table);
    words.addTo(app, "test 1");
    std::vector<const char*> argv{"test"};
    for (const std::string& word : args) argv.push_back(word.c_str());
    app.parse(static_cast<int>(argv.size()), argv.data());
    words.storeNumbers(o);
    words.storeLists(o, problem);
    return app.help();
  };
  ReportOptions o;
  std::string problem;
  // The letter d stands for the exponent's e: 4d-1 is 0.4 and 1d-2 is 0.01.
  const std::string help = run({"--gap", "4d-1", "--errors", "1d-2,2"}, o, problem);
  // The option must follow its group's heading directly, which also fixes the order of declaration
  // within the group.
  EXPECT_NE(help.find("Test group:\n  --gap LENGTH"), std::string::npos) << help;
  EXPECT_NE(help.find("Gap between the two test reflectors"), std::string::npos) << help;
  EXPECT_NE(help.find("--errors MAIN[,SUB]"), std::string::npos) << help;
  EXPECT_EQ(problem, "");
  EXPECT_EQ(o.thickness, 0.4f);
  ASSERT_TRUE(o.design.surfaceRms);
  EXPECT_EQ(o.design.surfaceRms->main, 0.01);
  EXPECT_EQ(o.design.surfaceRms->sub, 2.0);

  // The first list fails on a word, the second on its length. A bad word is quoted in the message;
  // a bad length is answered with the rule's form.
  for (const auto& [args, says] :
       {std::pair<Words, std::string>{{"--errors", "0x1"}, "--errors: '0x1' is not a number"},
        {{"--errors", "1,2,3"}, "--errors: MAIN[,SUB]"}}) {
    ReportOptions refused;
    std::string why;
    run(args, refused, why);
    EXPECT_EQ(why, says);
    // A refused list must leave its target untouched, not half filled.
    EXPECT_FALSE(refused.design.surfaceRms);
  }
  ReportOptions unused;
  // The same bad word in a single number is raised by CLI11 as a validation error.
  EXPECT_THROW(run({"--gap", "0x1"}, unused, problem), CLI::ValidationError);
}

// Every option of the command is in its help with its value's name and
// its words of help, as declared.
TEST(OptionTable, HelpListsEveryDeclaredOption) {
  const ParsedCommandLine help = parse({"--help"});
  ASSERT_EQ(help.status, 0);
  for (const OptionDecl& d : rf::report::reportOptionTable()) {
    // The version option is passed over, as it is not held to this form of line.
    if (d.arity == rf::report::Arity::Version) continue;
    // A flag has an empty value name, not a null one, since its first character is read here.
    // --gap with LENGTH would be looked for as "--gap LENGTH", a flag by its name alone.
    const std::string shown = std::string(d.names) + (*d.valueName ? " " + std::string(d.valueName) : "");
    EXPECT_NE(help.out.find("  " + shown), std::string::npos) << shown;
    // The words are searched for in one piece, so help text broken over two lines would fail.
    EXPECT_NE(help.out.find(d.help), std::string::npos) << d.names;
  }
}

// Each list option takes the dialog's spellings of a number, word by word.
TEST(OptionTable, ListOptionsReadTheDialogsNumbers) {
  using Check = std::function<void(const rf::report::EvaluationRequest&)>;
  // The words the offset, tilt and feed options need before them.
  const Words po{"--frequency", "12", "--po"};
  // Takes its first list by value and so extends a copy; po can be used again in the next case.
  const auto with = [](Words a, const Words& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const struct {
    Words args;
    Check check;
  } cases[] = {
      {{"--frequency", "12", "--surface-rms", "1d-2"},
       [](const auto& r) {
         // The values are compared exactly: a number read in single precision and then widened
         // would not equal the literal 0.01.
         EXPECT_EQ(r.surfaceRms->main, 0.01);
         EXPECT_EQ(r.surfaceRms->sub, 0.01);
       }},
      {{"--frequency", "12", "--surface-rms", "1D-2,2.5q-2"},
       [](const auto& r) {
         // D and q are taken as exponent letters too, and may differ within one list: 2.5q-2 is
         // 0.025.
         EXPECT_EQ(r.surfaceRms->main, 0.01);
         EXPECT_EQ(r.surfaceRms->sub, 0.025);
       }},
      {{"--frequency", "12", "--struts", "3,1.5d0,3.5D1,4e1"},
       [](const auto& r) {
         // 3,1.5d0,3.5D1,4e1 fills count, width, foot radius and angle in that order; the count is
         // written as a plain whole number.
         EXPECT_EQ(r.struts->count, 3);
         EXPECT_EQ(r.struts->width, 1.5);
         EXPECT_EQ(r.struts->footRadius, 35.0);
         EXPECT_EQ(r.struts->angleDeg, 40.0);
       }},
      {with(po, {"--feed-offset", "1d-1,-2D-1"}),
       [](const auto& r) {
         EXPECT_EQ(r.alignment->feedAxial, 0.1);
         EXPECT_EQ(r.alignment->feedLateral, -0.2);
       }},
      {with(po, {"--sub-offset", "+3E-1"}),
       [](const auto& r) {
         EXPECT_EQ(r.alignment->subAxial, 0.3);
         // A missing second offset is 0, unlike --surface-rms, where a single value serves both
         // reflectors.
         EXPECT_EQ(r.alignment->subLateral, 0.0);
       }},
      {with(po, {"--sub-tilt", "-4.5d0"}), [](const auto& r) { EXPECT_EQ(r.alignment->subTiltDeg, -4.5); }},
      {with(po, {"--feed-model", "gaussian", "--feed-waist", "1.2d0,-5d-1"}),
       [](const auto& r) {
         EXPECT_EQ(r.poFeed.waistRadius, 1.2);
         EXPECT_EQ(r.poFeed.waistPosition, -0.5);
       }},
      {with(po, {"--feed-model", "gaussian", "--feed-taper", "-1.2q1,5.313d1"}),
       [](const auto& r) {
         EXPECT_EQ(r.poFeed.taperDb, -12.0);
         EXPECT_EQ(r.poFeed.taperAngleDeg, 53.13);
       }},
      {with(po, {"--feed-model", "horn", "--feed-horn", "8d-1,3", "--feed-phase-centre", "1d-1"}),
       [](const auto& r) {
         EXPECT_EQ(r.poFeed.hornRadius, 0.8);
         EXPECT_EQ(r.poFeed.hornSlant, 3.0);
         // A number sets the phase centre. The word fit, in the next case, leaves it empty.
         EXPECT_EQ(r.poFeed.phaseCentre, 0.1);
       }},
      {with(po, {"--feed-model", "horn", "--feed-horn", "8d-1,3", "--feed-phase-centre", "fit"}),
       [](const auto& r) { EXPECT_FALSE(r.poFeed.phaseCentre); }},
  };
  for (const auto& c : cases) {
    const ParsedCommandLine parsed = parse(c.args);
    // The options are present only after a successful parse, so this must stop the test before
    // they are read.
    ASSERT_TRUE(parsed.options) << c.args.back() << ": " << parsed.err;
    c.check(parsed.options->design);
  }
}

// A word that is no number is refused in the words --focal's is, and a list
// of the wrong length or values by the form the option takes.
TEST(OptionTable, ListOptionsRefuseWhatTheReaderRefuses) {
  const Words po{"--frequency", "12", "--po"};
  const Words gaussian{"--frequency", "12", "--po", "--feed-model", "gaussian"};
  // The base words are complete and valid for their feed model, so each row below is refused for
  // its added option alone.
  const Words horn{"--frequency", "12", "--po", "--feed-model", "horn", "--feed-horn", "1,0"};
  const auto with = [](Words a, const Words& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // The wording for a single number, which the list options below must repeat with their own name.
  EXPECT_EQ(parse({"--focal", "0x1"}).err, refusal("--focal: '0x1' is not a number"));
  // Hexadecimal, inf and nan are spellings the C library's strtod would accept, but here they are
  // no numbers. 1e999 is a number too large for a double, which ends near 1.8e308, and has its own
  // message. An empty word, as between the commas of 1,,2, is refused rather than skipped. The
  // limit of the tilt is strict: 9d1 is 90 and is refused.
  const struct {
    Words args;
    const char* problem;
  } cases[] = {
      {{"--frequency", "12", "--surface-rms", "0x1"}, "--surface-rms: '0x1' is not a number"},
      {{"--frequency", "12", "--surface-rms", "0.01,0x1p3"}, "--surface-rms: '0x1p3' is not a number"},
      {{"--frequency", "12", "--surface-rms", "inf"}, "--surface-rms: 'inf' is not a number"},
      {{"--frequency", "12", "--surface-rms", "1e999"}, "--surface-rms: '1e999' is beyond double precision"},
      {{"--frequency", "12", "--surface-rms", "0.01,0.01,0.01"}, "--surface-rms: MAIN[,SUB], each 0 or more"},
      {{"--frequency", "12", "--surface-rms", "-1d-2"}, "--surface-rms: MAIN[,SUB], each 0 or more"},
      {{"--frequency", "12", "--struts", "3,1,nan"}, "--struts: 'nan' is not a number"},
      {{"--frequency", "12", "--struts", "3,1"},
       "--struts: N,WIDTH,FOOT_RADIUS[,ANGLE] with N a whole number from 1 to 16 and WIDTH greater than 0"},
      {with(po, {"--feed-offset", "0X1"}), "--feed-offset: '0X1' is not a number"},
      {with(po, {"--sub-offset", "1,,2"}), "--sub-offset: '' is not a number"},
      {with(po, {"--sub-tilt", "-inf"}), "--sub-tilt: '-inf' is not a number"},
      {with(po, {"--sub-tilt", "9d1"}), "--sub-tilt: DEGREES, less than 90 in size"},
      {with(gaussian, {"--feed-waist", "0x1"}), "--feed-waist: '0x1' is not a number"},
      {with(gaussian, {"--feed-taper", "-12"}),
       "--feed-taper: DB,ANGLE with DB below 0 and ANGLE between 0 and 90 degrees"},
      {with(po, {"--feed-model", "horn", "--feed-horn", "1,0x0"}), "--feed-horn: '0x0' is not a number"},
      {with(horn, {"--feed-phase-centre", "0x1"}), "--feed-phase-centre: '0x1' is not a number or 'fit'"},
      {with(horn, {"--feed-phase-centre", "1,2"}), "--feed-phase-centre: a length or 'fit'"},
  };
  for (const auto& c : cases) {
    const ParsedCommandLine parsed = parse(c.args);
    EXPECT_FALSE(parsed.options) << c.problem;
    // The same status as for other wrong usage, and no options, so a caller cannot go on with a
    // partly read design.
    EXPECT_EQ(parsed.status, rf::report::kStatusUsage) << c.problem;
    EXPECT_EQ(parsed.err, refusal(c.problem));
  }
}

}  // namespace
