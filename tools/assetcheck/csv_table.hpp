#pragma once
// Minimal CSV reader for the data tables: comma-separated, double quotes around
// fields that hold commas, quotes ("") or line breaks. Each record remembers the
// line it starts on so problems can be pointed at.

#include <string>
#include <vector>

namespace assetcheck {

struct CsvRecord {
    int line = 0;
    std::vector<std::string> fields;
};

// Splits `text` into records (a leading UTF-8 byte-order mark and \r are dropped).
// Returns false with `errorLine` and `error` set on an unterminated quote.
bool ParseCsv(const std::string& text, std::vector<CsvRecord>& out, int& errorLine, std::string& error);

}  // namespace assetcheck
