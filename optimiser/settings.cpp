// Reading and checking the optimiser's boxes. Each failure is one sentence that names its box.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "optimiser/optimiser.h"

namespace optimiser {

namespace {

// Both whole_number_in and check_settings judge by these bounds, ends included. The sentences
// below spell the same numbers out as text, so a bound and its sentence have to change together.
constexpr long long MIN_NOZZLE_COUNT = 1;
constexpr long long MAX_NOZZLE_COUNT = 12;
constexpr long long MIN_SIZE_32 = 4;
constexpr long long MAX_SIZE_32 = 64;
constexpr double MIN_LOSS_EXPONENT = 1.0;
constexpr double MAX_LOSS_EXPONENT = 2.5;

// These sentences name no unit of the chosen set, so they can be constants; those that do name one
// are built by the functions below from the UnitSet.
constexpr const char* NOZZLE_COUNT_MESSAGE = "Nozzle count must be a whole number from 1 to 12.";
constexpr const char* SMALLEST_SIZE_MESSAGE = "Smallest size must be a whole number of 32nds from 4 to 64.";
constexpr const char* LARGEST_SIZE_MESSAGE = "Largest size must be a whole number of 32nds from 4 to 64.";
constexpr const char* SIZE_ORDER_MESSAGE = "Smallest size must not be larger than the largest size.";
constexpr const char* LOSS_EXPONENT_MESSAGE = "Loss exponent must be a number from 1 to 2.5.";
constexpr const char* OBJECTIVE_MESSAGE = "Objective must be hhp or impact.";

using core::Quantity;
using core::UnitSet;

// The unit a sentence names: "psi", "bar".
std::string symbol(UnitSet units, Quantity quantity) { return std::string(core::unit_of(units, quantity).symbol); }

// The sentences that name a unit, in the set the boxes are typed in.
std::string minimum_margin_message(UnitSet units) {
    return "Minimum margin must be a number of " + symbol(units, Quantity::pressure) + ", 0 or more.";
}
// The words "above 0, or none" mirror two rules elsewhere: check_limit refuses 0 itself, and
// optional_typed takes NO_LIMIT_TEXT as no limit.
std::string max_ecd_message(UnitSet units) {
    return "Maximum ECD must be a number of " + symbol(units, Quantity::density) + " above 0, or none.";
}
std::string min_annular_velocity_message(UnitSet units) {
    return "Minimum annular velocity must be a number of " + symbol(units, Quantity::annular_velocity) +
           " above 0, or none.";
}
std::string max_pump_power_message(UnitSet units) {
    return "Maximum pump power must be a number of " + symbol(units, Quantity::power) + " above 0, or none.";
}
std::string fracture_margin_message(UnitSet units) {
    return "Fracture margin must be a number of " + symbol(units, Quantity::density) + ", 0 or more.";
}
// Scaled losses carry no ECD and no annular velocity, so a limit on either could only be
// ignored; it is refused instead.
std::string max_ecd_needs_model_message(UnitSet units) {
    return core::text_in_set(units, Quantity::density, MAX_ECD_LABEL) +
           " needs the losses from the circulating system: scaled losses give no ECD; clear the box or take the "
           "losses from the circulating system.";
}
std::string min_annular_velocity_needs_model_message(UnitSet units) {
    return core::text_in_set(units, Quantity::annular_velocity, MIN_ANNULAR_VELOCITY_LABEL) +
           " needs the losses from the circulating system: scaled losses give no annular velocity; clear the box "
           "or take the losses from the circulating system.";
}
// The margin is kept against the fracture gradient, which only a circulating system's pressure
// window gives; 0, the box's default, asks for nothing.
std::string fracture_margin_needs_model_message(UnitSet units) {
    return core::text_in_set(units, Quantity::density, FRACTURE_MARGIN_LABEL) +
           " needs the losses from the circulating system: scaled losses give no ECD; set it to 0 or take the "
           "losses from the circulating system.";
}
std::string fracture_margin_needs_gradient_message(UnitSet units) {
    return core::text_in_set(units, Quantity::density, FRACTURE_MARGIN_LABEL) +
           " needs a fracture gradient, and the circulating system's pressure window has none; set it to 0 or give "
           "the well its fracture gradient.";
}

// Text that does not read as a whole number and a number out of bounds share one sentence. The
// bounds are tested while the value is still a long long, so 5000000000 is refused here rather
// than narrowed to some other int.
int whole_number_in(const std::string& text, long long minimum, long long maximum, const char* message) {
    const std::optional<long long> value = core::read_whole(text);
    if (!value || *value < minimum || *value > maximum) throw core::ValidationError(message);
    return static_cast<int>(*value);
}

// Judges only whether the text reads as a number; the range is the caller's to check. A loss
// exponent of "0.5" passes here and is refused by check_loss_exponent.
double real_number(const std::string& text, const char* message) {
    const std::optional<double> value = core::read_real(text);
    if (!value) throw core::ValidationError(message);
    return *value;
}

// A number typed in the set's unit, as its oilfield value.
double typed_number(UnitSet units, Quantity quantity, const std::string& text, const std::string& message) {
    // The result is already in oilfield units, so everything stored in Settings is too, whatever
    // set was typed. The sign is not judged here: a minimum margin of "-5" reads, and
    // check_settings refuses it.
    const std::optional<double> value = core::read_typed(units, quantity, text);
    if (!value) throw core::ValidationError(message);
    return *value;
}

// A blank box, or "none" as the command line says it, is no limit.
std::optional<double> optional_typed(UnitSet units, Quantity quantity, const std::string& text,
                                     const std::string& message) {
    // The text is trimmed before the test, so a box of spaces or " none " counts as no limit. The
    // match is exact in case, and anything else goes on to be read as a number. A typed 0 is not
    // "no limit": it comes back as a value, which check_limit refuses.
    const std::string_view limit = core::trimmed(text);
    if (limit.empty() || limit == NO_LIMIT_TEXT) return std::nullopt;
    return typed_number(units, quantity, text, message);
}

// A limit, when entered, is a finite number above 0; written so that not-a-number fails too.
void check_limit(const std::optional<double>& limit, const std::string& message) {
    if (limit && !(*limit > 0.0 && std::isfinite(*limit))) throw core::ValidationError(message);
}

// The range reader's own sentence, after the box it is about.
template <class Check>
auto with_flows_label(UnitSet units, Check&& check) {
    // Serves both a reader that returns the flows and a check that returns nothing. Only a
    // ValidationError gets the box's label; other exceptions pass through unchanged.
    try {
        return check();
    } catch (const core::ValidationError& error) {
        throw core::ValidationError(core::text_in_set(units, Quantity::flow_rate, FLOWS_LABEL) + ": " + error.what());
    }
}

// The range reader's checks on flows given as numbers, and a flow given twice, which would rank
// each of its cases twice, refused. In another set the bounds (core::bound_text) and the flow
// given twice are named in it.
void check_flows(UnitSet units, const std::vector<double>& flows_gpm) {
    // Core's own checks do the whole job in oilfield units, with sentences in gpm. For another set
    // the same rules are spelled out below, so that the bounds and the repeated flow can be named
    // in that set's unit.
    if (units == UnitSet::oilfield) {
        core::check_range_values(flows_gpm, core::MIN_FLOW_GPM, core::MAX_FLOW_GPM);
        core::refuse_repeated_values(flows_gpm);
        return;
    }
    // The count's sentence names no unit.
    core::check_range_values(flows_gpm);
    // Flows are compared in gpm throughout; only the bound's text is converted. The side tells
    // core::bound_text which end of the range it is wording.
    const auto bound = [units](double gpm, core::BoundSide side) {
        return core::bound_text(units, Quantity::flow_rate, gpm, side) + " " + symbol(units, Quantity::flow_rate) + ".";
    };
    // The lower bound is tested over the whole list before the upper one, so with bounds of 1 and
    // 5000 gpm the list 6000, 0.5 is reported for its 0.5.
    for (const double flow : flows_gpm) {
        if (flow < core::MIN_FLOW_GPM) {
            throw core::ValidationError("Values cannot be below " + bound(core::MIN_FLOW_GPM, core::BoundSide::lowest));
        }
    }
    for (const double flow : flows_gpm) {
        if (flow > core::MAX_FLOW_GPM) {
            throw core::ValidationError("Values cannot exceed " + bound(core::MAX_FLOW_GPM, core::BoundSide::highest));
        }
    }
    // Equal flows need not be neighbours, so a sorted copy is searched: 400, 350, 400 becomes 350,
    // 400, 400 and the pair is found. The settings' own list keeps its order, which the case
    // numbers follow. Equality is exact, on the gpm values.
    std::vector<double> sorted = flows_gpm;
    std::sort(sorted.begin(), sorted.end());
    const auto repeated = std::adjacent_find(sorted.begin(), sorted.end());
    if (repeated != sorted.end()) {
        throw core::ValidationError(core::general_text(core::shown_value(units, Quantity::flow_rate, *repeated)) +
                                    " is given more than once.");
    }
}

}  // namespace

// The model is tested first because the pressure window may only be reached through an optional
// that holds one. An empty fracture list means there is no gradient to judge by.
bool judges_fracture_gradient(const Settings& settings) {
    return settings.circulating_system && !settings.circulating_system->pressure_window.fracture.empty();
}

// Any value other than hhp is named "impact", so a value outside the enum has to be caught by
// check_settings, not here.
std::string_view objective_name(Objective objective) { return objective == Objective::hhp ? "hhp" : "impact"; }

// The inverse of objective_name. The match is exact, with no trimming or change of case, so "HHP"
// fails.
Objective read_objective(std::string_view text) {
    if (text == "hhp") return Objective::hhp;
    if (text == "impact") return Objective::impact;
    throw core::ValidationError(OBJECTIVE_MESSAGE);
}

// Each text is first turned into an oilfield value, and the finished Settings then goes through
// check_settings, which holds the rules on signs, on the order of the sizes and on limits that
// need the model. Any failure throws, so a caller never gets half-read settings.
Settings read_settings(const SettingsText& texts, Objective objective,
                       std::optional<circulation::CirculatingSystem> circulating_system, UnitSet units) {
    Settings settings;
    settings.nozzle_count =
        whole_number_in(texts.nozzle_count, MIN_NOZZLE_COUNT, MAX_NOZZLE_COUNT, NOZZLE_COUNT_MESSAGE);
    settings.smallest_32 = whole_number_in(texts.smallest_32, MIN_SIZE_32, MAX_SIZE_32, SMALLEST_SIZE_MESSAGE);
    settings.largest_32 = whole_number_in(texts.largest_32, MIN_SIZE_32, MAX_SIZE_32, LARGEST_SIZE_MESSAGE);
    settings.flows_gpm = with_flows_label(units, [&] {
        return core::read_typed_range(units, Quantity::flow_rate, texts.flows_gpm, core::MIN_FLOW_GPM,
                                      core::MAX_FLOW_GPM);
    });
    settings.minimum_margin_psi =
        typed_number(units, Quantity::pressure, texts.minimum_margin_psi, minimum_margin_message(units));
    settings.loss_exponent = read_loss_exponent(texts.loss_exponent);
    settings.max_ecd_ppg = optional_typed(units, Quantity::density, texts.max_ecd_ppg, max_ecd_message(units));
    settings.min_annular_velocity_ftmin = optional_typed(
        units, Quantity::annular_velocity, texts.min_annular_velocity_ftmin, min_annular_velocity_message(units));
    settings.max_pump_power_hp =
        optional_typed(units, Quantity::power, texts.max_pump_power_hp, max_pump_power_message(units));
    settings.fracture_margin_ppg =
        typed_number(units, Quantity::density, texts.fracture_margin_ppg, fracture_margin_message(units));
    settings.objective = objective;
    // The model has to be in place before check_settings runs: whether an ECD limit, an annular
    // velocity limit or a fracture margin is allowed depends on it.
    settings.circulating_system = std::move(circulating_system);
    check_settings(settings, units);
    return settings;
}

double read_loss_exponent(const std::string& text) {
    const double loss_exponent = real_number(text, LOSS_EXPONENT_MESSAGE);
    check_loss_exponent(loss_exponent);
    return loss_exponent;
}

// Written so that not-a-number fails too.
void check_loss_exponent(double loss_exponent) {
    if (!(loss_exponent >= MIN_LOSS_EXPONENT && loss_exponent <= MAX_LOSS_EXPONENT)) {
        throw core::ValidationError(LOSS_EXPONENT_MESSAGE);
    }
}

// Throws at the first rule broken and changes nothing. Single values come before the rules that
// combine them, so a box with a bad value is named before any clash between boxes.
void check_settings(const Settings& settings, UnitSet units) {
    if (settings.nozzle_count < MIN_NOZZLE_COUNT || settings.nozzle_count > MAX_NOZZLE_COUNT) {
        throw core::ValidationError(NOZZLE_COUNT_MESSAGE);
    }
    if (settings.smallest_32 < MIN_SIZE_32 || settings.smallest_32 > MAX_SIZE_32) {
        throw core::ValidationError(SMALLEST_SIZE_MESSAGE);
    }
    if (settings.largest_32 < MIN_SIZE_32 || settings.largest_32 > MAX_SIZE_32) {
        throw core::ValidationError(LARGEST_SIZE_MESSAGE);
    }
    // Equal sizes are allowed: 12 to 12 with 3 nozzles leaves (12 - 12) x 3 + 1 = 1 candidate set.
    if (settings.smallest_32 > settings.largest_32) throw core::ValidationError(SIZE_ORDER_MESSAGE);
    // An empty list stands for the baseline flow alone, so it has nothing to check.
    if (!settings.flows_gpm.empty()) {
        with_flows_label(units, [&] { check_flows(units, settings.flows_gpm); });
    }
    // Written so that not-a-number fails too.
    if (!(settings.minimum_margin_psi >= 0.0) || !std::isfinite(settings.minimum_margin_psi)) {
        throw core::ValidationError(minimum_margin_message(units));
    }
    check_loss_exponent(settings.loss_exponent);
    check_limit(settings.max_ecd_ppg, max_ecd_message(units));
    check_limit(settings.min_annular_velocity_ftmin, min_annular_velocity_message(units));
    check_limit(settings.max_pump_power_hp, max_pump_power_message(units));
    if (!(settings.fracture_margin_ppg >= 0.0) || !std::isfinite(settings.fracture_margin_ppg)) {
        throw core::ValidationError(fracture_margin_message(units));
    }
    // A maximum pump power is absent from this group because it follows from the SPP and the flow,
    // which scaled losses give as well. A fracture margin of 0 passes without a model, so the
    // default settings are accepted.
    if (!settings.circulating_system) {
        if (settings.max_ecd_ppg) throw core::ValidationError(max_ecd_needs_model_message(units));
        if (settings.min_annular_velocity_ftmin) {
            throw core::ValidationError(min_annular_velocity_needs_model_message(units));
        }
        if (settings.fracture_margin_ppg > 0) throw core::ValidationError(fracture_margin_needs_model_message(units));
    } else if (settings.fracture_margin_ppg > 0 && !judges_fracture_gradient(settings)) {
        // Reached with a model whose fracture list is empty: a margin of 0.5 ppg is refused there,
        // while 0 is let through.
        throw core::ValidationError(fracture_margin_needs_gradient_message(units));
    }
    // A Settings filled in by code can hold an enum value that is neither of the two, which
    // read_objective never returns.
    if (settings.objective != Objective::hhp && settings.objective != Objective::impact) {
        throw core::ValidationError(OBJECTIVE_MESSAGE);
    }
}

}  // namespace optimiser
