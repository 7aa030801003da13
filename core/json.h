// A small ordered JSON value and its writer in the house form: two-space indentation,
// one member or element per line, members in insertion order, non-ASCII as \u escapes
// (surrogate pairs beyond the BMP), integers as digits, reals as round-trip text, and no
// line break after the closing brace. Reading project files uses nlohmann::ordered_json.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace core::json {

class Value;
using Array = std::vector<Value>;
using Object = std::vector<std::pair<std::string, Value>>;

class Value {
public:
    Value() = default;  // null
    Value(std::nullptr_t) {}
    Value(bool b) : v_(b) {}
    Value(int i) : v_(static_cast<std::int64_t>(i)) {}
    Value(long i) : v_(static_cast<std::int64_t>(i)) {}
    Value(long long i) : v_(static_cast<std::int64_t>(i)) {}
    // Counts and sizes; they never come near the signed limit.
    Value(unsigned u) : v_(static_cast<std::int64_t>(u)) {}
    Value(unsigned long u) : v_(static_cast<std::int64_t>(u)) {}
    Value(unsigned long long u) : v_(static_cast<std::int64_t>(u)) {}
    Value(double d) : v_(d) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(std::string_view s) : v_(std::string(s)) {}
    Value(Array a) : v_(std::move(a)) {}
    Value(Object o) : v_(std::move(o)) {}

    using Variant = std::variant<std::nullptr_t, bool, std::int64_t, double, std::string, Array, Object>;
    [[nodiscard]] const Variant& variant() const { return v_; }

private:
    Variant v_{nullptr};
};

// A real, or null where the figure does not apply.
[[nodiscard]] inline Value optional_real(const std::optional<double>& value) {
    return value ? Value(*value) : Value(nullptr);
}

// The value as text in the house form.
[[nodiscard]] std::string write(const Value& value);
// A JSON string literal with the house escapes (quotes included).
[[nodiscard]] std::string quote(std::string_view utf8);

}  // namespace core::json
