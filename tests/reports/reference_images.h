// Reference images: a picture compared with its stored reference by a measure that lets
// antialiasing and sub-pixel placement differ but sees a moved axis, a lost label or a changed
// colour; the references renewed on request; and what a failed comparison leaves for a person.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "image_reference.h"

namespace reports_test {

// The measure, in two steps.
//
// 1. A pixel is explained by the other picture when its colour lies within BLEND_LEVELS (the
//    RGB distance, each channel 0 to 255) of the line through two colours of the other
//    picture's 3 x 3 pixels around it, at most BLEND_REACH times as far from the first as the
//    second is (one colour alone is a line of no length). Antialiasing and sub-pixel offsets
//    change how much of an edge covers a pixel, so the pixel's colour moves along the line
//    between the colours on either side of the edge, which stand within a pixel of it; and a
//    stroke thinner than a pixel puts its ink into one pixel or spreads it over two or three,
//    so its darkest pixel may be up to three times as dark as any the other picture has there.
//    A colour of another hue leaves that line. Where the other picture is one flat colour
//    around the pixel the line has no length and only BLEND_LEVELS is allowed, so a feature
//    moved by two pixels or more, a missing one, or an area in a colour more than BLEND_LEVELS
//    away is unexplained. Both pictures must explain each other: a lost label leaves
//    background, which the background around it explains, but the reference's ink has nothing
//    but background around it in the new picture.
// 2. Unexplained pixels that touch (side or corner) form patches. The pictures match when no
//    patch has more than MAX_PATCH_PIXELS pixels and at most MAX_UNEXPLAINED_PIXELS are
//    unexplained in all. Pictures that differ only in sub-pixel placement and antialiasing
//    leave a few scattered pixels where a glyph's outline or a dash's end falls differently
//    (in reference_images_test.cpp, patches of at most four and at most 49 pixels in all);
//    the smallest word that counts, a bullet on the PDF page at 72 dots per inch, leaves a
//    patch of nine, and a chart's smallest tick label one of eighty.
inline constexpr double BLEND_LEVELS = 8.0;
inline constexpr double BLEND_REACH = 3.0;
inline constexpr std::size_t MAX_PATCH_PIXELS = 6;
inline constexpr std::size_t MAX_UNEXPLAINED_PIXELS = 200;

// What a comparison found: the pixels left unexplained in either direction (by index, row by
// row) and the largest patch they form.
struct Comparison {
    bool same_size = false;
    std::vector<std::size_t> unexplained;
    std::size_t largest_patch = 0;

    [[nodiscard]] bool matches() const {
        return same_size && largest_patch <= MAX_PATCH_PIXELS && unexplained.size() <= MAX_UNEXPLAINED_PIXELS;
    }
};

namespace detail {

// Whether p lies within BLEND_LEVELS of the line from a towards b, up to BLEND_REACH times
// the distance from a to b.
inline bool on_blend(const Rgb& p, const Rgb& a, const Rgb& b) {
    double ab_ab = 0.0;
    double ap_ab = 0.0;
    for (int c = 0; c < 3; ++c) {
        ab_ab += static_cast<double>(b[c] - a[c]) * (b[c] - a[c]);
        ap_ab += static_cast<double>(p[c] - a[c]) * (b[c] - a[c]);
    }
    const double t = ab_ab == 0.0 ? 0.0 : std::clamp(ap_ab / ab_ab, 0.0, BLEND_REACH);
    double squared = 0.0;
    for (int c = 0; c < 3; ++c) {
        const double d = p[c] - a[c] - t * (b[c] - a[c]);
        squared += d * d;
    }
    return squared <= BLEND_LEVELS * BLEND_LEVELS;
}

// Whether `image` explains the colour p at (x, y).
inline bool explains(const Decoded& image, int x, int y, const Rgb& p) {
    if (on_blend(p, image.at(x, y), image.at(x, y))) return true;
    Rgb around[9];
    int n = 0;
    for (int j = std::max(0, y - 1); j <= std::min(image.height - 1, y + 1); ++j) {
        for (int i = std::max(0, x - 1); i <= std::min(image.width - 1, x + 1); ++i) around[n++] = image.at(i, j);
    }
    for (int a = 0; a < n; ++a) {
        for (int b = 0; b < n; ++b) {
            if (b != a && on_blend(p, around[a], around[b])) return true;
        }
    }
    return false;
}

// The number of pixels of the largest patch of touching marked pixels.
inline std::size_t largest_patch(std::vector<char> marked, int width, int height) {
    std::size_t largest = 0;
    std::vector<std::size_t> stack;
    for (std::size_t start = 0; start < marked.size(); ++start) {
        if (!marked[start]) continue;
        marked[start] = 0;
        stack.assign(1, start);
        std::size_t size = 0;
        while (!stack.empty()) {
            const std::size_t i = stack.back();
            stack.pop_back();
            ++size;
            const int x = static_cast<int>(i % width);
            const int y = static_cast<int>(i / width);
            for (int j = std::max(0, y - 1); j <= std::min(height - 1, y + 1); ++j) {
                for (int k = std::max(0, x - 1); k <= std::min(width - 1, x + 1); ++k) {
                    const std::size_t n = static_cast<std::size_t>(j) * width + k;
                    if (marked[n]) {
                        marked[n] = 0;
                        stack.push_back(n);
                    }
                }
            }
        }
        largest = std::max(largest, size);
    }
    return largest;
}

}  // namespace detail

inline Comparison compare_images(const Decoded& actual, const Decoded& expected) {
    Comparison comparison;
    comparison.same_size = actual.width == expected.width && actual.height == expected.height;
    if (!comparison.same_size) return comparison;
    std::vector<char> marked(actual.pixels.size(), 0);
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * actual.width + x;
            if (actual.pixels[i] == expected.pixels[i]) continue;
            if (!detail::explains(expected, x, y, actual.pixels[i]) ||
                !detail::explains(actual, x, y, expected.pixels[i])) {
                comparison.unexplained.push_back(i);
                marked[i] = 1;
            }
        }
    }
    comparison.largest_patch = detail::largest_patch(std::move(marked), actual.width, actual.height);
    return comparison;
}

inline double colour_distance(const Rgb& a, const Rgb& b) {
    double squared = 0.0;
    for (int c = 0; c < 3; ++c) squared += static_cast<double>(a[c] - b[c]) * (a[c] - b[c]);
    return std::sqrt(squared);
}

// The comparison the measure replaces, for the tests that prove it: pixel by pixel, a pixel
// unexplained when its colour is more than BLEND_LEVELS from the other's at the same place,
// no neighbour considered, and the same limits.
inline Comparison compare_pixel_by_pixel(const Decoded& actual, const Decoded& expected) {
    Comparison comparison;
    comparison.same_size = actual.width == expected.width && actual.height == expected.height;
    if (!comparison.same_size) return comparison;
    std::vector<char> marked(actual.pixels.size(), 0);
    for (std::size_t i = 0; i < actual.pixels.size(); ++i) {
        if (colour_distance(actual.pixels[i], expected.pixels[i]) <= BLEND_LEVELS) continue;
        comparison.unexplained.push_back(i);
        marked[i] = 1;
    }
    comparison.largest_patch = detail::largest_patch(std::move(marked), actual.width, actual.height);
    return comparison;
}

// The reference faded to a quarter of its contrast, for where things stand, with the
// unexplained pixels in magenta, a colour no picture here uses.
inline Decoded difference_image(const Decoded& expected, const Comparison& comparison) {
    Decoded difference = expected;
    for (Rgb& pixel : difference.pixels) {
        for (int& channel : pixel) channel = 255 - (255 - channel) / 4;
    }
    for (const std::size_t i : comparison.unexplained) difference.pixels[i] = {255, 0, 255};
    return difference;
}

inline std::string describe(const Comparison& comparison) {
    if (!comparison.same_size) return "of another size";
    return std::to_string(comparison.unexplained.size()) + " pixels unexplained (at most " +
           std::to_string(MAX_UNEXPLAINED_PIXELS) + "), the largest patch " + std::to_string(comparison.largest_patch) +
           " (at most " + std::to_string(MAX_PATCH_PIXELS) + ")";
}

// Keeps the new picture as `name` and the difference image as "difference-" + name in the
// test's output folder; says where they are.
inline std::string keep_for_a_person(const Decoded& actual, const Decoded& expected, const Comparison& comparison,
                                     const std::string& name) {
    const std::filesystem::path folder = test_output_folder();
    std::filesystem::create_directories(folder);
    const std::filesystem::path drawn = folder / name;
    write_png(actual, drawn);
    std::string where = "The new picture: " + drawn.string();
    if (comparison.same_size) {
        const std::filesystem::path difference = folder / ("difference-" + name);
        write_png(difference_image(expected, comparison), difference);
        where += "\nThe difference (unexplained pixels in magenta): " + difference.string();
    }
    return where;
}

// Where the reference images are kept: tests/reports/data/reference-images.
inline std::filesystem::path reference_image_path(const std::string& name) {
    return std::filesystem::path(ORIFEXA_TEST_DATA) / "reference-images" / name;
}

// Set by scripts/renew-reference-images: the reference tests then write what they drew as
// the new references instead of comparing.
inline bool renewing_references() {
    const char* renew = std::getenv("ORIFEXA_RENEW_REFERENCE_IMAGES");
    return renew != nullptr && *renew != '\0';
}

// Compares the picture with its reference `name` (a PNG file in reference_image_path). When
// they differ, keeps the new picture and the difference image in the test's output folder and
// names both. When renewing, writes the picture as the reference instead.
inline ::testing::AssertionResult matches_reference(const Decoded& actual, const std::string& name) {
    const std::filesystem::path reference = reference_image_path(name);
    if (renewing_references()) {
        std::filesystem::create_directories(reference.parent_path());
        write_png(actual, reference);
        std::printf("Renewed %s\n", reference.string().c_str());
        return ::testing::AssertionSuccess();
    }
    const Decoded expected = decode_png(reference);
    if (expected.pixels.empty()) {
        return ::testing::AssertionFailure()
               << "No reference image " << reference << "; scripts/renew-reference-images makes it.";
    }
    const Comparison comparison = compare_images(actual, expected);
    if (comparison.matches()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "The picture differs from its reference " << reference << ": " << describe(comparison) << ".\n"
           << keep_for_a_person(actual, expected, comparison, name)
           << "\nAfter a deliberate change, scripts/renew-reference-images renews the references.";
}

}  // namespace reports_test
