#pragma once
// Reading a data table's text by resource path ("dataItems",
// "Characters/tomato" -> assets/data/<path>.csv). A missing table reads as empty
// text, which the table reader then reports as a load failure.

#include <functional>
#include <string>
#include <string_view>

namespace game {

std::string ReadDataText(std::string_view resourcePath);

// How GameDataMgr gets its tables; tests hand it texts of their own.
using DataTextReader = std::function<std::string(std::string_view resourcePath)>;

// The name a table goes by in error messages: "dataItems.csv".
std::string DataTableName(std::string_view resourcePath);

}  // namespace game
