// The small parts around the document: content types, the two relationship parts, the
// core and application properties and the settings.
#include <chrono>
#include <cstdio>
#include <string>

#include "reports/docx/parts.h"
#include "reports/docx/xml_writer.h"

namespace reports::docx::parts {
namespace {

constexpr const char* NS_CONTENT_TYPES = "http://schemas.openxmlformats.org/package/2006/content-types";
constexpr const char* NS_RELATIONSHIPS = "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr const char* NS_WORDPROCESSING = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr const char* REL_BASE = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

const char* content_type(ImageFormat format) { return format == ImageFormat::png ? "image/png" : "image/jpeg"; }
const char* extension(ImageFormat format) { return format == ImageFormat::png ? "png" : "jpeg"; }

void relationship(XmlWriter& xml, const std::string& id, const std::string& type, const std::string& target) {
    xml.empty("Relationship", {{"Id", id}, {"Type", type}, {"Target", target}});
}

// W3C date-time in UTC, as the core properties carry it. The calendar arithmetic of
// <chrono> needs no thread-safe gmtime, which each platform spells differently.
std::string w3c_time(std::chrono::system_clock::time_point when) {
    using namespace std::chrono;
    const auto seconds = floor<std::chrono::seconds>(when);
    const auto day = floor<days>(seconds);
    const year_month_day date{day};
    const hh_mm_ss time{seconds - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

}  // namespace

std::string media_name(std::size_t index, ImageFormat format) {
    return "media/image" + std::to_string(index + 1) + "." + extension(format);
}

std::string media_relationship_id(std::size_t index) { return "rId" + std::to_string(index + 4); }

std::string content_types_xml(const Document& document) {
    XmlWriter xml;
    xml.open("Types", {{"xmlns", NS_CONTENT_TYPES}});
    xml.empty("Default",
              {{"Extension", "rels"}, {"ContentType", "application/vnd.openxmlformats-package.relationships+xml"}});
    xml.empty("Default", {{"Extension", "xml"}, {"ContentType", "application/xml"}});
    bool png = false;
    bool jpeg = false;
    for (const Media& media : document.media()) (media.format == ImageFormat::png ? png : jpeg) = true;
    if (png) xml.empty("Default", {{"Extension", "png"}, {"ContentType", content_type(ImageFormat::png)}});
    if (jpeg) xml.empty("Default", {{"Extension", "jpeg"}, {"ContentType", content_type(ImageFormat::jpeg)}});
    const auto override_part = [&](const char* name, const char* type) {
        xml.empty("Override", {{"PartName", name}, {"ContentType", type}});
    };
    override_part("/word/document.xml",
                  "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml");
    override_part("/word/styles.xml", "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml");
    override_part("/word/numbering.xml",
                  "application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml");
    override_part("/word/settings.xml", "application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml");
    override_part("/docProps/core.xml", "application/vnd.openxmlformats-package.core-properties+xml");
    override_part("/docProps/app.xml", "application/vnd.openxmlformats-officedocument.extended-properties+xml");
    xml.close();
    return xml.finish();
}

std::string package_relationships_xml() {
    XmlWriter xml;
    xml.open("Relationships", {{"xmlns", NS_RELATIONSHIPS}});
    relationship(xml, "rId1", std::string(REL_BASE) + "officeDocument", "word/document.xml");
    relationship(xml, "rId2", "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties",
                 "docProps/core.xml");
    relationship(xml, "rId3", std::string(REL_BASE) + "extended-properties", "docProps/app.xml");
    xml.close();
    return xml.finish();
}

std::string document_relationships_xml(const Document& document) {
    XmlWriter xml;
    xml.open("Relationships", {{"xmlns", NS_RELATIONSHIPS}});
    relationship(xml, "rId1", std::string(REL_BASE) + "styles", "styles.xml");
    relationship(xml, "rId2", std::string(REL_BASE) + "numbering", "numbering.xml");
    relationship(xml, "rId3", std::string(REL_BASE) + "settings", "settings.xml");
    for (std::size_t i = 0; i < document.media().size(); ++i) {
        relationship(xml, media_relationship_id(i), std::string(REL_BASE) + "image",
                     media_name(i, document.media()[i].format));
    }
    xml.close();
    return xml.finish();
}

std::string core_properties_xml(const CoreProperties& core) {
    XmlWriter xml;
    xml.open("cp:coreProperties",
             {{"xmlns:cp", "http://schemas.openxmlformats.org/package/2006/metadata/core-properties"},
              {"xmlns:dc", "http://purl.org/dc/elements/1.1/"},
              {"xmlns:dcterms", "http://purl.org/dc/terms/"},
              {"xmlns:dcmitype", "http://purl.org/dc/dcmitype/"},
              {"xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance"}});
    xml.text_element("dc:title", core.title);
    xml.text_element("dc:creator", core.author);
    xml.text_element("cp:revision", std::to_string(core.revision));
    const std::string created = w3c_time(core.created);
    xml.text_element("dcterms:created", created, {{"xsi:type", "dcterms:W3CDTF"}});
    xml.text_element("dcterms:modified", created, {{"xsi:type", "dcterms:W3CDTF"}});
    xml.close();
    return xml.finish();
}

std::string app_properties_xml() {
    XmlWriter xml;
    xml.open("Properties", {{"xmlns", "http://schemas.openxmlformats.org/officeDocument/2006/extended-properties"}});
    xml.text_element("Application", "Brevanto Orifexa");
    xml.close();
    return xml.finish();
}

std::string settings_xml() {
    XmlWriter xml;
    xml.open("w:settings", {{"xmlns:w", NS_WORDPROCESSING}});
    xml.empty("w:defaultTabStop", {{"w:val", "720"}});
    xml.empty("w:characterSpacingControl", {{"w:val", "doNotCompress"}});
    xml.open("w:compat");
    xml.empty(
        "w:compatSetting",
        {{"w:name", "compatibilityMode"}, {"w:uri", "http://schemas.microsoft.com/office/word"}, {"w:val", "15"}});
    xml.close();
    xml.close();
    return xml.finish();
}

}  // namespace reports::docx::parts
