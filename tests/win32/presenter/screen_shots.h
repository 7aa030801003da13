// What the on-screen presenter tests share: running the message loop for a while, and reading
// back the screenshots they take with ImageMagick to probe their pixels.
#pragma once

#include <chrono>
#include <cstddef>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "win32/win32.h"

namespace win32_test {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    COLORREF at(int x, int y) const {
        const std::size_t i =
            3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x));
        return RGB(rgb[i], rgb[i + 1], rgb[i + 2]);
    }
};

// Reads a binary PPM as written by ImageMagick (maximum value 255).
inline bool read_ppm(const std::string& path, Image& image) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maximum = 0;
    in >> magic >> image.width >> image.height >> maximum;
    in.get();
    if (magic != "P6" || maximum != 255 || image.width <= 0 || image.height <= 0) return false;
    image.rgb.resize(3 * static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    in.read(reinterpret_cast<char*>(image.rgb.data()), static_cast<std::streamsize>(image.rgb.size()));
    return static_cast<bool>(in);
}

// Runs the message loop until done() holds or the time allowed runs out.
template <typename Done>
bool pump_until(Done done, std::chrono::milliseconds allowed) {
    const auto deadline = std::chrono::steady_clock::now() + allowed;
    MSG msg{};
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

}  // namespace win32_test
