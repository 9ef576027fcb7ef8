// Every seed of the loader fuzz corpus and every input a fuzz run once failed on
// goes through its loader here, in the ordinary build under the sanitizers, so
// a fixed fault stays fixed without anyone running the fuzzer.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "loader_feeds.hpp"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

const fs::path kFuzzFolder = fs::path(RAGYARD_TEST_FIXTURES).parent_path() / "fuzz";

std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// Test names and failure messages name the loader.
void PrintTo(const LoaderFeed& feed, std::ostream* os) { *os << feed.name; }

namespace {

class FuzzCorpus : public ::testing::TestWithParam<LoaderFeed> {
protected:
    void SetUp() override { PrepareLoaderFeeds(); }
};

TEST_P(FuzzCorpus, EverySeedAndSavedFailureLoadsWithoutAFault) {
    const LoaderFeed& loader = GetParam();
    const std::vector<fs::path> seeds = FilesIn(kFuzzFolder / "corpus" / loader.name);
    EXPECT_FALSE(seeds.empty()) << "every loader has a seed corpus taken from the real files";
    std::vector<fs::path> inputs = seeds;
    for (const fs::path& f : FilesIn(kFuzzFolder / "crashes" / loader.name)) inputs.push_back(f);
    for (const fs::path& file : inputs) {
        SCOPED_TRACE(file.string());
        loader.feed(ReadBytes(file));
    }
}

INSTANTIATE_TEST_SUITE_P(Loaders, FuzzCorpus, ::testing::ValuesIn(LoaderFeeds().begin(), LoaderFeeds().end()),
                         [](const ::testing::TestParamInfo<LoaderFeed>& info) { return std::string(info.param.name); });

// A folder under corpus/ or crashes/ that names no loader would be replayed by nobody.
TEST(FuzzCorpusFolders, EachNamesALoader) {
    for (const char* kind : {"corpus", "crashes"})
        for (const auto& entry : fs::directory_iterator(kFuzzFolder / kind))
            EXPECT_NE(FindLoaderFeed(entry.path().filename().string()), nullptr) << entry.path();
}

}  // namespace
}  // namespace fuzz
