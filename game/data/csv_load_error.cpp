#include "game/data/csv_load_error.hpp"

namespace game {
namespace {
std::string Compose(const std::string& resource, int line, int column, const std::string& problem) {
    // Appended piece by piece: g++ 12 mis-warns (-Wrestrict) on `":" + std::to_string(n)`.
    std::string where = resource;
    if (line > 0) where.append(":").append(std::to_string(line));
    if (column > 0) where.append(", column ").append(std::to_string(column));
    return where.append(": ").append(problem);
}
}  // namespace

CsvLoadError::CsvLoadError(std::string resource, int line, int column, const std::string& problem)
    : std::runtime_error(Compose(resource, line, column, problem)),
      resource_(std::move(resource)),
      line_(line),
      column_(column) {}

}  // namespace game
