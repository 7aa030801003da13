// Reading a project file's text: the thirteen field texts it puts into the form, and the
// project name it holds. The text is untrusted: nesting is limited while it is parsed and no
// value is ever turned back into text recursively, so no file can exhaust the stack.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace win_app {

// Lists and objects nested deeper than this are refused; a project file needs three levels.
inline constexpr int MAXIMUM_PROJECT_NESTING = 64;

// The thirteen field texts (IDs 100 to 112 in order) that a project file puts into the form.
// `fallback_name` stands in for a missing project_name. Throws std::runtime_error with a
// sentence for the user ("'inputs'" for a missing member) and changes nothing.
using ProjectFieldTexts = std::array<std::string, 13>;
[[nodiscard]] ProjectFieldTexts project_field_texts(std::string_view json_text, std::string_view fallback_name);

// The project_name string of a project file's text; nullopt when the text is no JSON object
// or has no project_name string. Never throws for any text.
[[nodiscard]] std::optional<std::string> saved_project_name(std::string_view json_text);

}  // namespace win_app
