// PNG images carried into the PDF with their compressed rows as they are. A PDF image may
// hold a PNG's zlib stream unchanged, with the PNG row filters undone by the reader
// (FlateDecode with PNG predictors), so the dashboard's eleven megabytes of pixels need not
// be compressed a second time. Cairo cannot be handed such a stream, so the page draws a
// one-pixel stand-in that carries a marked JPEG header of the image's size; cairo embeds
// that header as the image's data, and once the PDF is finished each marked stream is
// replaced by the PNG's and the cross-reference table is moved to match.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reports/pdf/image_surface.h"

namespace reports::pdf::detail {

// The compressed rows of a PNG that a PDF image can carry unchanged: 8 bits per sample,
// grey or RGB, not interlaced and without transparency.
struct PngRows {
    int width = 0;
    int height = 0;
    int colors = 0;    // 1 for grey, 3 for RGB
    std::string zlib;  // the IDAT chunks' data, joined
};

// The rows of a PNG file's bytes, or nothing when its kind cannot be carried (palette,
// alpha, 16 bits, interlaced, transparency) or its chunks are not well formed. The
// compressed data itself is not checked.
[[nodiscard]] std::optional<PngRows> png_rows(std::string_view png);

class ImageStreams {
public:
    // A one-pixel surface to draw, scaled to the image's place on the page, in place of the
    // image; its rows are put into the finished PDF by splice().
    [[nodiscard]] SurfacePtr stand_in(PngRows rows);

    [[nodiscard]] bool empty() const { return images_.empty(); }

    // The finished PDF with each stand-in's data replaced by its image's rows. Nothing when
    // the PDF is not laid out as expected (a stand-in missing or seen twice, an unknown
    // cross-reference form); the caller then draws the images' pixels instead.
    [[nodiscard]] std::optional<std::string> splice(std::string_view pdf) const;

private:
    struct Entry {
        std::string marked_header;  // the stand-in's JPEG data, which holds a mark unique to it
        PngRows rows;
    };
    std::vector<Entry> images_;
};

}  // namespace reports::pdf::detail
