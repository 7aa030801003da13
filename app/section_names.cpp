#include "app/section_names.h"

#include "core/utf8.h"

namespace app {

namespace {

constexpr std::string_view NO_NAME_CAN_HOLD = ", which no name can hold";

bool is_control(char32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

// "U+001B".
std::string code_point_text(char32_t code) {
    constexpr std::string_view DIGITS = "0123456789ABCDEF";
    std::string text = "U+";
    for (int shift = 12; shift >= 0; shift -= 4) text += DIGITS[(code >> shift) & 0xF];
    return text;
}

}  // namespace

std::optional<std::string> name_fault(std::string_view name) {
    for (std::size_t at = 0; at < name.size();) {
        const std::optional<char32_t> code = core::utf8::decode(name, at);
        if (!code) return "holds a byte that is not UTF-8 text" + std::string(NO_NAME_CAN_HOLD);
        if (*code == 0) return "holds a NUL character" + std::string(NO_NAME_CAN_HOLD);
        if (is_control(*code))
            return "holds the control character " + code_point_text(*code) + std::string(NO_NAME_CAN_HOLD);
    }
    return std::nullopt;
}

}  // namespace app
