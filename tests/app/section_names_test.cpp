// The one check of a well section's name: every C0 and C1 control character and DEL refused,
// each with its code point, and the characters beside them taken.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "app/section_names.h"

namespace {

using namespace std::string_literals;

TEST(SectionNames, ControlCharactersAreRefusedWithTheirCodePoint) {
    const std::string holds = "holds the control character ";
    const std::string tail = ", which no name can hold";
    const struct {
        std::string name;
        std::string fault;
    } cases[] = {
        {"Open\0hole"s, "holds a NUL character" + tail},
        {"\x01", holds + "U+0001" + tail},
        {"Drill\tpipe", holds + "U+0009" + tail},
        {"Drill\npipe", holds + "U+000A" + tail},
        {"Drill pipe\r", holds + "U+000D" + tail},
        {"\x1b]0;title\x07", holds + "U+001B" + tail},
        {"\x1f", holds + "U+001F" + tail},
        {"Casing\x7f", holds + "U+007F" + tail},
        {"\u0080", holds + "U+0080" + tail},
        {"Drill \u009b31m pipe", holds + "U+009B" + tail},
        {"\u009f", holds + "U+009F" + tail},
        // The C1 control CSI as a lone byte, which some terminals take as one too.
        {"Drill \x9b"s + "31m pipe", "holds a byte that is not UTF-8 text" + tail},
        {"Drill \xc2", "holds a byte that is not UTF-8 text" + tail},
    };
    for (const auto& c : cases) EXPECT_EQ(app::name_fault(c.name), c.fault) << c.name;
}

TEST(SectionNames, EveryOtherCharacterIsTaken) {
    for (const std::string_view name :
         {"Drill pipe", "", " ", "~", "Open\u00a0hole", "Heavy-weight drill pipe \"G\" 5\u00bd in", "\u00e9",
          "\u2013 \u00b7 \u65e5\u672c", "\U0001F6E2"}) {
        EXPECT_EQ(app::name_fault(name), std::nullopt) << name;
    }
}

}  // namespace
