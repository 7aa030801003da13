#include "core/record_tables.h"

#include <utility>

#include "core/numbers.h"

namespace core {

const RealInputField* find_real_input(std::string_view key) {
    for (const RealInputField& field : REAL_INPUT_FIELDS) {
        if (field.key == key) return &field;
    }
    return nullptr;
}

std::vector<std::string> result_csv_header() {
    std::vector<std::string> header;
    header.reserve(RESULT_FIGURES.size());
    for (const ResultFigure& figure : RESULT_FIGURES) {
        if (figure.csv_decimals != NOT_IN_CSV) header.emplace_back(figure.key);
    }
    header.emplace_back(MAX_FLOW_KEY);
    return header;
}

std::vector<std::string> result_csv_cells(const NozzleResult& result) {
    std::vector<std::string> cells;
    cells.reserve(RESULT_FIGURES.size());
    for (const ResultFigure& figure : RESULT_FIGURES) {
        if (figure.csv_decimals != NOT_IN_CSV) cells.push_back(fixed_text(result.*figure.member, figure.csv_decimals));
    }
    cells.push_back(result.max_flow_at_spp_gpm ? fixed_text(*result.max_flow_at_spp_gpm, MAX_FLOW_CSV_DECIMALS)
                                               : std::string());
    return cells;
}

std::optional<Quantity> record_quantity(std::string_view key) {
    static constexpr std::pair<std::string_view, Quantity> QUANTITIES_BY_KEY[] = {
        {"flow_gpm", Quantity::flow_rate},
        {"mud_weight_ppg", Quantity::density},
        {"bit_diameter_in", Quantity::diameter},
        {"surface_loss_psi", Quantity::pressure},
        {"drillstring_loss_psi", Quantity::pressure},
        {"motor_loss_psi", Quantity::pressure},
        {"annular_loss_psi", Quantity::pressure},
        {"max_spp_psi", Quantity::pressure},
        {"tfa_in2", Quantity::flow_area},
        {"velocity_fts", Quantity::jet_velocity},
        {"nozzle_dp_psi", Quantity::pressure},
        {"hhp", Quantity::power},
        {"hsi", Quantity::power_per_area},
        {"estimated_spp_psi", Quantity::pressure},
        {"pressure_margin_psi", Quantity::pressure},
        {"system_hhp", Quantity::power},
        {MAX_FLOW_KEY, Quantity::flow_rate},
    };
    for (const auto& [name, quantity] : QUANTITIES_BY_KEY) {
        if (name == key) return quantity;
    }
    return std::nullopt;
}

}  // namespace core
