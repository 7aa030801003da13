// Writing files safely: folders with their missing parents, and a temporary file in the
// same folder renamed over the target, so a failure never leaves a truncated file where a
// good one stood. Failures throw std::filesystem::filesystem_error or std::runtime_error
// carrying the file system's own message.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace core {

// Creates the folder and its missing parents; an existing folder is fine.
void create_folders(const std::filesystem::path& folder);
// Writes the bytes unchanged through a temporary file and an atomic rename. A symbolic link
// is written through to its target; the replaced file's permission bits are kept, and a
// read-only file is refused ("Permission denied") and left as it was.
void write_file_atomic(const std::filesystem::path& path, std::string_view bytes);
// Writes UTF-8 text whose line breaks are "\n", turning each into the platform's line end
// (CR LF on Windows), through write_file_atomic.
void write_text_file(const std::filesystem::path& path, std::string_view text);
// The whole file as bytes.
[[nodiscard]] std::string read_file(const std::filesystem::path& path);

}  // namespace core
