// The fields of the two engine records as tables, so that everything that reads or writes
// them (the form, the project file, the study runner, the JSON and CSV files) walks one list
// instead of repeating it.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <optional>

#include "core/hydraulics.h"
#include "core/units.h"

namespace core {

// ---- Input record -------------------------------------------------------------------------

// The nozzle list comes first in the record; the nine fields after it are reals.
inline constexpr std::string_view NOZZLE_SIZES_KEY = "nozzle_sizes_32";

// A real field of the input record: its key (the JSON member and the study parameter's name)
// and where it lives.
struct RealInputField {
    std::string_view key;
    double EngineeringInputs::*member;
};

// In record order.
inline constexpr std::array<RealInputField, 9> REAL_INPUT_FIELDS{{
    {"flow_gpm", &EngineeringInputs::flow_gpm},
    {"mud_weight_ppg", &EngineeringInputs::mud_weight_ppg},
    {"discharge_coefficient", &EngineeringInputs::discharge_coefficient},
    {"bit_diameter_in", &EngineeringInputs::bit_diameter_in},
    {"surface_loss_psi", &EngineeringInputs::surface_loss_psi},
    {"drillstring_loss_psi", &EngineeringInputs::drillstring_loss_psi},
    {"motor_loss_psi", &EngineeringInputs::motor_loss_psi},
    {"annular_loss_psi", &EngineeringInputs::annular_loss_psi},
    {"max_spp_psi", &EngineeringInputs::max_spp_psi},
}};

// The field of a key, or nullptr when no real field has that key.
[[nodiscard]] const RealInputField* find_real_input(std::string_view key);

// ---- Result record ------------------------------------------------------------------------

// A real figure of the result record: its name (the JSON member and the CSV header), the
// member, and the decimals of its fixed text in the CSV files (NOT_IN_CSV for a figure the
// CSV files leave out).
inline constexpr int NOT_IN_CSV = -1;
struct ResultFigure {
    std::string_view key;
    double NozzleResult::*member;
    int csv_decimals;
};

// In record order; the optional maximum flow follows them.
inline constexpr std::array<ResultFigure, 10> RESULT_FIGURES{{
    {"tfa_in2", &NozzleResult::tfa_in2, 6},
    {"velocity_fts", &NozzleResult::velocity_fts, 3},
    {"nozzle_dp_psi", &NozzleResult::nozzle_dp_psi, 3},
    {"hhp", &NozzleResult::hhp, 3},
    {"hsi", &NozzleResult::hsi, 4},
    {"estimated_spp_psi", &NozzleResult::estimated_spp_psi, 3},
    {"pressure_margin_psi", &NozzleResult::pressure_margin_psi, 3},
    {"spp_utilization_pct", &NozzleResult::spp_utilization_pct, 2},
    {"bit_pressure_fraction_pct", &NozzleResult::bit_pressure_fraction_pct, 2},
    {"system_hhp", &NozzleResult::system_hhp, NOT_IN_CSV},
}};
inline constexpr std::string_view MAX_FLOW_KEY = "max_flow_at_spp_gpm";
inline constexpr int MAX_FLOW_CSV_DECIMALS = 3;

// The CSV headers of the result figures and the maximum flow, and one result's cells
// (the maximum flow's cell is empty when it is absent).
[[nodiscard]] std::vector<std::string> result_csv_header();
[[nodiscard]] std::vector<std::string> result_csv_cells(const NozzleResult& result);

// ---- Units --------------------------------------------------------------------------------

// What a real input field or result figure measures, by its key ("flow_gpm", "tfa_in2", "hhp",
// MAX_FLOW_KEY), which decides its unit and its name in a unit set; nullopt for one without a
// unit (the discharge coefficient, the shares).
[[nodiscard]] std::optional<Quantity> record_quantity(std::string_view key);

}  // namespace core
