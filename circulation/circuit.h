// Inside the circulating-system model: the system checked, cut into sections and its mud
// fitted once, so that each flow costs only the formulas that depend on it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "circulation/circulation.h"
#include "core/units.h"

namespace circulation::detail {

// One section with what its formulas need that the flow does not change.
struct Section {
    SectionKind kind = SectionKind::surface;
    std::string name;
    std::optional<double> top_md_ft;
    std::optional<double> bottom_md_ft;
    double length_ft = 0.0;
    std::optional<double> outer_in;
    double inner_in = 0.0;
    double bore_in = 0.0;             // an annular section's string ID, which an open pipe end fills too
    double flow_area = 0.0;           // D² or D2² − D1², in²
    double hydraulic_diameter = 0.0;  // D or D2 − D1, in
    // Herschel–Bulkley: 1.6·G. Bingham plastic: 6.66·YP·D or 5·YP·(D2 − D1). Power law: unused.
    double shear_constant = 0.0;
    // Herschel–Bulkley: ((4 − α)/(3 − α))ⁿ·τy. Bingham plastic: D^1.25 or (D2 − D1)^1.25.
    // Power law: unused.
    double stress_constant = 0.0;
    std::optional<double> inclination_deg;  // an annular section of a surveyed well: the stretch's

    [[nodiscard]] bool annular() const { return kind == SectionKind::annulus; }
};

// What the pipe form or the annulus form of a method needs that no section changes.
struct FormConstants {
    double n = 0.0;
    double k = 0.0;
    double friction_a = 0.0;  // (log n + 3.93) / 50
    double friction_b = 0.0;  // (1.75 − log n) / 7
    // Power law: 100·K and ((3n + 1)/(4n))ⁿ or ((2n + 1)/(3n))ⁿ.
    double viscosity_factor = 0.0;
    double shape_factor = 0.0;
    // Herschel–Bulkley: 3470 − 1370·n, its square, and 4270 − 1370·n.
    double laminar_limit = 0.0;
    double laminar_limit_squared = 0.0;
    double turbulent_limit = 0.0;
};

struct Circuit {
    FittedRheology rheology;
    FormConstants pipe;
    FormConstants annulus;
    double mud_weight_ppg = 0.0;
    // ρ^0.75 and PV^0.25, Bingham plastic's turbulent form
    double mud_weight_power = 0.0;
    double plastic_viscosity_power = 0.0;
    double tvd_ft = 0.0;            // the bit's
    std::vector<Section> sections;  // surface, string top down, annulus top down
    WellPath path;
};

// "a positive number of feet" as a sentence of the set names it: in oilfield the oilfield
// words as they are, in another set the number's words and the set's symbol, then the rest:
// "a positive number (m)", "a number (m), 0 or more".
[[nodiscard]] std::string number_in(core::UnitSet units, core::Quantity quantity, std::string_view oilfield_words,
                                    std::string_view number_words, std::string_view rest = {});

// Checks the mud weight and the system, each figure within its range (bounds.h), one sentence
// naming the field or the section for the first fault, its figures and bounds in the set, and
// cuts the well.
[[nodiscard]] Circuit prepare(const CirculatingSystem& system, double mud_weight_ppg,
                              core::UnitSet units = core::UnitSet::oilfield);
// The annular sections of the system's well, top down, with their constants for the fit: the
// annulus from surface to the bit, cut at every string-section boundary and every hole-section
// bottom above the bit. Fails with a sentence when a hole section is not wider than the string
// inside it; the rest of the system is taken as prepare has checked it.
[[nodiscard]] std::vector<Section> annular_sections(const CirculatingSystem& system, const FittedRheology& fit,
                                                    core::UnitSet units = core::UnitSet::oilfield);
// Checks the survey and the pressure window (well_path, check_pressure_window), and takes from
// the well's path the circuit's path, the bit's TVD and the annular sections' inclinations.
void follow_path(Circuit& circuit, const CirculatingSystem& system, double bit_md_ft, core::UnitSet units);
// A flow must be a finite number within its range, named in the set.
void check_flow(double flow_gpm, core::UnitSet units = core::UnitSet::oilfield);

// One section's figures at one flow.
struct SectionFlow {
    double velocity_ftmin = 0.0;
    double reynolds = 0.0;
    double friction_factor = 0.0;  // zero for Bingham plastic, which reports none
    Regime regime = Regime::laminar;
    double loss_psi = 0.0;
};
[[nodiscard]] SectionFlow section_flow(const Circuit& circuit, const Section& section, double flow_gpm);

}  // namespace circulation::detail
