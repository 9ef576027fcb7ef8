#pragma once
// Opening a web address (the store page) in the player's browser. Only http and
// https addresses are opened; the address goes to xdg-open as one argument and
// never through a shell.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ry {

// The reason an address is refused, or nullopt when it may be opened: it must be
// http:// or https:// with a host, and contain no spaces or control characters.
std::optional<std::string> CheckOpenableUrl(std::string_view url);

// The command that opens `url`: {"xdg-open", url}.
std::vector<std::string> OpenUrlCommand(std::string_view url);

// Runs a command without a shell; returns false when it could not be started.
using CommandLauncher = std::function<bool(const std::vector<std::string>& argv)>;
// nullptr restores the real launcher (fork and execvp, detached). Tests install
// one that records the command instead of starting a browser.
void SetUrlLauncher(CommandLauncher launcher);

// Logs and returns false for a refused address or a launch failure.
bool OpenUrl(std::string_view url);

}  // namespace ry
