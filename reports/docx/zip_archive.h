// A ZIP archive built in memory: deflate through libdeflate, no ZIP64, no encryption, all
// that a Word document needs. Every entry carries the same fixed time stamp so that equal
// content gives equal bytes.
#pragma once

#include <string>
#include <vector>

namespace reports::docx {

struct ZipEntry {
    std::string name;
    std::string bytes;
    bool compress = true;  // already-compressed media are stored as they are
};

// The archive's bytes, entries in the given order. Throws core::ValidationError naming the
// entry when it cannot be packed (larger than a ZIP file without ZIP64 can hold).
[[nodiscard]] std::string zip_archive(const std::vector<ZipEntry>& entries);

}  // namespace reports::docx
