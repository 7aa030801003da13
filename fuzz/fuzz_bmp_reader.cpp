// The BMP decoder of the Windows layer on any bytes: it decodes or refuses, never reads past
// the data, and never allocates more than its pixel limit allows.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "win32/internal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    win32::detail::Pixels pixels;
    if (win32::detail::decode_bmp(bytes, pixels)) {
        if (pixels.data.size() != static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height)) {
            __builtin_trap();
        }
        static_cast<void>(win32::detail::stretch(pixels, 7, 5));
    }
    return 0;
}
