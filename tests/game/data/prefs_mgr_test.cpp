// Stored preferences: key texts, defaults on a fresh install, stored forms and
// the flags that read true once written, whatever was written.

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "game/data/prefs_mgr.hpp"
#include "tests/support/assertion_recorder.hpp"
#include "tests/support/fresh_install.hpp"

namespace game {
namespace {

// Runs the static PrefsMgr calls and compares their answers with what lands in Store(), so both
// the typed value and the stored text are pinned down. A value passes through a key text, built
// from an enum and its arguments, before it is stored or read. When the key is absent, the answer
// comes from a default. The fixture also registers a click listener that gathers item ids in
// clicked. PrefsMgr keeps that listener beyond a single test, so it is set after the base SetUp
// and cleared before the base TearDown.
class PrefsTest : public testing::FreshInstall {
protected:
    void SetUp() override {
        testing::FreshInstall::SetUp();
        PrefsMgr::SetOnClickNewItem([this](ObjectID id) { clicked.push_back(id); });
    }
    void TearDown() override {
        // The listener captured this, and the fixture object is destroyed after each test. Left in
        // place, a later click would write into a dead vector.
        PrefsMgr::SetOnClickNewItem(nullptr);
        testing::FreshInstall::TearDown();
    }
    std::vector<ObjectID> clicked;
};

TEST_F(PrefsTest, KeyTextsFillPlaceholdersWithNames) {
    EXPECT_EQ(PrefsMgr::KeyText(EnumKey::Of(PrefKeyDeclare::ShowTutPart), {"HoldAndUseMiniBar"}),
              "showtutHoldAndUseMiniBar");
    // A key without a placeholder takes an empty argument list, while one with {0} fails without
    // an argument.
    EXPECT_EQ(PrefsMgr::KeyText(EnumKey::Of(PrefKeyDeclare::SessionPlay), {}), "sessionPlay");
    EXPECT_EQ(PrefsMgr::KeyText(EnumKey::Of(CurrencyType::Gem), {}), "gem");
    PrefsMgr::ShowTutDone(TutorialType::HoldAndUseMiniBar);
    EXPECT_TRUE(Store().HasKey("showtutHoldAndUseMiniBar"));
}

TEST_F(PrefsTest, KeysUsedWrongAreProgrammingErrorsAndTouchNothing) {
    // Has to exist before the misuse starts, because it gathers the failed assertions that Saw()
    // and count() look at.
    AssertionRecorder failed;
    EXPECT_EQ(PrefsMgr::KeyText(EnumKey::Of(PrefKeyDeclare::NewItem), {}), "");
    EXPECT_TRUE(failed.Saw("the key \"newitem_{0}\" needs argument 0"));
    EXPECT_EQ(PrefsMgr::KeyText(EnumKey::Of(ObjectID::Pistol), {}), "");
    EXPECT_TRUE(failed.Saw("no stored key for ObjectID(9)"));
    // A write through a broken key is dropped rather than stored under "".
    PrefsMgr::SetValue(ObjectID::Pistol, 3);
    EXPECT_FALSE(Store().HasKey(""));
    // The default "True" is no number.
    EXPECT_EQ(PrefsMgr::GetValue<int>(PrefKeyDeclare::FirstPlay), 0);
    EXPECT_TRUE(failed.Saw("the default \"True\" of \"firstplay\" is not of the requested type"));
    // One failure for each misuse: NewItem without its argument, ObjectID as a key, the write
    // through that key, and the int read of a "True" default.
    EXPECT_EQ(failed.count(), 4);
}

TEST_F(PrefsTest, DefaultsOfAFreshInstall) {
    EXPECT_FALSE(PrefsMgr::IsShowTutorial());
    EXPECT_FALSE(PrefsMgr::IsShowTutType(TutorialType::DropItem));
    // An item counts as new until something is stored for it, so here an absent key reads true,
    // unlike the flags around it.
    EXPECT_TRUE(PrefsMgr::IsNewItem(ObjectID::Pistol));
    EXPECT_FALSE(PrefsMgr::IsRateGame());
    EXPECT_EQ(PrefsMgr::TotalTimePlay(), 0.0f);
    EXPECT_EQ(PrefsMgr::TotalShowRate(), 0);
    EXPECT_EQ(PrefsMgr::GetValue<int>(PrefKeyDeclare::SessionPlay), 0);
    // The currencies start above zero, so a new player can be told from one who has spent
    // everything.
    EXPECT_EQ(PrefsMgr::GetValue<int>(CurrencyType::Gold), 5);
    EXPECT_EQ(PrefsMgr::GetValue<int>(CurrencyType::Gem), 3);
    EXPECT_EQ(PrefsMgr::GetValue<std::string>(PrefKeyDeclare::AndroidConfig), "");
    // With no date stored the answer is the earliest DateTime, which sorts before or equal to
    // whatever it is compared with.
    EXPECT_EQ(PrefsMgr::GetValue<DateTime>(PrefKeyDeclare::DailyReward), DateTime::Lowest());
    // A flag's default only documents intent: absent reads false.
    EXPECT_FALSE(PrefsMgr::GetValue<bool>(PrefKeyDeclare::FirstPlay));
}

TEST_F(PrefsTest, ClickingANewItemMarksItSeenOnce) {
    PrefsMgr::ClickNewItem(ObjectID::Pistol);
    // Seen is recorded as the text "False" under a key of the item's own, so Ak47 stays new.
    EXPECT_EQ(Store().GetString("newitem_Pistol"), "False");
    EXPECT_FALSE(PrefsMgr::IsNewItem(ObjectID::Pistol));
    EXPECT_TRUE(PrefsMgr::IsNewItem(ObjectID::Ak47));
    PrefsMgr::ClickNewItem(ObjectID::Pistol);
    // Two clicks, one entry: by the second click the item is no longer new, and the listener is
    // not called again.
    EXPECT_EQ(clicked, (std::vector<ObjectID>{ObjectID::Pistol}));
}

TEST_F(PrefsTest, WritingAFlagFalseStillMarksIt) {
    PrefsMgr::SetIsShowTutorial(false);
    // The read asks whether the key exists and ignores its text. Writing false therefore cannot
    // switch the flag off again.
    EXPECT_TRUE(PrefsMgr::IsShowTutorial());
    EXPECT_EQ(Store().GetString("showtut"), "False");
    PrefsMgr::SetIsRateGame(true);
    EXPECT_EQ(Store().GetString("rated"), "True");
}

TEST_F(PrefsTest, NumbersAddUpInTheirStoredKinds) {
    for (int i = 0; i < 3; ++i) PrefsMgr::AddValue(PrefKeyDeclare::SessionPlay, 1);
    EXPECT_EQ(Store().GetInt("sessionPlay"), 3);
    PrefsMgr::AddValue(CurrencyType::Gold, 10);
    // The first addition starts from the default, not from zero: 5 + 10 = 15.
    EXPECT_EQ(PrefsMgr::GetValue<int>(CurrencyType::Gold), 15);
    PrefsMgr::AddValue(PrefKeyDeclare::TotalTimePlay, 2.5f);
    PrefsMgr::AddValue(PrefKeyDeclare::TotalTimePlay, 0.25f);
    EXPECT_FLOAT_EQ(PrefsMgr::TotalTimePlay(), 2.75f);
    PrefsMgr::AddValue(PrefKeyDeclare::AndroidConfig, std::string("x"));  // text does not add
    EXPECT_FALSE(Store().HasKey("AndroidConfig"));
}

// The stored counters come from the player's file and may hold anything.
TEST_F(PrefsTest, StoredCountersSaturateInsteadOfOverflowing) {
    constexpr int kMaxInt = std::numeric_limits<int>::max();
    constexpr float kMaxFloat = std::numeric_limits<float>::max();
    struct IntCase {
        int stored, added, expected;
    };
    // The second case would pass the limit by 4 and stops at it. The last one moves away from the
    // limit and must come out exact, so clamping may not touch sums that fit.
    for (IntCase c : {IntCase{kMaxInt, 1, kMaxInt}, IntCase{kMaxInt - 1, 5, kMaxInt},
                      IntCase{std::numeric_limits<int>::min(), -1, std::numeric_limits<int>::min()},
                      IntCase{kMaxInt, -1, kMaxInt - 1}}) {
        // Written straight to the store, because going through AddValue could not produce such
        // starting values freely.
        Store().SetInt("sessionPlay", c.stored);
        PrefsMgr::AddValue(PrefKeyDeclare::SessionPlay, c.added);
        EXPECT_EQ(Store().GetInt("sessionPlay"), c.expected) << c.stored << " + " << c.added;
    }
    struct FloatCase {
        float stored, added, expected;
    };
    // Two of the largest floats would add up to infinity and are held at the largest finite value.
    // NaN and infinity as a stored start count as 0, so 0 + 4 = 4.
    for (FloatCase c : {FloatCase{kMaxFloat, kMaxFloat, kMaxFloat}, FloatCase{-kMaxFloat, -kMaxFloat, -kMaxFloat},
                        // No count at all: counting starts again.
                        FloatCase{std::numeric_limits<float>::quiet_NaN(), 4, 4},
                        FloatCase{std::numeric_limits<float>::infinity(), 4, 4}}) {
        Store().SetFloat("totalTimePlay", c.stored);
        PrefsMgr::AddValue(PrefKeyDeclare::TotalTimePlay, c.added);
        EXPECT_FLOAT_EQ(PrefsMgr::TotalTimePlay(), c.expected) << c.stored << " + " << c.added;  // 7 digits kept
    }
}

TEST_F(PrefsTest, FloatsAreKeptToSevenSignificantDigits) {
    PrefsMgr::SetTotalTimePlay(123456.789f);
    // The seventh digit is the first decimal here, so .789 is rounded to .8.
    EXPECT_EQ(PrefsMgr::TotalTimePlay(), 123456.8f);
    PrefsMgr::SetTotalTimePlay(0.1f);
    // Few digits survive the trip exactly, which is why this compares with EXPECT_EQ and no
    // tolerance.
    EXPECT_EQ(PrefsMgr::TotalTimePlay(), 0.1f);
}

TEST_F(PrefsTest, DateTimesRoundTripAndBadTextIsReported) {
    const DateTime when{2024, 2, 29, 23, 5, 9};
    PrefsMgr::SetValue(PrefKeyDeclare::FreeGoldWathReward, when);
    // Month first, two digits each, 24-hour clock. The date is a leap day, so it also checks the
    // day limit of February.
    EXPECT_EQ(Store().GetString("FreeGoldWathReward"), "02/29/2024 23:05:09");
    EXPECT_EQ(PrefsMgr::GetValue<DateTime>(PrefKeyDeclare::FreeGoldWathReward), when);
    // Broken stored text reads as the default, and says so once.
    Store().SetString("FreeGoldWathReward", "29.02.2024 23:05");
    EXPECT_EQ(PrefsMgr::GetValue<DateTime>(PrefKeyDeclare::FreeGoldWathReward), DateTime::Lowest());
    EXPECT_EQ(CountLogged(ry::LogLevel::Error), 1);
    EXPECT_TRUE(Logged("\"29.02.2024 23:05\" of \"FreeGoldWathReward\" is not a date-time"));
    // Parse checks the calendar as well as the shape: February has no 30th. The year 2000 is
    // divisible by 400 and therefore does have a 29th.
    EXPECT_FALSE(DateTime::Parse("02/30/2023 00:00:00"));
    EXPECT_TRUE(DateTime::Parse("02/29/2000 00:00:00"));
}

}  // namespace
}  // namespace game
