// The writers of the package parts, one per part, and the names that tie them together.
#pragma once

#include <cstddef>
#include <string>

#include "reports/docx/document.h"

namespace reports::docx::parts {

// Part name of a media item inside word/, for example "media/image1.png".
[[nodiscard]] std::string media_name(std::size_t index, ImageFormat format);
// Relationship ID of a media item in document.xml.rels; the fixed parts take rId1 to rId3.
[[nodiscard]] std::string media_relationship_id(std::size_t index);

[[nodiscard]] std::string content_types_xml(const Document& document);
[[nodiscard]] std::string package_relationships_xml();
[[nodiscard]] std::string document_relationships_xml(const Document& document);
[[nodiscard]] std::string document_xml(const Document& document);
[[nodiscard]] std::string styles_xml();
[[nodiscard]] std::string numbering_xml();
[[nodiscard]] std::string settings_xml();
[[nodiscard]] std::string core_properties_xml(const CoreProperties& core);
[[nodiscard]] std::string app_properties_xml();

}  // namespace reports::docx::parts
