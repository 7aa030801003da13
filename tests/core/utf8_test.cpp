#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/utf8.h"

namespace {

namespace utf8 = core::utf8;

TEST(Utf8, DecodesOneCodePointAndAdvancesPastIt) {
    const struct {
        std::string_view text;
        std::optional<char32_t> code;
        std::size_t advance;
    } cases[] = {
        {"A", U'A', 1},
        {std::string_view("\0", 1), U'\0', 1},
        {"\x7F", 0x7F, 1},
        {"\xC2\x80", 0x80, 2},        // smallest two-byte form
        {"\xC3\xA9x", U'\u00E9', 2},  // é, followed by more text
        {"\xDF\xBF", 0x7FF, 2},
        {"\xE0\xA0\x80", 0x800, 3},      // smallest three-byte form
        {"\xE2\x80\x93", U'\u2013', 3},  // en dash
        {"\xEF\xBF\xBD", 0xFFFD, 3},
        {"\xF0\x90\x80\x80", 0x10000, 4},  // smallest four-byte form
        {"\xF0\x9F\x98\x80", 0x1F600, 4},
        {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4},  // largest code point
        // Malformed: nothing decoded, one byte consumed.
        {"\x80", std::nullopt, 1},  // stray continuation byte
        {"\xBF"
         "A",
         std::nullopt, 1},
        {"\xFF", std::nullopt, 1},  // never a lead byte
        {"\xF8\x88\x80\x80\x80", std::nullopt, 1},
        {"\xC3", std::nullopt, 1},  // truncated at the end
        {"\xE2\x80", std::nullopt, 1},
        {"\xF0\x9F\x98", std::nullopt, 1},
        {"\xC3"
         "A",
         std::nullopt, 1},  // continuation missing
        {"\xE2\x28\xA1", std::nullopt, 1},
        {"\xC0\xAF", std::nullopt, 1},  // overlong '/'
        {"\xC1\xBF", std::nullopt, 1},
        {"\xE0\x80\xAF", std::nullopt, 1},
        {"\xF0\x80\x80\xAF", std::nullopt, 1},
        {"\xED\xA0\x80", std::nullopt, 1},  // surrogates U+D800, U+DFFF
        {"\xED\xBF\xBF", std::nullopt, 1},
        {"\xF4\x90\x80\x80", std::nullopt, 1},  // U+110000, beyond the last code point
        {"\xF7\xBF\xBF\xBF", std::nullopt, 1},
    };
    for (const auto& c : cases) {
        std::size_t at = 0;
        EXPECT_EQ(utf8::decode(c.text, at), c.code) << testing::PrintToString(std::string(c.text));
        EXPECT_EQ(at, c.advance) << testing::PrintToString(std::string(c.text));
    }
}

TEST(Utf8, DecodesFromTheGivenIndex) {
    const std::string_view text = "a\xC3\xA9\x80z";
    std::size_t at = 1;
    EXPECT_EQ(utf8::decode(text, at), U'\u00E9');
    EXPECT_EQ(at, 3u);
    EXPECT_EQ(utf8::decode(text, at), std::nullopt);
    EXPECT_EQ(at, 4u);
    EXPECT_EQ(utf8::decode(text, at), U'z');
    EXPECT_EQ(at, 5u);
}

TEST(Utf8, EncodesEachLengthAndReplacesWhatIsNoCodePoint) {
    const struct {
        char32_t code;
        std::string_view bytes;
    } cases[] = {
        {U'A', "A"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {U'\u2013', "\xE2\x80\x93"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0xD800, "\xEF\xBF\xBD"},
        {0xDFFF, "\xEF\xBF\xBD"},
        {0x110000, "\xEF\xBF\xBD"},
        {0xFFFFFFFF, "\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        std::string out = "<";
        utf8::append(out, c.code);
        EXPECT_EQ(out, "<" + std::string(c.bytes)) << std::hex << static_cast<unsigned long>(c.code);
    }
}

TEST(Utf8, EncodingThenDecodingGivesTheCodePointBack) {
    for (const char32_t code : {U'\0', U'~', U'\u00B0', U'\u20AC', U'\uD7FF', U'\uE000', U'\U0001F600'}) {
        std::string bytes;
        utf8::append(bytes, code);
        std::size_t at = 0;
        EXPECT_EQ(utf8::decode(bytes, at), code);
        EXPECT_EQ(at, bytes.size());
    }
}

}  // namespace
