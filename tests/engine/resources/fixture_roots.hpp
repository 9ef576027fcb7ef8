#pragma once
// Points the asset folders at tests/fixtures for one test and puts them back after.

#include <gtest/gtest.h>

#include "engine/resources/asset_paths.hpp"
#include "engine/resources/template_library.hpp"
#include "engine/resources/text_resources.hpp"
#include "test_components.hpp"

namespace ry::test {

class FixtureAssets : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = AssetRoots();
        SetAssetRoots({RAGYARD_TEST_FIXTURES});
        ClearTemplateCache();
        ClearTextCache();
        RegisterTestComponents();
        AwakeLog().clear();
    }
    void TearDown() override {
        SetAssetRoots(saved_);
        ClearTemplateCache();
        ClearTextCache();
    }

private:
    std::vector<std::string> saved_;
};

}  // namespace ry::test
