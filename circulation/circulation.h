// Chief header of the circulating-system model: the pressure losses of the surface equipment,
// the string's bore and the annulus, computed from the well's geometry and the mud's Fann
// readings with one of three rheology methods, and from them the ECD at the bit, the annular
// velocities and the hole-cleaning index of each annular section. The downhole motor's
// differential is not part of it: it stays as the engineer enters it. Pure functions, no state.
//
// Units: flow in gpm, mud weight in ppg, diameters in inches, lengths and depths in ft,
// pressures in psi, velocities in ft/min, Fann 35 dial readings in dial degrees.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "circulation/trip_settings.h"
#include "circulation/well_path.h"
#include "core/hydraulics.h"
#include "core/units.h"

namespace circulation {

// What the window shows: at most this many sections of each kind.
inline constexpr std::size_t MAX_STRING_SECTIONS = 6;
inline constexpr std::size_t MAX_HOLE_SECTIONS = 4;

enum class RheologyModel { herschel_bulkley, power_law, bingham_plastic };

// The name in the project file: "herschel_bulkley", "power_law", "bingham_plastic".
[[nodiscard]] std::string_view rheology_model_key(RheologyModel model);
// The key back to the model; nullopt for any other text.
[[nodiscard]] std::optional<RheologyModel> read_rheology_model(std::string_view key);
// The method as the user reads it: "Herschel–Bulkley (API RP 13D 2010)",
// "power law (API RP 13D 1995)", "Bingham plastic".
[[nodiscard]] std::string_view rheology_model_label(RheologyModel model);

// Fann 35 dial readings at 600, 300, 200, 100, 6 and 3 rpm. A reading the chosen model does
// not need may be left out.
struct Mud {
    RheologyModel model = RheologyModel::herschel_bulkley;
    std::optional<double> fann_600;
    std::optional<double> fann_300;
    std::optional<double> fann_200;
    std::optional<double> fann_100;
    std::optional<double> fann_6;
    std::optional<double> fann_3;

    bool operator==(const Mud&) const = default;
};

// One Fann 35 reading: its speed, its member of the project file and where the mud holds it.
struct FannReading {
    int rpm;
    std::string_view key;
    std::optional<double> Mud::*member;
};

// The six readings fastest first: the order the checks walk (a reading may not rise as the
// speed falls), the project file writes and the window's boxes stand in.
inline constexpr std::array<FannReading, 6> FANN_READINGS{{{600, "fann_600", &Mud::fann_600},
                                                           {300, "fann_300", &Mud::fann_300},
                                                           {200, "fann_200", &Mud::fann_200},
                                                           {100, "fann_100", &Mud::fann_100},
                                                           {6, "fann_6", &Mud::fann_6},
                                                           {3, "fann_3", &Mud::fann_3}}};

// The standpipe, hose, swivel and kelly or top drive as one equivalent length of pipe.
struct SurfaceEquipment {
    double length_ft = 0.0;
    double id_in = 0.0;

    bool operator==(const SurfaceEquipment&) const = default;
};

struct StringSection {
    std::string name;
    double od_in = 0.0;
    double id_in = 0.0;
    double length_ft = 0.0;

    bool operator==(const StringSection&) const = default;
};

// Casing (its ID) or open hole (the bit's diameter) down to a measured depth.
struct HoleSection {
    std::string name;
    double id_in = 0.0;
    double bottom_md_ft = 0.0;

    bool operator==(const HoleSection&) const = default;
};

struct CirculatingSystem {
    Mud mud;
    SurfaceEquipment surface;
    std::vector<StringSection> string;  // top down; the bit's MD is the sum of their lengths
    std::vector<HoleSection> hole;      // top down; the last reaches the bit or deeper
    std::optional<double> tvd_ft;       // the bit's true vertical depth; none: its MD
    // The well's ECD limit (fracture side). Kept with the well for those who plan within it;
    // the model itself reports the ECD and never refuses one above the limit.
    std::optional<double> max_ecd_ppg;
    // The well's path, top down; none: a vertical well, or one of constant inclination to the
    // bit's TVD. A system gives a survey or a TVD of the bit, never both.
    std::vector<SurveyStation> survey;
    // The pore pressure and fracture gradient that the pressure profile is judged against.
    PressureWindow pressure_window;
    // How the well's trips are planned (tripping.h); none until they are entered.
    std::optional<TripSettings> trip;

    [[nodiscard]] double bit_md_ft() const;

    bool operator==(const CirculatingSystem&) const = default;
};

// The constants each method fits to the readings.
struct FittedRheology {
    RheologyModel model = RheologyModel::herschel_bulkley;
    // PV = θ600 − θ300 (cP) and YP = θ300 − PV (lbf/100 ft²): the Bingham plastic method's
    // constants, and the hole-cleaning index's for every method.
    double plastic_viscosity_cp = 0.0;
    double yield_point = 0.0;
    // The flow index n and consistency K of the pipe and annulus forms: the power law's two
    // fits (K in dyn·sⁿ/cm²), or Herschel–Bulkley's one fit in both (K in lbf·sⁿ/100 ft²).
    // Zero for Bingham plastic.
    double pipe_n = 0.0;
    double pipe_k = 0.0;
    double annulus_n = 0.0;
    double annulus_k = 0.0;
    double yield_stress = 0.0;  // Herschel–Bulkley's τy (lbf/100 ft²); zero for the others
    // The carrying-capacity index's n and K (Robinson), from PV and YP.
    double cci_n = 0.0;
    double cci_k = 0.0;
};

// Checks the readings for the mud's model and fits its constants. Fails with a sentence
// naming the reading when one that the model needs is missing, one is negative, not a number
// or outside the dial's range, the readings fall as the speed rises, or a fitted n, K or YP is
// not usable (a flow index outside the range that the friction factors hold for, bounds.h).
[[nodiscard]] FittedRheology fit_rheology(const Mud& mud);

// The carrying-capacity index K·AV·MW / 400,000 (Robinson) and its grade.
[[nodiscard]] double carrying_capacity_index(double cci_k, double annular_velocity_ftmin, double mud_weight_ppg);
enum class CleaningGrade { good, fair, poor };
// "good" at 1 or more, "fair" from 0.5, "poor" below.
[[nodiscard]] CleaningGrade cleaning_grade(double cci);
[[nodiscard]] std::string_view cleaning_grade_name(CleaningGrade grade);

// MW + annular loss / (0.052 · TVD).
[[nodiscard]] double ecd_ppg(double mud_weight_ppg, double annular_loss_psi, double tvd_ft);

enum class SectionKind { surface, string, annulus };
// "surface", "string", "annulus".
[[nodiscard]] std::string_view section_kind_name(SectionKind kind);

enum class Regime { laminar, transitional, turbulent };
// "laminar", "transitional", "turbulent".
[[nodiscard]] std::string_view regime_name(Regime regime);

struct SectionResult {
    SectionKind kind = SectionKind::surface;
    // "Surface equipment", the string section's name, or "{hole name} x {string name}".
    std::string name;
    std::optional<double> top_md_ft;     // none for the surface equipment
    std::optional<double> bottom_md_ft;  // none for the surface equipment
    double length_ft = 0.0;
    std::optional<double> outer_in;  // the hole's ID of an annular section; none for pipe
    double inner_in = 0.0;           // the pipe's ID, or the string's OD in the annulus
    double velocity_ftmin = 0.0;     // 24.51·Q / flow area, for every method
    double reynolds = 0.0;
    std::optional<double> friction_factor;  // none for Bingham plastic
    Regime regime = Regime::laminar;
    double loss_psi = 0.0;
    std::optional<double> cci;  // annular sections only
    // None above MAX_GRADED_INCLINATION_DEG in a surveyed well, where the index does not apply.
    std::optional<CleaningGrade> cleaning;
    std::optional<double> inclination_deg;  // annular sections of a surveyed well: the stretch's

    bool operator==(const SectionResult&) const = default;
};

// The sums at one flow.
struct Totals {
    double flow_gpm = 0.0;
    double surface_loss_psi = 0.0;
    double drillstring_loss_psi = 0.0;  // every string section's bore
    double annular_loss_psi = 0.0;
    double ecd_ppg = 0.0;  // at the bit
    double min_annular_velocity_ftmin = 0.0;

    bool operator==(const Totals&) const = default;
};

struct CirculationResult {
    // The surface equipment, the string sections top down, then the annular sections top down.
    std::vector<SectionResult> sections;
    Totals totals;

    bool operator==(const CirculationResult&) const = default;
};

// Every section and the sums at one flow. The mud weight, the system and the flow are checked
// first, each figure within its physical range (bounds.h): a failure is one sentence naming
// the field or the section (core::ValidationError), and so is a figure too large to calculate,
// with the hydraulics engine's sentence. The sentences' figures and bounds are in the set.
[[nodiscard]] CirculationResult evaluate(const CirculatingSystem& system, double mud_weight_ppg, double flow_gpm,
                                         core::UnitSet units = core::UnitSet::oilfield);
// The sums at each flow, in the given order, for the optimiser and charts: the same figures as
// evaluate's, without the sections' records. The well is cut and the mud fitted once; every
// flow is checked before any is computed.
[[nodiscard]] std::vector<Totals> evaluate_flows(const CirculatingSystem& system, double mud_weight_ppg,
                                                 std::span<const double> flows_gpm,
                                                 core::UnitSet units = core::UnitSet::oilfield);
// Every section and the sums at each flow, in the given order.
[[nodiscard]] std::vector<CirculationResult> evaluate_all(const CirculatingSystem& system, double mud_weight_ppg,
                                                          std::span<const double> flows_gpm,
                                                          core::UnitSet units = core::UnitSet::oilfield);

// The built-in example project's well (8½ in section to 10,000 ft, Herschel–Bulkley mud; see
// the README): at the example's 500 gpm and 10 ppg its losses are of the size of the example's
// entered ones.
[[nodiscard]] CirculatingSystem example_system();

}  // namespace circulation
