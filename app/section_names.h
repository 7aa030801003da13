// The one check of a well section's name, for the project file's reader and the
// circulating-system window's boxes. A name is printed in panes, tables, CSVs, reports and on
// terminals, so it may hold no control character: C0 (U+0000 to U+001F), DEL (U+007F) or C1
// (U+0080 to U+009F). A terminal acts on their escape sequences (a section's name once set a
// terminal's title), and a line feed splits a table's row in two.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace app {

// Why the name cannot be taken, as the end of a sentence that begins with its place:
// "holds a NUL character, which no name can hold", "holds the control character U+001B,
// which no name can hold", "holds a byte that is not UTF-8 text, which no name can hold";
// nullopt for a name that can be taken.
[[nodiscard]] std::optional<std::string> name_fault(std::string_view name);

}  // namespace app
