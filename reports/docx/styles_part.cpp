// word/styles.xml and word/numbering.xml: our own definitions of the built-in styles the
// reports use. Colours are written out (no theme part): accent 1 is #4F81BD.
#include <string>
#include <string_view>

#include "reports/docx/parts.h"
#include "reports/docx/xml_writer.h"

namespace reports::docx::parts {
namespace {

// The w: prefix in both parts is bound to this URI, and readers match it as an exact string, so
// nothing in it may change.
constexpr const char* NS_WORDPROCESSING = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr const char* BODY_FONT = "Calibri";
constexpr const char* HEADING_FONT = "Cambria";
// Colours are plain RRGGBB digits, since w:color and w:fill take no leading #.
constexpr const char* ACCENT_1 = "4F81BD";
constexpr const char* ACCENT_1_DARK = "365F91";
constexpr const char* TITLE_COLOUR = "17365D";
constexpr const char* ACCENT_1_BAND = "D3DFEE";

// Numbering instance of the "List Bullet" style.
constexpr const char* BULLET_NUM_ID = "1";

// Word picks a font by the script of each character, so all four slots get the same face; a slot
// left out would keep the inherited font for its characters.
void fonts(XmlWriter& xml, const char* face) {
    xml.empty("w:rFonts", {{"w:ascii", face}, {"w:hAnsi", face}, {"w:eastAsia", face}, {"w:cs", face}});
}

// Sizes are in half-points: 22 gives 11 pt and 52 gives 26 pt. Complex scripts read w:szCs instead
// of w:sz, so both are written with the same value.
void size(XmlWriter& xml, int half_points) {
    xml.empty("w:sz", {{"w:val", std::to_string(half_points)}});
    xml.empty("w:szCs", {{"w:val", std::to_string(half_points)}});
}

// The side is itself the element name, such as "w:top". Widths are in eighths of a point, so "8"
// draws a 1 pt line and "4" half a point.
void border(XmlWriter& xml, const char* side, const char* size_eighths, const char* colour) {
    xml.empty(side, {{"w:val", "single"}, {"w:sz", size_eighths}, {"w:space", "0"}, {"w:color", colour}});
}

// Opens <w:style> with its name and the links every style of ours shares.
void open_style(XmlWriter& xml, const char* type, std::string_view id, const char* name, const char* based_on,
                bool is_default = false) {
    // The w:style element is still open on return: the caller adds its properties and then closes
    // it.
    Attributes attributes{{"w:type", type}};
    // Each style type has one default here, Normal for paragraphs and TableNormal for tables; it
    // applies where the content names no style.
    if (is_default) attributes.emplace_back("w:default", "1");
    attributes.emplace_back("w:styleId", std::string(id));
    xml.open("w:style", attributes);
    xml.empty("w:name", {{"w:val", name}});
    // Null marks a root style, which builds on the document defaults alone.
    if (based_on != nullptr) xml.empty("w:basedOn", {{"w:val", based_on}});
}

// The base that styles inherit from: 11 pt text, 200 twentieths of a point (10 pt) after a
// paragraph, and lines of 276/240 = 1.15 times single spacing. A change here reaches every style
// that does not override the value.
void doc_defaults(XmlWriter& xml) {
    xml.open("w:docDefaults");
    xml.open("w:rPrDefault");
    xml.open("w:rPr");
    fonts(xml, BODY_FONT);
    size(xml, 22);
    xml.empty("w:lang", {{"w:val", "en-US"}, {"w:eastAsia", "en-US"}, {"w:bidi", "ar-SA"}});
    xml.close();
    xml.close();
    xml.open("w:pPrDefault");
    xml.open("w:pPr");
    xml.empty("w:spacing", {{"w:after", "200"}, {"w:line", "276"}, {"w:lineRule", "auto"}});
    xml.close();
    xml.close();
    xml.close();
}

// Sets no formatting of its own, so Normal text looks just as doc_defaults says.
void normal_style(XmlWriter& xml) {
    open_style(xml, "paragraph", STYLE_NORMAL, "Normal", nullptr, true);
    xml.empty("w:qFormat");
    xml.close();
}

// The children of a style follow the schema's fixed order: name, basedOn, next, uiPriority,
// qFormat, then pPr before rPr. Strict readers reject other orders, so new properties must go in
// at their schema position.
void title_style(XmlWriter& xml) {
    open_style(xml, "paragraph", STYLE_TITLE, "Title", "Normal");
    // Pressing Enter after a title starts a Normal paragraph.
    xml.empty("w:next", {{"w:val", "Normal"}});
    xml.empty("w:uiPriority", {{"w:val", "10"}});
    xml.empty("w:qFormat");
    xml.open("w:pPr");
    xml.open("w:pBdr");
    // Written out because border() fixes the space at 0, while this rule stands 4 pt below the
    // text.
    xml.empty("w:bottom", {{"w:val", "single"}, {"w:sz", "8"}, {"w:space", "4"}, {"w:color", ACCENT_1}});
    xml.close();
    // 300 is 15 pt after the title; 240 brings the inherited 1.15 line spacing back to single.
    xml.empty("w:spacing", {{"w:after", "300"}, {"w:line", "240"}, {"w:lineRule", "auto"}});
    xml.empty("w:contextualSpacing");
    xml.close();
    xml.open("w:rPr");
    fonts(xml, HEADING_FONT);
    xml.empty("w:color", {{"w:val", TITLE_COLOUR}});
    // In a run, w:spacing widens the gaps between letters, in twentieths of a point: 5 adds 0.25
    // pt.
    xml.empty("w:spacing", {{"w:val", "5"}});
    // Kerning starts at this size in half-points, 14 pt, so the 26 pt title is kerned.
    xml.empty("w:kern", {{"w:val", "28"}});
    size(xml, 52);
    xml.close();
    xml.close();
}

void subtitle_style(XmlWriter& xml) {
    open_style(xml, "paragraph", STYLE_SUBTITLE, "Subtitle", "Normal");
    xml.empty("w:next", {{"w:val", "Normal"}});
    xml.empty("w:uiPriority", {{"w:val", "11"}});
    xml.empty("w:qFormat");
    xml.open("w:rPr");
    fonts(xml, HEADING_FONT);
    xml.empty("w:i");
    xml.empty("w:iCs");
    xml.empty("w:color", {{"w:val", ACCENT_1}});
    xml.empty("w:spacing", {{"w:val", "15"}});
    size(xml, 24);
    xml.close();
    xml.close();
}

// The lower-case name "heading 1" is how Word knows its built-in heading style.
void heading_1_style(XmlWriter& xml) {
    open_style(xml, "paragraph", STYLE_HEADING_1, "heading 1", "Normal");
    xml.empty("w:next", {{"w:val", "Normal"}});
    xml.empty("w:uiPriority", {{"w:val", "9"}});
    xml.empty("w:qFormat");
    xml.open("w:pPr");
    // Keeps the heading on the same page as the paragraph after it, and its own lines together.
    xml.empty("w:keepNext");
    xml.empty("w:keepLines");
    xml.empty("w:spacing", {{"w:before", "480"}, {"w:after", "0"}});
    // Outline levels count from 0, so this is the top level in the navigation pane and in a table
    // of contents.
    xml.empty("w:outlineLvl", {{"w:val", "0"}});
    xml.close();
    xml.open("w:rPr");
    fonts(xml, HEADING_FONT);
    xml.empty("w:b");
    xml.empty("w:bCs");
    xml.empty("w:color", {{"w:val", ACCENT_1_DARK}});
    size(xml, 28);
    xml.close();
    xml.close();
}

// The style carries the numbering itself, so a paragraph needs only the style to get its bullet.
// The bullet character and the indent come from numbering_xml(), found through BULLET_NUM_ID.
void list_bullet_style(XmlWriter& xml) {
    open_style(xml, "paragraph", STYLE_LIST_BULLET, "List Bullet", "Normal");
    xml.empty("w:uiPriority", {{"w:val", "36"}});
    xml.empty("w:unhideWhenUsed");
    xml.open("w:pPr");
    xml.open("w:numPr");
    xml.empty("w:numId", {{"w:val", BULLET_NUM_ID}});
    xml.close();
    // Drops the inherited 10 pt gap between neighbouring paragraphs of this same style.
    xml.empty("w:contextualSpacing");
    xml.close();
    xml.close();
}

// The root of both table styles below, which inherit its cell margins: 108 twentieths of a point
// (5.4 pt) left and right, none above or below.
void table_normal_style(XmlWriter& xml) {
    open_style(xml, "table", "TableNormal", "Normal Table", nullptr, true);
    xml.empty("w:uiPriority", {{"w:val", "59"}});
    xml.empty("w:semiHidden");
    xml.empty("w:unhideWhenUsed");
    xml.open("w:tblPr");
    xml.empty("w:tblInd", {{"w:w", "0"}, {"w:type", "dxa"}});
    xml.open("w:tblCellMar");
    xml.empty("w:top", {{"w:w", "0"}, {"w:type", "dxa"}});
    xml.empty("w:left", {{"w:w", "108"}, {"w:type", "dxa"}});
    xml.empty("w:bottom", {{"w:w", "0"}, {"w:type", "dxa"}});
    xml.empty("w:right", {{"w:w", "108"}, {"w:type", "dxa"}});
    xml.close();
    xml.close();
    xml.close();
}

// Table text sits tight: no space after and single line spacing.
void tight_paragraphs(XmlWriter& xml) {
    xml.open("w:pPr");
    xml.empty("w:spacing", {{"w:after", "0"}, {"w:line", "240"}, {"w:lineRule", "auto"}});
    xml.close();
}

void table_grid_style(XmlWriter& xml) {
    open_style(xml, "table", STYLE_TABLE_GRID, "Table Grid", "TableNormal");
    xml.empty("w:uiPriority", {{"w:val", "59"}});
    tight_paragraphs(xml);
    xml.open("w:tblPr");
    xml.open("w:tblBorders");
    for (const char* side : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"}) {
        border(xml, side, "4", "auto");
    }
    xml.close();
    xml.close();
    xml.close();
}

void light_shading_accent_1_style(XmlWriter& xml) {
    open_style(xml, "table", STYLE_LIGHT_SHADING_ACCENT_1, "Light Shading Accent 1", "TableNormal");
    xml.empty("w:uiPriority", {{"w:val", "60"}});
    tight_paragraphs(xml);
    xml.open("w:rPr");
    xml.empty("w:color", {{"w:val", ACCENT_1_DARK}});
    xml.close();
    xml.open("w:tblPr");
    // Bands are one row and one column wide, so the shading below falls on every other one.
    xml.empty("w:tblStyleRowBandSize", {{"w:val", "1"}});
    xml.empty("w:tblStyleColBandSize", {{"w:val", "1"}});
    xml.open("w:tblBorders");
    border(xml, "w:top", "8", ACCENT_1);
    border(xml, "w:bottom", "8", ACCENT_1);
    xml.close();
    xml.close();

    // Conditional formats such as this take effect only where the table's own look settings switch
    // them on.
    xml.open("w:tblStylePr", {{"w:type", "firstRow"}});
    xml.open("w:rPr");
    xml.empty("w:b");
    xml.empty("w:bCs");
    xml.close();
    xml.open("w:tcPr");
    xml.open("w:tcBorders");
    border(xml, "w:top", "8", ACCENT_1);
    border(xml, "w:bottom", "8", ACCENT_1);
    xml.close();
    xml.close();
    xml.close();

    xml.open("w:tblStylePr", {{"w:type", "firstCol"}});
    xml.open("w:rPr");
    xml.empty("w:b");
    xml.empty("w:bCs");
    xml.close();
    xml.close();

    // Only the odd bands are filled; the even ones keep the page colour. The "clear" pattern shows
    // the fill alone.
    for (const char* band : {"band1Vert", "band1Horz"}) {
        xml.open("w:tblStylePr", {{"w:type", band}});
        xml.open("w:tcPr");
        xml.empty("w:shd", {{"w:val", "clear"}, {"w:color", "auto"}, {"w:fill", ACCENT_1_BAND}});
        xml.close();
        xml.close();
    }
    xml.close();
}

}  // namespace

// Each helper must close what it opens. One close too few or too many makes the last close() or
// finish() throw std::logic_error.
std::string styles_xml() {
    XmlWriter xml;
    xml.open("w:styles", {{"xmlns:w", NS_WORDPROCESSING}});
    doc_defaults(xml);
    normal_style(xml);
    title_style(xml);
    subtitle_style(xml);
    heading_1_style(xml);
    list_bullet_style(xml);
    table_normal_style(xml);
    table_grid_style(xml);
    light_shading_accent_1_style(xml);
    xml.close();
    return xml.finish();
}

// Word splits a list into an abstract definition and a w:num instance that points to it. The
// abstract part must come first, and its ID "0" must match the reference in w:num.
std::string numbering_xml() {
    XmlWriter xml;
    xml.open("w:numbering", {{"xmlns:w", NS_WORDPROCESSING}});
    xml.open("w:abstractNum", {{"w:abstractNumId", "0"}});
    xml.empty("w:multiLevelType", {{"w:val", "singleLevel"}});
    xml.open("w:lvl", {{"w:ilvl", "0"}});
    xml.empty("w:start", {{"w:val", "1"}});
    xml.empty("w:numFmt", {{"w:val", "bullet"}});
    // The link back to the style, whose w:numPr names this numbering; the two ends must agree.
    xml.empty("w:pStyle", {{"w:val", std::string(STYLE_LIST_BULLET)}});
    xml.empty("w:lvlText", {{"w:val", "\u2022"}});
    xml.empty("w:lvlJc", {{"w:val", "left"}});
    xml.open("w:pPr");
    // 360 twentieths of a point is a quarter inch: the text is indented by that much and the
    // bullet hangs back to the margin.
    xml.empty("w:ind", {{"w:left", "360"}, {"w:hanging", "360"}});
    xml.close();
    xml.close();
    xml.close();
    xml.open("w:num", {{"w:numId", BULLET_NUM_ID}});
    xml.empty("w:abstractNumId", {{"w:val", "0"}});
    xml.close();
    xml.close();
    return xml.finish();
}

}  // namespace reports::docx::parts
