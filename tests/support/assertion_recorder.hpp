#pragma once
// Records failed assertions instead of stopping at them, while it lives, so a
// test of a refused programming error reads the same in Debug and Release.
//
//   AssertionRecorder failed;
//   EXPECT_EQ(item->GetCurrentRadiusAttack(), 0.0f);
//   EXPECT_TRUE(failed.Saw("has no attack range"));

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/assert.hpp"

class AssertionRecorder {
public:
    AssertionRecorder() {
        ry::SetAssertionHandler([this](const ry::AssertionFailure& f) { failures.push_back(f); });
    }
    ~AssertionRecorder() { ry::SetAssertionHandler(nullptr); }
    AssertionRecorder(const AssertionRecorder&) = delete;
    AssertionRecorder& operator=(const AssertionRecorder&) = delete;

    int count() const { return static_cast<int>(failures.size()); }
    // Whether a failure's description (condition and detail) contains `text`.
    bool Saw(std::string_view text) const {
        for (const auto& f : failures)
            if (f.Describe().find(text) != std::string::npos) return true;
        return false;
    }

    std::vector<ry::AssertionFailure> failures;
};
