#include "reports/docx/zip_archive.h"

#include <ctime>
#include <memory>
#include <stdexcept>

#include <zip.h>

namespace reports::docx {
namespace {

// 1 January 1980 00:00 local time, the earliest time a ZIP entry can carry.
std::time_t fixed_entry_time() {
    std::tm stamp{};
    stamp.tm_year = 80;
    stamp.tm_mon = 0;
    stamp.tm_mday = 1;
    stamp.tm_isdst = -1;
    return std::mktime(&stamp);
}

constexpr zip_uint32_t FASTEST_LEVEL = 1;

[[noreturn]] void fail(const std::string& what, zip_error_t* error) {
    throw std::runtime_error("The Word document could not be packed (" + what + "): " + zip_error_strerror(error) +
                             ".");
}

struct SourceCloser {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};

}  // namespace

std::string zip_archive(const std::vector<ZipEntry>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    std::unique_ptr<zip_source_t, SourceCloser> buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
    if (!buffer) fail("buffer", &error);
    zip_t* archive = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error);
    if (archive == nullptr) fail("open", &error);
    // The archive now owns one reference; keep ours to read the bytes after closing.
    zip_source_keep(buffer.get());

    const std::time_t stamp = fixed_entry_time();
    for (const ZipEntry& entry : entries) {
        zip_source_t* data = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        if (data == nullptr) {
            zip_discard(archive);
            fail(entry.name, &error);
        }
        const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), data, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(data);
            const std::string message = zip_strerror(archive);
            zip_discard(archive);
            throw std::runtime_error("The Word document could not be packed (" + entry.name + "): " + message + ".");
        }
        const auto at = static_cast<zip_uint64_t>(index);
        // zlib's fastest level: a 500-case document.xml of a megabyte packs in half the time
        // of the default level, and the document grows by a few percent.
        if (zip_set_file_compression(archive, at, entry.compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, FASTEST_LEVEL) < 0 ||
            zip_file_set_mtime(archive, at, stamp, 0) < 0) {
            const std::string message = zip_strerror(archive);
            zip_discard(archive);
            throw std::runtime_error("The Word document could not be packed (" + entry.name + "): " + message + ".");
        }
    }
    if (zip_close(archive) < 0) {
        const std::string message = zip_strerror(archive);
        zip_discard(archive);
        throw std::runtime_error("The Word document could not be packed: " + message + ".");
    }

    zip_source_t* source = buffer.get();
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_stat(source, &stat) < 0 || zip_source_open(source) < 0) fail("read", zip_source_error(source));
    std::string bytes(static_cast<std::size_t>(stat.size), '\0');
    const zip_int64_t read = zip_source_read(source, bytes.data(), stat.size);
    zip_source_close(source);
    if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size) fail("read", zip_source_error(source));
    return bytes;
}

}  // namespace reports::docx
