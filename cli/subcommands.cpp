/*
 * Turns the words after the program's name into one run of a row of the subcommand table, with an
 * exit status, and writes the help texts from that same table. dispatch finds the row by its first
 * argument, answers a help switch behind it, and otherwise hands the remaining arguments to the
 * row's runner through run_work, which turns exceptions into messages and statuses. The study and
 * optimise rows name a field of the caller's ReportWork instead of a runner, so dispatch returns
 * nothing for them when no ReportWork is given. The table is constant and checked while compiling,
 * and the layout code relies on that check. is_subcommand is the gate to ask first, because
 * dispatch itself treats an unknown first word as a request for help.
 */
#include "cli/subcommands.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <iterator>
#include <optional>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

#include "app/names.h"
#include "app/study_lab.h"
#include "core/units.h"
#include "circulation/tripping.h"
#include "cli/calculation_commands.h"
#include "cli/command_line.h"
#include "core/numbers.h"
#include "core/ranges.h"
#include "core/units.h"
#include "core/version.h"
#include "study/study.h"

namespace cli {

namespace {

// One constant serves the table's row, help_subcommand's lookup and run_help's test for "help
// help", so the three cannot drift apart.
constexpr std::string_view HELP_NAME = "help";

// The switches that ask for help: first, as "help" does, or anywhere behind a subcommand.
constexpr std::array<std::string_view, 2> HELP_SWITCHES{"--help", "-h"};

// ---- The subcommands' own help, after the usage -------------------------------------------

std::string calc_help(core::UnitSet units) {
    // Takes a member name in its oilfield spelling and returns the spelling for the chosen set, so
    // the help quotes the names through the same core function for every set.
    const auto in_set = [units](core::Quantity quantity, std::string_view name) {
        return core::name_in_set(units, quantity, name);
    };
    // The line breaks inside the literals are set by hand around the inserted names. Nothing
    // rewraps the text, so a longer inserted name makes its line longer instead of moving words to
    // the next one.
    return "Calculates the project's inputs (the built-in example without PROJECT.json) as \"Calculate &\n"
           "review\" does and prints its three panes: the selected case, the nozzle-size sensitivity\n"
           "table and the review notes.\n"
           "\n"
           "  --json          print one JSON object instead: the project name, the sensitivity range,\n"
           "                  the inputs, the project's circulating system when it has one, the\n"
           "                  thirteen result values, the sensitivity rows and the notes, with reals\n"
           "                  in round-trip text; it loads as a project\n"
           "  --losses FORM   where the surface, drillstring/BHA and annular losses come from:\n"
           "                  entered, the project's three loss fields; model, the project's\n"
           "                  circulating system at the project's flow and mud weight (the example\n"
           "                  well without PROJECT.json; a project without one is refused). Without\n"
           "                  it, the project's own choice (entered for the built-in example)\n"
           "  --units SET     the unit set of the panes and of the JSON's result, sensitivity rows\n"
           "                  and notes: oilfield (the default), metric or si; in " +
           std::string(core::unit_set_name(units)) + " the members are\n"
           "                  " + in_set(core::Quantity::flow_area, "tfa_in2") + ", " +
           in_set(core::Quantity::pressure, "estimated_spp_psi") + ", " + in_set(core::Quantity::power, "hhp") + ", " +
           in_set(core::Quantity::flow_rate, "max_flow_at_spp_gpm") + " and\n"
           "                  the like. The project's inputs are read and written in oilfield units\n"
           "                  in every set, so the JSON still loads as a project\n";
}

// Builds the study's help in three steps: the fixed opening, one generated line per parameter with
// its key and bounds, and the fixed options after them. Because the middle part is read from
// study::PARAMETERS, a parameter added there shows up here without an edit.
std::string study_help(core::UnitSet units) {
    std::string text =
        "Runs the study lab's multi-parameter study around the project's inputs (the built-in\n"
        "example without PROJECT.json), writes its comprehensive report package (dashboard, CSV,\n"
        "Word and PDF reports) and prints the study summary and the paths written.\n"
        "\n"
        "  --vary KEY=RANGE  a parameter to vary: at most four, each key once. RANGE is read as\n"
        "                    the study lab reads that box: start:end:step (for example\n"
        "                    400:600:50) or comma-separated values; a blank RANGE holds the\n"
        "                    project's value. The keys vary in this order, the first slowest:\n";
    // The note on the set appears outside oilfield only, so the oilfield help goes straight from
    // the sentence on --vary to the list of keys.
    if (units != core::UnitSet::oilfield) {
        text += "                    (keys, values and bounds in " + std::string(core::unit_set_label(units)) + ")\n";
    }
    // One index reads both study::PARAMETERS and app::STUDY_BOX_QUANTITIES. The two must keep the
    // same order, and the second must be at least as long as the first, or a bound would be
    // converted with another parameter's quantity.
    for (std::size_t i = 0; i < study::PARAMETERS.size(); ++i) {
        const study::Parameter& parameter = study::PARAMETERS[i];
        std::string line = "                      " + app::parameter_key_in_set(units, parameter);
        // Pads the key so that the bounds line up at column 44, yet always leaves at least one
        // space. A line of 30 characters gets 14 spaces; one of 50 characters is past the column
        // and gets a single space, where a plain resize to 44 would cut the key short.
        line.resize(std::max<std::size_t>(line.size() + 1, 44), ' ');
        // Empty for a parameter without a physical unit; its bounds are then printed as stored,
        // whatever the set.
        const std::optional<core::Quantity> quantity = app::STUDY_BOX_QUANTITIES[i];
        // The bounds are stored as one number each and converted only for display. The lambda is
        // used within this pass of the loop, so capturing the loop's locals by reference is sound.
        const auto bound = [&](double value) {
            return core::general_text(quantity ? core::shown_value(units, *quantity, value) : value);
        };
        text += line + bound(parameter.minimum) + " to " + bound(parameter.maximum);
        // A unit follows the bounds only when the parameter has a quantity and the set is not
        // oilfield. The test on quantity must come first, since the next line dereferences it.
        if (quantity && units != core::UnitSet::oilfield)
            text += " " + std::string(core::unit_of(units, *quantity).symbol);
        text += "\n";
    }
    text +=
        "  --out DIR         the package folder; without it a new folder\n"
        "                    {project}-multi-parameter-{YYYYMMDD-HHMMSS} in\n"
        "                    Documents/Brevanto Bit Hydraulics Reports, as the study lab uses\n"
        "  --losses FORM     where each case's surface, drillstring/BHA and annular losses come\n"
        "                    from: entered, the same at every case; scaled, those at the project's\n"
        "                    flow x (Q/Q0)^M at the case's flow; model, the project's circulating\n"
        "                    system at the case's flow and mud weight (the example well without\n"
        "                    PROJECT.json; a project without one is refused; the three losses\n"
        "                    cannot be varied). Without it, the project's own choice (entered for\n"
        "                    the built-in example)\n"
        "  --exponent M      the scaled losses' exponent, 1 to 2.5 (1.86)\n"
        "  --units SET       oilfield, metric or si: the set the keys and ranges are given in and\n"
        "                    the summary and the package are written in (oilfield)\n";
    // The second fixed part was appended after the loop, so the order of the help is that of its
    // text: the keys sit under --vary and before --out.
    return text;
}

// Assembles one long text in which the sentences are shared by all the sets and only the pieces
// that name a unit or move a line break differ. Those pieces go through in_unit and oilfield_or,
// so a change to a shared sentence reaches every set, while a change to a piece must be made in
// both of its variants.
std::string optimise_help(core::UnitSet units) {
    using core::Quantity;
    // Returns an owned string, which lets the callers join it to literals with + on either side.
    const auto symbol = [units](Quantity quantity) { return std::string(core::unit_of(units, quantity).symbol); };
    // In another set each value's unit is named and the lines break where they must; US
    // oilfield's help stays as it was.
    const bool oilfield = units == core::UnitSet::oilfield;
    // A line break followed by the indent of the option descriptions. It stands in for a space
    // wherever a named unit makes the line too long.
    const std::string wrap = "\n                      ";
    // Gives nothing in oilfield and ", in UNIT" otherwise. The option names already carry PSI, PPG
    // or HP as placeholders, which match the values' units in oilfield only.
    const auto in_unit = [&](Quantity quantity) { return oilfield ? std::string() : ", in " + symbol(quantity); };
    // Both arguments are evaluated before the choice, whichever set is in use, so neither may
    // depend on the set being the right one. The result is a new string, so it may outlive
    // temporaries passed in.
    const auto oilfield_or = [oilfield](std::string_view oilfield_text, const std::string& other) {
        return oilfield ? std::string(oilfield_text) : other;
    };
    // The oilfield variant prints the two limits as they are stored, in gpm. The other passes each
    // limit with its side of the range, lowest or highest, to bound_text and ends with the unit's
    // symbol. The view on the joined oilfield text is good only until the end of this statement,
    // and the lambda copies it before then.
    const std::string flow_bounds =
        oilfield_or(core::general_text(core::MIN_FLOW_GPM) + " to " + core::general_text(core::MAX_FLOW_GPM),
                    core::bound_text(units, Quantity::flow_rate, core::MIN_FLOW_GPM, core::BoundSide::lowest) + " to " +
                        core::bound_text(units, Quantity::flow_rate, core::MAX_FLOW_GPM, core::BoundSide::highest) +
                        " " + symbol(Quantity::flow_rate));
    // Reading the pieces in order shows how the variants meet. After the flow bounds, oilfield
    // adds a space and stays on the line, while the other sets add wrap. For --max-ecd the bracket
    // opens before the break in oilfield and after it otherwise, because the unit is named first
    // and takes up the room.
    return "Runs the nozzle optimiser on the project's inputs (the built-in example without\n"
           "PROJECT.json) as the optimiser window does and prints its result pane. What is not given\n"
           "takes the window's default:\n"
           "\n"
           "  --count N           nozzles in a set, 1 to 12 (the project's nozzle count)\n"
           "  --sizes A:B         smallest and largest size in 32nds, 4 to 64 (8:20)\n"
           "  --flows RANGE       flows in " +
           symbol(Quantity::flow_rate) +
           ", start:end:step or comma-separated values as the study lab\n"
           "                      reads them, " +
           flow_bounds + oilfield_or(" ", wrap) +
           "(the project's flow alone)\n"
           "  --min-margin PSI    the margin a feasible case keeps at least" +
           in_unit(Quantity::pressure) +
           " (0)\n"
           "  --exponent M        the exponent of the scaled losses' growth with flow, 1 to 2.5 (1.86)\n"
           "  --objective OBJ     hhp for the most bit hydraulic horsepower, impact for the most jet\n"
           "                      impact force (hhp)\n"
           "  --losses FORM       where the surface, drillstring/BHA and annular losses at each flow come\n"
           "                      from: scaled, the project's entered losses x (Q/Q0)^M; model, the\n"
           "                      project's circulating system (the example well without PROJECT.json;\n"
           "                      a project without one is refused). The motor differential stays as\n"
           "                      entered (scaled)\n"
           "  --max-ecd PPG       the highest ECD at the bit a feasible case may have" +
           oilfield_or(" (model losses only;" + wrap, in_unit(Quantity::density) + wrap + "(model losses only; ") +
           "the well's own maximum ECD, when it has one)\n"
           "  --min-annular-velocity FTMIN\n"
           "                      the smallest annular velocity a feasible case may have, in " +
           symbol(Quantity::annular_velocity) +
           "\n"
           "                      (model losses only)\n"
           "  --max-pump-power HP the highest pump power, SPP x Q / 1714, a feasible case may need" +
           oilfield_or("; it" + wrap + "stands", in_unit(Quantity::power) + ";" + wrap + "it stands") +
           " in for a maximum SPP that the project lacks\n"
           "                      Each of the three limits may be given as none: no such limit (for\n"
           "                      --max-ecd, not even the well's own)\n"
           "  --fracture-margin PPG\n"
           "                      how far below the fracture gradient a feasible case's ECD stays at\n"
           "                      every judged depth of the well's pressure profile" +
           oilfield_or(" (model losses from" + wrap + "a well with",
                       in_unit(Quantity::density) + wrap + "(model losses from a well with") +
           " a fracture gradient only; 0)\n"
           "  --survey FILE       the circulating system's survey from a CSV or text file, read as\n"
           "                      well-path reads it (model losses only)\n"
           "  --csv FILE          write the optimiser CSV of every case there as well" +
           oilfield_or("", "," + wrap + "its columns named in the set (" +
                               core::name_in_set(units, Quantity::flow_rate, "flow_gpm") + ", " +
                               core::name_in_set(units, Quantity::pressure, "spp_psi") + ", " +
                               core::name_in_set(units, Quantity::power, "hhp") + ")") +
           "\n"
           "  --units SET         the set the values above are read in and the pane and the CSV are\n"
           "                      written in: oilfield (gpm, psi, ppg, ft/min, hp; without it), metric\n"
           "                      (L/min, bar, SG, m/min, kW) or si (m\u00b3/min, kPa, kg/m\u00b3, m/min, kW)\n";
}

// Follows the pattern of optimise_help with fewer pieces that vary: the flow unit, the flow
// bounds, the density unit of the profile and, outside oilfield, a closing remark on how the JSON
// members are named.
std::string circulation_help(core::UnitSet units) {
    using core::Quantity;
    const auto symbol = [units](Quantity quantity) { return std::string(core::unit_of(units, quantity).symbol); };
    // Kept in a variable because the text needs the same symbol twice, for --flow and for --flows.
    const std::string flow = symbol(Quantity::flow_rate);
    // The limits are held in gpm. Oilfield prints them unchanged; another set goes through
    // bound_text, which is told which end of the range it is writing.
    const auto bound = [units](double gpm, core::BoundSide side) {
        return units == core::UnitSet::oilfield ? core::general_text(gpm)
                                                : core::bound_text(units, Quantity::flow_rate, gpm, side);
    };
    const std::string flow_bounds = bound(core::MIN_FLOW_GPM, core::BoundSide::lowest) + " to " +
                                    bound(core::MAX_FLOW_GPM, core::BoundSide::highest);
    // The remark on member names is chosen in the middle of the expression. In oilfield it is an
    // empty string, so the --json paragraph ends with "the tightest points" and the line break
    // after it is shared by both variants.
    return "Calculates the project's circulating system (the built-in example and its example well\n"
           "without PROJECT.json; a project without one is refused) at the project's flow and mud\n"
           "weight, and prints every section of the surface equipment, the string and the annulus\n"
           "(MD, geometry, velocity, Re, regime, loss), the three sums, the ECD at the bit, the\n"
           "smallest annular velocity and each annular section's hole cleaning.\n"
           "\n"
           "  --flow GPM      one flow in " +
           flow +
           " instead of the project's\n"
           "  --flows RANGE   several flows in " +
           flow +
           ", start:end:step or comma-separated values as the\n"
           "                  study lab reads them, " +
           flow_bounds +
           ": one line per flow with the three losses,\n"
           "                  the SPP with the project's nozzles and motor differential, the ECD and\n"
           "                  the smallest annular velocity\n"
           "  --survey FILE   the survey from a CSV or text file in place of the project's, read as\n"
           "                  well-path reads it\n"
           "  --profile       print the pressure profile at each flow after the table: at every\n"
           "                  judged point the MD, TVD, pore pressure, fracture gradient, ECD,\n"
           "                  fracture margin and overbalance (" +
           symbol(Quantity::density) +
           "), and the tightest points\n"
           "  --json          print one JSON object instead: the rheology model and, per flow, every\n"
           "                  section, the sums, the ECD, the smallest annular velocity and the SPP,\n"
           "                  with reals in round-trip text and null where a figure does not apply;\n"
           "                  for a well with a survey or a pressure window (any well with --profile)\n"
           "                  also the profile at every judged point and the tightest points" +
           (units == core::UnitSet::oilfield
                ? std::string()
                : ";\n                  members named in the set's units (\"" +
                      core::name_in_set(units, Quantity::flow_rate, "flow_gpm") + "\", \"" +
                      core::name_in_set(units, Quantity::density, "ecd_ppg") + "\")") +
           "\n"
           "  --units SET     the set --flow and --flows are read in and every figure is written in:\n"
           "                  oilfield (gpm, psi, ppg, ft; without it), metric (L/min, bar, SG, m)\n"
           "                  or si (m\u00b3/min, kPa, kg/m\u00b3, m)\n";
}

// Needs no oilfield variant of its sentences: the units occur only inside column and member names,
// and the core functions supply those for every set.
std::string well_path_help(core::UnitSet units) {
    // For the members that are lengths. The dog-leg severity has a quantity of its own and is
    // therefore named by a separate call below.
    const auto length = [&](std::string_view name) { return core::name_in_set(units, core::Quantity::length, name); };
    return "Prints the stations of the project's well path (the built-in example's example well, a\n"
           "vertical one, without PROJECT.json; a project without a circulating system is refused),\n"
           "worked by minimum curvature: MD, inclination, azimuth, TVD, north, east and the dog-leg\n"
           "severity of each, then the bit's MD and TVD. The circulating system is checked as the\n"
           "circulation subcommand checks it.\n"
           "\n"
           "  --survey FILE   the survey from a CSV or text file in place of the project's survey\n"
           "                  or bit TVD: a row per station with " +
           core::text_in_set(units, core::Quantity::length, "MD (ft)") +
           ", inclination (deg) and\n"
           "                  azimuth (deg) separated by tabs, commas, semicolons or spaces, as\n"
           "                  spreadsheets copy and save them; header rows without a number are\n"
           "                  skipped, a bad row is named by its line; at most 1 MB\n"
           "  --json          print one JSON object instead: \"stations\" (" +
           length("md_ft") + ", inclination_deg,\n                  azimuth_deg, " + length("tvd_ft") + ", " +
           length("north_ft") + ", " + length("east_ft") + ", " +
           core::name_in_set(units, core::Quantity::dog_leg_severity, "dls_deg_100ft") +
           ") and\n"
           "                  \"" +
           length("bit_tvd_ft") +
           "\", with reals in round-trip text\n"
           "  --units SET     oilfield, metric or si: the survey file's MDs are read in that set's\n"
           "                  unit, and the stations are written in it (oilfield)\n";
}

// Writes the ranges and defaults of the trip options from the bounds and constants in circulation,
// so that the help follows them when they change. The range and fallback lambdas do this for each
// option; a value without a unit, such as the clinging constant, passes std::nullopt as its
// quantity.
std::string trip_help(core::UnitSet units) {
    using core::general_text;
    using core::Quantity;
    const bool oilfield = units == core::UnitSet::oilfield;
    // "1 to 1,000 ft/min" as the sentences name the range in the set; the oilfield help names the
    // speed's unit alone.
    const auto range = [&](std::optional<Quantity> quantity, const circulation::Bounds& bounds) {
        // Only a value with a quantity is converted. The clinging constant and the peak factor
        // have none, so they take the path below in every set.
        if (quantity && !oilfield) return core::range_text(units, *quantity, bounds.lowest, bounds.highest);
        // Relies on the text of the bounds starting with "from " and removes those five
        // characters: "from 1 to 1,000 ft/min" becomes "1 to 1,000 ft/min". If that wording
        // changed, this would cut into the range itself.
        std::string text = bounds.text().substr(std::string_view("from ").size());
        // Drops the last word, the unit, except for the speed, so a text ending in "5 ppg" would
        // end in "5". The test for an empty unit matters: without it the upper bound would be the
        // last word and would be lost. Only one word goes, so a unit has to be written without a
        // space.
        if (quantity != Quantity::annular_velocity && !bounds.unit.empty()) text.resize(text.rfind(' '));
        return text;
    };
    // Writes the default in brackets with its leading space, so it joins directly onto the range
    // before it. Its choice between converting and printing as stored follows the same condition
    // as range, which keeps a range and its default in one unit.
    const auto fallback = [&](std::optional<Quantity> quantity, double value) {
        return " (" + (quantity && !oilfield ? core::box_text(units, *quantity, value) : general_text(value)) + ")";
    };
    // The limit of 1,000 ft/min is the same speed in both variants: 1,000 x 0.3048 = 304.8 m/min.
    // The two numbers are written by hand here and again in speed_words, so a change of the limit
    // has to be made in all of these places.
    const std::string intro =
        oilfield ? "running and pulling EMW at every judged point against the pressure window, and the fastest\n"
                   "safe running and pulling speeds (whole ft/min up to 1,000) with their limiting points. What is\n"
                   "not given takes the project's trip settings, or these defaults:\n"
                 : "running and pulling EMW at every judged point against the pressure window, and the fastest\n"
                   "safe running and pulling speeds (sought in whole ft/min up to 1,000, shown in m/min up to\n"
                   "304.8) with their limiting points. What is not given takes the project's trip settings, or\n"
                   "these defaults, in the units of the set:\n";
    // The words are quoted as the JSON gives them in place of a number. The upper one names the
    // limit of the search in the set's own unit, with metric and SI sharing m/min.
    const std::string speed_words =
        oilfield ? "(\"none\", \"no limit\" or \"1000 or more\" where they are no\n                      number)"
                 : "(\"none\", \"no limit\" or \"304.8 or more\" where they are no\n                      number)";
    // The expression begins with a literal joined to intro, a std::string, so each later + works
    // on a string. The caveat comes last, set off by a blank line, and is taken from circulation
    // so that its wording is kept in one place.
    return "Calculates the surge and swab of a trip with the project's circulating system (the built-in\n"
           "example and its example well without PROJECT.json; a project without one is refused) and the\n"
           "project's mud weight, pump off: each annular section's pressure at the trip speed, the\n" +
           intro +
           "\n"
           "  --speed FTMIN       the average speed of a stand, " +
           range(Quantity::annular_velocity, circulation::TRIP_SPEED_BOUNDS) +
           fallback(Quantity::annular_velocity, circulation::DEFAULT_TRIP_SPEED_FTMIN) +
           "\n"
           "  --pipe closed|open  the pipe's end: closed (a float valve or a plugged bit), or open, the\n"
           "                      displaced steel split between the annulus and the bore (closed)\n"
           "  --clinging KC       the clinging constant, the share of the pipe's speed that the mud\n"
           "                      beside it takes, " +
           range(std::nullopt, circulation::CLINGING_CONSTANT_BOUNDS) +
           fallback(std::nullopt, circulation::DEFAULT_CLINGING_CONSTANT) +
           "\n"
           "  --peak-factor F     the peak speed of a stand over its average, " +
           range(std::nullopt, circulation::PEAK_FACTOR_BOUNDS) +
           fallback(std::nullopt, circulation::DEFAULT_PEAK_FACTOR) +
           "\n"
           "  --margin PPG        the safety margin kept from the fracture and pore values, " +
           range(Quantity::density, circulation::SAFETY_MARGIN_BOUNDS) +
           fallback(Quantity::density, circulation::DEFAULT_SAFETY_MARGIN_PPG) +
           "\n"
           "  --stand-length FT   the stand's length for the seconds per stand, " +
           range(Quantity::length, circulation::STAND_LENGTH_BOUNDS) +
           fallback(Quantity::length, circulation::DEFAULT_STAND_LENGTH_FT) +
           "\n"
           "  --schedule STEP_FT  also the fastest safe speeds at bit depths from the bit upward every\n"
           "                      STEP_FT, " +
           range(Quantity::length, circulation::SCHEDULE_STEP_BOUNDS) +
           ", the string shortened from its top\n"
           "  --survey FILE       the survey from a CSV or text file in place of the project's, read as\n"
           "                      well-path reads it\n"
           "  --json              print one JSON object instead: the sections, the judged points, the\n"
           "                      fastest speeds " +
           speed_words +
           " and their limiting points, and with --schedule the schedule,\n"
           "                      with reals in round-trip text and null where a figure does not apply\n"
           "  --units SET         oilfield, metric or si: the options' values are read in that set's units\n"
           "                      (m/min, m and SG in metric, kg/m\u00b3 for the margin in SI), the survey\n"
           "                      file's MDs too, and the texts and JSON members are written in them\n"
           "                      (oilfield)\n"
           "\n" +
           std::string(circulation::TRIP_CAVEAT) + "\n";
}

// ---- The work of help and --version --------------------------------------------------------

void run_help(const std::vector<std::string>& arguments, std::ostream& out);

// Ignores its arguments, so further words after --version change nothing. The unnamed parameter is
// there because every runner in the table must have the same signature.
void print_version(const std::vector<std::string>&, std::ostream& out) { out << "orifexa " << core::VERSION << '\n'; }

// ---- The table -----------------------------------------------------------------------------

// The optimiser's usage is too long for one line: its own help breaks it before these
// arguments, the general help before those.
constexpr std::string_view OPTIMISE_HELP_BREAKS[] = {"[--min-margin PSI]", "[--losses model|scaled]",
                                                     "[--max-pump-power HP]", "[--units oilfield|metric|si]"};
// The general help starts a usage at column 2 and the own help at column 15, after "Usage: orifexa
// ", so the listing has 13 more columns. Its first line therefore holds "[--min-margin PSI]" as
// well and breaks only before "[--exponent M]".
constexpr std::string_view OPTIMISE_LISTED_BREAKS[] = {"[--exponent M]", "[--max-ecd PPG]", "[--fracture-margin PPG]",
                                                       "[--units oilfield|metric|si]"};
// In the circulation subcommand's own help the usage takes three lines, with the second starting
// at "[--survey FILE]".
constexpr std::string_view CIRCULATION_HELP_BREAKS[] = {"[--survey FILE]", "[--units oilfield|metric|si]"};
// In the general help the wider line holds the arguments up to "[--json]", so one break is enough.
constexpr std::string_view CIRCULATION_LISTED_BREAKS[] = {"[--units oilfield|metric|si]"};
// Entries must follow the order of the usage text, here --peak-factor before --schedule, because
// each search starts behind the previous match.
constexpr std::string_view TRIP_HELP_BREAKS[] = {"[--peak-factor F]", "[--schedule STEP_FT]"};
// Both lists for trip have two breaks, but the listing's fall one argument later, where its wider
// lines end.
constexpr std::string_view TRIP_LISTED_BREAKS[] = {"[--margin PPG]", "[--survey FILE]"};
// For the general help, which leaves --exponent and --units together on the second line.
constexpr std::string_view STUDY_BREAKS[] = {"[--losses entered|scaled|model]"};
// For the study's own help, where --units moves to a third line.
constexpr std::string_view STUDY_HELP_BREAKS[] = {"[--losses entered|scaled|model]", "[--units oilfield|metric|si]"};

// The one source for lookup, usage lines, help and running. Designated initialisers must follow
// the members' order of declaration, and a member left out keeps its default: no breaks, no help
// text, no runner. The break lists are held as spans, so the arrays above must stay at namespace
// scope to live as long as the table. The rows' order is the order of the general help, and names
// must differ, since the first match wins.
constexpr Subcommand SUBCOMMANDS[] = {
    {.name = "calc",
     .usage = "[PROJECT.json] [--json] [--losses entered|model] [--units oilfield|metric|si]",
     .options = CALC_OPTIONS,
     .summary = "the selected case, the nozzle-size sensitivity table and the review notes",
     .help = calc_help,
     .work = run_calc},
    {.name = "study",
     .usage = "[PROJECT.json] --vary KEY=RANGE ... [--out DIR] [--losses entered|scaled|model] [--exponent M] "
              "[--units oilfield|metric|si]",
     .help_breaks = STUDY_HELP_BREAKS,
     .listed_breaks = STUDY_BREAKS,
     .options = STUDY_OPTIONS,
     .summary = "a multi-parameter study and its Word + PDF report package",
     .help = study_help,
     .report_work = &ReportWork::study},
    {.name = "optimise",
     .usage = "[PROJECT.json] [--count N] [--sizes A:B] [--flows RANGE] [--min-margin PSI] [--exponent M] "
              "[--objective hhp|impact] [--losses model|scaled] [--max-ecd PPG] [--min-annular-velocity FTMIN] "
              "[--max-pump-power HP] [--fracture-margin PPG] [--survey FILE] [--csv FILE] [--units oilfield|metric|si]",
     .help_breaks = OPTIMISE_HELP_BREAKS,
     .listed_breaks = OPTIMISE_LISTED_BREAKS,
     .options = OPTIMISE_OPTIONS,
     .summary = "the nozzle optimiser's ranked nozzle sets, and its CSV",
     .help = optimise_help,
     .report_work = &ReportWork::optimise},
    {.name = "circulation",
     .usage = "[PROJECT.json] [--flow GPM | --flows RANGE] [--survey FILE] [--profile] [--json] "
              "[--units oilfield|metric|si]",
     .help_breaks = CIRCULATION_HELP_BREAKS,
     .listed_breaks = CIRCULATION_LISTED_BREAKS,
     .options = CIRCULATION_OPTIONS,
     .summary = "the circulating system's section losses, ECD and hole cleaning, at one flow or several",
     .help = circulation_help,
     .work = run_circulation},
    {.name = "well-path",
     .usage = "[PROJECT.json] [--survey FILE] [--json] [--units oilfield|metric|si]",
     .options = WELL_PATH_OPTIONS,
     .summary = "the well path's stations by minimum curvature and the bit's TVD",
     .help = well_path_help,
     .work = run_well_path},
    {.name = "trip",
     .usage = "[PROJECT.json] [--speed FTMIN] [--pipe closed|open] [--clinging KC] [--peak-factor F] [--margin PPG] "
              "[--stand-length FT] [--schedule STEP_FT] [--survey FILE] [--json] [--units oilfield|metric|si]",
     .help_breaks = TRIP_HELP_BREAKS,
     .listed_breaks = TRIP_LISTED_BREAKS,
     .options = TRIP_OPTIONS,
     .summary = "surge and swab, the fastest safe running and pulling speeds, and their schedule by bit depth",
     .help = trip_help,
     .work = run_trip},
    {.name = HELP_NAME,
     .usage = "[calc | study | optimise | circulation | well-path | trip]",
     .listed_usage = "[SUBCOMMAND]",
     .summary = "this text, or one subcommand's",
     .work = run_help},
    {.name = "--version", .usage = "", .summary = "the version", .work = print_version},
};

// Each break names an argument of the usage, in the usage's order.
constexpr bool breaks_fit(std::string_view usage, std::span<const std::string_view> breaks) {
    // Where the next search starts. Moving it past each match makes the check one of order as well
    // as of presence. An empty list of breaks passes without a search, as calc's does.
    std::size_t from = 0;
    for (const std::string_view before : breaks) {
        const std::size_t at = usage.find(before, from);
        // A break may not be the first argument and must follow a space, because laid_out throws
        // away the character before it. Without this, laid_out would compute a wrong length or
        // lose a character of the usage.
        if (at == std::string_view::npos || at == 0 || usage[at - 1] != ' ') return false;
        from = at + before.size();
    }
    return true;
}

// Runs while compiling, so it can use only what is constant: the texts, the break lists and
// whether a runner is set.
constexpr bool table_is_sound() {
    for (const Subcommand& subcommand : SUBCOMMANDS) {
        // The two tests are equal when both runners are missing and also when both are set, so
        // this one comparison refuses either mistake and accepts exactly one runner.
        if ((subcommand.work == nullptr) == (subcommand.report_work == nullptr)) return false;
        if (!breaks_fit(subcommand.usage, subcommand.help_breaks)) return false;
        if (!breaks_fit(subcommand.usage, subcommand.listed_breaks)) return false;
    }
    return true;
}
// A bad row stops the build. That is why laid_out does not test its searches and run_work calls a
// table runner without a test for null.
static_assert(table_is_sound(), "every subcommand has one runner, and its usage breaks before its own arguments");

// ---- Texts made from the table -------------------------------------------------------------

// "NAME USAGE" with the usage broken before each of breaks, its further lines aligned under
// its first argument when the text stands at column `column`.
std::string laid_out(std::string_view name, std::string_view usage, std::span<const std::string_view> breaks,
                     std::size_t column) {
    std::string text(name);
    // Without a usage the name stands alone, with no trailing space, as for --version.
    if (usage.empty()) return text;
    text += ' ';
    // Measured once the name and its space are in the text. For trip that is 5 characters, so
    // further lines are indented by 15 + 5 = 20 spaces in its own help and by 2 + 5 = 7 in the
    // general one.
    const std::string indent = '\n' + std::string(column + text.size(), ' ');
    // Start of the part of the usage that is not yet written; it begins at a break's own text, so
    // nothing is written twice.
    std::size_t line = 0;
    std::size_t search = 0;  // as breaks_fit searches
    for (const std::string_view before : breaks) {
        const std::size_t at = usage.find(before, search);
        // Copies up to, but not including, the space before the break, which the line break
        // replaces. With usage "[A] [B]" and break "[B]", at is 4 and line is 0, so 4 - 1 - 0 = 3
        // characters are copied: "[A]".
        text.append(usage.substr(line, at - 1 - line)).append(indent);
        line = at;
        // Must move on just as breaks_fit does. If the two searched differently, the compile-time
        // check would no longer vouch for the matches found here.
        search = at + before.size();
    }
    // Adds what follows the last break, or the whole usage when the list is empty.
    return text.append(usage.substr(line));
}

// What a subcommand's own help and the hint after a usage error start with.
constexpr std::string_view USAGE_LEAD = "Usage: orifexa ";

// Calls the row's help function without a test, so callers must first make sure that it is not
// null; run_help and dispatch both do. The length of USAGE_LEAD is passed as the column, so
// further usage lines align behind it.
std::string own_help(const Subcommand& subcommand, core::UnitSet units) {
    return std::string(USAGE_LEAD) +
           laid_out(subcommand.name, subcommand.usage, subcommand.help_breaks, USAGE_LEAD.size()) + "\n\n" +
           subcommand.help(units);
}

// The set a help asks for among its arguments ("--units NAME" or "--units=NAME"), US oilfield
// without one.
core::UnitSet help_units(std::span<const std::string> arguments) {
    // The first request for a set decides and the rest is not looked at, so a second --units has
    // no effect on the help.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument.starts_with(std::string(UNITS_OPTION.name) + "=")) {
            // Skips the option's name and the equals sign, so "--units=metric" passes on "metric".
            // With nothing behind the sign an empty name is passed on, and units_named has to deal
            // with it.
            return units_named(std::string_view(argument).substr(UNITS_OPTION.name.size() + 1));
        }
        if (argument == UNITS_OPTION.name) {
            // Tested before the next element is read; a --units at the very end would otherwise
            // index past the arguments.
            if (i + 1 == arguments.size()) throw UsageError("--units needs a value");
            return units_named(arguments[i + 1]);
        }
    }
    return core::UnitSet::oilfield;
}

// Compares whole names, case included, and returns null when no row matches. The pointer leads
// into the constant table, so it stays valid for the whole run and must not be deleted.
const Subcommand* find_subcommand(std::string_view name) {
    const auto found = std::find_if(std::begin(SUBCOMMANDS), std::end(SUBCOMMANDS),
                                    [&](const Subcommand& subcommand) { return subcommand.name == name; });
    return found == std::end(SUBCOMMANDS) ? nullptr : &*found;
}

// Dereferences without a test, which holds because the table has a row whose name is HELP_NAME
// itself.
const Subcommand& help_subcommand() { return *find_subcommand(HELP_NAME); }

// Matches the whole argument only, so a value that merely contains "-h" does not count as a
// request for help.
bool is_help_switch(std::string_view argument) {
    return std::find(HELP_SWITCHES.begin(), HELP_SWITCHES.end(), argument) != HELP_SWITCHES.end();
}

// Defined down here because it looks rows up in the table, while the table needs its address; the
// declaration above the table breaks that circle.
void run_help(const std::vector<std::string>& given, std::ostream& out) {
    // Read before anything is printed, so a wrong set is refused even when the general help
    // follows, although that text does not depend on the set.
    const core::UnitSet units = help_units(given);
    std::vector<std::string> arguments;
    for (std::size_t i = 0; i < given.size(); ++i) {
        if (given[i] == UNITS_OPTION.name) {
            // Steps over the set's name too. Thus "help --units metric trip" leaves only "trip",
            // and "metric" is not taken for a subcommand.
            ++i;
        } else if (!given[i].starts_with(std::string(UNITS_OPTION.name) + "=")) {
            arguments.push_back(given[i]);
        }
    }
    // One name at most may remain. The message quotes the second one, the first that is too many.
    if (arguments.size() > 1) throw UsageError("unexpected argument '" + arguments[1] + "'");
    // "help help" is the help of help: the general help.
    if (arguments.empty() || arguments[0] == HELP_NAME) {
        out << general_help();
        return;
    }
    const Subcommand* subcommand = find_subcommand(arguments[0]);
    // A row without a help text is reported like an unknown name. Of the table's rows that leaves
    // --version here, since "help" has already been answered above.
    if (subcommand == nullptr || subcommand->help == nullptr) {
        throw UsageError("no subcommand '" + arguments[0] + "'");
    }
    out << own_help(*subcommand, units);
}

// Runs the work and gives its exit status: a usage error prints the hint on err, any other
// failure its own sentence.
int run_work(const Subcommand& subcommand, Work work, const std::vector<std::string>& arguments, std::ostream& out,
             std::ostream& err) {
    try {
        // The work writes straight to out, so anything it printed before throwing stays there; the
        // status, not the output, tells whether it finished.
        work(arguments, out);
        // Reached only when the work returns normally, as a runner has no return value to report
        // failure with and must throw instead.
        return COMMAND_SUCCEEDED;
    } catch (const UsageError& usage) {
        // An empty list of breaks puts the whole usage on one line, so the column passed has no
        // effect here. The handler for UsageError stands before the general one because handlers
        // are tried in order.
        err << "orifexa " << subcommand.name << ": " << usage.what() << '\n'
            << USAGE_LEAD << laid_out(subcommand.name, subcommand.usage, {}, USAGE_LEAD.size());
        // The pointer to further help is left out for rows that have none, since following it
        // would lead to another usage error.
        if (subcommand.help != nullptr) err << "  (orifexa help " << subcommand.name << " tells more)";
        err << '\n';
        return COMMAND_USAGE_ERROR;
    } catch (const std::exception& refusal) {
        // The exception's own sentence is the whole message, without the subcommand's name, so it
        // has to make sense alone. Anything thrown that does not derive from std::exception passes
        // through to the caller.
        err << refusal.what() << '\n';
        return COMMAND_REFUSED;
    }
}

}  // namespace

// The span refers to the constant table, so callers may keep it for as long as the program runs.
std::span<const Subcommand> subcommands() { return SUBCOMMANDS; }

// Lists every row of the table between two fixed paragraphs, in the table's order. The exit
// statuses in the closing text are written by hand and have to agree with the COMMAND_ constants
// that run_work and dispatch return.
std::string general_help() {
    std::string text =
        "Usage: orifexa [SUBCOMMAND] [ARGUMENTS]\n"
        "\n"
        "Without a subcommand orifexa opens its windows, and \"orifexa --ui-smoke-test [REPORT.json]\"\n"
        "runs the headless self-check. The subcommands make no window and need no display:\n"
        "\n";
    // Serves both as the indent written before each name and as the column given to laid_out. The
    // two must be equal, or the further lines of a usage would not align under its first argument.
    constexpr std::size_t column = 2;
    for (const Subcommand& subcommand : SUBCOMMANDS) {
        // A row with a shorter usage for the listing, as help has, is laid out without breaks. The
        // breaks were checked against the full usage only and might not occur in the short one.
        const bool own_listing = !subcommand.listed_usage.empty();
        text += std::string(column, ' ') +
                laid_out(subcommand.name, own_listing ? subcommand.listed_usage : subcommand.usage,
                         own_listing ? std::span<const std::string_view>{} : subcommand.listed_breaks, column) +
                "\n      " + std::string(subcommand.summary) + '\n';
    }
    return text +
           "\n"
           "PROJECT.json is a project file saved by the windows; without it the built-in example is used.\n"
           "Exit status: 0 on success; 1 when the engines or the file system refuse, with their sentence\n"
           "on standard error; 2 for a usage error.\n";
}

std::optional<int> dispatch(const std::vector<std::string>& arguments, const ReportWork* reports, std::ostream& out,
                            std::ostream& err) {
#ifdef _WIN32
    // The texts hold "²", "·" and "–": the console shows them when it reads UTF-8.
    SetConsoleOutputCP(CP_UTF8);
#endif
    // Having no arguments is handled like an unknown first word: both leave named null and run the
    // help row. That is also how a leading --help or -h works, since neither is a row.
    const Subcommand* named = arguments.empty() ? nullptr : find_subcommand(arguments.front());
    const Subcommand& subcommand = named != nullptr ? *named : help_subcommand();
    // The first word is dropped even when it named no row, so "--help calc" passes "calc" to
    // run_help and prints calc's help. The offset is 0 for an empty list, where begin() + 1 would
    // lie past the end.
    const std::vector<std::string> rest(arguments.begin() + (arguments.empty() ? 0 : 1), arguments.end());
    // Checked before the runner is chosen, so "study --help" is answered even without a
    // ReportWork, and the other arguments are not validated apart from the unit set. The help and
    // --version rows have no help text and go on to their runners.
    if (subcommand.help != nullptr && std::any_of(rest.begin(), rest.end(), is_help_switch)) {
        // This path does not go through run_work, so it has to catch the UsageError of help_units
        // itself.
        try {
            const core::UnitSet units = help_units(rest);
            out << own_help(subcommand, units);
            return COMMAND_SUCCEEDED;
        } catch (const UsageError& usage) {
            err << "orifexa " << subcommand.name << ": " << usage.what() << '\n';
            return COMMAND_USAGE_ERROR;
        }
    }
    Work work = subcommand.work;
    if (subcommand.report_work != nullptr) {
        // Returned before anything is run or printed, so the caller can still handle the same
        // arguments another way. It is not a failure; every other path gives a status.
        if (reports == nullptr) return std::nullopt;
        // The row stores a pointer to a member and this reads that field from the caller's object.
        // The field must be set, because run_work calls it without a test.
        work = reports->*subcommand.report_work;
    }
    return run_work(subcommand, work, rest, out, err);
}

// Says whether the arguments are for dispatch. No arguments gives false here, although dispatch
// would answer them with the general help, because the program then opens its windows.
bool is_subcommand(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return false;
    // The self-check switch wins wherever it stands, even behind a valid subcommand, so this test
    // has to come before the lookup.
    if (std::find(arguments.begin(), arguments.end(), app::SELF_CHECK_SWITCH) != arguments.end()) return false;
    // --help and -h are no rows of the table and need their own test. Any other unknown first word
    // gives false, which keeps it from being answered with help.
    return find_subcommand(arguments.front()) != nullptr || is_help_switch(arguments.front());
}

std::optional<int> run_calculation_subcommand(const std::vector<std::string>& arguments, std::ostream& out,
                                              std::ostream& err) {
    // With no ReportWork, study and optimise give an empty result unless a help switch follows
    // them, while the other subcommands run to a status as usual.
    return dispatch(arguments, nullptr, out, err);
}

}  // namespace cli
