/*
 * Turns a failed check into a report and passes it either to the installed handler or to the log,
 * followed by an abort in builds without NDEBUG.
 */
#include "engine/core/assert.hpp"

#include <cstdlib>
#include <string_view>

#include "engine/core/log.hpp"

namespace ry {

namespace {

// Built on first use, so a check that fails during static initialisation still finds a
// constructed, empty handler.
AssertionHandler& Handler() {
    static AssertionHandler handler;
    return handler;
}

std::string_view FileName(std::string_view path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string AssertionFailure::Describe() const {
    std::string text = std::string("assertion failed: ") + condition;
    if (!detail.empty()) text += " (" + detail + ")";
    text += " at " + std::string(FileName(file)) + ":" + std::to_string(line) + " in " + function;
    return text;
}

void SetAssertionHandler(AssertionHandler handler) { Handler() = std::move(handler); }

bool AssertionFailed(const char* condition, std::string detail, const char* file, int line, const char* function) {
    const AssertionFailure failure{condition, std::move(detail), file, line, function};
    // An installed handler replaces both the log entry and the abort.
    if (Handler()) {
        Handler()(failure);
        return false;
    }
    LogError(failure.Describe());
#ifndef NDEBUG
    std::abort();
#endif
    return false;
}

}  // namespace ry
