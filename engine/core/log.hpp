#pragma once
// Developer diagnostics. Lines go to stderr; tests may capture them.

#include <functional>
#include <string>
#include <string_view>

namespace ry {

enum class LogLevel { Info, Warning, Error };

void Log(LogLevel level, std::string_view message);
inline void LogInfo(std::string_view m) { Log(LogLevel::Info, m); }
inline void LogWarning(std::string_view m) { Log(LogLevel::Warning, m); }
inline void LogError(std::string_view m) { Log(LogLevel::Error, m); }

// Replaces where log lines go (nullptr restores stderr). Used by tests and the
// headless host to collect lines.
using LogSink = std::function<void(LogLevel, std::string_view)>;
void SetLogSink(LogSink sink);

// Info lines are dropped unless verbose logging is on (errors and warnings never are).
void SetVerboseLogging(bool on);

}  // namespace ry
