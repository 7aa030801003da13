// The one XML writer of the DOCX parts. Every element name, attribute and text passes
// through here, and all escaping (and dropping of characters XML 1.0 forbids) happens here.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace reports::docx {

using Attributes = std::vector<std::pair<std::string_view, std::string>>;

class XmlWriter {
public:
    // Starts the part with the standalone UTF-8 declaration.
    XmlWriter();

    // Opens an element; its content follows until the matching close().
    void open(std::string_view name, const Attributes& attributes = {});
    // Closes the innermost open element.
    void close();
    // An element with attributes and no content.
    void empty(std::string_view name, const Attributes& attributes = {});
    // An element holding only text.
    void text_element(std::string_view name, std::string_view text, const Attributes& attributes = {});
    // Escaped character data inside the current element.
    void text(std::string_view text);

    // The finished part. Throws std::logic_error if an element is still open.
    [[nodiscard]] std::string finish();

private:
    void start_tag(std::string_view name, const Attributes& attributes);

    std::string out_;
    std::vector<std::string> open_;
};

}  // namespace reports::docx
