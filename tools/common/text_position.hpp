#pragma once
// "line L, column C" of a byte offset in a text: where a build tool points a
// JSON syntax error in a recipe or template.

#include <cstddef>
#include <string>

namespace tools {

inline std::string LineAndColumn(const std::string& text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace tools
