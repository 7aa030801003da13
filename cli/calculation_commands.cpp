#include "cli/calculation_commands.h"

#include <optional>
#include <stdexcept>

#include "app/calculation.h"
#include "app/circulation_run.h"
#include "app/form.h"
#include "app/trip_run.h"
#include "app/well_path_run.h"
#include "cli/arguments.h"
#include "cli/subcommands.h"
#include "circulation/circulation.h"
#include "circulation/pressure_profile.h"
#include "circulation/tripping.h"
#include "core/numbers.h"
#include "reports/result_texts.h"
#include "study/study.h"

namespace cli {

namespace {

// "--pipe closed" or "--pipe open".
std::optional<circulation::PipeEnd> pipe_end(const Arguments& read) {
    const auto end = read.value("--pipe");
    if (!end) return std::nullopt;
    const std::optional<circulation::PipeEnd> read_end = circulation::read_pipe_end(*end);
    if (!read_end) throw UsageError("--pipe must be closed or open, not '" + *end + "'");
    return read_end;
}

// The trip settings' boxes as the project fills them, each option given written over its box,
// and read as the window's boxes are read.
circulation::TripSettings trip_settings(const Arguments& read, std::optional<circulation::PipeEnd> end,
                                        const circulation::CirculatingSystem& system) {
    const core::UnitSet units = read.units();
    app::TripBoxes boxes = app::trip_boxes(app::project_trip_settings(system));
    if (end) boxes.pipe_end = *end;
    // A value given in the set goes into its box as the oilfield text the window's box gives.
    const auto fill = [&](std::string_view option, std::string& box, std::optional<core::Quantity> quantity) {
        read.fill(option, box);
        if (quantity && read.has(option)) {
            box = core::typed_text_in_set(units, core::UnitSet::oilfield, *quantity, box).value_or(box);
        }
    };
    fill("--speed", boxes.speed_ftmin, core::Quantity::annular_velocity);
    fill("--clinging", boxes.clinging_constant, std::nullopt);
    fill("--peak-factor", boxes.peak_factor, std::nullopt);
    fill("--margin", boxes.safety_margin_ppg, core::Quantity::density);
    fill("--stand-length", boxes.stand_length_ft, core::Quantity::length);
    fill("--schedule", boxes.schedule_step_ft, core::Quantity::length);
    return app::read_trip_boxes(boxes, units);
}

// "--losses entered" or "--losses model"; the project's own choice without the option.
app::LossesSource calc_losses(const Arguments& arguments, app::LossesSource project_choice) {
    const auto name = arguments.value("--losses");
    if (!name) return project_choice;
    if (*name == "entered") return app::LossesSource::entered;
    if (*name == "model") return app::LossesSource::circulating_system;
    throw UsageError("--losses must be entered or model, not '" + *name + "'");
}

}  // namespace

void run_calc(const std::vector<std::string>& arguments, std::ostream& out) {
    const Arguments read = read_arguments(arguments, CALC_OPTIONS);
    app::ProjectContents contents = project_contents(read);
    const app::LossesSource losses = calc_losses(read, contents.losses_source);
    // The built-in example takes its example well when asked for the model's losses.
    if (!read.project && losses == app::LossesSource::circulating_system) {
        contents.circulating_system = circulation::example_system();
    }
    if (losses == app::LossesSource::circulating_system && !contents.circulating_system) {
        throw std::runtime_error(std::string(study::NO_CIRCULATING_SYSTEM_MESSAGE));
    }
    const app::FormInputs form = app::read_form_texts(contents.texts);
    const core::UnitSet units = read.units();
    const app::Calculation calculation = losses == app::LossesSource::circulating_system
                                             ? app::calculate(form, *contents.circulating_system, units)
                                             : app::calculate(form);
    if (read.has("--json")) {
        out << app::calculation_json(form, calculation, contents.circulating_system, losses, units) << '\n';
        return;
    }
    using reports::plain_lines;
    out << plain_lines(reports::selected_case_text(calculation.result, calculation.inputs, units)) << "\n\n"
        << plain_lines(reports::nozzle_sweep_table_text(calculation.rows, calculation.inputs, units)) << '\n'
        << plain_lines(app::review_notes_text(calculation, units)) << '\n';
}

void run_circulation(const std::vector<std::string>& arguments, std::ostream& out) {
    const Arguments read = read_arguments(arguments, CIRCULATION_OPTIONS);
    if (read.has("--flow") && read.has("--flows")) throw UsageError("--flow and --flows cannot be given together");
    const app::ProjectContents contents = project_contents(read);
    const app::FormInputs form = app::read_form_texts(contents.texts);
    const std::optional<circulation::CirculatingSystem> system = circulating_system(read, contents);
    if (!system) {
        throw std::runtime_error("The project file " + *read.project + " holds no circulating system to calculate.");
    }
    const core::UnitSet units = read.units();
    std::vector<double> flows{form.inputs.flow_gpm};
    if (const auto flow = read.value("--flow")) flows = {app::read_circulation_flow(*flow, units)};
    if (const auto range = read.value("--flows")) flows = app::read_circulation_flows(*range, units);
    const std::vector<app::CirculationFlow> results = app::run_circulation(form, *system, flows, units);
    // A well without a survey or a window keeps the JSON it always had, unless the profile is asked for.
    const bool profiled = read.has("--profile") || (read.has("--json") && app::has_survey_or_window(*system));
    const std::vector<circulation::PressureProfile> profiles =
        profiled ? circulation::pressure_profiles(*system, form.inputs.mud_weight_ppg, flows, units)
                 : std::vector<circulation::PressureProfile>{};
    if (read.has("--json")) {
        out << app::circulation_json(*system, results, profiles, units) << '\n';
        return;
    }
    if (read.has("--flows")) {
        out << reports::plain_lines(app::circulation_flows_text(*system, form, results, units)) << '\n';
    } else {
        out << reports::plain_lines(app::circulation_flow_text(*system, form, results.front(), units)) << '\n';
    }
    for (const circulation::PressureProfile& profile : profiles) {
        out << '\n'
            << reports::plain_lines(app::pressure_profile_text(profile, form.inputs.mud_weight_ppg, units)) << '\n';
    }
}

void run_well_path(const std::vector<std::string>& arguments, std::ostream& out) {
    const Arguments read = read_arguments(arguments, WELL_PATH_OPTIONS);
    const app::ProjectContents contents = project_contents(read);
    const app::FormInputs form = app::read_form_texts(contents.texts);
    const std::optional<circulation::CirculatingSystem> system = circulating_system(read, contents);
    if (!system) {
        throw std::runtime_error("The project file " + *read.project +
                                 " holds no circulating system, and so no well path to show.");
    }
    const app::WellPathRun run = app::run_well_path(form, *system, read.units());
    if (read.has("--json")) {
        out << app::well_path_json(run, read.units()) << '\n';
    } else {
        out << reports::plain_lines(app::well_path_text(run, read.units())) << '\n';
    }
}

void run_trip(const std::vector<std::string>& arguments, std::ostream& out) {
    const Arguments read = read_arguments(arguments, TRIP_OPTIONS);
    const std::optional<circulation::PipeEnd> end = pipe_end(read);
    const app::ProjectContents contents = project_contents(read);
    const app::FormInputs form = app::read_form_texts(contents.texts);
    const std::optional<circulation::CirculatingSystem> well = circulating_system(read, contents);
    if (!well) {
        throw std::runtime_error("The project file " + *read.project + " holds no circulating system to trip in.");
    }
    const circulation::CirculatingSystem& system = *well;
    const circulation::TripSettings settings = trip_settings(read, end, system);
    const double mud_weight = form.inputs.mud_weight_ppg;
    const circulation::TripResult trip = circulation::trip(system, mud_weight, settings, read.units());
    std::optional<std::vector<circulation::ScheduleRow>> schedule;
    if (read.has("--schedule")) schedule = circulation::trip_schedule(system, mud_weight, settings, read.units());
    const std::vector<circulation::ScheduleRow>* rows = schedule ? &*schedule : nullptr;
    if (read.has("--json")) {
        out << app::trip_json(trip, rows, read.units()) << '\n';
    } else {
        out << reports::plain_lines(app::trip_text(system, form, trip, rows, read.units())) << '\n';
    }
}

}  // namespace cli
