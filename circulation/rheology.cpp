// The three rheology methods' fits to the Fann readings, the hole-cleaning index and the ECD.
#include <cmath>
#include <optional>
#include <string>

#include "circulation/bounds.h"
#include "circulation/circulation.h"
#include "core/numbers.h"

namespace circulation {

namespace {

// θN to τN in lbf/100 ft² (Herschel–Bulkley).
constexpr double DIAL_TO_STRESS = 1.066;

std::string reading_label(int rpm) { return "Fann " + std::to_string(rpm) + " rpm reading"; }

void fail(const std::string& sentence) { throw core::ValidationError(sentence); }

bool needs(RheologyModel model, int rpm) {
    switch (model) {
        case RheologyModel::herschel_bulkley:
            return rpm == 600 || rpm == 300 || rpm == 6 || rpm == 3;
        case RheologyModel::power_law:
            return rpm == 600 || rpm == 300 || rpm == 100 || rpm == 3;
        case RheologyModel::bingham_plastic:
            return rpm == 600 || rpm == 300;
    }
    return false;
}

void check_readings(const Mud& mud) {
    for (const FannReading& reading : FANN_READINGS) {
        if (needs(mud.model, reading.rpm) && !(mud.*reading.member)) {
            fail("The " + std::string(rheology_model_label(mud.model)) + " model needs the " +
                 reading_label(reading.rpm) + ".");
        }
    }
    for (const FannReading& reading : FANN_READINGS) {
        const std::optional<double>& value = mud.*reading.member;
        if (value && !(std::isfinite(*value) && *value >= 0.0)) {
            fail(reading_label(reading.rpm) + " must be a number, 0 or more.");
        }
        if (value && !READING_BOUNDS.holds(*value)) {
            fail(reading_label(reading.rpm) + " must be " + READING_BOUNDS.text() + ".");
        }
    }
    const FannReading* faster = nullptr;
    for (const FannReading& reading : FANN_READINGS) {
        const std::optional<double>& value = mud.*reading.member;
        if (!value) continue;
        if (faster && *value > *(mud.*faster->member)) {
            fail(reading_label(reading.rpm) + " must not be above the " + reading_label(faster->rpm) + ".");
        }
        faster = &reading;
    }
}

// The fits that every method shares through the hole-cleaning index: PV and YP, whose n and K
// must be positive.
void check_shared_fit(const Mud& mud) {
    if (*mud.fann_300 <= 0.0) fail(reading_label(300) + " must be above 0.");
    if (*mud.fann_600 <= *mud.fann_300) fail(reading_label(600) + " must be above the " + reading_label(300) + ".");
}

void check_model_fit(const Mud& mud) {
    const std::string for_model = " for the " + std::string(rheology_model_label(mud.model)) + " model.";
    switch (mud.model) {
        case RheologyModel::herschel_bulkley:
            // τ300 − τy > 0, with τy = 1.066·(2·θ3 − θ6) when that is positive.
            if (*mud.fann_300 <= 2.0 * *mud.fann_3 - *mud.fann_6) {
                fail(reading_label(300) +
                     " must be above the yield stress, twice the Fann 3 rpm reading less the Fann 6," + for_model);
            }
            break;
        case RheologyModel::power_law:
            if (*mud.fann_3 <= 0.0) fail(reading_label(3) + " must be above 0" + for_model);
            if (*mud.fann_100 <= *mud.fann_3) {
                fail(reading_label(100) + " must be above the " + reading_label(3) + for_model);
            }
            break;
        case RheologyModel::bingham_plastic:
            if (2.0 * *mud.fann_300 < *mud.fann_600) {
                fail(reading_label(300) + " must be at least half the " + reading_label(600) +
                     " for the Bingham plastic model, whose yield point cannot be negative.");
            }
            break;
    }
}

bool usable(double value) { return std::isfinite(value) && value > 0.0; }

// A flow index that the friction factors of the power law and Herschel–Bulkley hold for.
void check_flow_index(const Mud& mud, double n, const std::string& readings) {
    if (FLOW_INDEX_BOUNDS.holds(n)) return;
    fail("The " + readings + " give the " + std::string(rheology_model_label(mud.model)) + " model a flow index n of " +
         core::general_text(n) + "; it must be " + FLOW_INDEX_BOUNDS.text() + ".");
}

}  // namespace

std::string_view rheology_model_key(RheologyModel model) {
    switch (model) {
        case RheologyModel::herschel_bulkley:
            return "herschel_bulkley";
        case RheologyModel::power_law:
            return "power_law";
        case RheologyModel::bingham_plastic:
            return "bingham_plastic";
    }
    return {};
}

std::optional<RheologyModel> read_rheology_model(std::string_view key) {
    for (const RheologyModel model :
         {RheologyModel::herschel_bulkley, RheologyModel::power_law, RheologyModel::bingham_plastic}) {
        if (key == rheology_model_key(model)) return model;
    }
    return std::nullopt;
}

std::string_view rheology_model_label(RheologyModel model) {
    switch (model) {
        case RheologyModel::herschel_bulkley:
            return "Herschel–Bulkley (API RP 13D 2010)";
        case RheologyModel::power_law:
            return "power law (API RP 13D 1995)";
        case RheologyModel::bingham_plastic:
            return "Bingham plastic";
    }
    return {};
}

FittedRheology fit_rheology(const Mud& mud) {
    check_readings(mud);
    check_shared_fit(mud);
    check_model_fit(mud);

    FittedRheology fit;
    fit.model = mud.model;
    const double theta600 = *mud.fann_600;
    const double theta300 = *mud.fann_300;
    fit.plastic_viscosity_cp = theta600 - theta300;
    fit.yield_point = theta300 - fit.plastic_viscosity_cp;
    const double pv = fit.plastic_viscosity_cp;
    const double yp = fit.yield_point;
    fit.cci_n = 3.322 * std::log10((2 * pv + yp) / (pv + yp));
    fit.cci_k = (pv + yp) * std::pow(511.0, 1 - fit.cci_n);

    switch (mud.model) {
        case RheologyModel::herschel_bulkley: {
            const double tau600 = DIAL_TO_STRESS * theta600;
            const double tau300 = DIAL_TO_STRESS * theta300;
            const double tau_y = DIAL_TO_STRESS * (2 * *mud.fann_3 - *mud.fann_6);
            fit.yield_stress = tau_y < 0.0 ? 0.0 : tau_y;
            const double n = 3.32 * std::log10((tau600 - fit.yield_stress) / (tau300 - fit.yield_stress));
            const double k = (tau300 - fit.yield_stress) / std::pow(511.0, n);
            fit.pipe_n = fit.annulus_n = n;
            fit.pipe_k = fit.annulus_k = k;
            break;
        }
        case RheologyModel::power_law: {
            fit.pipe_n = 3.32 * std::log10(theta600 / theta300);
            fit.pipe_k = 5.11 * theta600 / std::pow(1022.0, fit.pipe_n);
            const double theta100 = *mud.fann_100;
            fit.annulus_n = 0.657 * std::log10(theta100 / *mud.fann_3);
            fit.annulus_k = 5.11 * theta100 / std::pow(170.2, fit.annulus_n);
            break;
        }
        case RheologyModel::bingham_plastic:
            break;
    }

    // Readings far apart (a misplaced exponent) can still overflow or underflow a fit.
    const bool bingham = mud.model == RheologyModel::bingham_plastic;
    if (!usable(fit.cci_n) || !usable(fit.cci_k) || !usable(pv) || !std::isfinite(yp) ||
        (!bingham && !(usable(fit.pipe_n) && usable(fit.pipe_k) && usable(fit.annulus_n) && usable(fit.annulus_k)))) {
        fail("The Fann readings give the " + std::string(rheology_model_label(mud.model)) +
             " model a flow index n or consistency K that is not a finite positive number.");
    }
    if (mud.model == RheologyModel::herschel_bulkley) check_flow_index(mud, fit.pipe_n, "Fann readings");
    if (mud.model == RheologyModel::power_law) {
        check_flow_index(mud, fit.pipe_n, "Fann 600 and 300 rpm readings");
        check_flow_index(mud, fit.annulus_n, "Fann 100 and 3 rpm readings");
    }
    return fit;
}

double carrying_capacity_index(double cci_k, double annular_velocity_ftmin, double mud_weight_ppg) {
    return cci_k * annular_velocity_ftmin * mud_weight_ppg / 400000;
}

CleaningGrade cleaning_grade(double cci) {
    if (cci >= 1.0) return CleaningGrade::good;
    if (cci >= 0.5) return CleaningGrade::fair;
    return CleaningGrade::poor;
}

std::string_view cleaning_grade_name(CleaningGrade grade) {
    switch (grade) {
        case CleaningGrade::good:
            return "good";
        case CleaningGrade::fair:
            return "fair";
        case CleaningGrade::poor:
            return "poor";
    }
    return {};
}

double ecd_ppg(double mud_weight_ppg, double annular_loss_psi, double tvd_ft) {
    return mud_weight_ppg + annular_loss_psi / (0.052 * tvd_ft);
}

}  // namespace circulation
