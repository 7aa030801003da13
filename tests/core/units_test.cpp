// The unit sets: every row of the sheet through one table (oilfield value, the text a box shows,
// read back to the same double), the worked example's figures in metric, the typed-value rule's
// edges and the names in files. Expected box texts were worked out with Python's
// fractions.Fraction, independently of the program's arithmetic.
#include "core/units.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "core/hydraulics.h"
#include "core/numbers.h"

namespace {

using core::Quantity;
using core::UnitSet;

// Comparing bit patterns allows no tolerance and tells 0.0 from -0.0, which operator== on doubles
// does not.
std::uint64_t bits(double value) { return std::bit_cast<std::uint64_t>(value); }

// How many digits follow the point of a printed factor.
int decimals_of(std::string_view text) {
    // For "25.4" the point is at index 2 of 4 characters, which gives 4 - 2 - 1 = 1; "1" has no
    // point and gives 0. The sheet test turns this count into its tolerance, half a unit of the
    // last printed digit, so 25.4 may be off by 0.05.
    const auto point = text.find('.');
    return point == std::string_view::npos ? 0 : static_cast<int>(text.size() - point - 1);
}

// One row of the sheet: its units and factors as printed there, and an oilfield value with the
// texts a box and a pane show for it in the metric and SI sets. A pane's figure is asked for with
// one decimal of today's form, which the nozzle sizes keep.
struct Row {
    // Rows stand in the order of core::QUANTITIES, because the sheet test pairs the two by index.
    // A new quantity needs its row at the same position.
    Quantity quantity;
    const char* oilfield_symbol;
    const char* metric_symbol;
    // Set units per oilfield unit, so 500 gpm times 3.785411784 is 1892.705892 L/min. It is kept
    // as text because the number of digits printed decides how closely the program's factor must
    // agree.
    const char* metric_factor;
    // Decimals that a pane's figure is rounded to in this set, or KEPT where the unit leaves the
    // count to the caller.
    int metric_decimals;
    const char* si_symbol;
    const char* si_factor;
    int si_decimals;
    double oilfield_value;
    // The text that must read back to the very same double, so it carries as many digits as that
    // takes. It can differ in the last digit from the shortest text of the converted double, as
    // the density row shows.
    const char* metric_box;
    // Rounded for reading only: 1892.705892 becomes 1893 with 0 decimals, and such a text is not
    // expected to read back.
    const char* metric_figure;
    const char* si_box;
    const char* si_figure;
};

// Marks a unit without a decimal count of its own. The caller's count then holds, which is why 12
// nozzle units asked for with one decimal give "12.0" in every set.
constexpr int KEPT = core::TODAYS_DECIMALS;

// clang-format off
const Row SHEET[] = {
    {Quantity::length, "ft", "m", "0.3048", 1, "m", "0.3048", 1,
     10000.0, "3048", "3048.0", "3048", "3048.0"},
    {Quantity::diameter, "in", "mm", "25.4", 1, "mm", "25.4", 1,
     8.5, "215.9", "215.9", "215.9", "215.9"},
    {Quantity::nozzle_size, "1/32 in", "1/32 in", "1", KEPT, "1/32 in", "1", KEPT,
     12.0, "12", "12.0", "12", "12.0"},
    {Quantity::flow_area, "in²", "mm²", "645.16", 1, "mm²", "645.16", 1,
     0.33133980208, "213.7671867099328", "213.8", "213.7671867099328", "213.8"},
    {Quantity::flow_rate, "gpm", "L/min", "3.785411784", 0, "m³/min", "0.003785411784", 3,
     500.0, "1892.705892", "1893", "1.892705892", "1.893"},
    {Quantity::density, "ppg", "SG", "0.119826427", 3, "kg/m³", "119.826427", 0,
     10.0, "1.1982642731689663", "1.198", "1198.2642731689663", "1198"},
    {Quantity::pressure, "psi", "bar", "0.06894757293", 1, "kPa", "6.894757293", 0,
     2098.6, "144.69337655443122", "144.7", "14469.337655443122", "14469"},
    {Quantity::jet_velocity, "ft/s", "m/s", "0.3048", 1, "m/s", "0.3048", 1,
     484.3, "147.61464", "147.6", "147.61464", "147.6"},
    {Quantity::annular_velocity, "ft/min", "m/min", "0.3048", 1, "m/min", "0.3048", 1,
     150.0, "45.72", "45.7", "45.72", "45.7"},
    {Quantity::power, "hp", "kW", "0.74569987158", 1, "kW", "0.74569987158", 1,
     612.4, "456.6666013569823", "456.7", "456.6666013569823", "456.7"},
    // The sheet prints 1.1558370812, which is not its own hp = 745.69987158227 W over
    // 645.16 mm² per in² (1.15583711263): the exact factor holds.
    {Quantity::power_per_area, "hp/in²", "W/mm²", "1.1558371126", 2, "W/mm²", "1.1558371126", 2,
     10.79, "12.471482445242568", "12.47", "12.471482445242568", "12.47"},
    {Quantity::impact_force, "lbf", "N", "4.4482216153", 0, "N", "4.4482216153", 0,
     1200.0, "5337.8659383126", "5338", "5337.8659383126", "5338"},
    {Quantity::impact_per_area, "lbf/in²", "N/cm²", "0.6894757293", 2, "N/cm²", "0.6894757293", 2,
     21.1, "14.547937888585243", "14.55", "14.547937888585243", "14.55"},
    {Quantity::stress, "lbf/100 ft²", "Pa", "0.4788025898", 1, "Pa", "0.4788025898", 1,
     16.0, "7.660841436853735", "7.7", "7.660841436853735", "7.7"},
    {Quantity::viscosity, "cP", "mPa·s", "1", 0, "mPa·s", "1", 0,
     20.0, "20", "20", "20", "20"},
    {Quantity::consistency, "lbf·sⁿ/100 ft²", "Pa·sⁿ", "0.4788025898", 3, "Pa·sⁿ", "0.4788025898", 3,
     0.45, "0.2154611654115113", "0.215", "0.2154611654115113", "0.215"},
    {Quantity::dog_leg_severity, "°/100 ft", "°/30 m", "0.984251969", 2, "°/30 m", "0.984251969", 2,
     3.0, "2.952755905511811", "2.95", "2.952755905511811", "2.95"},
};
// clang-format on

TEST(Units, EveryRowOfTheSheetShowsItsValueAndReadsItBackToTheSameDouble) {
    // This has to be an ASSERT: the loop indexes core::QUANTITIES by row number and would run past
    // its end if the table were longer.
    ASSERT_EQ(std::size(SHEET), core::QUANTITIES.size());
    for (std::size_t i = 0; i < std::size(SHEET); ++i) {
        const Row& row = SHEET[i];
        SCOPED_TRACE(row.oilfield_symbol);
        EXPECT_EQ(row.quantity, core::QUANTITIES[i]);
        // Oilfield: today's texts, untouched.
        const core::Unit& oilfield = core::unit_of(UnitSet::oilfield, row.quantity);
        EXPECT_EQ(oilfield.symbol, row.oilfield_symbol);
        EXPECT_EQ(oilfield.decimals, KEPT);
        // In oilfield units nothing is converted, so the box and the figure must equal what the
        // plain number formatters give for the stored value.
        EXPECT_EQ(core::box_text(UnitSet::oilfield, row.quantity, row.oilfield_value),
                  core::exact_text(row.oilfield_value));
        EXPECT_EQ(core::figure_text(UnitSet::oilfield, row.quantity, row.oilfield_value, 1),
                  core::fixed_text(row.oilfield_value, 1));
        EXPECT_EQ(core::read_typed(UnitSet::oilfield, row.quantity, core::exact_text(row.oilfield_value)),
                  row.oilfield_value);

        // Metric and SI go through one inner table, so both get the same checks on symbol,
        // decimals, factor, box, read-back and figure.
        const struct {
            UnitSet set;
            const char* symbol;
            const char* factor;
            int decimals;
            const char* box;
            const char* figure;
        } sets[] = {
            {UnitSet::metric, row.metric_symbol, row.metric_factor, row.metric_decimals, row.metric_box,
             row.metric_figure},
            {UnitSet::si, row.si_symbol, row.si_factor, row.si_decimals, row.si_box, row.si_figure},
        };
        for (const auto& s : sets) {
            // Adds the set's unit to the trace of the row, though a row with the same symbol in
            // both sets does not tell which of them failed.
            SCOPED_TRACE(s.symbol);
            const core::Unit& unit = core::unit_of(s.set, row.quantity);
            EXPECT_EQ(unit.symbol, s.symbol);
            EXPECT_EQ(unit.decimals, s.decimals);
            // The exact factor, to the digits printed.
            EXPECT_NEAR(core::nearest_double(unit.factor), *core::read_real(s.factor),
                        0.5 * std::pow(10.0, -decimals_of(s.factor)) * (1 + 1e-12));
            // The read-back below uses the text the program made, not the expected literal, so the
            // round trip is still judged when the literal comparison fails.
            const std::string box = core::box_text(s.set, row.quantity, row.oilfield_value);
            EXPECT_EQ(box, s.box);
            const std::optional<double> back = core::read_typed(s.set, row.quantity, box);
            // Stops the test before the dereference on the next line, which is undefined for an
            // empty optional.
            ASSERT_TRUE(back.has_value());
            EXPECT_EQ(bits(*back), bits(row.oilfield_value)) << box;
            // The requested 1 decimal matters only where the unit is KEPT; a metric flow still
            // shows 1893 with none.
            EXPECT_EQ(core::figure_text(s.set, row.quantity, row.oilfield_value, 1), s.figure);
        }
    }
}

// The main form's example (12,12,12 at 500 gpm, 10 ppg) in the metric set, as a person reading the
// panes would check it by hand.
TEST(Units, TheWorkedExampleInMetric) {
    // Default-constructed inputs are the example itself, so a change to those defaults changes
    // every expected figure below.
    const core::EngineeringInputs inputs;
    const core::NozzleResult result = core::calculate_case(inputs);
    // The maximum flow is optional and is dereferenced further down, so the test stops here if the
    // case yields none.
    ASSERT_TRUE(result.max_flow_at_spp_gpm.has_value());
    // Each unit met here has its own metric decimals, so the 1 passed is overridden: a pressure
    // shows one decimal, a density three and a flow none, with thousands grouped.
    const auto metric = [](Quantity quantity, double value) {
        return core::grouped_figure_text(UnitSet::metric, quantity, value, 1);
    };
    // Three 12/32 in nozzles have 3 × π/4 × 0.375² = 0.3313 in² of area, and times 645.16 that is
    // 213.8 mm².
    EXPECT_EQ(metric(Quantity::flow_area, result.tfa_in2), "213.8");
    EXPECT_EQ(metric(Quantity::jet_velocity, result.velocity_fts), "147.6");
    EXPECT_EQ(metric(Quantity::pressure, result.nozzle_dp_psi), "144.7");
    EXPECT_EQ(metric(Quantity::pressure, result.estimated_spp_psi), "317.1");
    EXPECT_EQ(metric(Quantity::pressure, result.pressure_margin_psi), "27.6");
    // About 10.79 hp/in² times 1.1558371126 gives 12.47 W/mm².
    EXPECT_EQ(metric(Quantity::power_per_area, result.hsi), "12.47");
    EXPECT_EQ(metric(Quantity::power, result.hhp), "456.7");
    EXPECT_EQ(metric(Quantity::flow_rate, inputs.flow_gpm), "1,893");
    EXPECT_EQ(metric(Quantity::density, inputs.mud_weight_ppg), "1.198");
    EXPECT_EQ(metric(Quantity::flow_rate, *result.max_flow_at_spp_gpm), "2,065");
    EXPECT_EQ(metric(Quantity::power, result.hhp) + " kW / " + metric(Quantity::power_per_area, result.hsi) + " " +
                  std::string(core::unit_of(UnitSet::metric, Quantity::power_per_area).symbol),
              "456.7 kW / 12.47 W/mm²");
}

// Only the oilfield double is stored, not the typed characters. Spaces, trailing zeros and the
// spelling of an exponent are therefore lost: "1.20" returns as "1.2" and "2e-5" as "2e-05". The
// sign of a typed -0 survives.
TEST(Units, ATypedValueIsShownAgainAsTypedWhenThatTextIsTheShortest) {
    const struct {
        UnitSet set;
        Quantity quantity;
        const char* typed;
        const char* shown_again;
    } cases[] = {
        {UnitSet::metric, Quantity::density, "1.2", "1.2"},
        {UnitSet::metric, Quantity::density, "1.20", "1.2"},
        {UnitSet::si, Quantity::density, "1198", "1198"},
        {UnitSet::metric, Quantity::flow_rate, "1500", "1500"},
        {UnitSet::si, Quantity::flow_rate, "2.3", "2.3"},
        {UnitSet::si, Quantity::pressure, "34474", "34474"},
        {UnitSet::metric, Quantity::pressure, " 317.1 ", "317.1"},
        {UnitSet::metric, Quantity::length, "3048.0", "3048"},
        {UnitSet::metric, Quantity::diameter, "215.9", "215.9"},
        {UnitSet::metric, Quantity::power_per_area, "-0", "-0"},
        {UnitSet::metric, Quantity::flow_rate, "0.0001", "0.0001"},
        {UnitSet::metric, Quantity::flow_rate, "2e-5", "2e-05"},
        {UnitSet::si, Quantity::pressure, "3.5e20", "3.5e+20"},
        // Its exact conversion is 1173.4599175644137 gpm; the double of the text divided by the
        // factor's double would be 1173.459917564414, and would come back as 4442.029000000001.
        {UnitSet::metric, Quantity::flow_rate, "4442.029", "4442.029"},
    };
    for (const auto& c : cases) {
        // Reading converts to oilfield units and box_text converts back to the same set, so an
        // error in either direction shows as a changed text.
        const std::optional<double> stored = core::read_typed(c.set, c.quantity, c.typed);
        ASSERT_TRUE(stored.has_value()) << c.typed;
        EXPECT_EQ(core::box_text(c.set, c.quantity, *stored), c.shown_again) << c.typed;
    }
    // Pins the stored double itself. The text comparison in the loop alone would not show which
    // neighbouring double was kept.
    EXPECT_EQ(core::read_typed(UnitSet::metric, Quantity::flow_rate, "4442.029"), 1173.4599175644137);
}

TEST(Units, TextsThatAreNoNumberOrLeaveTheDoublesAreRefused) {
    // Refused are blanks, a decimal comma, a trailing unit, the words inf and nan, hexadecimal
    // floats, and 1e400, which is beyond the largest double.
    const char* refused[] = {"", "  ", "abc", "1,5", "12 psi", "inf", "nan", "1e400", "0x1p3", "1.2.3"};
    // Oilfield is included, so the refusals must hold even where no conversion takes place.
    for (const UnitSet set : core::UNIT_SETS) {
        for (const char* text : refused) {
            EXPECT_FALSE(core::read_typed(set, Quantity::flow_rate, text).has_value()) << text;
        }
    }
    // 1e308 m³/min is about 2.6e310 gpm.
    EXPECT_FALSE(core::read_typed(UnitSet::si, Quantity::flow_rate, "1e308").has_value());
    // A negative number is read like any other: 3785.411784 / 3.785411784 is exactly 1000. Callers
    // that need a positive value have to check the range themselves.
    EXPECT_EQ(core::read_typed(UnitSet::metric, Quantity::flow_rate, "-3785.411784"), -1000.0);
    // A value shown beyond the largest double has no text that reads back.
    EXPECT_EQ(core::box_text(UnitSet::si, Quantity::pressure, 1e308), "inf");
}

// A change of set never changes a number: whatever the stored value, each set's box text reads
// back as that very double.
TEST(Units, EveryStoredValueSurvivesEveryChangeOfSet) {
    // The fixed seed makes a failure repeatable with the same standard library; the distribution's
    // algorithm is left to the library, so another one may draw other values.
    std::mt19937_64 random(3300);
    // Drawing the exponent rather than the value spreads the samples evenly over the magnitudes
    // from 1e-6 to 1e7; a uniform value would almost never be small.
    std::uniform_real_distribution<double> exponent(-6.0, 7.0);
    for (const Quantity quantity : core::QUANTITIES) {
        for (int i = 0; i < 300; ++i) {
            // The even draws are then rounded to hundredths, and one below 0.005 becomes 0, so
            // zero takes part in the round trip too.
            double value = std::pow(10.0, exponent(random));
            // Values as people type them in oilfield units, and as the engine computes them.
            if (i % 2 == 0) value = std::round(value * 100.0) / 100.0;
            // Each set starts from the original value. Since each must return its exact bits, any
            // chain of changes between sets keeps them as well.
            for (const UnitSet set : core::UNIT_SETS) {
                const std::string text = core::box_text(set, quantity, value);
                const std::optional<double> back = core::read_typed(set, quantity, text);
                ASSERT_TRUE(back.has_value()) << text;
                EXPECT_EQ(bits(*back), bits(value))
                    << core::round_trip_text(value) << " shown as " << text << " in " << core::unit_set_name(set);
            }
        }
    }
}

// shown_value and oilfield_value convert one double to another, while box_text and read_typed work
// on decimal text. The same digits can thus give different results: as a double 1198.2642731689664
// returns to 10, but as a typed text it reads as 10.000000000000002.
TEST(Units, ConvertingAValueAndBackRoundsEachWayOnce) {
    EXPECT_EQ(core::shown_value(UnitSet::si, Quantity::density, 10.0), 1198.2642731689664);
    // The double 1198.2642731689664 is 1198.26427316896638…, a little below its shortest text, and
    // converts back to 10 ppg; the text itself is a step above it, which is why a box shows
    // 1198.2642731689663 for 10 ppg.
    EXPECT_EQ(core::oilfield_value(UnitSet::si, Quantity::density, 1198.2642731689664), 10.0);
    EXPECT_EQ(core::read_typed(UnitSet::si, Quantity::density, "1198.2642731689664"), 10.000000000000002);
    EXPECT_EQ(core::oilfield_value(UnitSet::metric, Quantity::flow_rate, 1892.705892), 500.0);
    // The oilfield set is the identity, so the value comes back without any rounding.
    EXPECT_EQ(core::shown_value(UnitSet::oilfield, Quantity::pressure, 2098.6), 2098.6);
    // The caller's count is used in oilfield and for nozzle sizes. SI pressure has 0 decimals of
    // its own, which replace the 3 asked for.
    EXPECT_EQ(core::figure_decimals(UnitSet::oilfield, Quantity::pressure, 3), 3);
    EXPECT_EQ(core::figure_decimals(UnitSet::si, Quantity::nozzle_size, 0), 0);
    EXPECT_EQ(core::figure_decimals(UnitSet::si, Quantity::pressure, 3), 0);
}

// Where a name ends in its oilfield unit, that ending is exchanged and the rest stays, so
// max_flow_at_spp_gpm keeps its spp. Names such as hhp, which lack a unit ending, get the set's
// suffix added.
TEST(Units, NamesInFilesCarryTheSetsUnit) {
    const struct {
        UnitSet set;
        Quantity quantity;
        const char* oilfield_name;
        const char* expected;
    } cases[] = {
        {UnitSet::metric, Quantity::flow_rate, "flow_gpm", "flow_lpm"},
        {UnitSet::si, Quantity::flow_rate, "flow_gpm", "flow_m3min"},
        {UnitSet::metric, Quantity::flow_rate, "max_flow_at_spp_gpm", "max_flow_at_spp_lpm"},
        {UnitSet::metric, Quantity::flow_area, "tfa_in2", "tfa_mm2"},
        {UnitSet::metric, Quantity::density, "mud_weight_ppg", "mud_weight_sg"},
        {UnitSet::si, Quantity::density, "mud_weight_ppg", "mud_weight_kgm3"},
        {UnitSet::metric, Quantity::pressure, "spp_psi", "spp_bar"},
        {UnitSet::si, Quantity::pressure, "spp_psi", "spp_kpa"},
        {UnitSet::metric, Quantity::power_per_area, "hsi_hp_in2", "hsi_w_mm2"},
        {UnitSet::metric, Quantity::jet_velocity, "velocity_fts", "velocity_ms"},
        {UnitSet::metric, Quantity::annular_velocity, "min_annular_velocity_ftmin", "min_annular_velocity_mmin"},
        {UnitSet::si, Quantity::length, "length_ft", "length_m"},
        {UnitSet::metric, Quantity::diameter, "od_in", "od_mm"},
        {UnitSet::metric, Quantity::impact_force, "impact_force_lbf", "impact_force_n"},
        {UnitSet::metric, Quantity::impact_per_area, "impact_per_in2", "impact_n_cm2"},
        {UnitSet::si, Quantity::power, "pump_power_hp", "pump_power_kw"},
        // Names that only imply their unit get the set's written out.
        {UnitSet::metric, Quantity::power, "hhp", "hhp_kw"},
        {UnitSet::si, Quantity::power, "system_hhp", "system_hhp_kw"},
        {UnitSet::metric, Quantity::power_per_area, "hsi", "hsi_w_mm2"},
        // A name that is its unit alone, and the names a set keeps.
        {UnitSet::metric, Quantity::pressure, "psi", "bar"},
        {UnitSet::metric, Quantity::nozzle_size, "nozzle_sizes_32", "nozzle_sizes_32"},
        {UnitSet::oilfield, Quantity::flow_rate, "flow_gpm", "flow_gpm"},
        {UnitSet::oilfield, Quantity::power, "hhp", "hhp"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::name_in_set(c.set, c.quantity, c.oilfield_name), c.expected) << c.oilfield_name;
    }
}

// Only the unit is replaced, and the text around it stays: "(psi, blank for none)" becomes "(bar,
// blank for none)". In "Diameter in the string (in)" the preposition must survive while the unit
// changes. A label without the unit, such as "Losses", is returned as it is.
TEST(Units, LabelsCarryTheSetsUnitWhereTheOilfieldUnitStands) {
    struct Case {
        UnitSet set;
        Quantity quantity;
        const char* oilfield;
        const char* shown;
    };
    const Case cases[] = {
        {UnitSet::metric, Quantity::flow_rate, "Flow rate (gpm)", "Flow rate (L/min)"},
        {UnitSet::si, Quantity::flow_rate, "Flows, gpm", "Flows, m\u00b3/min"},
        {UnitSet::metric, Quantity::pressure, "Min margin (psi, blank for none)", "Min margin (bar, blank for none)"},
        {UnitSet::si, Quantity::density, "Mud weight (ppg)", "Mud weight (kg/m\u00b3)"},
        {UnitSet::metric, Quantity::diameter, "Diameter in the string (in)", "Diameter in the string (mm)"},
        {UnitSet::metric, Quantity::pressure, "Losses", "Losses"},
        {UnitSet::metric, Quantity::nozzle_size, "Sensitivity minimum (32nds)", "Sensitivity minimum (32nds)"},
        {UnitSet::oilfield, Quantity::flow_rate, "Flow rate (gpm)", "Flow rate (gpm)"},
    };
    for (const Case& c : cases) EXPECT_EQ(core::text_in_set(c.set, c.quantity, c.oilfield), c.shown) << c.oilfield;
}

// Each number is converted on its own and the colons and commas are kept. In 400:600:50 the step
// converts like the ends, so 50 gpm becomes 189.2705892 L/min, and the converted range turns back
// into the original text.
TEST(Units, ATypedTextIsShownAgainInAnotherSetNumberByNumber) {
    struct Case {
        UnitSet from;
        UnitSet to;
        Quantity quantity;
        const char* typed;
        // Empty when some part is not a number, including the blank part after the comma in
        // "400,". A text of spaces alone comes back unchanged, and so does "abc" when both sets
        // are the same, since nothing needs converting.
        std::optional<std::string> shown;
    };
    const Case cases[] = {
        {UnitSet::oilfield, UnitSet::metric, Quantity::density, "10", "1.1982642731689663"},
        {UnitSet::metric, UnitSet::oilfield, Quantity::density, "1.1982642731689663", "10"},
        {UnitSet::metric, UnitSet::oilfield, Quantity::density, "1.2", "10.014485342423198"},
        {UnitSet::oilfield, UnitSet::metric, Quantity::flow_rate, "400:600:50",
         "1514.1647136:2271.2470704:189.2705892"},
        {UnitSet::metric, UnitSet::oilfield, Quantity::flow_rate, "1514.1647136:2271.2470704:189.2705892",
         "400:600:50"},
        {UnitSet::oilfield, UnitSet::si, Quantity::pressure, "100,200", "689.4757293168361,1378.9514586336723"},
        {UnitSet::oilfield, UnitSet::metric, Quantity::flow_rate, "  ", "  "},
        {UnitSet::metric, UnitSet::metric, Quantity::flow_rate, "abc", "abc"},
        {UnitSet::oilfield, UnitSet::metric, Quantity::flow_rate, "400:abc", std::nullopt},
        {UnitSet::oilfield, UnitSet::metric, Quantity::flow_rate, "400,", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(core::typed_text_in_set(c.from, c.to, c.quantity, c.typed), c.shown) << c.typed;
    }
}

TEST(Units, ABoundIsNamedSoThatTypingItIsNeverRefused) {
    using core::BoundSide;
    struct Case {
        UnitSet set;
        Quantity quantity;
        double oilfield;
        // Sets the direction of rounding, and with it which comparison the read-back must pass.
        BoundSide side;
        const char* text;
    };
    const Case cases[] = {
        {UnitSet::oilfield, Quantity::flow_rate, 5000, BoundSide::highest, "5,000"},
        {UnitSet::oilfield, Quantity::length, 0.01, BoundSide::lowest, "0.01"},
        {UnitSet::metric, Quantity::flow_rate, 5000, BoundSide::highest, "18,927"},
        {UnitSet::metric, Quantity::flow_rate, 1, BoundSide::lowest, "4"},
        {UnitSet::si, Quantity::flow_rate, 5000, BoundSide::highest, "18.927"},
        {UnitSet::metric, Quantity::density, 30, BoundSide::highest, "3.594"},
        {UnitSet::metric, Quantity::density, 0.1, BoundSide::lowest, "0.012"},
        {UnitSet::metric, Quantity::annular_velocity, 1, BoundSide::lowest, "0.3048"},
        {UnitSet::metric, Quantity::annular_velocity, 1000, BoundSide::highest, "304.8"},
        {UnitSet::metric, Quantity::diameter, 60, BoundSide::highest, "1,524"},
        {UnitSet::metric, Quantity::length, 0.01, BoundSide::lowest, "0.003048"},
        {UnitSet::metric, Quantity::nozzle_size, 64, BoundSide::highest, "64"},
    };
    for (const Case& c : cases) {
        const std::string text = core::bound_text(c.set, c.quantity, c.oilfield, c.side);
        EXPECT_EQ(text, c.text) << c.oilfield;
        std::string typed = text;
        // The text groups thousands with commas, which the typed-value reader refuses, so "18,927"
        // has to become "18927" first.
        std::erase(typed, ',');
        const double read = *core::read_typed(c.set, c.quantity, typed);
        // The comparison is inclusive because a bound whose conversion is short stays exact, as 1
        // ft/min does at 0.3048 m/min, although that unit's figures have one decimal.
        if (c.side == BoundSide::highest) {
            EXPECT_LE(read, c.oilfield) << text;
        } else {
            EXPECT_GE(read, c.oilfield) << text;
        }
    }
}

TEST(Units, FiguresAndRangesOfSentences) {
    // 500 gpm = 1,892.7 L/min, 10 ppg = 1,198.26 kg/m³; today's text in oilfield.
    EXPECT_EQ(core::figure_with_symbol(UnitSet::metric, Quantity::flow_rate, 500.0), "1,893 L/min");
    EXPECT_EQ(core::figure_with_symbol(UnitSet::si, Quantity::density, 10.0), "1,198 kg/m\u00b3");
    EXPECT_EQ(core::figure_with_symbol(UnitSet::oilfield, Quantity::flow_rate, 500.0), "500 gpm");
    // The last argument formats the oilfield number. Without it 500.0 is shown as "500"; with this
    // one 2500.0 gets grouping and one decimal.
    EXPECT_EQ(core::figure_with_symbol(UnitSet::oilfield, Quantity::length, 2500.0,
                                       [](double value) { return core::grouped_fixed_text(value, 1); }),
              "2,500.0 ft");
    // 1 to 1,000 ft/min, 0 to 5 ppg, 10 to 10,000 ft: each bound as bound_text names it.
    EXPECT_EQ(core::range_text(UnitSet::metric, Quantity::annular_velocity, 1.0, 1000.0), "0.3048 to 304.8 m/min");
    // 5 ppg is 599.13 kg/m³, rounded down as the upper end.
    EXPECT_EQ(core::range_text(UnitSet::si, Quantity::density, 0.0, 5.0), "0 to 599 kg/m\u00b3");
    EXPECT_EQ(core::range_text(UnitSet::si, Quantity::length, 10.0, 10000.0), "3.048 to 3,048 m");
    EXPECT_EQ(core::range_text(UnitSet::oilfield, Quantity::length, 1.0, 200.0), "1 to 200 ft");
}

TEST(Units, TheSetsByLabelAndName) {
    const struct {
        UnitSet set;
        const char* label;
        const char* name;
    } cases[] = {
        {UnitSet::oilfield, "US oilfield", "oilfield"},
        {UnitSet::metric, "Metric (bar, L/min, SG)", "metric"},
        {UnitSet::si, "SI (kPa, m³/min, kg/m³)", "si"},
    };
    // Indexing UNIT_SETS by row pins the order of the sets as well as their texts.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(core::UNIT_SETS[i], cases[i].set);
        EXPECT_EQ(core::unit_set_label(cases[i].set), cases[i].label);
        EXPECT_EQ(core::unit_set_name(cases[i].set), cases[i].name);
        // The name must lead back to its set, so a set written by name can be found again.
        EXPECT_EQ(core::unit_set_named(cases[i].name), cases[i].set);
    }
    // The lookup wants the exact name: other capitals, a leading space, the label or an empty text
    // gives no set instead of a default one.
    for (const char* other : {"", "Metric", "SI", " si", "imperial", "US oilfield"}) {
        EXPECT_FALSE(core::unit_set_named(other).has_value()) << other;
    }
}

}  // namespace
