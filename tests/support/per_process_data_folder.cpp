// Linked into every test executable. ctest runs each test case as its own
// process, many at once, and they would otherwise share one player-data folder
// (preferences, analytics log, fetched remote configuration): one process's
// save or clean-up would land in the middle of another's read. Each process
// gets a folder of its own under the one ctest names, removed when it ends.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

namespace {

class PerProcessDataFolder : public ::testing::Environment {
public:
    void SetUp() override {
        const char* base = std::getenv("RAGYARD_DATA_DIR");
        if (!base || !*base) return;
        folder_ = std::filesystem::path(base) / ("process-" + std::to_string(::getpid()));
        ::setenv("RAGYARD_DATA_DIR", folder_.c_str(), 1);
    }
    void TearDown() override {
        if (folder_.empty()) return;
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

private:
    std::filesystem::path folder_;
};

[[maybe_unused]] const auto* const kRegistered = ::testing::AddGlobalTestEnvironment(new PerProcessDataFolder);

}  // namespace
