// The study's range reader on any text, with and without bounds: it returns 1 to 50 values
// within the bounds, nothing for a blank text, or throws a ValidationError.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/hydraulics.h"
#include "study/study.h"

namespace {

void check(std::string_view text, std::optional<double> minimum, std::optional<double> maximum) {
    try {
        const auto values = study::parse_range(text, minimum, maximum);
        if (values.size() > 50) __builtin_trap();
        for (const double value : values) {
            if (!std::isfinite(value)) __builtin_trap();
            if (minimum && value < *minimum) __builtin_trap();
            if (maximum && value > *maximum) __builtin_trap();
        }
    } catch (const core::ValidationError&) {}
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    check(text, std::nullopt, std::nullopt);
    check(text, 4.0, 64.0);
    check(text, 0.0, std::nullopt);
    return 0;
}
