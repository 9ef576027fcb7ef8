#pragma once
// Text resources by path: "dataItems" -> assets/data/dataItems.csv. The first of
// .csv, .txt, .json that exists is used (a path that already ends in one of
// these is taken as it is). Texts are read once and cached forever.

#include <optional>
#include <string>
#include <string_view>

namespace ry {

// The file's text without a UTF-8 byte-order mark. A missing resource reads as
// empty text and is logged once.
const std::string& LoadText(std::string_view resourcePath);

// The file LoadText would read, if there is one.
std::optional<std::string> FindTextFile(std::string_view resourcePath);

void ClearTextCache();

}  // namespace ry
