// The sensitivity dashboard: the whole generate_charts call (draw, PNG, preview) for the
// study window's 35-case example and for a 500-case study of four parameters, and each of
// its stages alone: drawing the figure, encoding the PNG, the preview resize and its BMP.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <filesystem>
#include <random>
#include <string>

#include "reports/chart/raster.h"
#include "reports/dashboard.h"

namespace {

namespace fs = std::filesystem;

// A folder of our own: made fresh under a random name, never one that already exists.
fs::path scratch_folder() {
    std::random_device random;
    for (;;) {
        auto folder = fs::temp_directory_path() / ("orifexa-bench-dashboard-" + std::to_string(random()));
        if (fs::create_directory(folder)) return folder;
    }
}

void run_generate_charts(benchmark::State& state, const std::vector<study::SweepSpec>& specs) {
    reports::setup_chart_renderer();
    const auto cases = study::run_study({}, specs);
    const auto folder = scratch_folder();
    for (auto _ : state) {
        benchmark::DoNotOptimize(reports::generate_charts(folder, cases, specs));
    }
    state.counters["cases"] = static_cast<double>(cases.size());
    fs::remove_all(folder);
}

void BM_GenerateChartsExample35(benchmark::State& state) {
    run_generate_charts(state,
                        {{"nozzle_uniform_32", {10, 11, 12, 13, 14, 15, 16}}, {"flow_gpm", {400, 450, 500, 550, 600}}});
}
BENCHMARK(BM_GenerateChartsExample35)->Unit(benchmark::kMillisecond);

void BM_GenerateCharts500Cases4Parameters(benchmark::State& state) {
    run_generate_charts(state, {{"nozzle_uniform_32", {10, 11, 12, 13, 14}},
                                {"flow_gpm", {400, 450, 500, 550, 600}},
                                {"mud_weight_ppg", {9, 10, 11, 12, 13}},
                                {"max_spp_psi", {4000, 4500, 5000, 5500}}});
}
BENCHMARK(BM_GenerateCharts500Cases4Parameters)->Unit(benchmark::kMillisecond);

const std::vector<study::SweepSpec>& example_specs() {
    static const std::vector<study::SweepSpec> specs{{"nozzle_uniform_32", {10, 11, 12, 13, 14, 15, 16}},
                                                     {"flow_gpm", {400, 450, 500, 550, 600}}};
    return specs;
}

// The worked example's figure drawn once, for the stages after drawing.
const reports::chart::Drawing& example_drawing() {
    static const reports::chart::Drawing drawing = [] {
        reports::setup_chart_renderer();
        return reports::dashboard_figure(study::run_study({}, example_specs()), example_specs()).draw(180.0);
    }();
    return drawing;
}

void BM_DrawDashboard(benchmark::State& state) {
    reports::setup_chart_renderer();
    const auto cases = study::run_study({}, example_specs());
    for (auto _ : state) {
        benchmark::DoNotOptimize(reports::dashboard_figure(cases, example_specs()).draw(180.0));
    }
}
BENCHMARK(BM_DrawDashboard)->Unit(benchmark::kMillisecond);

void BM_PngEncode(benchmark::State& state) {
    const auto& surface = example_drawing().surface;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string png = surface.png(180.0);
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PngEncode)->Unit(benchmark::kMillisecond);

// The same PNG made in a copy of the drawing's own memory, as the optimiser's chart is; the
// copying is not timed.
void BM_PngEncodeInPlace(benchmark::State& state) {
    const auto& drawn = example_drawing().surface;
    for (auto _ : state) {
        state.PauseTiming();
        reports::chart::Surface copy(drawn.width(), drawn.height());
        cairo_t* cr = cairo_create(copy.get());
        cairo_set_source_surface(cr, drawn.get(), 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        state.ResumeTiming();
        const std::string png = std::move(copy).png(180.0);
        benchmark::DoNotOptimize(png.data());
    }
}
BENCHMARK(BM_PngEncodeInPlace)->Unit(benchmark::kMillisecond);

void BM_PreviewResize(benchmark::State& state) {
    const auto pixels = example_drawing().surface.pixels();
    for (auto _ : state) {
        benchmark::DoNotOptimize(reports::chart::resize_lanczos3(pixels, 700, 425));
    }
}
BENCHMARK(BM_PreviewResize)->Unit(benchmark::kMillisecond);

void BM_PreviewBmp(benchmark::State& state) {
    const auto preview = reports::chart::resize_lanczos3(example_drawing().surface.pixels(), 700, 425);
    for (auto _ : state) {
        benchmark::DoNotOptimize(reports::chart::bmp_bytes(preview));
    }
}
BENCHMARK(BM_PreviewBmp)->Unit(benchmark::kMillisecond);

}  // namespace
