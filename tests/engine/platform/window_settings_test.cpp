// How the desktop window opens: never larger than the display, the way the
// player left it last time, with bad stored values reported and the game's own
// preferences left alone.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/platform/window_settings.hpp"
#include "engine/resources/preference_store.hpp"
#include "tests/support/scratch_path.hpp"

namespace ry {
namespace {

// The first-run rows match a 16:9 window fitted into nine tenths of the usable area, with the
// tighter side deciding. On 1920x1040 the height gives 1040 * 0.9 = 936 and so a width of 1664; on
// 1080x1920 the width gives 972 and a height of 546.75, cut to 546. A saved size may fill the
// whole usable area, but one that does not fit is replaced by the first-run size, not trimmed:
// 1600x900 on 800x600 opens at 720x405.
TEST(WindowSize, NeverLargerThanTheDisplayAndTheSizeThePlayerGaveItWhenItFits) {
    struct Case {
        const char* what;
        WindowSettings saved;
        Rect usable;
        Vec2 expected;
    };
    const Case cases[] = {
        {"first run, small display", {}, {0, 0, 800, 600}, {720, 405}},
        {"first run, desktop less a panel", {}, {0, 40, 1920, 1040}, {1664, 936}},
        {"first run, portrait display", {}, {0, 0, 1080, 1920}, {972, 546}},
        {"player's size fits", {false, 1000, 700}, {0, 0, 1920, 1040}, {1000, 700}},
        {"player's size just fits", {true, 1280, 720}, {0, 0, 1280, 720}, {1280, 720}},
        {"player's size from a larger display", {false, 1600, 900}, {0, 0, 800, 600}, {720, 405}},
    };
    for (const Case& c : cases) {
        const Vec2 size = WindowedSize(c.saved, c.usable);
        EXPECT_EQ(size.x, c.expected.x) << c.what;
        EXPECT_EQ(size.y, c.expected.y) << c.what;
        EXPECT_LE(size.x, c.usable.w) << c.what;
        EXPECT_LE(size.y, c.usable.h) << c.what;
    }
}

TEST(WindowSize, FullScreenNeverBecomesThePlayersWindowSize) {
    WindowSettings s;  // first run: full screen, never sized
    // The display's 1920x1080 comes in as the new size and must be dropped. The size stays 0, 0,
    // which stands for a window the player has not sized yet.
    s = AfterWindowChange(s, true, {1920, 1080});
    EXPECT_EQ(s, (WindowSettings{true, 0, 0}));
    s = AfterWindowChange(s, false, {1664, 936});  // F11: out of full screen
    EXPECT_EQ(s, (WindowSettings{false, 1664, 936}));
    s = AfterWindowChange(s, false, {1000, 640});  // the player drags the corner
    EXPECT_EQ(s, (WindowSettings{false, 1000, 640}));
    // Only the flag changes here. The 1000x640 from the drag survives, so a later return to
    // windowed mode still has it.
    s = AfterWindowChange(s, true, {1920, 1080});  // F11 again
    EXPECT_EQ(s, (WindowSettings{true, 1000, 640}));
}

class StoredWindow : public ::testing::Test {
protected:
    void SetUp() override {
        file = scratch_path::Prepared("prefs.json");
        // The store tests expect to start with nothing saved, so a file left by an earlier run has
        // to go.
        std::filesystem::remove(file);
        // The line is a view, so it is copied into a string that outlasts the call. The sink holds
        // this fixture's address, which is why TearDown must unset it before the fixture is
        // destroyed.
        SetLogSink([this](LogLevel, std::string_view line) { logs.emplace_back(line); });
    }
    void TearDown() override { SetLogSink(nullptr); }

    std::filesystem::path file;
    std::vector<std::string> logs;
};

TEST_F(StoredWindow, ChoiceRoundTripsBesideTheGamesValuesWithoutTouchingThem) {
    {
        PreferenceStore s(file.string());
        EXPECT_EQ(LoadWindowSettings(s), WindowSettings{});  // nothing stored: full screen
        s.SetInt("gold", 12);
        s.SetString("showtut", "True");
        s.Save();
    }
    {
        PreferenceStore s(file.string());
        // Loading first brings gold and showtut into this store, so the Save below writes them
        // back along with the window keys.
        s.Load();
        SaveWindowSettings(s, {false, 1000, 700});
        s.Save();
    }
    PreferenceStore s(file.string());
    s.Load();
    EXPECT_EQ(LoadWindowSettings(s), (WindowSettings{false, 1000, 700}));
    EXPECT_EQ(s.GetInt("gold"), 12);
    EXPECT_EQ(s.GetString("showtut"), "True");
    EXPECT_TRUE(logs.empty()) << logs.front();

    // Saving an unchanged choice writes nothing.
    SaveWindowSettings(s, {false, 1000, 700});
    // This store was loaded and not changed since, so a pending change could come only from the
    // SaveWindowSettings call above.
    EXPECT_FALSE(s.HasUnsavedChanges());
}

// Each case starts from a valid windowed 1000x700 and spoils one key. A bad flag falls back to
// full screen and keeps the size. A bad width or height discards both numbers, since half a size
// is no use: width 5 with height 700 loads as 0, 0.
TEST_F(StoredWindow, UnusableValuesAreReportedAndTheDefaultsUsed) {
    struct Case {
        const char* key;
        int intValue;
        const char* stringValue;  // stored instead of the number when set
        WindowSettings expected;
    };
    const Case cases[] = {
        {kWindowFullScreenKey, 2, nullptr, {true, 1000, 700}},
        {kWindowWidthKey, 5, nullptr, {false, 0, 0}},
        {kWindowWidthKey, 99999, nullptr, {false, 0, 0}},
        {kWindowHeightKey, -720, nullptr, {false, 0, 0}},
        {kWindowWidthKey, 0, "wide", {false, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.intValue));
        logs.clear();
        PreferenceStore s(file.string());
        s.SetInt(kWindowFullScreenKey, 0);
        s.SetInt(kWindowWidthKey, 1000);
        s.SetInt(kWindowHeightKey, 700);
        if (c.stringValue)
            s.SetString(c.key, c.stringValue);
        else
            s.SetInt(c.key, c.intValue);
        EXPECT_EQ(LoadWindowSettings(s), c.expected);
        // One bad value gives one line, even when it makes the other dimension unused too.
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_NE(logs[0].find(file.string() + ": \"" + c.key + "\" is not a whole number"), std::string::npos)
            << logs[0];
        // The stored value stays until the player changes the window.
        EXPECT_TRUE(s.HasKey(c.key));
    }
}

}  // namespace
}  // namespace ry
