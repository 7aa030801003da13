// Reading a project file's text: the form texts it puts into the form, and the project name
// it holds. The text is untrusted: nesting is limited while it is parsed and no
// value is ever turned back into text recursively, so no file can exhaust the stack.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/form.h"
#include "app/model_losses.h"
#include "circulation/circulation.h"

namespace app {

// Lists and objects nested deeper than this are refused; a project file needs three levels.
inline constexpr int MAXIMUM_PROJECT_NESTING = 64;

// What a project file holds: the form texts it puts into the form and, when the file has the
// member, the project's circulating system.
struct ProjectContents {
    FormTexts texts;
    std::optional<circulation::CirculatingSystem> circulating_system;
    LossesSource losses_source = LossesSource::entered;
};

// Reads a project file's text. `fallback_name` stands in for a missing project_name. Throws
// core::ValidationError with a sentence for the user ("'inputs'" for a missing member) and
// changes nothing.
[[nodiscard]] ProjectContents project_contents(std::string_view json_text, std::string_view fallback_name);
// project_contents' form texts.
[[nodiscard]] FormTexts project_form_texts(std::string_view json_text, std::string_view fallback_name);

// The project_name string of a project file's text; nullopt when the text is no JSON object
// or has no project_name string. Never throws for any text.
[[nodiscard]] std::optional<std::string> saved_project_name(std::string_view json_text);

}  // namespace app
