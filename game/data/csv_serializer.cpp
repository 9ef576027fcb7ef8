/*
 * Supplies the untemplated half of the table reader: shape checks, header lookup and error
 * reports. Deserialize runs CheckShape before building the column table, because the table is
 * built from the first row. The Fail functions always throw, so reading stops at the first
 * problem.
 */
#include "game/data/csv_serializer.hpp"

#include <set>

namespace game {

CsvColumnTable::CsvColumnTable(const CsvRow& header, std::string_view resource) {
    std::set<std::string, std::less<>> exactNames;
    // Exact names first, so that a column named exactly like a field wins over
    // another column whose normalised form happens to match it.
    for (size_t i = 0; i < header.size(); ++i) {
        const CsvCell& cell = header[i];
        // Compares exact text, so two blank header cells count as a repeat too. Reported columns
        // start at 1, stored indexes at 0.
        if (!exactNames.insert(cell.text).second)
            throw CsvLoadError(std::string(resource), cell.line, static_cast<int>(i) + 1,
                               "the column name \"" + cell.text + "\" appears twice in the header");
        columns_[cell.text] = static_cast<int>(i);
    }
    // emplace leaves existing keys alone. With headers "Mass","mass" the key "mass" stays at 1;
    // with "Mass","MASS" the leftmost wins and it is 0.
    for (size_t i = 0; i < header.size(); ++i) columns_.emplace(Normalise(header[i].text), static_cast<int>(i));
}

int CsvColumnTable::Find(std::string_view fieldName) const {
    // The field name is not normalised, so one containing capitals matches only an identical
    // header.
    auto it = columns_.find(fieldName);
    return it == columns_.end() ? -1 : it->second;
}

// Drops everything but ASCII letters and digits: "Max Speed_2" becomes "maxspeed2".
std::string CsvColumnTable::Normalise(std::string_view name) {
    std::string out;
    for (char c : name) {
        if (c >= 'A' && c <= 'Z')
            out += static_cast<char>(c - 'A' + 'a');
        else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            out += c;
    }
    return out;
}

void CSVSerializer::CheckShape(const CsvRows& split, std::string_view resource) {
    if (split.rows.empty())
        throw CsvLoadError(std::string(resource), 0, 0, "the table is missing or empty (it needs at least a header row)");
    if (split.unclosedQuoteLine > 0)
        throw CsvLoadError(std::string(resource), split.unclosedQuoteLine, 0,
                           "a quoted cell opened here is never closed");
}

void CSVSerializer::FailMissingColumn(const CsvRow& header, std::string_view resource, std::string_view field) {
    std::string names;
    for (const CsvCell& cell : header) names += (names.empty() ? "\"" : ", \"") + cell.text + "\"";
    // front() relies on the splitter storing no empty rows.
    throw CsvLoadError(std::string(resource), header.front().line, 0,
                       "the header has no column \"" + std::string(field) + "\", which every row needs (the header names " +
                           names + ")");
}

void CSVSerializer::FailCell(std::string_view resource, const CsvCell& cell, int column, std::string_view field,
                             const std::string& problem) {
    // For a quoted cell spanning several lines this is the line where it starts.
    throw CsvLoadError(std::string(resource), cell.line, column,
                       "column \"" + std::string(field) + "\": " + problem);
}

}  // namespace game
