#include "cli/calculation_commands.h"

#include <stdexcept>

#include "app/calculation.h"
#include "app/circulation_run.h"
#include "app/form.h"
#include "cli/arguments.h"
#include "cli/subcommands.h"
#include "circulation/circulation.h"
#include "core/numbers.h"
#include "reports/result_texts.h"
#include "study/study.h"

namespace cli {

namespace {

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
    const app::Calculation calculation = losses == app::LossesSource::circulating_system
                                             ? app::calculate(form, *contents.circulating_system)
                                             : app::calculate(form);
    if (read.has("--json")) {
        out << app::calculation_json(form, calculation, contents.circulating_system, losses) << '\n';
        return;
    }
    using reports::plain_lines;
    out << plain_lines(reports::selected_case_text(calculation.result, calculation.inputs)) << "\n\n"
        << plain_lines(reports::nozzle_sweep_table_text(calculation.rows, calculation.inputs)) << '\n'
        << plain_lines(app::review_notes_text(calculation)) << '\n';
}

void run_circulation(const std::vector<std::string>& arguments, std::ostream& out) {
    const Arguments read = read_arguments(arguments, CIRCULATION_OPTIONS);
    if (read.has("--flow") && read.has("--flows")) throw UsageError("--flow and --flows cannot be given together");
    app::ProjectContents contents = project_contents(read);
    const app::FormInputs form = app::read_form_texts(contents.texts);
    if (!read.project) contents.circulating_system = circulation::example_system();
    if (!contents.circulating_system) {
        throw std::runtime_error("The project file " + *read.project + " holds no circulating system to calculate.");
    }
    std::vector<double> flows{form.inputs.flow_gpm};
    if (const auto flow = read.value("--flow")) {
        // Whatever does not read as a number gets the model's sentence for a flow.
        flows = {core::read_real(*flow).value_or(0.0)};
    }
    if (const auto range = read.value("--flows")) flows = app::read_circulation_flows(*range);
    const std::vector<app::CirculationFlow> results = app::run_circulation(form, *contents.circulating_system, flows);
    if (read.has("--json")) {
        out << app::circulation_json(*contents.circulating_system, results) << '\n';
    } else if (read.has("--flows")) {
        out << reports::plain_lines(app::circulation_flows_text(*contents.circulating_system, form, results)) << '\n';
    } else {
        out << reports::plain_lines(app::circulation_flow_text(*contents.circulating_system, form, results.front()))
            << '\n';
    }
}

}  // namespace cli
