#pragma once
// One entry point per loader that reads outside data, taking the raw bytes of a
// file and doing with them what the game does: parse, then use what was parsed
// (sample the clips, bump the stored counters, look the layers up...). The fuzz
// targets and the corpus replay test share them, so a crash input found by one
// is replayed by the other exactly.
//
// A feed never throws for bad input: everything a loader refuses is reported
// through its own error channel, which the feeds silence. A feed that finds the
// game contradicting itself (a saved preference file it cannot read back) traps.

#include <span>
#include <string_view>

namespace fuzz {

struct LoaderFeed {
    const char* name;  // also the folder of its seed corpus and saved crash inputs
    void (*feed)(std::string_view bytes);
};

// Every loader, in a fixed order.
std::span<const LoaderFeed> LoaderFeeds();
// The feed called `name`, or nullptr.
const LoaderFeed* FindLoaderFeed(std::string_view name);

// Process-wide set-up the feeds rely on (component registry, a scratch player
// data folder, a silent log); called once before the first feed.
void PrepareLoaderFeeds();

}  // namespace fuzz
