#include "core/json.h"

#include <cmath>
#include <cstdint>

#include "core/numbers.h"

namespace core::json {

namespace {

constexpr char HEX_DIGITS[] = "0123456789abcdef";

void append_u_escape(std::string& out, std::uint32_t unit) {
    out += "\\u";
    out.push_back(HEX_DIGITS[(unit >> 12) & 0xF]);
    out.push_back(HEX_DIGITS[(unit >> 8) & 0xF]);
    out.push_back(HEX_DIGITS[(unit >> 4) & 0xF]);
    out.push_back(HEX_DIGITS[unit & 0xF]);
}

// Decodes one UTF-8 sequence starting at text[i] and advances i past it. A malformed
// sequence (stray continuation byte, truncated, overlong, surrogate or beyond U+10FFFF)
// gives U+FFFD and consumes one byte, so every input still yields valid JSON.
std::uint32_t next_code_point(std::string_view text, std::size_t& i) {
    constexpr std::uint32_t REPLACEMENT = 0xFFFD;
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    std::uint32_t code = 0;
    std::uint32_t minimum = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++i;
        return REPLACEMENT;
    }
    if (i + length > text.size()) {
        ++i;
        return REPLACEMENT;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto byte = static_cast<unsigned char>(text[i + k]);
        if ((byte & 0xC0) != 0x80) {
            ++i;
            return REPLACEMENT;
        }
        code = (code << 6) | (byte & 0x3F);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++i;
        return REPLACEMENT;
    }
    i += length;
    return code;
}

void append_quoted(std::string& out, std::string_view utf8) {
    out.push_back('"');
    std::size_t i = 0;
    while (i < utf8.size()) {
        const std::uint32_t code = next_code_point(utf8, i);
        switch (code) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (code >= 0x20 && code < 0x7F) {
                    out.push_back(static_cast<char>(code));
                } else if (code < 0x10000) {
                    append_u_escape(out, code);
                } else {
                    const std::uint32_t offset = code - 0x10000;
                    append_u_escape(out, 0xD800 + (offset >> 10));
                    append_u_escape(out, 0xDC00 + (offset & 0x3FF));
                }
        }
    }
    out.push_back('"');
}

void append_indent(std::string& out, int depth) { out.append(static_cast<std::size_t>(depth) * 2, ' '); }

void append_value(std::string& out, const Value& value, int depth);

struct Writer {
    std::string& out;
    int depth;

    void operator()(std::nullptr_t) const { out += "null"; }
    void operator()(bool b) const { out += b ? "true" : "false"; }
    void operator()(std::int64_t i) const { out += std::to_string(i); }
    // JSON has no infinity or not-a-number; null keeps the document readable.
    void operator()(double d) const { out += std::isfinite(d) ? round_trip_text(d) : "null"; }
    void operator()(const std::string& s) const { append_quoted(out, s); }
    void operator()(const Array& array) const {
        if (array.empty()) {
            out += "[]";
            return;
        }
        out += "[\n";
        for (std::size_t k = 0; k < array.size(); ++k) {
            append_indent(out, depth + 1);
            append_value(out, array[k], depth + 1);
            out += k + 1 < array.size() ? ",\n" : "\n";
        }
        append_indent(out, depth);
        out.push_back(']');
    }
    void operator()(const Object& object) const {
        if (object.empty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        for (std::size_t k = 0; k < object.size(); ++k) {
            append_indent(out, depth + 1);
            append_quoted(out, object[k].first);
            out += ": ";
            append_value(out, object[k].second, depth + 1);
            out += k + 1 < object.size() ? ",\n" : "\n";
        }
        append_indent(out, depth);
        out.push_back('}');
    }
};

void append_value(std::string& out, const Value& value, int depth) {
    std::visit(Writer{out, depth}, value.variant());
}

}  // namespace

std::string write(const Value& value) {
    std::string out;
    append_value(out, value, 0);
    return out;
}

std::string quote(std::string_view utf8) {
    std::string out;
    append_quoted(out, utf8);
    return out;
}

}  // namespace core::json
