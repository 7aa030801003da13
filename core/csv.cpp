#include "core/csv.h"

namespace core {

std::string csv_field(std::string_view cell) {
    if (cell.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(cell);
    std::string out;
    out.reserve(cell.size() + 2);
    out.push_back('"');
    for (const char c : cell) {
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
    return out;
}

std::string csv_row(const std::vector<std::string>& cells) {
    std::string out;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i != 0) out.push_back(',');
        out += csv_field(cells[i]);
    }
    out += "\r\n";
    return out;
}

std::string csv_document(const std::vector<std::vector<std::string>>& rows) {
    std::string out(CSV_BOM);
    for (const auto& row : rows) out += csv_row(row);
    return out;
}

}  // namespace core
