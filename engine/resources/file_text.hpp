#pragma once
// Reading a whole file as bytes, for every loader: the file's text, or nullopt
// when it cannot be opened or a read fails part way. What a missing or
// unreadable file means is the caller's to say.

#include <optional>
#include <string>

namespace ry {

std::optional<std::string> ReadFileText(const std::string& path);

}  // namespace ry
