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
// nullptr restores the real launcher, LaunchDetached. Tests install one that
// records the command instead of starting a browser.
void SetUrlLauncher(CommandLauncher launcher);

// Starts argv[0] (looked up on PATH, no shell) in a session of its own, not as
// our child, and inheriting none of our descriptors but standard input, output
// and error: whatever it is, it gets no handle on the player's files. True when
// the program was started.
bool LaunchDetached(const std::vector<std::string>& argv);

// Logs and returns false for a refused address or a launch failure.
bool OpenUrl(std::string_view url);

}  // namespace ry
