#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <string_view>

#include "core/csv.h"
#include "core/json.h"

namespace {

namespace json = core::json;

TEST(Csv, QuotesOnlyWhereNeeded) {
    const struct {
        const char* cell;
        const char* field;
    } cases[] = {
        {"plain", "plain"},
        {"", ""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"line\nbreak", "\"line\nbreak\""},
        {"cr\rhere", "\"cr\rhere\""},
        {" padded ", " padded "},
        {"12/32 + 12/32 in", "12/32 + 12/32 in"},
    };
    for (const auto& c : cases) EXPECT_EQ(core::csv_field(c.cell), c.field) << c.cell;
}

TEST(Csv, RowsEndWithCrLfAndTheDocumentStartsWithTheMark) {
    EXPECT_EQ(core::csv_row({"a", "b,c", "d"}), "a,\"b,c\",d\r\n");
    EXPECT_EQ(core::csv_row({}), "\r\n");
    EXPECT_EQ(core::csv_document({{"Size", "Feasible"}, {"12", core::csv_bool(true)}, {"13", core::csv_bool(false)}}),
              "\xEF\xBB\xBFSize,Feasible\r\n12,True\r\n13,False\r\n");
    EXPECT_EQ(core::csv_document({}), "\xEF\xBB\xBF");
}

TEST(Json, QuoteEscapes) {
    const struct {
        std::string text;
        const char* quoted;
    } cases[] = {
        {"plain", R"("plain")"},
        {"a\"b\\c/d", R"("a\"b\\c/d")"},
        {"\n\r\t\b\f", R"("\n\r\t\b\f")"},
        {std::string("\x01\x1f\x7f", 3), R"("\u0001\u001f\u007f")"},
        {std::string("nul\0end", 7), R"("nul\u0000end")"},
        {"\xC3\xA9t\xC3\xA9", R"("\u00e9t\u00e9")"},
        {"\xE2\x80\x94", R"("\u2014")"},
        {"\xEF\xBF\xBF", R"("\uffff")"},
        {"\xF0\x9F\x98\x80", R"("\ud83d\ude00")"},
        {"\xF4\x8F\xBF\xBF", R"("\udbff\udfff")"},
    };
    for (const auto& c : cases) EXPECT_EQ(json::quote(c.text), c.quoted) << c.text;
}

TEST(Json, MalformedUtf8BecomesReplacementCharacters) {
    EXPECT_EQ(json::quote("a\xFF"
                          "b"),
              R"("a\ufffdb")");
    EXPECT_EQ(json::quote("\x80"), R"("\ufffd")");
    EXPECT_EQ(json::quote("\xC3"), R"("\ufffd")");                                // truncated
    EXPECT_EQ(json::quote("\xC0\xAF"), R"("\ufffd\ufffd")");                      // overlong
    EXPECT_EQ(json::quote("\xED\xA0\x80"), R"("\ufffd\ufffd\ufffd")");            // surrogate
    EXPECT_EQ(json::quote("\xF4\x90\x80\x80"), R"("\ufffd\ufffd\ufffd\ufffd")");  // beyond U+10FFFF
}

TEST(Json, WritesTheHouseForm) {
    const json::Value value = json::Object{
        {"app", "Orifexa"},
        {"count", 16},
        {"ratio", 0.95},
        {"flow", 500.0},
        {"big", 1e16},
        {"none", nullptr},
        {"flags", json::Array{true, false}},
        {"empty_list", json::Array{}},
        {"empty_map", json::Object{}},
        {"nested", json::Object{{"sizes", json::Array{12.0, 12.5}}}},
    };
    EXPECT_EQ(json::write(value),
              "{\n"
              "  \"app\": \"Orifexa\",\n"
              "  \"count\": 16,\n"
              "  \"ratio\": 0.95,\n"
              "  \"flow\": 500.0,\n"
              "  \"big\": 1e+16,\n"
              "  \"none\": null,\n"
              "  \"flags\": [\n"
              "    true,\n"
              "    false\n"
              "  ],\n"
              "  \"empty_list\": [],\n"
              "  \"empty_map\": {},\n"
              "  \"nested\": {\n"
              "    \"sizes\": [\n"
              "      12.0,\n"
              "      12.5\n"
              "    ]\n"
              "  }\n"
              "}");
}

TEST(Json, ScalarsAndNonFiniteReals) {
    EXPECT_EQ(json::write(json::Value{}), "null");
    EXPECT_EQ(json::write(-7LL), "-7");
    EXPECT_EQ(json::write(std::size_t{31}), "31");
    EXPECT_EQ(json::write(std::string_view("view")), "\"view\"");
    EXPECT_EQ(json::write(std::numeric_limits<long long>::min()), "-9223372036854775808");
    EXPECT_EQ(json::write(0.00001), "1e-05");
    EXPECT_EQ(json::write("\xC3\xA9"), "\"\\u00e9\"");
    // JSON has no infinity or not-a-number: they are written as null so the file stays readable.
    EXPECT_EQ(json::write(std::numeric_limits<double>::infinity()), "null");
    EXPECT_EQ(json::write(std::numeric_limits<double>::quiet_NaN()), "null");
    // A figure that does not apply is null; one that does is its round-trip text.
    EXPECT_EQ(json::write(json::optional_real(std::nullopt)), "null");
    EXPECT_EQ(json::write(json::optional_real(2.5)), "2.5");
    EXPECT_EQ(json::write(json::optional_real(0.0)), "0.0");
}

}  // namespace
