/*
 * Checks text loading by resource name against the fixture files: which extensions are tried, what
 * a missing or refused name returns, and how often it is logged.
 */
#include <gtest/gtest.h>

#include "engine/resources/text_resources.hpp"
#include "fixture_roots.hpp"

namespace ry::test {
namespace {

class TextResources : public FixtureAssets {};

TEST_F(TextResources, FindsCsvThenTxtAndDropsTheByteOrderMark) {
    EXPECT_EQ(LoadText("ResourcesTest/items"), "id,name\n1,brick\n");
    EXPECT_EQ(LoadText("ResourcesTest/notes"), "plain words\n");
    EXPECT_EQ(LoadText("ResourcesTest/notes.txt"), "plain words\n");
}

TEST_F(TextResources, MissingTextReadsEmptyAndIsLoggedOnce) {
    LogCapture log;
    EXPECT_EQ(LoadText("ResourcesTest/absent"), "");
    EXPECT_EQ(LoadText("ResourcesTest/absent"), "");
    EXPECT_EQ(LoadText("../outside"), "");
    // Three loads but two names: the repeated one adds no second line.
    EXPECT_EQ(log.lines.size(), 2u) << log.All();
    EXPECT_NE(log.All().find("ResourcesTest/absent"), std::string::npos);
}

}  // namespace
}  // namespace ry::test
