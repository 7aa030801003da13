// The number readers and the nozzle-list parser on any text. What reads as a number is
// finite, its round-trip text reads back as the same double, and every number text of it
// can be written.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "core/hydraulics.h"
#include "core/numbers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto real = core::read_real(text)) {
        if (!std::isfinite(*real)) __builtin_trap();
        const auto again = core::read_real(core::round_trip_text(*real));
        if (!again || std::memcmp(&*again, &*real, sizeof(double)) != 0) __builtin_trap();
        static_cast<void>(core::general_text(*real));
        static_cast<void>(core::fixed_text(*real, static_cast<int>(size % 13)));
        static_cast<void>(core::grouped_fixed_text(*real, static_cast<int>(size % 4)));
    }
    if (const auto whole = core::read_whole(text)) {
        if (core::read_whole(std::to_string(*whole)) != whole) __builtin_trap();
        static_cast<void>(core::grouped_integer_text(*whole));
    }
    try {
        for (const double size_32 : core::parse_nozzle_sizes(text)) {
            if (!(size_32 >= 4 && size_32 <= 64)) __builtin_trap();
        }
    } catch (const core::ValidationError&) {}
    return 0;
}
