// "Export report package" without the windows: the nozzle sweep CSV, the text report and a
// copy of the project file, written into one folder.
#pragma once

#include <filesystem>
#include <optional>

#include "app/calculation.h"
#include "app/form.h"
#include "circulation/circulation.h"
#include "core/units.h"

namespace app {

// Writes the three files of the form and its calculation into destination, or a new time-stamped
// folder in the reports folder; the folder. The CSV and the text report are in the unit set; the
// project file copy is a project file, in every set, and carries the project's circulating
// system when it has one.
std::filesystem::path write_quick_package(const FormInputs& form,
                                          const std::optional<circulation::CirculatingSystem>& circulating_system,
                                          const Calculation& calculation,
                                          const std::optional<std::filesystem::path>& destination = std::nullopt,
                                          core::UnitSet set = core::UnitSet::oilfield);

}  // namespace app
