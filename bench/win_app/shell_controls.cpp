// The window shell on the headless model: building a window's worth of controls, replacing
// and reading a long pane text, and loading the header banner stretched from a BMP file.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "win32/testing.h"
#include "win_app/shell.h"

namespace {

LRESULT CALLBACK bench_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    return DefWindowProcW(window, message, wparam, lparam);
}

HWND make_window() {
    win32::set_display_allowed(false);
    win_app::initialize_theme(win_app::app().theme);
    win_app::register_window_class(win_app::app().theme, "ShellBenchWindow", bench_proc);
    return CreateWindowExW(0, L"ShellBenchWindow", L"bench", WS_CAPTION, CW_USEDEFAULT, CW_USEDEFAULT, 1250, 885,
                           nullptr, nullptr, nullptr, nullptr);
}

// About the main window's control count: 13 labelled fields, 6 buttons, 3 panes, 8 labels.
void BM_BuildFortyControls(benchmark::State& state) {
    const DWORD field = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
    for (auto _ : state) {
        const HWND window = make_window();
        for (int i = 0; i < 13; ++i) {
            win_app::create_label(win_app::app().theme, "Flow rate (gpm)", 20, 174 + 36 * i, 260, 22, window,
                                  win_app::Font::small);
            win_app::create_control(win_app::app().theme, "EDIT", "500", field, 282, 170 + 36 * i, 192, 27, window,
                                    100 + i);
        }
        for (int i = 0; i < 6; ++i)
            win_app::create_control(win_app::app().theme, "BUTTON", "Calculate & review", WS_CHILD, 20, 652, 140, 36,
                                    window, 200 + i);
        for (int i = 0; i < 3; ++i)
            win_app::create_control(win_app::app().theme, "EDIT", "", WS_CHILD | ES_MULTILINE | ES_READONLY, 500, 143,
                                    365, 300, window, 300 + i, win_app::Font::mono);
        for (int i = 0; i < 8; ++i)
            win_app::create_label(win_app::app().theme, "SELECTED CASE", 500, 114, 365, 25, window,
                                  win_app::Font::section, {.accent = true});
        DestroyWindow(window);
    }
}
BENCHMARK(BM_BuildFortyControls);

void BM_SetAndGetPaneText(benchmark::State& state) {
    const HWND window = make_window();
    const HWND pane = win_app::create_control(win_app::app().theme, "EDIT", "", WS_CHILD | ES_MULTILINE | ES_READONLY,
                                              0, 0, 715, 325, window, 301, win_app::Font::mono);
    std::string text;
    while (text.size() < static_cast<std::size_t>(state.range(0)))
        text += "  12/32   0.3313   484.2   2,099   612.4 \xC2\xB7 ok\r\n";
    for (auto _ : state) {
        win_app::set_window_text(pane, text);
        benchmark::DoNotOptimize(win_app::window_text(pane));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()) * 2);
    DestroyWindow(window);
}
BENCHMARK(BM_SetAndGetPaneText)->Arg(1000)->Arg(20000);

void BM_LoadBannerStretched(benchmark::State& state) {
    // A 540 x 150 24-bit bottom-up picture, twice the banner's size.
    const int width = 540;
    const int height = 150;
    const std::size_t stride = ((width * 24 + 31) / 32) * 4;
    std::vector<char> bytes(54 + stride * height, 0);
    const auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(10, 54);
    put32(14, 40);
    put32(18, width);
    put32(22, height);
    bytes[26] = 1;
    bytes[28] = 24;
    for (std::size_t i = 54; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    const auto path = std::filesystem::temp_directory_path() / "orifexa-bench-banner.bmp";
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    for (auto _ : state) {
        const HANDLE bitmap = LoadImageW(nullptr, path.wstring().c_str(), IMAGE_BITMAP, 270, 75, LR_LOADFROMFILE);
        benchmark::DoNotOptimize(bitmap);
        DeleteObject(bitmap);
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_LoadBannerStretched);

}  // namespace
