// Paths hold UTF-8 inside the program; these two convert at the file-system boundary. On
// Windows a path's narrow form is in the ANSI code page, which cannot show every folder
// name, so messages and reports never use path.string().
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace core {

[[nodiscard]] std::filesystem::path utf8_path(std::string_view text);
[[nodiscard]] std::string path_text(const std::filesystem::path& path);

}  // namespace core
