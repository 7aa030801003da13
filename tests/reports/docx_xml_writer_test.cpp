#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "reports/docx/xml_writer.h"
#include "reports/xml_text.h"

namespace {

struct EscapeCase {
    const char* input;
    const char* text;       // as element content
    const char* attribute;  // as attribute value
};

TEST(DocxXmlWriter, EscapesAwkwardTextAndDropsForbiddenCharacters) {
    const EscapeCase cases[] = {
        {"Tom & Jerry", "Tom &amp; Jerry", "Tom &amp; Jerry"},
        {"<b>x</b>", "&lt;b&gt;x&lt;/b&gt;", "&lt;b&gt;x&lt;/b&gt;"},
        {"say \"hi\" 'now'", "say \"hi\" 'now'", "say &quot;hi&quot; &apos;now&apos;"},
        {"Zürich Ørsted \xCE\x94P \xF0\x9F\x9B\xA2", "Zürich Ørsted \xCE\x94P \xF0\x9F\x9B\xA2",
         "Zürich Ørsted \xCE\x94P \xF0\x9F\x9B\xA2"},
        {"bell\x07 esc\x1b nul", "bell esc nul", "bell esc nul"},
        {"a\tb\nc\rd", "a\tb\nc&#13;d", "a&#9;b&#10;c&#13;d"},
        {"non\xEF\xBF\xBE-char\xEF\xBF\xBF", "non-char", "non-char"},
        {"cut \xC3 off \xED\xA0\x80 surrogate \xC0\xAF overlong", "cut  off  surrogate  overlong",
         "cut  off  surrogate  overlong"},
    };
    for (const EscapeCase& c : cases) {
        EXPECT_EQ(reports::xml_escape(c.input), c.text) << c.input;
        EXPECT_EQ(reports::xml_escape(c.input, true), c.attribute) << c.input;
    }
}

TEST(DocxXmlWriter, WritesNestedElementsAndRefusesUnclosedOnes) {
    reports::docx::XmlWriter xml;
    xml.open("w:p", {{"w:rsid", "a\"b"}});
    xml.empty("w:pPr");
    xml.text_element("w:t", "x < y & z", {{"xml:space", "preserve"}});
    xml.close();
    EXPECT_EQ(xml.finish(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
              "<w:p w:rsid=\"a&quot;b\"><w:pPr/><w:t xml:space=\"preserve\">x &lt; y &amp; z</w:t></w:p>");

    reports::docx::XmlWriter unclosed;
    unclosed.open("w:body");
    EXPECT_THROW((void)unclosed.finish(), std::logic_error);
    reports::docx::XmlWriter overclosed;
    EXPECT_THROW(overclosed.close(), std::logic_error);
}

}  // namespace
