#include "win_app/owned_window.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/paths.h"
#include "win_app/command_failures.h"
#include "win_app/top_level_window.h"
#include "win_app/window_styles.h"

namespace win_app {

namespace {

DWORD style_of(ControlKind kind) {
    switch (kind) {
        case ControlKind::label:
        case ControlKind::section:
        case ControlKind::hint:
            return WS_CHILD | WS_VISIBLE;
        case ControlKind::box:
            return FIELD_STYLE;
        case ControlKind::button:
            return BUTTON_STYLE;
        case ControlKind::first_radio:
            return FIRST_RADIO_BUTTON_STYLE;
        case ControlKind::radio:
            return RADIO_BUTTON_STYLE;
        case ControlKind::pane:
            return SCROLLING_PANE_STYLE;
        case ControlKind::table:
            return TABLE_PANE_STYLE;
        case ControlKind::paste_box:
            return PASTE_BOX_STYLE;
        case ControlKind::preview:
            return BITMAP_STYLE;
    }
    return WS_CHILD | WS_VISIBLE;
}

// Whether the control's caption names its unit, rather than its text holding figures in it.
bool caption_names_unit(const ControlDescription& control) {
    return (control.quantity || control.in_set) && control.kind != ControlKind::box &&
           control.kind != ControlKind::paste_box;
}

// A caption's or a box's text in another set: through the control's own conversion where it has
// one, else by its quantity (a caption is always written in oilfield units); nullopt where it
// stays as it is.
std::optional<std::string> text_in_units(const ControlDescription& control, core::UnitSet from, core::UnitSet to,
                                         std::string_view text) {
    if (control.in_set) return control.in_set(from, to, text);
    if (!control.quantity) return std::nullopt;
    if (caption_names_unit(control)) return core::text_in_set(to, *control.quantity, text);
    return core::typed_text_in_set(from, to, *control.quantity, text);
}

std::string caption_in_units(const OwnedWindow& state, const ControlDescription& control) {
    if (!caption_names_unit(control)) return std::string(control.caption);
    return text_in_units(control, core::UnitSet::oilfield, state.units, control.caption)
        .value_or(std::string(control.caption));
}

void build_control(HWND window, OwnedWindow& state, const ControlDescription& control) {
    const Place& at = control.place;
    const std::string caption = caption_in_units(state, control);
    HWND created = nullptr;
    switch (control.kind) {
        case ControlKind::label:
            created = create_label(app().theme, caption, at.x, at.y, at.width, at.height, window, control.font);
            break;
        case ControlKind::section:
            created =
                create_label(app().theme, caption, at.x, at.y, at.width, at.height, window, Font::section, ACCENT_ROLE);
            break;
        case ControlKind::hint:
            created =
                create_label(app().theme, caption, at.x, at.y, at.width, at.height, window, Font::small, MUTED_ROLE);
            break;
        default: {
            const bool pane = control.kind == ControlKind::pane || control.kind == ControlKind::table;
            const bool edit = control.kind == ControlKind::box || control.kind == ControlKind::paste_box || pane;
            const std::string_view class_name = edit                                   ? "EDIT"
                                                : control.kind == ControlKind::preview ? "STATIC"
                                                                                       : "BUTTON";
            created =
                create_control(app().theme, class_name, caption, style_of(control.kind) | control.extra_style, at.x,
                               at.y, at.width, at.height, window, control.id, pane ? Font::mono : control.font);
            if (control.id != 0) state.controls[control.id] = created;
        }
    }
    if (caption_names_unit(control)) state.unit_captions.emplace_back(created, &control);
}

// The captions and boxes in the new set; a box whose text is no number keeps it as typed.
void show_in_units(OwnedWindow& state, core::UnitSet units) {
    if (units == state.units) return;
    for (const ControlDescription& control : state.description->controls) {
        if (caption_names_unit(control) || control.id == 0) continue;
        if (const auto text = text_in_units(control, state.units, units, state.text(control.id))) {
            state.set_text(control.id, *text);
        }
    }
    state.units = units;
    for (const auto& [handle, control] : state.unit_captions) {
        set_window_text(handle, caption_in_units(state, *control));
    }
}

}  // namespace

std::string read_box_text(const OwnedWindow& window, const ControlDescription& control) {
    std::string text = window.text(control.id);
    if (!control.quantity) return text;
    return core::typed_text_in_set(window.units, core::UnitSet::oilfield, *control.quantity, text).value_or(text);
}

void show_box_text(const OwnedWindow& window, const ControlDescription& control, std::string_view oilfield_text) {
    if (!control.quantity) {
        window.set_text(control.id, oilfield_text);
        return;
    }
    window.set_text(control.id,
                    core::typed_text_in_set(core::UnitSet::oilfield, window.units, *control.quantity, oilfield_text)
                        .value_or(std::string(oilfield_text)));
}

OwnedWindow* owned_window_of(HWND window) {
    auto* const state = reinterpret_cast<OwnedWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // A state that a fresh App has forgotten is no longer there to find.
    const auto& windows = app().owned_windows;
    const bool held =
        std::any_of(windows.begin(), windows.end(), [&](const auto& held) { return held.get() == state; });
    return held ? state : nullptr;
}

namespace {

void forget(const OwnedWindow* state) {
    std::erase_if(app().owned_windows, [&](const auto& held) { return held.get() == state; });
}

LRESULT on_create(HWND window, const CREATESTRUCTW& create) {
    const auto* const description = static_cast<const WindowDescription*>(create.lpCreateParams);
    OwnedWindow& state = *app().owned_windows.emplace_back(std::make_unique<OwnedWindow>());
    state.description = description;
    state.window = window;
    state.units = app().document.units();
    attach_state(window, &state);
    return build_or_keep_failure([&] {
        try {
            const HeaderBand& header = description->header;
            build_header_band(window, header.title, header.subtitle, header.subtitle_width, header.band_width);
            for (const ControlDescription& control : description->controls) build_control(window, state, control);
            if (description->opened != nullptr) description->opened(state);
            state.subscription = app().document.subscribe([&state](const app::ProjectChange& change) {
                if (change.touches(app::ProjectPart::units)) show_in_units(state, app().document.units());
                if (state.description->project_changed != nullptr) state.description->project_changed(state, change);
            });
        } catch (...) {
            attach_state(window, nullptr);
            release_colour_roles(window);
            forget(&state);
            throw;
        }
    });
}

void on_command(HWND window, WPARAM w_param) {
    OwnedWindow* const state = owned_window_of(window);
    if (state == nullptr) return;
    const int id = LOWORD(w_param);
    for (const CommandDescription& command : state->description->commands) {
        if (command.id != id) continue;
        if (command.run == nullptr) {
            DestroyWindow(window);
        } else {
            run_command(box_owner(*state->description), command.failure_caption, command.run);
        }
        return;
    }
}

// The controls go with the window, so its preview bitmap and colour roles go too, and it
// leaves the document. What the window stored elsewhere in App stays, unless it says otherwise.
void on_destroy(HWND window) {
    OwnedWindow* const state = owned_window_of(window);
    if (state == nullptr) return;
    const WindowDescription& description = *state->description;
    if (state->subscription != 0) app().document.unsubscribe(state->subscription);
    for (auto& held : state->previews) release_preview(held.second);
    release_colour_roles(window);
    attach_state(window, nullptr);
    forget(state);
    if (description.closed != nullptr) description.closed();
}

}  // namespace

LRESULT CALLBACK owned_window_proc(HWND window, UINT message, WPARAM w_param, LPARAM l_param) {
    return handle_window_message({on_create, on_command, on_destroy}, window, message, w_param, l_param);
}

HWND OwnedWindow::control(int id) const {
    const auto found = controls.find(id);
    if (found == controls.end() || found->second == nullptr) {
        throw std::runtime_error(std::string(description->closed_text));
    }
    return found->second;
}

std::string OwnedWindow::text(int id) const { return window_text(control(id)); }

void OwnedWindow::set_text(int id, std::string_view text) const { set_window_text(control(id), text); }

bool OwnedWindow::checked(int id) const { return SendMessageW(control(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void OwnedWindow::check(int id, bool checked) const {
    SendMessageW(control(id), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

OwnedWindow* find_owned_window(const WindowDescription& description) {
    for (const auto& window : app().owned_windows) {
        if (window->description == &description) return window.get();
    }
    return nullptr;
}

OwnedWindow& open_owned_window(const WindowDescription& description) {
    OwnedWindow* const window = find_owned_window(description);
    if (window == nullptr) throw std::runtime_error(std::string(description.closed_text));
    return *window;
}

HWND box_owner(const WindowDescription& description) {
    const OwnedWindow* const window = find_owned_window(description);
    return window != nullptr ? window->window : app().main_window.window;
}

HWND show_or_create_owned_window(const WindowDescription& description, bool show) {
    if (const OwnedWindow* const existing = find_owned_window(description)) {
        ShowWindow(existing->window, show ? SW_SHOW : SW_HIDE);
        SetForegroundWindow(existing->window);
        return existing->window;
    }
    return create_top_level_window(
        {description.class_name, owned_window_proc, description.title, description.width, description.height,
         app().main_window.window, const_cast<WindowDescription*>(&description), description.place},
        show);
}

void commit_owned_windows() {
    // A copy: a commit may not close a window, but the list must not move under the walk.
    std::vector<OwnedWindow*> windows;
    for (const auto& window : app().owned_windows) windows.push_back(window.get());
    for (OwnedWindow* const window : windows) {
        if (window->description->commit != nullptr) window->description->commit(*window);
    }
}

void show_previews(OwnedWindow& window, std::initializer_list<PreviewImage> images, std::string_view load_failed) {
    std::vector<std::pair<HWND, HBITMAP>> loaded;
    for (const PreviewImage& image : images) {
        const HWND control = window.control(image.control_id);
        const std::wstring wide_file = to_wide(core::path_text(image.file));
        HANDLE bitmap = LoadImageW(nullptr, wide_file.c_str(), IMAGE_BITMAP, scaled(app().theme, image.width),
                                   scaled(app().theme, image.height), LR_LOADFROMFILE);
        if (bitmap == nullptr) {
            for (auto& made : loaded) release_preview(made.second);
            throw std::runtime_error(std::string(load_failed));
        }
        loaded.emplace_back(control, static_cast<HBITMAP>(bitmap));
    }
    // Each new bitmap is shown before its control's old one goes.
    std::size_t at = 0;
    for (const PreviewImage& image : images) {
        const auto [control, bitmap] = loaded[at++];
        SendMessageW(control, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
        HBITMAP& held = window.previews[image.control_id];
        release_preview(held);
        held = bitmap;
    }
}

void show_preview(OwnedWindow& window, const std::filesystem::path& file, int width, int height,
                  std::string_view load_failed) {
    show_previews(window, {{window.description->preview_id, file, width, height}}, load_failed);
}

void clear_preview(OwnedWindow& window) {
    for (const ControlDescription& control : window.description->controls) {
        if (control.kind != ControlKind::preview) continue;
        SendMessageW(window.control(control.id), STM_SETIMAGE, IMAGE_BITMAP, 0);
        const auto held = window.previews.find(control.id);
        if (held != window.previews.end()) release_preview(held->second);
    }
}

void show_files_saved(HWND owner, std::string_view caption, std::string_view heading,
                      const std::filesystem::path& folder,
                      std::initializer_list<std::pair<std::string_view, std::filesystem::path>> files,
                      std::string_view closing) {
    std::string text = std::string(heading) + "\n" + core::path_text(folder) + "\n";
    for (const auto& [name, file] : files) text += "\n" + std::string(name) + ": " + core::path_text(file.filename());
    if (!closing.empty()) text += "\n" + std::string(closing);
    message_box(owner, text, caption, MessageIcon::information);
}

}  // namespace win_app
