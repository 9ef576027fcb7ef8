// A libFuzzer target for one loader. The build compiles this file once per
// loader, naming it in RAGYARD_FUZZ_LOADER (see tests/fuzz/CMakeLists.txt).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/loader_feeds.hpp"

namespace {
const fuzz::LoaderFeed* g_feed = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_feed = fuzz::FindLoaderFeed(RAGYARD_FUZZ_LOADER);
    if (!g_feed) {
        std::fprintf(stderr, "no loader feed called %s\n", RAGYARD_FUZZ_LOADER);
        std::abort();
    }
    fuzz::PrepareLoaderFeeds();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    g_feed->feed({reinterpret_cast<const char*>(data), size});
    return 0;
}
