#include "engine/resources/file_text.hpp"

#include <fstream>
#include <sstream>

namespace ry {

std::optional<std::string> ReadFileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // A failed read shows on the file stream; an empty file is just empty text.
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

}  // namespace ry
