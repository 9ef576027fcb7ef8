/*
 * One pass over the text gathers characters into a field, fields into a record and records into
 * the output list, with a quote flag deciding whether commas and line breaks are data or
 * separators.
 */
#include "tools/assetcheck/csv_table.hpp"

namespace assetcheck {

bool ParseCsv(const std::string& text, std::vector<CsvRecord>& out, int& errorLine, std::string& error) {
    size_t i = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    int line = 1;
    CsvRecord record{line, {}};
    std::string field;
    bool inQuotes = false, fieldStarted = false;
    int quoteLine = 0;

    auto endField = [&] {
        record.fields.push_back(field);
        field.clear();
        fieldStarted = false;
    };
    auto endRecord = [&] {
        endField();
        // A blank line is not a record.
        if (!(record.fields.size() == 1 && record.fields[0].empty())) out.push_back(record);
        record = CsvRecord{line, {}};
    };

    for (; i < text.size(); ++i) {
        char c = text[i];
        if (inQuotes) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                inQuotes = false;
            } else {
                if (c == '\n') ++line;
                field += c;
            }
            continue;
        }
        switch (c) {
            case '"':
                // A quote opens a quoted field only at the field's very start; in ab"c it is kept
                // as an ordinary character.
                if (!fieldStarted && field.empty()) {
                    inQuotes = true;
                    quoteLine = line;
                } else {
                    field += c;
                }
                fieldStarted = true;
                break;
            case ',': endField(); break;
            case '\r': break;
            case '\n':
                // Counted before endRecord runs, because endRecord stamps the following record
                // with the current line.
                ++line;
                endRecord();
                break;
            default:
                field += c;
                fieldStarted = true;
        }
    }
    if (inQuotes) {
        errorLine = quoteLine;
        error = "quoted field never closed";
        return false;
    }
    // Closes a last line that has no line break; after a final line break both are empty and no
    // extra record appears.
    if (!field.empty() || !record.fields.empty()) endRecord();
    return true;
}

}  // namespace assetcheck
