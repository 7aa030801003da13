/*
 * Builds an XML part by appending to one string, with a stack of the open element names. open()
 * pushes a name, close() pops it to write the end tag, and finish() hands over the string once the
 * stack is empty.
 */
#include "reports/docx/xml_writer.h"

#include <stdexcept>

#include "reports/xml_text.h"

namespace reports::docx {

XmlWriter::XmlWriter() { out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"; }

// Stops before the closing bracket, so that open() can end the tag with ">" and empty() with "/>".
void XmlWriter::start_tag(std::string_view name, const Attributes& attributes) {
    out_ += '<';
    out_ += name;
    for (const auto& [key, value] : attributes) {
        out_ += ' ';
        out_ += key;
        out_ += "=\"";
        out_ += xml_escape(value, true);
        out_ += '"';
    }
}

void XmlWriter::open(std::string_view name, const Attributes& attributes) {
    start_tag(name, attributes);
    out_ += '>';
    open_.emplace_back(name);
}

void XmlWriter::close() {
    if (open_.empty()) throw std::logic_error("XmlWriter::close without an open element");
    out_ += "</";
    out_ += open_.back();
    out_ += '>';
    open_.pop_back();
}

void XmlWriter::empty(std::string_view name, const Attributes& attributes) {
    start_tag(name, attributes);
    out_ += "/>";
}

void XmlWriter::text_element(std::string_view name, std::string_view text, const Attributes& attributes) {
    open(name, attributes);
    this->text(text);
    close();
}

void XmlWriter::text(std::string_view text) { out_ += xml_escape(text); }

std::string XmlWriter::finish() {
    if (!open_.empty()) throw std::logic_error("XmlWriter::finish with <" + open_.back() + "> still open");
    // Moves the text out, so a writer serves for one part only.
    return std::move(out_);
}

}  // namespace reports::docx
