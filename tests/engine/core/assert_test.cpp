// The check for programming errors: what it reports, what it yields, and that
// it stops a Debug build but lets a Release build refuse and go on.

#include "engine/core/assert.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"

namespace ry {
namespace {

// Collects failures in a list so that a test can look at them. Tests that skip Record see what the
// build does by default.
class AssertTest : public ::testing::Test {
protected:
    // Both hooks are global and capture the fixture or a test's locals, so they must be gone
    // before those are destroyed.
    void TearDown() override {
        SetAssertionHandler(nullptr);
        SetLogSink(nullptr);
    }
    // With a handler installed a failed check returns to the caller in Debug builds too, so the
    // tests that record run in both kinds of build.
    void Record() {
        SetAssertionHandler([this](const AssertionFailure& f) { failures.push_back(f); });
    }
    std::vector<AssertionFailure> failures;
};

TEST_F(AssertTest, AHoldingConditionPassesQuietlyWithoutBuildingTheDetail) {
    Record();
    int built = 0;
    auto detail = [&] {
        ++built;
        return std::string("never");
    };
    const int n = 3;
    EXPECT_TRUE(RY_ASSERT(n == 3));
    // The call to detail() stands inside the macro's argument and runs only on failure, so costly
    // messages cost nothing while the condition holds.
    EXPECT_TRUE(RY_ASSERT_MSG(n > 0, detail()));
    RY_ASSERT(n < 4);  // usable as a plain statement too
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(built, 0);
}

TEST_F(AssertTest, AFailedCheckNamesTheConditionThePlaceAndTheDetail) {
    Record();
    const int index = 5, count = 2;
    // The check has to stay on the very next line, or the expected number is wrong.
    const int line = __LINE__ + 1;
    EXPECT_FALSE(RY_ASSERT_MSG(index < count, "touch " + std::to_string(index)));
    EXPECT_FALSE(RY_FAIL("no attack range"));
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_STREQ(failures[0].condition, "index < count");
    EXPECT_EQ(failures[0].detail, "touch 5");
    EXPECT_EQ(failures[0].line, line);
    // The description gives the file name without its folders, so it does not depend on where the
    // sources lie.
    EXPECT_EQ(failures[0].Describe(), "assertion failed: index < count (touch 5) at assert_test.cpp:" +
                                          std::to_string(line) + " in " + failures[0].function);
    // RY_FAIL has no condition to quote and reports this fixed word instead.
    EXPECT_STREQ(failures[1].condition, "unreachable");
    EXPECT_EQ(failures[1].detail, "no attack range");
}

#ifdef NDEBUG
// No handler is installed here, so this is the default path: one error in the log, and the check
// yields false.
TEST_F(AssertTest, ReleaseBuildsLogTheFailureAndGoOn) {
    std::vector<std::string> errors;
    SetLogSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    const float speed = -1;
    EXPECT_FALSE(RY_ASSERT(speed >= 0));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("assertion failed: speed >= 0 at assert_test.cpp:"), std::string::npos) << errors[0];
}
#else
TEST_F(AssertTest, DebugBuildsStopAtTheFailedCheck) {
    // In this style the child process runs the test binary afresh instead of only forking, which
    // is more reliable when other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const float speed = -1;
    EXPECT_DEATH((void)RY_ASSERT(speed >= 0), "assertion failed: speed >= 0 at assert_test.cpp:");
}
#endif

}  // namespace
}  // namespace ry
