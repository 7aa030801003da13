// The catalogue of sweepable parameters and their report labels.
#include <algorithm>
#include <stdexcept>
#include <string>

#include "study/study.h"

namespace study {

const std::vector<std::pair<std::string, std::string>> PARAMETER_LABELS{
    {"nozzle_uniform_32", "Uniform nozzle size (32nds)"},
    {"flow_gpm", "Circulating flow (gpm)"},
    {"mud_weight_ppg", "Mud weight (ppg)"},
    {"discharge_coefficient", "Discharge coefficient"},
    {"bit_diameter_in", "Bit diameter (in)"},
    {"surface_loss_psi", "Surface loss (psi)"},
    {"drillstring_loss_psi", "Drillstring/BHA loss (psi)"},
    {"motor_loss_psi", "Motor differential (psi)"},
    {"annular_loss_psi", "Annular loss (psi)"},
    {"max_spp_psi", "Maximum SPP (psi)"},
};

bool is_parameter_key(std::string_view key) {
    return std::any_of(PARAMETER_LABELS.begin(), PARAMETER_LABELS.end(),
                       [key](const auto& entry) { return entry.first == key; });
}

const std::string& parameter_label(std::string_view key) {
    for (const auto& [catalogue_key, label] : PARAMETER_LABELS) {
        if (catalogue_key == key) return label;
    }
    throw std::out_of_range("Unknown sensitivity parameter: " + std::string(key));
}

}  // namespace study
