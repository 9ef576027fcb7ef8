// Key names as scenario files write them.

#include "engine/input/keys.hpp"

#include <gtest/gtest.h>

#include <string>

namespace ry {
namespace {

// The loop casts plain integers, so it relies on Key::A to Key::F12 being one unbroken run of
// values. A key added inside that run without a name fails here as "Unknown".
TEST(KeyNames, EveryKeyHasANameThatReadsBackToIt) {
    for (int i = static_cast<int>(Key::A); i <= static_cast<int>(Key::F12); ++i) {
        const Key key = static_cast<Key>(i);
        const std::string_view name = KeyName(key);
        EXPECT_NE(name, "Unknown") << i;
        EXPECT_EQ(KeyFromName(name), key) << name;
    }
}

TEST(KeyNames, NamesIgnoreLetterCaseAndUnknownNamesAreRefused) {
    struct Case {
        const char* name;
        std::optional<Key> expected;
    };
    const Case cases[] = {
        {"z", Key::Z},          {"DELETE", Key::Delete}, {"left ctrl", Key::LeftCtrl}, {"0", Key::Digit0},
        {"Back", Key::Back},    {"Unknown", std::nullopt}, {"", std::nullopt},          {"NoSuchKey", std::nullopt},
        {"F13", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(KeyFromName(c.name), c.expected) << c.name;
    // A number outside the named keys gets the fallback text. That text is for display only: the
    // table above expects "Unknown" to read back as no key at all.
    EXPECT_EQ(KeyName(static_cast<Key>(250)), "Unknown");
}

}  // namespace
}  // namespace ry
