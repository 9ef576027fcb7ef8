#pragma once
// A scratch file or folder name that no other test can be using at the same
// moment. ctest starts every test case as its own process and runs many side
// by side, so a fixed name under the temp folder is shared between them and
// one test's clean-up or write lands in another's middle. The name carries the
// running test's suite and case and the process id.
//
//   const std::string file = scratch_path::For("remote_config.json");

#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace scratch_path {
inline std::filesystem::path For(const std::string& leaf) {
    std::string tag = "ragyard_" + std::to_string(::getpid());
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info()) {
        tag += std::string("_") + info->test_suite_name() + "_" + info->name();
    }
    for (char& c : tag) {
        if (c == '/') c = '_';  // parameterised names carry slashes
    }
    return std::filesystem::path(::testing::TempDir()) / tag / leaf;
}

// Same, with the folder made ready.
inline std::filesystem::path Prepared(const std::string& leaf) {
    std::filesystem::path p = For(leaf);
    std::filesystem::create_directories(p.parent_path());
    return p;
}
}  // namespace scratch_path
