// The work of the subcommands that write report packages, "study" and "optimise", and the
// whole command line, which hands it to the table's dispatch.
#include <algorithm>
#include <exception>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "app/folders.h"
#include "app/form.h"
#include "app/optimiser_lab.h"
#include "app/optimiser_pane.h"
#include "app/study_lab.h"
#include "circulation/circulation.h"
#include "cli/arguments.h"
#include "cli/command_line.h"
#include "cli/subcommands.h"
#include "core/files.h"
#include "core/paths.h"
#include "optimiser/optimiser.h"
#include "reports/optimiser_report.h"
#include "reports/reports.h"
#include "reports/result_texts.h"
#include "study/study.h"

namespace cli {

namespace {

namespace fs = std::filesystem;

// An output that is the project file being read, by identity rather than by spelling (a
// link, "..", a second hard link), would replace the project with the output.
void refuse_the_project_file(const fs::path& output, const Arguments& arguments) {
    if (arguments.project && core::same_file(output, core::utf8_path(*arguments.project))) {
        throw std::runtime_error("The output " + core::path_text(output) + " is the project file " +
                                 *arguments.project + " being read; give the output another name.");
    }
}

// ---- study ---------------------------------------------------------------------------------

constexpr std::size_t MAXIMUM_VARIED = 4;

// The catalogue's parameter of a key given in the set, or nullptr. An oilfield key that the set
// names otherwise is refused with the set's key.
const study::Parameter* parameter_keyed(std::string_view key, core::UnitSet units) {
    for (const study::Parameter& parameter : study::PARAMETERS) {
        const std::string in_set = app::parameter_key_in_set(units, parameter);
        if (in_set == key) return &parameter;
        if (parameter.key == key) {
            throw UsageError("parameter key '" + std::string(key) + "' is in US oilfield units; with --units " +
                             std::string(core::unit_set_name(units)) + " give '" + in_set + "'");
        }
    }
    return nullptr;
}

// Catalogue KEY -> RANGE of every --vary, keys given in the set, after the checks of the
// command line itself.
std::map<std::string, std::string, std::less<>> varied_ranges(const Arguments& arguments, core::UnitSet units) {
    std::map<std::string, std::string, std::less<>> ranges;
    for (const auto& [option, value] : arguments.options) {
        if (option != "--vary") continue;
        const auto equals = value.find('=');
        if (equals == std::string::npos) throw UsageError("--vary needs KEY=RANGE, not '" + value + "'");
        const std::string key = value.substr(0, equals);
        const study::Parameter* const parameter = parameter_keyed(key, units);
        if (parameter == nullptr) throw UsageError("unknown parameter key '" + key + "'");
        if (ranges.contains(parameter->key)) throw UsageError("parameter key '" + key + "' is given twice");
        if (ranges.size() == MAXIMUM_VARIED) throw UsageError("at most four --vary may be given");
        ranges.emplace(parameter->key, value.substr(equals + 1));
    }
    return ranges;
}

// The study lab's boxes with these ranges typed in (in the command's set) and the others blank.
app::StudyBoxes study_boxes(const std::map<std::string, std::string, std::less<>>& ranges) {
    app::StudyBoxes boxes = app::StudyBoxes::blank();
    for (std::size_t i = 0; i < study::PARAMETERS.size(); ++i) {
        const auto range = ranges.find(study::PARAMETERS[i].key);
        if (range != ranges.end()) boxes.*app::STUDY_BOX_TEXTS[i] = range->second;
    }
    return boxes;
}

// "--losses entered|scaled|model" with "--exponent M" for the scaled ones; without the option
// the project's own choice. The model is the project's well, or the example well for the
// built-in example; a project without one is refused.
study::StudyLosses study_losses(const Arguments& arguments, app::ProjectContents& contents) {
    study::StudyLosses losses;
    const auto name = arguments.value("--losses");
    if (!name) {
        if (contents.losses_source == app::LossesSource::circulating_system) {
            losses.source = study::LossesSource::circulating_system;
        }
    } else if (*name == "scaled") {
        losses.source = study::LossesSource::scaled;
    } else if (*name == "model") {
        losses.source = study::LossesSource::circulating_system;
    } else if (*name != "entered") {
        throw UsageError("--losses must be entered, scaled or model, not '" + *name + "'");
    }
    if (const auto exponent = arguments.value("--exponent")) {
        if (losses.source != study::LossesSource::scaled) throw UsageError("--exponent needs --losses scaled");
        losses.loss_exponent = optimiser::read_loss_exponent(*exponent);
    }
    if (losses.source == study::LossesSource::circulating_system) {
        // The runner refuses the model's losses without a model, with its sentence.
        if (!arguments.project) contents.circulating_system = circulation::example_system();
        losses.circulating_system = contents.circulating_system;
    }
    return losses;
}

// Runs the study as "Run sensitivity study" does and writes the package as "Export Word +
// PDF" does, without the preview that only the window shows, in the set --units names.
void run_study_command(const std::vector<std::string>& arguments, std::ostream& out) {
    const Arguments read = read_arguments(arguments, STUDY_OPTIONS);
    const core::UnitSet units = read.units();
    const auto ranges = varied_ranges(read, units);
    app::ProjectContents contents = project_contents(read);
    const study::StudyLosses losses = study_losses(read, contents);
    const app::FormInputs form = app::read_form_texts(contents.texts);
    const app::StoredStudy study = app::run_study(form.inputs, app::read_study_boxes(study_boxes(ranges), units),
                                                  losses, contents.circulating_system);

    const auto destination = read.value("--out");
    const fs::path folder = destination ? fs::absolute(core::utf8_path(*destination))
                                        : app::create_export_folder(form.project_name, app::ExportKind::study_package);
    reports::setup_chart_renderer();
    const app::StudyPackage package = app::write_study_package(folder, form.project_name, study, units);
    out << reports::plain_lines(app::study_summary_text(study.cases, study.losses_line(units), units)) << "\n\n";
    for (const fs::path& file : package.files.in_order()) out << core::path_text(file) << '\n';
}

// ---- optimise ------------------------------------------------------------------------------

// The optimiser window's boxes as the options fill them, typed in the set; the others keep
// their defaults, the maximum ECD the well's own when the losses come from it.
app::OptimiserBoxes optimiser_boxes(const Arguments& arguments, const app::FormInputs& form,
                                    const std::optional<circulation::CirculatingSystem>& well, core::UnitSet units) {
    app::OptimiserBoxes boxes = app::default_optimiser_boxes(form.inputs.nozzle_sizes_32.size(), well, units);
    arguments.fill("--count", boxes.nozzle_count);
    if (const auto sizes = arguments.value("--sizes")) {  // one colon, checked with the command line
        const auto colon = sizes->find(':');
        boxes.smallest_32 = sizes->substr(0, colon);
        boxes.largest_32 = sizes->substr(colon + 1);
    }
    arguments.fill("--flows", boxes.flows_gpm);
    arguments.fill("--min-margin", boxes.minimum_margin_psi);
    arguments.fill("--exponent", boxes.loss_exponent);
    arguments.fill("--max-ecd", boxes.max_ecd_ppg);
    arguments.fill("--min-annular-velocity", boxes.min_annular_velocity_ftmin);
    arguments.fill("--max-pump-power", boxes.max_pump_power_hp);
    arguments.fill("--fracture-margin", boxes.fracture_margin_ppg);
    return boxes;
}

// "--losses model" or "--losses scaled"; scaled without the option, as before the model came.
app::OptimiserLosses optimiser_losses(const Arguments& arguments) {
    const auto name = arguments.value("--losses");
    if (!name || *name == "scaled") return app::OptimiserLosses::scaled;
    if (*name == "model") return app::OptimiserLosses::model;
    throw UsageError("--losses must be model or scaled, not '" + *name + "'");
}

// Runs the optimiser as "Maximise bit HHP" or "Maximise impact force" does, without the chart
// that only the window shows, and writes the CSV that "Export CSV" writes.
void run_optimise(const std::vector<std::string>& arguments, std::ostream& out) {
    const Arguments read = read_arguments(arguments, OPTIMISE_OPTIONS);
    const core::UnitSet units = read.units();
    optimiser::Objective objective = optimiser::Objective::hhp;
    if (const auto name = read.value("--objective")) {
        try {
            objective = optimiser::read_objective(*name);
        } catch (const core::ValidationError& unknown) {
            throw UsageError(unknown.what());
        }
    }
    if (const auto sizes = read.value("--sizes"); sizes && std::count(sizes->begin(), sizes->end(), ':') != 1) {
        throw UsageError("--sizes needs A:B, not '" + *sizes + "'");
    }
    const app::OptimiserLosses losses = optimiser_losses(read);
    if (read.has("--survey") && losses != app::OptimiserLosses::model) {
        throw UsageError("--survey needs --losses model: the scaled losses follow no well path");
    }
    const app::ProjectContents contents = project_contents(read);
    const app::FormInputs form = app::read_form_texts(contents.texts);
    // The built-in example comes with its example well, as for the circulation subcommand.
    const std::optional<circulation::CirculatingSystem> well = circulating_system(read, contents);
    const optimiser::OptimiserResult result = optimiser::optimise(
        form.inputs,
        app::read_optimiser_settings(
            optimiser_boxes(read, form, losses == app::OptimiserLosses::model ? well : std::nullopt, units), objective,
            losses, well, units),
        units);
    std::optional<fs::path> csv;
    if (const auto file = read.value("--csv")) {
        csv = fs::absolute(core::utf8_path(*file));
        refuse_the_project_file(*csv, read);
        reports::export_optimiser_csv(*csv, result, units);
    }
    out << reports::plain_lines(app::optimiser_summary_text(result, form.inputs, units)) << '\n';
    if (csv) out << '\n' << core::path_text(*csv) << '\n';
}

}  // namespace

int run_command_line(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    static constexpr ReportWork REPORT_WORK{.study = run_study_command, .optimise = run_optimise};
    return dispatch(arguments, &REPORT_WORK, out, err).value();
}

}  // namespace cli
