// UTF-8 code points: the one decoder and encoder that the JSON writer, the report texts and
// the wide texts of the Windows layers share.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace core::utf8 {

inline constexpr char32_t REPLACEMENT = 0xFFFD;

// Decodes the code point starting at text[at] (at < text.size()) and advances at past it.
// A malformed sequence (stray continuation or invalid lead byte, truncated, overlong,
// surrogate or beyond U+10FFFF) gives nullopt and advances at by one byte; the caller
// decides whether that byte becomes U+FFFD or is dropped.
[[nodiscard]] std::optional<char32_t> decode(std::string_view text, std::size_t& at);

// Appends the UTF-8 form of one code point; a surrogate or a value beyond U+10FFFF is
// written as U+FFFD.
void append(std::string& out, char32_t code);

}  // namespace core::utf8
