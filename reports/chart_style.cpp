#include "reports/chart_style.h"

#include <future>
#include <string>
#include <utility>

#include "core/files.h"
#include "reports/chart/raster.h"
#include "reports/chart/text.h"
#include "reports/reports.h"

namespace reports {

chart::Figure house_figure(int rows, int columns, double width_in, double height_in, std::string title,
                           double title_pt) {
    auto& defaults = chart::text_defaults();
    defaults.family = "DejaVu Sans";
    defaults.size_pt = 9.0;
    defaults.bold_titles = true;

    chart::Figure figure(rows, columns, width_in, height_in);
    figure.set_background(parse_color("white"));
    figure.set_title(std::move(title), title_pt, true, parse_color(NAVY));
    return figure;
}

std::filesystem::path write_chart(const std::filesystem::path& folder, const chart::Figure& figure,
                                  std::string_view chart_name) {
    core::create_folders(folder);
    chart::Drawing drawing = figure.draw(CHART_DPI);
    const auto path = folder / chart_name;
    core::write_file_atomic(path, std::move(drawing.surface).png(CHART_DPI));
    return path;
}

ChartFiles write_chart_and_preview(const std::filesystem::path& folder, const chart::Figure& figure,
                                   std::string_view chart_name, const PreviewSize& preview) {
    core::create_folders(folder);
    const chart::Drawing drawing = figure.draw(CHART_DPI);
    // The preview is resized while the PNG is encoded: both only read the drawn pixels, and a
    // change of unit set redraws every open window's charts at once, which the two halve.
    const chart::PixelView drawn = drawing.surface.pixels();
    std::future<chart::RgbImage> resized = std::async(std::launch::async, [&drawn, &preview] {
        return chart::resize_lanczos3(drawn, preview.width, preview.height);
    });
    const std::string png = drawing.surface.png(CHART_DPI);
    const chart::RgbImage pixels = resized.get();
    const auto png_path = folder / chart_name;
    core::write_file_atomic(png_path, png);
    const auto bmp_path = folder / preview.name;
    core::write_file_atomic(bmp_path, chart::bmp_bytes(pixels));
    return {png_path, bmp_path};
}

}  // namespace reports
