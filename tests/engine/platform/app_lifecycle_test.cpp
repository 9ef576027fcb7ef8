/*
 * Feeds hand-made SDL events to AppLifecycle and Screen and checks the notices and values that
 * come out. The Lifecycle fixture writes one letter to a log for each pause, resume or quit
 * notice, so a single string shows both their number and their order. The lifecycle state and its
 * handler lists are shared by the whole process, so the fixture resets the state on both sides of
 * a test and takes its handlers off again. The preference test works in a folder of its own and
 * reads the saved file back.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/app_lifecycle.hpp"
#include "engine/platform/screen.hpp"
#include "engine/resources/preference_store.hpp"

namespace ry {
namespace {

SDL_Event WindowEvent(Uint8 kind) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    return e;
}

SDL_Event Plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        AppLifecycle::ResetState();
        tokens = {AppLifecycle::OnPause().Add([this] { log += "P"; }),
                  AppLifecycle::OnResume().Add([this] { log += "R"; }),
                  AppLifecycle::OnQuit().Add([this] { log += "Q"; })};
    }
    void TearDown() override {
        // The handlers capture this fixture, so they must go before it is destroyed. The indices
        // follow the order in which SetUp filled the list.
        AppLifecycle::OnPause().Remove(tokens[0]);
        AppLifecycle::OnResume().Remove(tokens[1]);
        AppLifecycle::OnQuit().Remove(tokens[2]);
        AppLifecycle::ResetState();
    }
    void Feed(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events) AppLifecycle::HandleSdlEvent(e);
    }
    std::string log;
    std::vector<EventToken> tokens;
};

TEST_F(Lifecycle, FocusAndMinimisePauseOnceAndResumeOnce) {
    // Two reasons to pause arrive, but only the first changes the state. Resuming needs both to
    // end, so restoring the window alone is not enough.
    Feed({WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_MINIMIZED)});
    EXPECT_EQ(log, "P");
    EXPECT_TRUE(AppLifecycle::IsPaused());
    Feed({WindowEvent(SDL_WINDOWEVENT_RESTORED)});  // still without focus
    EXPECT_EQ(log, "P");
    Feed({WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)});
    EXPECT_EQ(log, "PR");
    EXPECT_FALSE(AppLifecycle::IsPaused());
    Feed({Plain(SDL_APP_WILLENTERBACKGROUND), Plain(SDL_APP_DIDENTERFOREGROUND)});
    EXPECT_EQ(log, "PRPR");
}

TEST_F(Lifecycle, QuitIsRaisedOnceAndEndsPauseNotices) {
    EXPECT_TRUE(AppLifecycle::HandleSdlEvent(Plain(SDL_QUIT)));
    // After the first quit, neither a second request nor a loss of focus may add a letter.
    Feed({Plain(SDL_APP_TERMINATING), WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
    EXPECT_EQ(log, "Q");
    EXPECT_TRUE(AppLifecycle::QuitRequested());
    // The result tells whether the event was one of the lifecycle's own; a key press is not.
    EXPECT_FALSE(AppLifecycle::HandleSdlEvent(Plain(SDL_KEYDOWN)));
}

TEST_F(Lifecycle, PauseAndQuitSaveThePreferences) {
    namespace fs = std::filesystem;
    const char* base = std::getenv("RAGYARD_DATA_DIR");
    std::string dir = (fs::path(base && *base ? base : fs::temp_directory_path().string()) / "lifecycle-XXXXXX").string();
    fs::create_directories(fs::path(dir).parent_path());
    // mkdtemp replaces the X's inside the string itself and needs the parent folder to exist
    // already.
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    PreferenceStore::SetDataFolderOverride(dir);
    PreferenceStore& prefs = PreferenceStore::Get();
    prefs.Load();
    const fs::path file = fs::path(dir) / "prefs.json";

    prefs.SetInt("coins", 1);
    AppLifecycle::SetFocused(false);
    EXPECT_TRUE(fs::exists(file));
    EXPECT_FALSE(prefs.HasUnsavedChanges());

    // A quit handler's last change is written too.
    auto token = AppLifecycle::OnQuit().Add([&] { prefs.SetInt("coins", 2); });
    // The handler sets coins to 2 during the quit, so the save has to come after the handlers.
    AppLifecycle::RequestQuit();
    AppLifecycle::OnQuit().Remove(token);
    EXPECT_FALSE(prefs.HasUnsavedChanges());
    // A separate store has only the file to read from, so the 2 must have reached the disk.
    PreferenceStore reread(file.string());
    reread.Load();
    EXPECT_EQ(reread.GetInt("coins"), 2);

    // Leave the shared store empty and saved, so nothing is ever written elsewhere.
    prefs.DeleteAll();
    prefs.Save();
    PreferenceStore::SetDataFolderOverride({});
    fs::remove_all(dir);
}

TEST(ScreenTest, DesktopSafeAreaIsTheWholeScreenAndFollowsResizes) {
    SDL_Event e = WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    e.window.data1 = 800;
    e.window.data2 = 600;
    EXPECT_TRUE(Screen::HandleSdlEvent(e));
    EXPECT_EQ(Screen::Width(), 800);
    EXPECT_EQ(Screen::Height(), 600);
    Rect safe = Screen::SafeArea();
    EXPECT_EQ(safe.x, 0);
    EXPECT_EQ(safe.y, 0);
    EXPECT_EQ(safe.w, 800);
    EXPECT_EQ(safe.h, 600);
    Screen::SetTargetFrameRate(60);
    EXPECT_EQ(Screen::TargetFrameRate(), 60);
    Screen::SetTargetFrameRate(90);
}

}  // namespace
}  // namespace ry
