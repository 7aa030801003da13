#include <gtest/gtest.h>

#include <zip.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "report_test_support.h"
#include "reports/docx/zip_archive.h"

namespace {

using reports::docx::ZipEntry;

std::uint32_t le16(const std::string& bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8);
}

std::string incompressible(std::size_t size) {
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

// Read back by libzip in its strictest mode (local and central headers must agree): every
// entry in order with its bytes; text is deflated, media and what does not shrink are
// stored, and every entry carries 1 January 1980, 00:00.
TEST(ZipArchive, LibzipReadsBackEveryEntryStoredOrDeflatedAsAsked) {
    const std::string xml = "<w:document>" + std::string(5000, 'x') + "</w:document>";
    const std::vector<ZipEntry> entries{
        {"[Content_Types].xml", xml},
        {"word/media/image1.png", report_test::make_png(30, 20, {1, 2, 3}), false},
        {"word/empty.xml", ""},
        {"word/noise.bin", incompressible(4000)},
    };
    const std::string archive = reports::docx::zip_archive(entries);

    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(archive.data(), archive.size(), 0, &error);
    zip_t* zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    ASSERT_NE(zip, nullptr) << zip_error_strerror(&error);
    const std::uint16_t methods[] = {ZIP_CM_DEFLATE, ZIP_CM_STORE, ZIP_CM_STORE, ZIP_CM_STORE};
    ASSERT_EQ(zip_get_num_entries(zip, 0), 4);
    for (zip_uint64_t i = 0; i < 4; ++i) {
        zip_stat_t stat;
        ASSERT_EQ(zip_stat_index(zip, i, 0, &stat), 0);
        EXPECT_EQ(std::string(stat.name), entries[i].name);
        EXPECT_EQ(stat.comp_method, methods[i]) << entries[i].name;
        EXPECT_EQ(report_test::zip_entry(archive, entries[i].name), entries[i].bytes) << entries[i].name;
    }
    zip_close(zip);

    // The first local header: version 2.0, no flags, deflate, time 00:00, date 1980-01-01.
    EXPECT_EQ(archive.substr(0, 4), "PK\x03\x04");
    EXPECT_EQ(le16(archive, 4), 20u);
    EXPECT_EQ(le16(archive, 6), 0u);
    EXPECT_EQ(le16(archive, 8), 8u);
    EXPECT_EQ(le16(archive, 10), 0u);
    EXPECT_EQ(le16(archive, 12), 0x21u);
    EXPECT_EQ(reports::docx::zip_archive(entries), archive);
}

}  // namespace
