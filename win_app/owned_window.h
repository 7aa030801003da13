// The windows the main window owns (the study lab, the nozzle optimiser, the circulating
// system, the well path), each described by data: its class, size and header band, a table of
// its controls (ID, kind, caption, place, the box text it shows), a table of its commands (ID,
// the caption of its failure box, the handler) and its answers to the project document's
// notifications. One scaffold creates it or brings it to the front, builds its controls, routes
// its commands through run_command, swaps its preview bitmaps, subscribes it to the document
// when it is created and lets it leave when it is destroyed. A window's own files hold its
// description and its handlers; window_registry.h makes it reachable from the main window.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/project_document.h"
#include "core/units.h"
#include "win_app/app.h"
#include "win_app/platform.h"
#include "win_app/shell.h"

namespace win_app {

// What a described control is.
enum class ControlKind {
    label,        // a plain label (Font::small unless told)
    section,      // a section heading in the accent colour
    hint,         // a muted hint beneath a heading
    box,          // a single-line edit box
    button,       // a push button
    first_radio,  // the first radio button of a group (WS_GROUP)
    radio,        // a further radio button of that group
    pane,         // a read-only multi-line pane that scrolls down, in the monospaced font
    table,        // the same that also scrolls across, for lines wider than the pane
    paste_box,    // an editable multi-line box for rows typed or pasted, in the monospaced font
    preview,      // a bitmap holder: one of the window's previews
};

struct Place {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Which of the window's box texts a control shows: an index into the window's list of box
// texts (WindowDescription::box_texts), or none.
inline constexpr int NO_TEXT = -1;

struct ControlDescription {
    int id = 0;  // 0 for a label no one reads
    ControlKind kind = ControlKind::label;
    std::string_view caption;  // a label's or button's text, a pane's first text
    Place place;
    Font font = Font::body;
    DWORD extra_style = 0;  // WS_GROUP on the box that ends a radio group
    int text = NO_TEXT;     // the box text it shows
    // What its figures measure, when they have a unit: a label, heading or button then shows
    // its caption in the window's unit set (core::text_in_set), and a box shows the document's
    // oilfield text in that set and gives back what is typed as oilfield text; both follow a
    // change of set.
    std::optional<core::Quantity> quantity{};
    // A text of figures of several quantities, a caption that names their units or a paste box's
    // rows: what the text is in another set (from, to, text), in place of text_in_set or
    // typed_text_in_set; nullopt leaves it as it is. A paste box's text stays in the window's
    // set (read_box_text and show_box_text pass it as it is), for its reader to read in that set.
    std::optional<std::string> (*in_set)(core::UnitSet from, core::UnitSet to, std::string_view text) = nullptr;
};

// The rows of a description, by kind.
[[nodiscard]] constexpr ControlDescription label(std::string_view text, Place at, Font font = Font::small) {
    return {0, ControlKind::label, text, at, font};
}
[[nodiscard]] constexpr ControlDescription section(std::string_view text, Place at) {
    return {0, ControlKind::section, text, at, Font::section};
}
[[nodiscard]] constexpr ControlDescription hint(std::string_view text, Place at) {
    return {0, ControlKind::hint, text, at, Font::small};
}
[[nodiscard]] constexpr ControlDescription box(int id, Place at, int text = NO_TEXT, DWORD extra_style = 0) {
    return {id, ControlKind::box, {}, at, Font::body, extra_style, text};
}
[[nodiscard]] constexpr ControlDescription button(int id, std::string_view caption, Place at) {
    return {id, ControlKind::button, caption, at};
}
[[nodiscard]] constexpr ControlDescription radio(int id, std::string_view caption, Place at, bool first) {
    return {id, first ? ControlKind::first_radio : ControlKind::radio, caption, at};
}
[[nodiscard]] constexpr ControlDescription pane(int id, ControlKind kind, std::string_view text, Place at) {
    return {id, kind, text, at, Font::mono};
}
[[nodiscard]] constexpr ControlDescription paste_box(int id, Place at, int text) {
    return {id, ControlKind::paste_box, {}, at, Font::mono, 0, text};
}
[[nodiscard]] constexpr ControlDescription preview(int id, std::string_view text, Place at) {
    return {id, ControlKind::preview, text, at};
}

// The row with its unit: a label, heading or button whose caption names it, or a box whose
// figures are in it.
[[nodiscard]] constexpr ControlDescription in_units(ControlDescription control, core::Quantity quantity) {
    control.quantity = quantity;
    return control;
}

// The row with its own conversion between sets (ControlDescription::in_set).
[[nodiscard]] constexpr ControlDescription in_units(ControlDescription control,
                                                    std::optional<std::string> (*in_set)(core::UnitSet from,
                                                                                         core::UnitSet to,
                                                                                         std::string_view text)) {
    control.in_set = in_set;
    return control;
}

// The rows of several tables as one.
template <std::size_t... Sizes>
[[nodiscard]] constexpr auto join(const std::array<ControlDescription, Sizes>&... tables) {
    std::array<ControlDescription, (Sizes + ... + 0)> joined{};
    std::size_t at = 0;
    ((std::copy(tables.begin(), tables.end(), joined.begin() + static_cast<std::ptrdiff_t>(at)), at += Sizes), ...);
    return joined;
}

// A column of labelled boxes under a section heading at the left of a window, from the top
// row down: box i has ID first_id + i and shows the window's box text i.
inline constexpr int BOX_ROW_PITCH = 34;
template <std::size_t N>
[[nodiscard]] constexpr std::array<ControlDescription, 2 * N> labelled_boxes(
    const std::array<std::string_view, N>& labels, int first_id, int row_pitch = BOX_ROW_PITCH) {
    std::array<ControlDescription, 2 * N> rows{};
    for (std::size_t i = 0; i < N; ++i) {
        const int top = 166 + row_pitch * static_cast<int>(i);
        rows[2 * i] = label(labels[i], {20, top + 4, 230, 22});
        rows[2 * i + 1] = box(first_id + static_cast<int>(i), {250, top, 130, 26}, static_cast<int>(i));
    }
    return rows;
}
// The same with each row's unit: box i and its label measure quantities[i], or nothing.
template <std::size_t N>
[[nodiscard]] constexpr std::array<ControlDescription, 2 * N> labelled_boxes(
    const std::array<std::string_view, N>& labels, int first_id,
    const std::array<std::optional<core::Quantity>, N>& quantities, int row_pitch = BOX_ROW_PITCH) {
    std::array<ControlDescription, 2 * N> rows = labelled_boxes(labels, first_id, row_pitch);
    for (std::size_t i = 0; i < N; ++i) {
        rows[2 * i].quantity = quantities[i];
        rows[2 * i + 1].quantity = quantities[i];
    }
    return rows;
}

// A command: its control, the caption of the box a failure shows in, and its handler. A
// handler of nullptr closes the window.
struct CommandDescription {
    int id = 0;
    std::string_view failure_caption;
    void (*run)() = nullptr;
};

// A window's header band: the title and subtitle beside the brand banner, across band_width.
struct HeaderBand {
    std::string_view title;
    std::string_view subtitle;
    int subtitle_width = 0;
    int band_width = 1120;
};

struct WindowDescription {
    std::string_view class_name;
    std::string_view title;
    std::string_view closed_text;  // what a command that needs the window says when it is not open
    int width = 0;                 // outer size, frame and caption included
    int height = 0;
    HeaderBand header;
    std::span<const ControlDescription> controls;
    std::span<const CommandDescription> commands;
    int preview_id = 0;  // the preview control show_preview fills, 0 for none
    // Where the window opens, given its outer size (scaled); nullptr for the default place.
    POINT (*place)(int width, int height) = nullptr;

    // After the controls are built: show what the window shows of the project.
    void (*opened)(OwnedWindow& window) = nullptr;
    // A change of the project document, while the window exists.
    void (*project_changed)(OwnedWindow& window, const app::ProjectChange& change) = nullptr;
    // Puts what the user typed into the window's boxes into the document, before the project is
    // saved; fails with the box's sentence.
    void (*commit)(OwnedWindow& window) = nullptr;
    // The window is going: what it holds of App beyond its state.
    void (*closed)() = nullptr;
};

// Every control ID a window's description uses lies in [first, last]: checked at compile time
// for each window (static_assert(ids_within(CONTROLS, first, last))).
[[nodiscard]] constexpr bool ids_within(std::span<const ControlDescription> controls, int first, int last) {
    for (const ControlDescription& control : controls) {
        if (control.id != 0 && (control.id < first || control.id > last)) return false;
    }
    return true;
}
[[nodiscard]] constexpr bool ids_within(std::span<const CommandDescription> commands, int first, int last) {
    for (const CommandDescription& command : commands) {
        if (command.id < first || command.id > last) return false;
    }
    return true;
}

// The state attached to an owned window's handle while App holds it, else nullptr.
[[nodiscard]] OwnedWindow* owned_window_of(HWND window);
// The window of the description while it exists, else nullptr.
[[nodiscard]] OwnedWindow* find_owned_window(const WindowDescription& description);
// The window of the description, which a command needs open; fails with its closed_text
// otherwise.
[[nodiscard]] OwnedWindow& open_owned_window(const WindowDescription& description);
// The window's handle, else the main window's, for boxes about it.
[[nodiscard]] HWND box_owner(const WindowDescription& description);

// The window procedure of every owned window; WM_CREATE's CREATESTRUCTW carries the window's
// description in lpCreateParams.
LRESULT CALLBACK owned_window_proc(HWND window, UINT message, WPARAM w_param, LPARAM l_param);

// Creates the window, owned by the main window, shown or hidden by the flag, when none exists;
// an existing one is shown or hidden and brought to the front, its boxes untouched. Fails with
// the Windows error or the failure that stopped its controls being built.
HWND show_or_create_owned_window(const WindowDescription& description, bool show);

// A box's text as its reader takes it: in oilfield units, converted from the window's set when
// the box has a quantity and its text is made of numbers (else as typed, for the reader to
// refuse with its sentence); and an oilfield text shown in the window's set the same way.
[[nodiscard]] std::string read_box_text(const OwnedWindow& window, const ControlDescription& control);
void show_box_text(const OwnedWindow& window, const ControlDescription& control, std::string_view oilfield_text);

// The window's box texts into a Boxes record, and a record's texts into the boxes: each
// control whose description names a text (ControlDescription::text) reads or shows
// fields(boxes)[text], fields giving pointers to the record's texts in the window's own order.
// The record holds oilfield texts (read_box_text, show_box_text).
template <typename Boxes, typename Fields>
[[nodiscard]] Boxes read_box_texts(const OwnedWindow& window, Fields&& fields) {
    Boxes boxes;
    const auto texts = fields(boxes);
    for (const ControlDescription& control : window.description->controls) {
        if (control.text != NO_TEXT) *texts[static_cast<std::size_t>(control.text)] = read_box_text(window, control);
    }
    return boxes;
}
template <typename Boxes, typename Fields>
void show_box_texts(const OwnedWindow& window, Boxes boxes, Fields&& fields) {
    const auto texts = fields(boxes);
    for (const ControlDescription& control : window.description->controls) {
        if (control.text != NO_TEXT) show_box_text(window, control, *texts[static_cast<std::size_t>(control.text)]);
    }
}

// Every open owned window's commit, so that the document holds what they show; the first that
// fails stops it.
void commit_owned_windows();

// A bitmap file for one of the window's preview controls, at width x height (96-DPI pixels).
struct PreviewImage {
    int control_id = 0;
    std::filesystem::path file;
    int width = 0;
    int height = 0;
};
// The new previews, every one loaded before any is shown; only then the old bitmaps go. Fails
// with load_failed, showing none of them, when one cannot load.
void show_previews(OwnedWindow& window, std::initializer_list<PreviewImage> images, std::string_view load_failed);
// The same for the description's preview control alone.
void show_preview(OwnedWindow& window, const std::filesystem::path& file, int width, int height,
                  std::string_view load_failed);
// Every preview control of the window emptied and its bitmap released.
void clear_preview(OwnedWindow& window);

// The information box that tells where an export went: "{heading}\n{folder}\n\n" and a line
// "{name}: {file name}" per file, then the closing line when there is one.
void show_files_saved(HWND owner, std::string_view caption, std::string_view heading,
                      const std::filesystem::path& folder,
                      std::initializer_list<std::pair<std::string_view, std::filesystem::path>> files,
                      std::string_view closing = {});

}  // namespace win_app
