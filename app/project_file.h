// The project file: its JSON text and writer, reading it back into the form's texts, and the
// work of "Save project" and "Load" without the windows.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/form.h"
#include "app/project_reader.h"
#include "circulation/circulation.h"

namespace app {

// The project file's text: app, project_name, the two sweep bounds and the inputs, then the
// circulating_system member when the project has a circulating system (without one the text
// is the same as before the member existed).
// The losses_source member follows, only when the losses come from the circulating system.
[[nodiscard]] std::string project_json(
    const FormInputs& form, const std::optional<circulation::CirculatingSystem>& circulating_system = std::nullopt,
    LossesSource losses_source = LossesSource::entered);
// Writes a project file, creating its folder first; an earlier file is replaced atomically.
void write_project(const std::filesystem::path& path, const FormInputs& form,
                   const std::optional<circulation::CirculatingSystem>& circulating_system = std::nullopt,
                   LossesSource losses_source = LossesSource::entered);

// A project file larger than this cannot be one of ours and is refused before it is read.
inline constexpr std::uintmax_t MAXIMUM_PROJECT_FILE_BYTES = 1024 * 1024;

// Reads a project file: its form texts and its circulating system; fails as project_contents
// does, or with a sentence for a file that is missing or too large.
[[nodiscard]] ProjectContents read_project_file(const std::filesystem::path& path, std::string_view fallback_name);
// What "Load" tells the user about a failure: its text and the hint to match a saved project.
[[nodiscard]] std::string load_failure_text(std::string_view failure);

// The file a project of this name is saved to and loaded from in the projects folder.
[[nodiscard]] std::filesystem::path project_path(std::string_view project_name);

// "Save project": writes the form and the project's circulating system, if it has one, to
// destination, or to project_path of its name, where a file that holds a different project is
// refused. The path written.
std::filesystem::path save_project(const FormInputs& form,
                                   const std::optional<circulation::CirculatingSystem>& circulating_system,
                                   const std::optional<std::filesystem::path>& destination = std::nullopt,
                                   LossesSource losses_source = LossesSource::entered);

struct LoadedProject {
    FormTexts texts;
    std::filesystem::path path;
    std::optional<circulation::CirculatingSystem> circulating_system;  // absent when the file has none
    LossesSource losses_source = LossesSource::entered;
};

// "Load": reads source, or project_path of the name in the project field (which also stands in
// for a file without a project_name). Fails with load_failure_text's sentence.
[[nodiscard]] LoadedProject load_project(std::string_view project_field,
                                         const std::optional<std::filesystem::path>& source = std::nullopt);

}  // namespace app
