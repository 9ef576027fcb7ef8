/*
 * Composes one readable message from the error's position and problem, and keeps the parts for
 * separate access.
 */
#include "game/data/csv_load_error.hpp"

#include <sstream>

namespace game {
namespace {
std::string Compose(const std::string& resource, int line, int column, const std::string& problem) {
    // Streamed: g++ 12 mis-warns (-Wrestrict) when std::to_string results are concatenated here.
    std::ostringstream where;
    where << resource;
    if (line > 0) where << ':' << line;
    if (column > 0) where << ", column " << column;
    where << ": " << problem;
    return where.str();
}
}  // namespace

// The base is initialised first, so Compose reads resource before it is moved.
CsvLoadError::CsvLoadError(std::string resource, int line, int column, const std::string& problem)
    : std::runtime_error(Compose(resource, line, column, problem)),
      resource_(std::move(resource)),
      line_(line),
      column_(column) {}

}  // namespace game
