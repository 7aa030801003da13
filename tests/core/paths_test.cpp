#include "core/paths.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Folder names outside any ANSI code page must survive the trip into a path and back, on
// Windows too, where the path holds them as UTF-16.
TEST(Paths, Utf8TextRoundTripsThroughAPath) {
    const std::string cases[] = {
        "plain/ascii.txt",
        "Z\xc3\xbcrich caf\xc3\xa9/r\xc3\xa9sum\xc3\xa9.json",                    // Latin-1 letters
        "\xe6\x97\xa5\xe6\x9c\xac/\xd0\x9e\xd1\x82\xd1\x87\xd1\x91\xd1\x82.csv",  // CJK and Cyrillic
        "\xf0\x9f\x9b\xa2 rig/report.pdf",  // beyond the basic plane: a surrogate pair on Windows
    };
    for (const std::string& text : cases) {
        const std::filesystem::path path = core::utf8_path(text);
        EXPECT_EQ(core::path_text(path), text);
        EXPECT_EQ(core::path_text(path.filename()), text.substr(text.find('/') + 1));
    }
}

}  // namespace
