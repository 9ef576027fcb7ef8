/*
 * Routes each line to the installed sink if there is one, and otherwise to stderr.
 */
#include "engine/core/log.hpp"

#include <cstdio>

namespace ry {
namespace {
LogSink& Sink() {
    static LogSink sink;
    return sink;
}
bool g_verbose = true;
const char* LevelName(LogLevel l) {
    switch (l) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

void Log(LogLevel level, std::string_view message) {
    // The sink comes before the verbosity check, so it receives info lines even when verbose
    // logging is off.
    if (Sink()) {
        Sink()(level, message);
        return;
    }
    if (level == LogLevel::Info && !g_verbose) return;
    // The precision bounds the read, because a string_view need not end in a null.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
                 message.data());
}

void SetLogSink(LogSink sink) { Sink() = std::move(sink); }
void SetVerboseLogging(bool on) { g_verbose = on; }

}  // namespace ry
