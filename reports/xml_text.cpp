#include "reports/xml_text.h"

#include <cstddef>
#include <optional>

#include "core/utf8.h"

namespace reports {
namespace {

bool xml_allowed(char32_t c) {
    if (c < 0x20) return c == 0x09 || c == 0x0A || c == 0x0D;
    return c != 0xFFFE && c != 0xFFFF;
}

}  // namespace

std::string xml_clean(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Malformed sequences are dropped a byte at a time.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        const std::optional<char32_t> code = core::utf8::decode(text, at);
        if (code && xml_allowed(*code)) out.append(text.substr(start, at - start));
    }
    return out;
}

std::string xml_escape(std::string_view utf8, bool attribute) {
    std::string out;
    out.reserve(utf8.size() + 16);
    for (const char c : xml_clean(utf8)) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += attribute ? "&quot;" : "\"";
                break;
            case '\'':
                out += attribute ? "&apos;" : "'";
                break;
            // Parsers normalise these white-space characters unless they come as references.
            case '\r':
                out += "&#13;";
                break;
            case '\t':
                out += attribute ? "&#9;" : "\t";
                break;
            case '\n':
                out += attribute ? "&#10;" : "\n";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace reports
