// Text rules shared by the XML parts of the Word report and the markup of the PDF report:
// characters that XML 1.0 forbids are dropped (they would make the file unreadable), and
// the markup-significant characters are written as entities.
#pragma once

#include <string>
#include <string_view>

namespace reports {

// The UTF-8 text without the code points XML 1.0 forbids (C0 controls other than tab,
// line feed and carriage return, U+FFFE, U+FFFF) and without bytes that are not valid UTF-8.
[[nodiscard]] std::string xml_clean(std::string_view utf8);

// xml_clean, then "&", "<", ">" and carriage return as references; in an attribute value
// also both quotes, tab and line feed, which attribute normalisation would otherwise change.
[[nodiscard]] std::string xml_escape(std::string_view utf8, bool attribute = false);

}  // namespace reports
