#include "core/hydraulics.h"

#include <cmath>
#include <numbers>

#include "core/numbers.h"
#include "core/record_tables.h"

namespace core {

namespace {

constexpr double PI = std::numbers::pi;
// Nozzle pressure-drop constant of the field-unit orifice equation.
constexpr double NOZZLE_DP_CONSTANT = 0.0000832;
// Jet velocity in ft/s from gpm over in².
constexpr double VELOCITY_CONSTANT = 0.32086;
// Hydraulic horsepower from psi times gpm.
constexpr double HHP_DIVISOR = 1714.0;

constexpr std::size_t MAX_NOZZLES = 12;
constexpr double MIN_NOZZLE_32 = 4.0;
constexpr double MAX_NOZZLE_32 = 64.0;
constexpr long long MAX_SWEEP_SPAN = 30;

constexpr const char* EMPTY_NOZZLE_LIST = "Enter at least one nozzle size in 32nds of an inch.";
constexpr const char* NOZZLE_NOT_NUMBER = "Nozzle sizes must be comma-separated numbers, for example 12,12,12.";
constexpr const char* NOZZLE_COUNT_RANGE = "Enter between 1 and 12 nozzle sizes.";
constexpr const char* NOZZLE_SIZE_RANGE = "Each nozzle size must be between 4/32 and 64/32 inch.";
constexpr const char* COUNT_NOT_WHOLE = "Nozzle count must be a positive whole number.";
constexpr const char* INPUTS_NOT_POSITIVE = "Nozzle, flow, mud, coefficient and bit inputs must be positive.";
constexpr const char* COEFFICIENT_ABOVE_ONE = "Discharge coefficient must be greater than 0 and no more than 1.0.";
constexpr const char* NEGATIVE_LOSSES = "Pressure losses and maximum SPP cannot be negative.";
constexpr const char* SIZE_NOT_POSITIVE = "All nozzle sizes must be positive.";
constexpr const char* SWEEP_RANGE =
    "Sensitivity range must be between 4/32 and 64/32 inch, with minimum no greater than maximum.";
constexpr const char* SWEEP_SPAN = "Sensitivity range cannot span more than 31 nozzle sizes.";

// Inputs that pass the checks can still overflow a double (a flow of 1e300, a coefficient of
// 1e-300); such a case is refused so that no pane, CSV or report ever shows "inf" or "nan".
void check_finite(const NozzleResult& r) {
    for (const ResultFigure& figure : RESULT_FIGURES) {
        if (!std::isfinite(r.*figure.member)) throw ValidationError(std::string(RESULTS_TOO_LARGE_MESSAGE));
    }
    if (!std::isfinite(r.max_flow_at_spp_gpm.value_or(0.0)))
        throw ValidationError(std::string(RESULTS_TOO_LARGE_MESSAGE));
}

void check(const EngineeringInputs& in) {
    if (in.nozzle_sizes_32.empty() || in.flow_gpm <= 0 || in.mud_weight_ppg <= 0 || in.discharge_coefficient <= 0 ||
        in.bit_diameter_in <= 0) {
        throw ValidationError(INPUTS_NOT_POSITIVE);
    }
    if (in.discharge_coefficient > 1.0) throw ValidationError(COEFFICIENT_ABOVE_ONE);
    if (in.surface_loss_psi < 0 || in.drillstring_loss_psi < 0 || in.motor_loss_psi < 0 || in.annular_loss_psi < 0 ||
        in.max_spp_psi < 0) {
        throw ValidationError(NEGATIVE_LOSSES);
    }
    for (const double size : in.nozzle_sizes_32) {
        if (size <= 0) throw ValidationError(SIZE_NOT_POSITIVE);
    }
}

std::string configuration_label(const std::vector<double>& sizes) {
    std::string label;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        if (i != 0) label += " + ";
        label += general_text(sizes[i]);
        label += "/32";
    }
    label += " in";
    return label;
}

}  // namespace

double EngineeringInputs::other_losses_psi() const {
    return surface_loss_psi + drillstring_loss_psi + motor_loss_psi + annular_loss_psi;
}

json::Value EngineeringInputs::to_json() const {
    json::Array sizes;
    sizes.reserve(nozzle_sizes_32.size());
    for (const double size : nozzle_sizes_32) sizes.emplace_back(size);
    json::Object members;
    members.reserve(REAL_INPUT_FIELDS.size() + 1);
    members.emplace_back(NOZZLE_SIZES_KEY, std::move(sizes));
    for (const RealInputField& field : REAL_INPUT_FIELDS) members.emplace_back(field.key, this->*field.member);
    return members;
}

std::vector<double> parse_nozzle_sizes(std::string_view text) {
    std::string cleaned;
    cleaned.reserve(text.size());
    for (const char c : text) {
        if (c == ' ') continue;  // spaces join digits; they never separate entries
        cleaned.push_back(c == ';' ? ',' : c);
    }
    if (cleaned.empty()) throw ValidationError(EMPTY_NOZZLE_LIST);

    std::vector<double> sizes;
    std::string_view rest = cleaned;
    while (true) {
        const std::size_t comma = rest.find(',');
        const std::string_view piece = rest.substr(0, comma);
        if (!piece.empty()) {
            const std::optional<double> size = read_real(piece);
            if (!size) throw ValidationError(NOZZLE_NOT_NUMBER);
            sizes.push_back(*size);
        }
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    if (sizes.empty() || sizes.size() > MAX_NOZZLES) throw ValidationError(NOZZLE_COUNT_RANGE);
    for (const double size : sizes) {
        if (size < MIN_NOZZLE_32 || size > MAX_NOZZLE_32) throw ValidationError(NOZZLE_SIZE_RANGE);
    }
    return sizes;
}

NozzleResult calculate_case(const EngineeringInputs& inputs) {
    NozzleResult r = calculate_figures(inputs);
    r.configuration = configuration_label(inputs.nozzle_sizes_32);
    return r;
}

NozzleResult calculate_figures(const EngineeringInputs& inputs) {
    check(inputs);
    const double q = inputs.flow_gpm;
    const double mw = inputs.mud_weight_ppg;
    const double cd = inputs.discharge_coefficient;
    const double d = inputs.bit_diameter_in;
    const double p_max = inputs.max_spp_psi;
    const double p_other = inputs.other_losses_psi();

    // Every formula is evaluated left to right as the engineering sheet writes it, so that
    // results agree with it to the last digit.
    double tfa = 0.0;
    for (const double size : inputs.nozzle_sizes_32) {
        const double diameter = size / 32;
        tfa += PI * (diameter * diameter) / 4;
    }
    NozzleResult r;
    r.nozzle_count = static_cast<int>(inputs.nozzle_sizes_32.size());
    r.tfa_in2 = tfa;
    r.velocity_fts = VELOCITY_CONSTANT * q / tfa;
    const double dp = NOZZLE_DP_CONSTANT * mw * (q * q) / ((cd * cd) * (tfa * tfa));
    r.nozzle_dp_psi = dp;
    r.hhp = dp * q / HHP_DIVISOR;
    const double bit_area = PI * (d * d) / 4;
    r.hsi = r.hhp / bit_area;
    const double spp = dp + p_other;
    r.estimated_spp_psi = spp;
    r.pressure_margin_psi = p_max != 0 ? p_max - spp : 0.0;
    r.spp_utilization_pct = p_max != 0 ? spp / p_max * 100 : 0.0;
    r.bit_pressure_fraction_pct = spp != 0 ? dp / spp * 100 : 0.0;
    r.system_hhp = spp * q / HHP_DIVISOR;
    const double available_dp = p_max - p_other;
    if (p_max != 0 && available_dp > 0) {
        r.max_flow_at_spp_gpm = std::sqrt(available_dp * (cd * cd) * (tfa * tfa) / (NOZZLE_DP_CONSTANT * mw));
    }
    check_finite(r);
    return r;
}

NozzleResult calculate(double nozzle_count, double nozzle_size_32, double flow_gpm, double mud_weight_ppg,
                       double discharge_coefficient, double bit_diameter_in, double other_losses_psi,
                       double max_spp_psi) {
    if (!std::isfinite(nozzle_count) || std::trunc(nozzle_count) != nozzle_count || nozzle_count <= 0) {
        throw ValidationError(COUNT_NOT_WHOLE);
    }
    EngineeringInputs inputs;
    // A count beyond what a vector can hold cannot be built; converting it would be undefined.
    if (nozzle_count > static_cast<double>(inputs.nozzle_sizes_32.max_size())) {
        throw ValidationError("Nozzle count is too large to calculate.");
    }
    inputs.nozzle_sizes_32.assign(static_cast<std::size_t>(nozzle_count), nozzle_size_32);
    inputs.flow_gpm = flow_gpm;
    inputs.mud_weight_ppg = mud_weight_ppg;
    inputs.discharge_coefficient = discharge_coefficient;
    inputs.bit_diameter_in = bit_diameter_in;
    inputs.surface_loss_psi = other_losses_psi;
    inputs.drillstring_loss_psi = 0.0;
    inputs.motor_loss_psi = 0.0;
    inputs.annular_loss_psi = 0.0;
    inputs.max_spp_psi = max_spp_psi;
    return calculate_case(inputs);
}

std::vector<NozzleResult> sensitivity(const EngineeringInputs& inputs, long long minimum_32, long long maximum_32) {
    if (minimum_32 < static_cast<long long>(MIN_NOZZLE_32) || maximum_32 > static_cast<long long>(MAX_NOZZLE_32) ||
        minimum_32 > maximum_32) {
        throw ValidationError(SWEEP_RANGE);
    }
    if (maximum_32 - minimum_32 > MAX_SWEEP_SPAN) throw ValidationError(SWEEP_SPAN);
    EngineeringInputs row = inputs;
    std::vector<NozzleResult> rows;
    rows.reserve(static_cast<std::size_t>(maximum_32 - minimum_32 + 1));
    for (long long size = minimum_32; size <= maximum_32; ++size) {
        row.nozzle_sizes_32.assign(inputs.nozzle_sizes_32.size(), static_cast<double>(size));
        rows.push_back(calculate_case(row));
    }
    return rows;
}

std::vector<std::string> recommendations(const NozzleResult& result, const EngineeringInputs& inputs) {
    return recommendations(result, inputs, [](double psi) { return grouped_fixed_text(psi, 0) + " psi"; });
}

std::vector<std::string> recommendations(const NozzleResult& result, const EngineeringInputs& inputs,
                                         const std::function<std::string(double psi)>& pressure_text) {
    std::vector<std::string> notes;
    notes.reserve(5);
    if (inputs.max_spp_psi != 0) {
        if (result.pressure_margin_psi < 0) {
            notes.push_back("RED: estimated SPP exceeds the entered limit by " +
                            pressure_text(std::fabs(result.pressure_margin_psi)) + ".");
        } else if (result.spp_utilization_pct > 90) {
            notes.push_back("AMBER: only " + pressure_text(result.pressure_margin_psi) +
                            " of entered standpipe-pressure margin remains.");
        } else {
            notes.push_back("GREEN: " + pressure_text(result.pressure_margin_psi) +
                            " remains below the entered SPP limit.");
        }
    } else {
        notes.emplace_back(
            "Enter maximum SPP to calculate operating margin and maximum flow at the entered pressure budget.");
    }

    const double share = result.bit_pressure_fraction_pct;
    if (share < 30) {
        notes.emplace_back(
            "Bit pressure loss is below 30% of estimated SPP; review whether sufficient hydraulic energy reaches "
            "the bit.");
    } else if (share > 70) {
        notes.emplace_back(
            "Bit pressure loss exceeds 70% of estimated SPP; confirm pump and motor operating margin carefully.");
    } else {
        notes.push_back("Bit nozzles consume " + fixed_text(share, 1) + "% of the estimated circulating pressure.");
    }

    if (result.velocity_fts > 700) {
        notes.emplace_back(
            "Calculated jet velocity is high; confirm erosion limits and the bit supplier's approved nozzle "
            "arrangement.");
    }

    const std::vector<double>& sizes = inputs.nozzle_sizes_32;
    for (const double size : sizes) {
        if (size != sizes.front()) {
            notes.emplace_back(
                "Mixed nozzles detected: TFA is summed by individual area; verify exact nozzle placement with the "
                "bit supplier.");
            break;
        }
    }

    // The dash is U+2014 written as its UTF-8 bytes, whatever the compiler's source charset.
    notes.emplace_back(
        "Screening result only\xE2\x80\x94"
        "confirm the complete hydraulics model, pump curve, motor limits, ECD and hole "
        "cleaning.");
    return notes;
}

}  // namespace core
