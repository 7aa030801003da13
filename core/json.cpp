#include "core/json.h"

#include <cmath>
#include <cstdint>

#include "core/numbers.h"
#include "core/utf8.h"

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

void append_quoted(std::string& out, std::string_view utf8) {
    out.push_back('"');
    std::size_t i = 0;
    while (i < utf8.size()) {
        // A malformed sequence gives U+FFFD for its first byte, so every input still yields
        // valid JSON.
        const std::uint32_t code = core::utf8::decode(utf8, i).value_or(core::utf8::REPLACEMENT);
        switch (code) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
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

void append_value(std::string& out, const Value& value, int depth) { std::visit(Writer{out, depth}, value.variant()); }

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
