#include "win_app/optimiser_lab.h"

#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <utility>

#include "reports/optimiser_report.h"
#include "win_app/folders.h"
#include "win_app/form.h"
#include "win_app/time_stamps.h"
#include "win_app/optimiser_pane.h"
#include "win_app/project_files.h"
#include "win_app/shell.h"
#include "win_app/wide_text.h"

namespace win_app {

namespace fs = std::filesystem;

std::optional<OptimiserWindowState> OPT_WINDOW_STATE;
std::optional<StoredOptimisation> OPT_STORED;

namespace {

// A control of the optimiser window; the commands that use one run only while it exists.
HWND opt_control(int control_id) {
    if (OPT_WINDOW_STATE) {
        const auto found = OPT_WINDOW_STATE->controls.find(control_id);
        if (found != OPT_WINDOW_STATE->controls.end() && found->second != nullptr) return found->second;
    }
    throw std::runtime_error("The nozzle optimiser window is not open.");
}

// Boxes are owned by the optimiser window, else by the main window, else by none.
HWND box_owner() {
    if (OPT_WINDOW_STATE) return OPT_WINDOW_STATE->window;
    return main_window_handle();
}

fs::path default_preview_folder() {
    const char* temp = std::getenv("TEMP");
    const fs::path parent = (temp != nullptr && *temp != '\0') ? utf8_path(temp) : fs::current_path();
    return parent / OPT_PREVIEW_FOLDER_NAME;
}

const fs::path& path_for(const std::vector<std::pair<std::string, fs::path>>& paths, std::string_view key) {
    for (const auto& [name, path] : paths) {
        if (name == key) return path;
    }
    throw std::runtime_error("The chart writer gave no " + std::string(key) + " file.");
}

}  // namespace

optimiser::Settings _read_optimiser_settings(optimiser::Objective objective) {
    optimiser::SettingsText texts;
    texts.nozzle_count = window_text(opt_control(OPT_NOZZLE_COUNT_ID));
    texts.smallest_32 = window_text(opt_control(OPT_SMALLEST_SIZE_ID));
    texts.largest_32 = window_text(opt_control(OPT_LARGEST_SIZE_ID));
    texts.flows_gpm = window_text(opt_control(OPT_FLOWS_ID));
    texts.minimum_margin_psi = window_text(opt_control(OPT_MINIMUM_MARGIN_ID));
    texts.loss_exponent = window_text(opt_control(OPT_LOSS_EXPONENT_ID));
    return optimiser::read_settings(texts, objective);
}

void _release_optimiser_preview() {
    if (OPT_WINDOW_STATE && OPT_WINDOW_STATE->preview != nullptr) {
        DeleteObject(OPT_WINDOW_STATE->preview);
        OPT_WINDOW_STATE->preview = nullptr;
    }
}

bool run_optimiser(optimiser::Objective objective, bool show_errors, const std::optional<fs::path>& output_folder) {
    try {
        // The main form first, as the study lab reads it before its own boxes.
        const core::EngineeringInputs base = read_form().inputs;
        optimiser::OptimiserResult result = optimiser::optimise(base, _read_optimiser_settings(objective));
        const HWND preview_control = opt_control(OPT_PREVIEW_ID);
        const HWND result_control = opt_control(OPT_RESULT_ID);
        const auto files = reports::write_optimiser_chart_and_preview(
            output_folder ? *output_folder : default_preview_folder(), result);
        const std::wstring preview_file = to_wide(path_text(path_for(files, "preview")));
        HANDLE image = LoadImageW(nullptr, preview_file.c_str(), IMAGE_BITMAP, reports::OPTIMISER_PREVIEW_WIDTH,
                                  reports::OPTIMISER_PREVIEW_HEIGHT, LR_LOADFROMFILE);
        if (image == nullptr) throw std::runtime_error(std::string(OPT_PREVIEW_LOAD_FAILED));

        // Nothing changes before this point. The new bitmap is shown before the old one goes.
        OPT_STORED = StoredOptimisation{base, std::move(result)};
        SendMessageW(preview_control, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(image));
        _release_optimiser_preview();
        OPT_WINDOW_STATE->preview = static_cast<HBITMAP>(image);
        set_window_text(result_control, _optimiser_summary(OPT_STORED->result, OPT_STORED->base));
        return true;
    } catch (const std::exception& failure) {
        if (show_errors) message_box(box_owner(), failure.what(), OPTIMISER_FAILED_CAPTION, MessageIcon::error);
        return false;
    }
}

bool use_best_set(bool show_messages) {
    if (!OPT_STORED) {
        if (show_messages) message_box(box_owner(), NO_OPTIMISATION_TEXT, NO_OPTIMISATION_CAPTION, MessageIcon::warning);
        return false;
    }
    try {
        const optimiser::OptimiserResult& result = OPT_STORED->result;
        const optimiser::Case& best = result.best();
        set_field_text(NOZZLE_SIZES_ID, result.set_of(best).size_list());
        set_field_text(FIELD_SPECS[1].control_id, core::general_text(best.flow_gpm));
    } catch (const std::exception& failure) {
        if (show_messages) message_box(box_owner(), failure.what(), OPTIMISER_FAILED_CAPTION, MessageIcon::error);
        return false;
    }
    return calculate_and_display(show_messages);
}

std::optional<fs::path> export_optimiser_files(bool show_message, const std::optional<fs::path>& destination) {
    if (!OPT_STORED) {
        if (show_message) message_box(box_owner(), NO_OPTIMISATION_TEXT, NO_OPTIMISATION_CAPTION, MessageIcon::warning);
        return std::nullopt;
    }
    try {
        const std::string project = read_form().project_name;
        const fs::path folder = fs::absolute(
            destination ? *destination
                        : reports_directory() /
                              utf8_path(safe_name(project) + "-nozzle-optimiser-" + package_time_stamp()));
        const fs::path csv = folder / reports::OPTIMISER_CSV_NAME;
        reports::export_optimiser_csv(csv, OPT_STORED->result);
        const fs::path chart = reports::write_optimiser_chart(folder, OPT_STORED->result);
        if (show_message) {
            const std::string text = "Nozzle optimiser files saved to:\n" + path_text(folder) + "\n\nCSV: " +
                                     path_text(csv.filename()) + "\nChart: " + path_text(chart.filename());
            message_box(box_owner(), text, OPTIMISER_EXPORTED_CAPTION, MessageIcon::information);
        }
        return folder;
    } catch (const std::exception& failure) {
        if (show_message) message_box(box_owner(), failure.what(), OPTIMISER_FAILED_CAPTION, MessageIcon::error);
        return std::nullopt;
    }
}

}  // namespace win_app
