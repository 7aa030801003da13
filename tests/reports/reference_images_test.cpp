// Reference images of the three charts and of the PDF report's first page, each drawn from a
// fixed input and compared with its stored picture (reference_images.h); and the proof that
// the comparison has the property it claims: small deliberate faults (a panel moved by two
// pixels, a label taken away, a series in another colour) fail it, while drawings that differ
// only in sub-pixel placement and antialiasing pass although they differ pixel by pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "example_results.h"
#include "reference_images.h"
#include "report_studies.h"
#include "report_test_support.h"
#include "reports/chart/figure.h"
#include "reports/chart_style.h"
#include "reports/circulation_report.h"
#include "reports/color.h"
#include "reports/dashboard.h"
#include "reports/optimiser_report.h"
#include "reports/reports.h"
#include "study_fixtures.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using reports_test::Comparison;
using reports_test::Decoded;
using reports_test::Rgb;

const Rgb WHITE{255, 255, 255};

Rgb rgb_of(std::string_view colour) {
    const reports::Color c = reports::parse_color(colour);
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
            static_cast<int>(std::lround(c.b * 255))};
}

// ---- changing a picture on purpose ----

struct Rect {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;  // past the last column
    int y1 = 0;  // past the last row
};

Rect rect_of(const reports::chart::Box& box, int grow, const Decoded& image) {
    return {std::max(0, static_cast<int>(std::floor(box.x0)) - grow),
            std::max(0, static_cast<int>(std::floor(box.y0)) - grow),
            std::min(image.width, static_cast<int>(std::ceil(box.x1)) + grow),
            std::min(image.height, static_cast<int>(std::ceil(box.y1)) + grow)};
}

// The colour most pixels just outside the rectangle have.
Rgb ground_around(const Decoded& image, const Rect& r) {
    std::map<Rgb, int> counts;
    for (int x = std::max(0, r.x0 - 1); x <= std::min(image.width - 1, r.x1); ++x) {
        if (r.y0 > 0) ++counts[image.at(x, r.y0 - 1)];
        if (r.y1 < image.height) ++counts[image.at(x, r.y1)];
    }
    for (int y = r.y0; y < r.y1; ++y) {
        if (r.x0 > 0) ++counts[image.at(r.x0 - 1, y)];
        if (r.x1 < image.width) ++counts[image.at(r.x1, y)];
    }
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

// The label in the rectangle taken away: painted over with the colour around it.
Decoded erased(Decoded image, const Rect& r) {
    const Rgb ground = ground_around(image, r);
    for (int y = r.y0; y < r.y1; ++y) {
        for (int x = r.x0; x < r.x1; ++x) image.pixels[static_cast<std::size_t>(y) * image.width + x] = ground;
    }
    return image;
}

// What the rectangle holds moved by (dx, dy) within it, the strip it leaves painted white.
Decoded moved(const Decoded& image, const Rect& r, int dx, int dy) {
    Decoded out = image;
    for (int y = r.y0; y < r.y1; ++y) {
        for (int x = r.x0; x < r.x1; ++x) {
            const int sx = x - dx;
            const int sy = y - dy;
            const bool inside = sx >= r.x0 && sx < r.x1 && sy >= r.y0 && sy < r.y1;
            out.pixels[static_cast<std::size_t>(y) * image.width + x] = inside ? image.at(sx, sy) : WHITE;
        }
    }
    return out;
}

// Within the rectangle, the colour `from` drawn as `to` instead, its antialiased edges on the
// white ground too: a pixel that is a blend of `from` and white becomes the same blend of `to`.
Decoded recoloured(Decoded image, const Rect& r, const Rgb& from, const Rgb& to) {
    double span = 0.0;
    for (int c = 0; c < 3; ++c) span += static_cast<double>(from[c] - WHITE[c]) * (from[c] - WHITE[c]);
    for (int y = r.y0; y < r.y1; ++y) {
        for (int x = r.x0; x < r.x1; ++x) {
            Rgb& p = image.pixels[static_cast<std::size_t>(y) * image.width + x];
            double along = 0.0;
            for (int c = 0; c < 3; ++c) along += static_cast<double>(p[c] - WHITE[c]) * (from[c] - WHITE[c]);
            const double share = along / span;
            double off = 0.0;
            for (int c = 0; c < 3; ++c) off = std::max(off, std::abs(p[c] - (WHITE[c] + share * (from[c] - WHITE[c]))));
            if (share < 0.1 || share > 1.0 || off > 3.0) continue;
            for (int c = 0; c < 3; ++c) p[c] = static_cast<int>(std::lround(WHITE[c] + share * (to[c] - WHITE[c])));
        }
    }
    return image;
}

// The picture resampled by a 2 x 2 box half a pixel over: as a renderer would draw it whose
// antialiasing spreads each edge over a wider footprint and whose pixel centres lie half a
// pixel away.
Decoded resampled_half_a_pixel_over(const Decoded& image) {
    Decoded out = image;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const int x1 = std::min(image.width - 1, x + 1);
            const int y1 = std::min(image.height - 1, y + 1);
            for (int c = 0; c < 3; ++c) {
                const int sum = image.at(x, y)[c] + image.at(x1, y)[c] + image.at(x, y1)[c] + image.at(x1, y1)[c];
                out.pixels[static_cast<std::size_t>(y) * image.width + x][c] = (sum + 2) / 4;
            }
        }
    }
    return out;
}

// A variant that must pass: it matches its base, and it is not the same picture pixel by pixel.
// `file` names the variant's picture, kept with the difference when it fails.
void expect_passes(const Decoded& variant, const Decoded& base, const std::string& what, const std::string& file) {
    const Comparison comparison = reports_test::compare_images(variant, base);
    if (!comparison.matches()) {
        ADD_FAILURE() << what << ": " << reports_test::describe(comparison) << ".\n"
                      << reports_test::keep_for_a_person(variant, base, comparison, file);
    }
    const Comparison exact = reports_test::compare_pixel_by_pixel(variant, base);
    EXPECT_FALSE(exact.matches()) << what << " is the same picture pixel by pixel: " << reports_test::describe(exact);
}

// A fault that must fail.
void expect_fails(const Decoded& faulty, const Decoded& base, const std::string& what) {
    const Comparison comparison = reports_test::compare_images(faulty, base);
    EXPECT_FALSE(comparison.matches()) << what << " passes: " << reports_test::describe(comparison);
}

// ---- the charts ----

Decoded pixels_of(const reports::chart::Drawing& drawing) {
    const reports::chart::PixelView view = drawing.surface.pixels();
    Decoded image{view.width, view.height, {}};
    image.pixels.reserve(static_cast<std::size_t>(view.width) * view.height);
    for (int y = 0; y < view.height; ++y) {
        for (int x = 0; x < view.width; ++x) {
            const std::uint8_t* p = view.data + y * view.stride + x * view.bytes_per_pixel;
            image.pixels.push_back({p[view.red], p[view.green], p[view.blue]});
        }
    }
    return image;
}

// A series drawn in another colour: within one panel, `from` becomes `to`.
struct Recolouring {
    std::size_t panel;
    std::string_view from;
    Rgb to;
    const char* what;
};

struct Chart {
    const char* reference;  // the file name in tests/reports/data/reference-images
    reports::chart::Figure (*figure)();
    fs::path (*write)(const fs::path& folder);  // the program's chart file, drawn into the folder
    std::vector<Recolouring> recolourings;
};

// One channel 24 levels off: three times what a flat area may differ by.
Rgb nudged(std::string_view colour, int channel) {
    Rgb c = rgb_of(colour);
    c[channel] += c[channel] >= 128 ? -24 : 24;
    return c;
}

std::vector<Chart> charts() {
    return {
        {"sensitivity-dashboard.png",
         [] { return reports::dashboard_figure(reports_test::example_cases(), reports_test::example_specs()); },
         [](const fs::path& folder) {
             return reports::generate_charts(folder, reports_test::example_cases(), reports_test::example_specs())
                 .chart;
         },
         {{0, reports::CYAN, rgb_of(reports::NAVY), "the bit nozzle loss in the estimated SPP's navy"},
          {0, reports::CYAN, nudged(reports::CYAN, 1), "the bit nozzle loss's cyan 24 levels less green"},
          {3, reports::CYAN, nudged(reports::CYAN, 2), "the feasible bars' cyan 24 levels less blue"}}},
        {"nozzle-optimiser-chart.png",
         [] { return reports::optimiser_figure(reports_test::example_optimisation()); },
         [](const fs::path& folder) {
             return reports::write_optimiser_chart(folder, reports_test::example_optimisation());
         },
         {{0, reports::NAVY, rgb_of(reports::CYAN), "the 500 gpm line's navy in the second flow's cyan"},
          {0, reports::RED, nudged(reports::RED, 0), "the best case's red 24 levels less red"}}},
        {"circulating-system-chart.png",
         [] { return reports::circulation_figure(reports_test::example_well_chart()); },
         [](const fs::path& folder) {
             return reports::write_circulation_chart(folder, reports_test::example_well_chart());
         },
         {{1, reports::GRAY, rgb_of(reports::CYAN), "the ECD curve in the SPP curve's cyan"},
          {0, reports::CYAN, nudged(reports::CYAN, 0), "the SPP curve's cyan 24 levels more red"}}},
    };
}

void PrintTo(const Chart& chart, std::ostream* out) { *out << chart.reference; }

class ChartReference : public ::testing::TestWithParam<Chart> {
protected:
    static void SetUpTestSuite() { reports::setup_chart_renderer(); }
};

TEST_P(ChartReference, FileMatchesItsReference) {
    const test_support::ScratchFolder folder("reference-chart");
    const Decoded drawn = reports_test::decode_png(GetParam().write(folder.path()));
    ASSERT_FALSE(drawn.pixels.empty());
    EXPECT_TRUE(reports_test::matches_reference(drawn, GetParam().reference));
}

// Drawn again a thirtieth of a dot per inch either way (the picture keeps its size; each edge
// lands up to half a pixel away and each glyph is drawn a shade larger or smaller, its
// antialiased edges covering pixels anew), or resampled half a pixel over.
TEST_P(ChartReference, SubpixelAndAntialiasDifferencesPass) {
    const reports::chart::Figure figure = GetParam().figure();
    const Decoded base = pixels_of(figure.draw(reports::CHART_DPI));
    for (const double dpi : {reports::CHART_DPI + 1.0 / 30, reports::CHART_DPI - 1.0 / 30}) {
        const std::string at = std::to_string(dpi);
        expect_passes(pixels_of(figure.draw(dpi)), base, "drawn at " + at + " dpi", at + "-dpi.png");
    }
    expect_passes(resampled_half_a_pixel_over(base), base, "resampled half a pixel over", "resampled.png");
}

TEST_P(ChartReference, MovedPanelsLostLabelsAndChangedColoursFail) {
    const reports::chart::Figure figure = GetParam().figure();
    const reports::chart::Drawing drawing = figure.draw(reports::CHART_DPI);
    const Decoded base = pixels_of(drawing);
    // Each panel's drawing, its frame included, two pixels right or down of its tick labels.
    for (std::size_t panel = 0; panel < drawing.plot_areas.size(); ++panel) {
        const Rect area = rect_of(drawing.plot_areas[panel], 4, base);
        expect_fails(moved(base, area, 2, 0), base, "panel " + std::to_string(panel) + " two pixels right");
        expect_fails(moved(base, area, 0, 2), base, "panel " + std::to_string(panel) + " two pixels down");
    }
    // Every text, one at a time.
    for (const reports::chart::PlacedText& text : drawing.texts) {
        expect_fails(erased(base, rect_of(text.box, 0, base)), base, "without \"" + text.text + "\"");
    }
    for (const Recolouring& change : GetParam().recolourings) {
        const Rect area = rect_of(drawing.plot_areas.at(change.panel), 0, base);
        const Decoded faulty = recoloured(base, area, rgb_of(change.from), change.to);
        ASSERT_NE(faulty.pixels, base.pixels) << change.what << ": no pixel of that colour in the panel";
        expect_fails(faulty, base, change.what);
    }
}

INSTANTIATE_TEST_SUITE_P(Charts, ChartReference, ::testing::ValuesIn(charts()),
                         [](const ::testing::TestParamInfo<Chart>& info) {
                             std::string name;
                             for (const char* c = info.param.reference; *c != '.'; ++c) {
                                 if (*c != '-') name += *c;
                             }
                             return name;
                         });

// ---- the PDF report's first page ----

constexpr const char* PAGE_REFERENCE = "pdf-report-page-1.png";
constexpr int PAGE_DPI = 72;  // a pixel is a point: pdftotext's word boxes are pixels

Decoded decoded(const report_test::Pixmap& pixmap) {
    Decoded image{pixmap.width, pixmap.height, {}};
    for (int y = 0; y < pixmap.height; ++y) {
        for (int x = 0; x < pixmap.width; ++x) image.pixels.push_back(pixmap.at(x, y));
    }
    return image;
}

// The image cut or widened with white to the given size, as a page drawn at a slightly
// different resolution is compared with the one drawn at PAGE_DPI.
Decoded sized(const Decoded& image, int width, int height) {
    Decoded out{width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            out.pixels.push_back(x < image.width && y < image.height ? image.at(x, y) : WHITE);
    }
    return out;
}

struct Word {
    std::string text;
    Rect rect;
};

// The first page's words with their boxes, as pdftotext finds them.
std::vector<Word> first_page_words(const fs::path& pdf, const Decoded& page) {
    const std::string html = report_test::run("pdftotext -f 1 -l 1 -bbox " + report_test::quoted(pdf) + " -");
    std::vector<Word> words;
    for (std::size_t at = html.find("<word "); at != std::string::npos; at = html.find("<word ", at + 1)) {
        const auto number = [&](const char* key) {
            const std::size_t start = html.find(key, at) + std::string(key).size() + 2;
            return std::stod(html.substr(start, html.find('"', start) - start));
        };
        const std::size_t open = html.find('>', at) + 1;
        const reports::chart::Box box{number("xMin"), number("yMin"), number("xMax"), number("yMax")};
        words.push_back({html.substr(open, html.find('<', open) - open), rect_of(box, 0, page)});
    }
    return words;
}

// The report of the worked example under the built-in example's project name, as the
// self-check writes it.
class PdfPageReference : public ::testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT_POPPLER();
        reports::setup_chart_renderer();
        folder_ = reports_test::scratch_folder("reference-page");
        const report_test::Study study = report_test::worked_example();
        const fs::path dashboard = reports::generate_charts(folder_, study.cases, study.specs).chart;
        pdf_ = folder_ / "report.pdf";
        reports::generate_pdf_report(pdf_, "Example well - 8.5in section", study.inputs, study.specs, study.cases,
                                     dashboard, fs::path(ORIFEXA_SOURCE_DIR) / "assets" / "brevanto-logo.jpg");
        page_ = render("-r " + std::to_string(PAGE_DPI));
    }
    void TearDown() override { reports_test::keep_folder_if_failed(folder_); }

    [[nodiscard]] Decoded render(const std::string& options, const std::string& environment = "") const {
        return decoded(report_test::render_page(pdf_, 1, options, environment));
    }

    fs::path folder_;
    fs::path pdf_;
    Decoded page_;
};

TEST_F(PdfPageReference, FirstPageMatchesItsReference) {
    ASSERT_FALSE(page_.pixels.empty());
    EXPECT_TRUE(reports_test::matches_reference(page_, PAGE_REFERENCE));
}

// Drawn again by pdftoppm at a twentieth of a dot per inch more or less (each glyph and rule
// up to 0.6 px away, the small type's glyphs rasterised anew), or with FreeType's stem
// darkening, which makes the antialiased stems of small type darker. (Resampling the page half
// a pixel over, as for the charts, is too coarse at 72 dpi: it spreads the small type's
// one-pixel dots over four pixels a quarter as dark, beyond BLEND_REACH.)
TEST_F(PdfPageReference, SubpixelAndAntialiasDifferencesPass) {
    for (const char* dpi : {"72.05", "71.95"}) {
        expect_passes(sized(render(std::string("-r ") + dpi), page_.width, page_.height), page_,
                      std::string("drawn at ") + dpi + " dpi", std::string(dpi) + "-dpi.png");
    }
    expect_passes(render("-r 72", "FREETYPE_PROPERTIES=cff:no-stem-darkening=0"), page_,
                  "drawn with FreeType's stem darkening", "stem-darkening.png");
}

TEST_F(PdfPageReference, MovedBlocksLostWordsAndChangedColoursFail) {
    const std::vector<Word> words = first_page_words(pdf_, page_);
    ASSERT_GT(words.size(), 100u);
    const auto top_of = [&](const std::string& text) {
        const auto word = std::find_if(words.begin(), words.end(), [&](const Word& w) { return w.text == text; });
        return word == words.end() ? 0 : word->rect.y0;
    };
    // Everything from the inputs' heading down to the footer, two points lower or further right,
    // as when a space above it grows.
    const Rect lower{0, top_of("Base") - 4, page_.width, top_of("Brevanto") - 4};
    ASSERT_GT(lower.y1, lower.y0 + 200);
    expect_fails(moved(page_, lower, 0, 2), page_, "the lower part two points down");
    expect_fails(moved(page_, lower, 2, 0), page_, "the lower part two points right");

    // Every word, one at a time, but for those with less ink than a patch that counts: the
    // footer's two middle dots.
    std::vector<std::string> too_small;
    for (const Word& word : words) {
        const Rgb ground = ground_around(page_, word.rect);
        std::size_t ink = 0;
        for (int y = word.rect.y0; y < word.rect.y1; ++y) {
            for (int x = word.rect.x0; x < word.rect.x1; ++x) {
                ink += reports_test::colour_distance(page_.at(x, y), ground) > reports_test::BLEND_LEVELS ? 1 : 0;
            }
        }
        if (ink <= reports_test::MAX_PATCH_PIXELS) {
            too_small.push_back(word.text);
            continue;
        }
        expect_fails(erased(page_, word.rect), page_, "without \"" + word.text + "\"");
    }
    EXPECT_EQ(too_small, (std::vector<std::string>{"\u00b7", "\u00b7"}));

    const Rect whole{0, 0, page_.width, page_.height};
    expect_fails(recoloured(page_, whole, rgb_of(reports::CYAN), rgb_of(reports::NAVY)), page_,
                 "the headings in the title's navy");
    expect_fails(recoloured(page_, whole, rgb_of(reports::NAVY), nudged(reports::NAVY, 2)), page_,
                 "the navy 24 levels more blue");
}

}  // namespace
