#include "app/quick_package.h"

#include "app/folders.h"
#include "app/project_file.h"
#include "core/files.h"
#include "core/time_stamps.h"
#include "reports/quick_package.h"

namespace app {

std::filesystem::path write_quick_package(const FormInputs& form,
                                          const std::optional<circulation::CirculatingSystem>& circulating_system,
                                          const Calculation& calculation,
                                          const std::optional<std::filesystem::path>& destination) {
    const std::filesystem::path folder =
        destination ? *destination : create_export_folder(form.project_name, ExportKind::quick_package);
    core::create_folders(folder);
    reports::write_nozzle_sweep_csv(folder / reports::QUICK_PACKAGE_CSV_NAME, calculation.rows);
    reports::write_engineering_report(folder / reports::QUICK_PACKAGE_REPORT_NAME, form.project_name,
                                      calculation.inputs, calculation.result, calculation.rows, core::local_now(),
                                      calculation.losses_note.value_or(""));
    // A calculation with the model's losses is one of a project that takes them from it.
    write_project(folder / reports::QUICK_PACKAGE_PROJECT_NAME, form, circulating_system,
                  calculation.losses_note ? LossesSource::circulating_system : LossesSource::entered);
    return folder;
}

}  // namespace app
