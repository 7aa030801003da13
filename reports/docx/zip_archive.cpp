/*
 * Builds the whole archive in one string, front to back: for each entry a local header, its name
 * and its data, then a central directory, then the end record. The first loop leaves each entry's
 * method, CRC, sizes and offset in `written`, and the second loop reads them back by the same
 * index as `entries`. Limits are checked along the way and a breach throws, so a caller gets a
 * complete archive or none.
 */
#include "reports/docx/zip_archive.h"

#include <libdeflate.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <string_view>

#include "core/errors.h"

namespace reports::docx {
namespace {

constexpr std::uint32_t LOCAL_HEADER = 0x04034b50;
constexpr std::uint32_t CENTRAL_HEADER = 0x02014b50;
constexpr std::uint32_t END_OF_CENTRAL_DIRECTORY = 0x06054b50;
constexpr std::uint16_t VERSION = 20;  // 2.0: deflate
constexpr std::uint16_t STORED = 0;
constexpr std::uint16_t DEFLATED = 8;
// 1 January 1980 00:00, the earliest time a ZIP entry can carry, in MS-DOS form.
constexpr std::uint16_t DOS_TIME = 0;
constexpr std::uint16_t DOS_DATE = (1 << 5) | 1;
// libdeflate's fastest level: a 500-case document.xml of a megabyte packs in about a
// millisecond and a half, a little smaller than zlib's fastest level made it.
constexpr int LEVEL = 1;

// Low byte first, as ZIP requires, whatever the host's byte order. Through put32, LOCAL_HEADER
// 0x04034b50 comes out as the bytes 50 4b 03 04, which begin with "PK".
void put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void put32(std::string& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

struct CompressorDeleter {
    void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
};

// What the central directory repeats of an entry.
struct Written {
    std::uint16_t method = STORED;
    std::uint32_t crc = 0;
    std::uint32_t packed_size = 0;
    std::uint32_t size = 0;
    std::uint32_t offset = 0;
};

[[noreturn]] void too_large(const std::string& name) {
    throw core::ValidationError("The Word document could not be packed (" + name +
                             "): it is larger than a ZIP file can hold.");
}

std::uint32_t checked_32(std::size_t value, const std::string& name) {
    // The largest 32-bit value is refused as well, because ZIP readers take a field of all ones to
    // mean that the real figure is in a ZIP64 record.
    if (value >= std::numeric_limits<std::uint32_t>::max()) too_large(name);
    return static_cast<std::uint32_t>(value);
}

// The run of fields that local and central headers have in common, in the order the format fixes.
// The name length fits its 16 bits because zip_archive refuses longer names before calling this.
void put_entry_fields(std::string& out, const Written& entry, std::string_view name) {
    put16(out, VERSION);
    // With no flag set, a reader expects the CRC and sizes here and not after the data, so the
    // entry must be packed before its header is written.
    put16(out, 0);  // flags
    put16(out, entry.method);
    put16(out, DOS_TIME);
    put16(out, DOS_DATE);
    put32(out, entry.crc);
    put32(out, entry.packed_size);
    put32(out, entry.size);
    put16(out, static_cast<std::uint16_t>(name.size()));
    put16(out, 0);  // extra field length
}

}  // namespace

std::string zip_archive(const std::vector<ZipEntry>& entries) {
    const std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(libdeflate_alloc_compressor(LEVEL));
    if (!compressor) throw std::bad_alloc();
    // The count fields at the end are 16 bits wide. back() has an entry to name, since this branch
    // needs at least 65535 of them.
    if (entries.size() >= std::numeric_limits<std::uint16_t>::max()) too_large(entries.back().name);

    std::string out;
    std::vector<Written> written;
    std::string packed;
    for (const ZipEntry& entry : entries) {
        if (entry.name.size() >= std::numeric_limits<std::uint16_t>::max()) too_large(entry.name);
        Written w;
        // Taken before anything of this entry is appended, so it points at the local header's
        // signature. The first entry gets 0.
        w.offset = checked_32(out.size(), entry.name);
        w.size = checked_32(entry.bytes.size(), entry.name);
        // The CRC covers the original bytes even when the entry is deflated, since readers check
        // it after unpacking.
        w.crc = libdeflate_crc32(0, entry.bytes.data(), entry.bytes.size());
        std::string_view data = entry.bytes;
        if (entry.compress && !entry.bytes.empty()) {
            packed.resize(libdeflate_deflate_compress_bound(compressor.get(), entry.bytes.size()));
            const std::size_t size = libdeflate_deflate_compress(compressor.get(), entry.bytes.data(),
                                                                 entry.bytes.size(), packed.data(), packed.size());
            // Data that does not shrink is stored as it is.
            if (size != 0 && size < entry.bytes.size()) {
                w.method = DEFLATED;
                // A view into `packed`, which the next entry reuses, so the data must be appended
                // to `out` within this pass.
                data = std::string_view(packed.data(), size);
            }
        }
        w.packed_size = checked_32(data.size(), entry.name);
        put32(out, LOCAL_HEADER);
        put_entry_fields(out, w, entry.name);
        out += entry.name;
        out += data;
        written.push_back(w);
    }

    const std::size_t directory_at = out.size();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        put32(out, CENTRAL_HEADER);
        put16(out, VERSION);  // made by: MS-DOS, 2.0
        put_entry_fields(out, written[i], entries[i].name);
        put16(out, 0);  // comment length
        put16(out, 0);  // disk number
        put16(out, 0);  // internal attributes
        put32(out, 0);  // external attributes
        put32(out, written[i].offset);
        out += entries[i].name;
    }
    const std::string archive = "the archive";
    // Measured before the end record's signature goes out; afterwards out.size() would count those
    // bytes as part of the directory.
    const std::uint32_t directory_size = checked_32(out.size() - directory_at, archive);
    put32(out, END_OF_CENTRAL_DIRECTORY);
    put16(out, 0);  // this disk
    put16(out, 0);  // the directory's disk
    put16(out, static_cast<std::uint16_t>(entries.size()));
    put16(out, static_cast<std::uint16_t>(entries.size()));
    put32(out, directory_size);
    put32(out, checked_32(directory_at, archive));
    put16(out, 0);  // comment length
    return out;
}

}  // namespace reports::docx
