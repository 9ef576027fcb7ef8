#pragma once
// Runs one of the build-time tools (built next to the assets in the build tree)
// and collects its exit code and everything it printed.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace ry::test {

struct ToolRun {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// `tool` is the folder and name under tools/, e.g. "synth/ragyard_synth".
inline std::string ToolPath(const std::string& tool) {
    return std::string(RAGYARD_ASSET_BUILD_DIR) + "/../tools/" + tool;
}

inline std::string Quote(const std::string& arg) {
    std::string out = "'";
    for (char c : arg) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

inline ToolRun RunTool(const std::string& tool, const std::string& args) {
    ToolRun run;
    std::string cmd = Quote(ToolPath(tool)) + " " + args + " 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) run.output.append(buf.data(), n);
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace ry::test
