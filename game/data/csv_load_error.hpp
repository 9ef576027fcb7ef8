#pragma once
// A data table that cannot be loaded: names the resource, the line and the
// column (1-based; 0 when the problem is not at one cell) and the problem.

#include <stdexcept>
#include <string>

namespace game {

class CsvLoadError : public std::runtime_error {
public:
    CsvLoadError(std::string resource, int line, int column, const std::string& problem);

    const std::string& resource() const { return resource_; }
    int line() const { return line_; }
    int column() const { return column_; }

private:
    std::string resource_;
    int line_ = 0;
    int column_ = 0;
};

}  // namespace game
