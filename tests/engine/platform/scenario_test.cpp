/*
 * Reads scenario scripts and plays them against a real EngineHost, checking the messages for bad
 * files as well as the effects of good ones. ParseScenario turns JSON text into numbered steps or
 * an error, and a ScenarioRunner then carries the steps out by running the host's frames, stopping
 * at the first step that fails. Faults that show in the text are expected from the parser, while
 * those that depend on the scene, the fingers or the disk come from the runner. Stop signals and
 * registered actions are held outside the host, so the tests using them clean up afterwards.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/app_lifecycle.hpp"
#include "engine/platform/engine_host.hpp"
#include "engine/platform/scenario.hpp"
#include "engine/platform/scenario_actions.hpp"
#include "engine/platform/stop_signals.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_view.hpp"
#include "tests/support/scratch_path.hpp"

namespace ry {
namespace {

// Each message must name the file, the step counted from 1, or the offending key or value closely
// enough for the script's author to find it. Only the listed part is compared, so the rest of the
// wording may change freely.
TEST(ScenarioParseTest, MalformedFilesNameTheStepAndTheProblem) {
    struct Case {
        const char* text;
        const char* expected;  // part of the message
    };
    const Case cases[] = {
        {"{not json", "t.json: not valid JSON"},
        {"{\"stepz\": []}", "expected {\"steps\": [...]}"},
        {"{\"steps\": 3}", "\"steps\" must be a list"},
        {"[{\"wait\": 1}, {\"tapp\": {}}]", "step 2: no known action"},
        {"[{\"wait\": -1}]", "step 1: \"wait\" takes a number of seconds"},
        {"[{\"tap\": {\"world\": [1]}}]", "step 1: tap: a point is [x, y]"},
        {"[{\"tap\": {\"world\": [1, 2], \"screen\": [1, 2]}}]", "exactly one of \"world\" or \"screen\""},
        {"[{\"drag\": {\"from\": {\"world\": [0, 0]}}}]", "\"drag\" needs \"from\" and \"to\""},
        {"[{\"key\": \"NoSuchKey\"}]", "unknown key name 'NoSuchKey'"},
        {"[{\"wait\": 1, \"tap\": {\"world\": [0, 0]}}]", "has two actions"},
        {"[{\"screenshot\": \"\"}]", "must be a non-empty string"},
        {"[{\"wheel\": {\"world\": [0, 0]}}]", "\"wheel\" needs \"notches\""},
        // numbers that cannot be carried out
        {"[{\"wait\": 1e300}]", "step 1: \"wait\" takes a number of seconds from 0 to 3600"},
        {"[{\"wait\": 3600.5}]", "step 1: \"wait\" takes a number of seconds from 0 to 3600"},
        {"[{\"press\": {\"world\": [0, 0]}}, {\"move\": {\"world\": [1, 1]}, \"seconds\": 1e300}]",
         "step 2: \"seconds\" takes a number of seconds"},
        {"[{\"drag\": {\"from\": {\"world\": [0, 0]}, \"to\": {\"world\": [1, 0]}}, \"seconds\": -2}]",
         "step 1: \"seconds\" takes a number of seconds"},
        {"[{\"wheel\": {\"world\": [0, 0]}, \"notches\": -2.7e10}]", "step 1: \"notches\" must be from -100 to 100"},
        {"[{\"tap\": {\"screen\": [1e12, 5]}}]", "step 1: tap x must be from -10000 to 10000"},
        {"[{\"drag\": {\"from\": {\"world\": [0, 0]}, \"to\": {\"world\": [0, -4e9]}}}]",
         "step 1: drag to y must be from -10000 to 10000"},
        {"[{\"tap\": {\"world\": [\"1\", 2]}}]", "step 1: tap x must be a number, not \"1\""},
        // keys no step of that kind takes
        {"[{\"wait\": 1}, {\"move\": {\"world\": [1, 1]}, \"second\": 0.5}]",
         "step 2: unknown key \"second\" in a \"move\" step (it takes \"move\", \"seconds\")"},
        {"[{\"tap\": {\"world\": [0, 0]}, \"ctrl\": true}]", "step 1: unknown key \"ctrl\" in a \"tap\" step"},
        {"[{\"tap\": {\"wrold\": [0, 0]}}]", "step 1: unknown key \"wrold\" in tap"},
        {"[{\"drag\": {\"from\": {\"world\": [0, 0]}, \"to\": {\"world\": [1, 0]}, \"via\": 1}}]",
         "step 1: unknown key \"via\" in \"drag\""},
        {"[{\"release\": {\"finger\": 1}}]", "step 1: \"release\" takes {}"},
        {"[{\"key\": \"Z\", \"ctrl\": 1}]", "step 1: \"ctrl\" must be true or false, not 1"},
        // screenshots stay inside their folder
        {"[{\"screenshot\": \"/tmp/shot.png\"}]", "step 1: \"screenshot\" must be relative"},
        {"[{\"screenshot\": \"../shot.png\"}]", "step 1: \"screenshot\" may not climb out"},
        {"[{\"screenshot\": \"shots/../../shot.png\"}]", "may not climb out"},
        {"[{\"screenshot\": \"notes.txt\"}]", "step 1: \"screenshot\" must name a .png file"},
        {"[{\"wait\": 1e400}]", "t.json: not valid JSON (line 1, column 11: the number 1e400 is beyond"},
    };
    for (const Case& c : cases) {
        std::string err;
        EXPECT_FALSE(ParseScenario(c.text, "t.json", &err)) << c.text;
        EXPECT_NE(err.find(c.expected), std::string::npos) << c.text << " -> " << err;
    }
    std::string err;
    auto ok = ParseScenario(R"({"steps": [{"wait": 0.5}, {"press": {"screen": [1, 2]}},
        {"move": {"world": [3, 4]}, "seconds": 0.2}, {"release": {}}, {"key": "Z", "ctrl": true}]})",
                            "t.json", &err);
    ASSERT_TRUE(ok) << err;
    ASSERT_EQ(ok->steps.size(), 5u);
    // Step numbers start at 1 while the list starts at 0, so the second entry is step 2, as in the
    // error messages.
    EXPECT_EQ(ok->steps[1].number, 2);
    EXPECT_EQ(ok->steps[2].kind, ScenarioStep::Kind::Move);
    // A point remembers whether it was given in world units or in screen pixels, since the pair of
    // numbers alone does not tell.
    EXPECT_TRUE(ok->steps[2].to.world);
    EXPECT_TRUE(ok->steps[4].ctrl);
    EXPECT_FALSE(LoadScenarioFile("/no/such/scenario.json", &err));
    EXPECT_NE(err.find("cannot read"), std::string::npos);
}

TEST(ScenarioParseTest, NumbersAtTheirBoundsAreAccepted) {
    std::string err;
    // Both ends of every range belong to it: 0 and 3600 seconds, -100 and 100 notches, -10000 and
    // 10000 for a coordinate. The single dot in the screenshot path is accepted because, unlike
    // two dots, it does not leave the folder.
    auto ok = ParseScenario(R"([{"wait": 3600}, {"wait": 0}, {"tap": {"world": [-10000, 10000]}},
        {"wheel": {"screen": [10000, -10000]}, "notches": -100}, {"wheel": {"screen": [0, 0]}, "notches": 100},
        {"drag": {"from": {"world": [0, 0]}, "to": {"world": [1, 0]}}, "seconds": 3600},
        {"screenshot": "shots/./a.png"}])",
                            "t.json", &err);
    ASSERT_TRUE(ok) << err;
    EXPECT_EQ(ok->steps[0].seconds, kScenarioMaxStepSeconds);
    EXPECT_EQ(ok->steps[3].notches, -100);
    EXPECT_EQ(ok->steps[2].from.at, (Vec2{-10000, 10000}));
}

// Plays one script with a wait, a UI press, a tap, a drag and a screenshot, and watches it from
// the receiving end: a Button counts clicks and a component counts touches as game code would see
// them.
TEST(ScenarioRunTest, StepsDriveTheRealInputAndUiPaths) {
    EngineHost host({.headless = true, .render = true, .width = 400, .height = 300});
    host.scene().CreateObject("Main Camera")->AddComponent<Camera>();
    GameObject* canvas = host.scene().CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
    GameObject* buttonObj = host.scene().CreateObject("bt_play", canvas);
    auto* rect = buttonObj->AddComponent<RectTransform>();
    rect->SetSizeDelta({200, 100});
    buttonObj->AddComponent<Image>();
    int clicks = 0;
    buttonObj->AddComponent<Button>()->onClick.Add([&] { ++clicks; });
    int began = 0;
    struct Watch : Component {
        Watch(Input& in, int& n) : Component(kUpdate), in_(in), n_(n) {}
        void Update() override {
            // A touch is in its Began phase for one frame only, so adding these up frame by frame
            // counts each touch once, however long it lasts.
            for (int i = 0; i < in_.touchCount(); ++i) n_ += in_.GetTouch(i).phase == TouchPhase::Began;
        }
        Input& in_;
        int& n_;
    };
    host.scene().CreateObject("watch")->AddComponent<Watch>(host.input(), began);

    const std::string shot = scratch_path::Prepared("scenario.png").string();
    std::string err;
    auto scenario = ParseScenario(R"([{"wait": 0.1}, {"pressUI": "Canvas/bt_play"}, {"tap": {"world": [3, 3]}},
        {"drag": {"from": {"world": [-3, -3]}, "to": {"world": [-1, -3]}}, "seconds": 0.2},
        {"screenshot": "scenario.png"}])",
                                  "s.json", &err);
    ASSERT_TRUE(scenario) << err;
    // The runner gets the folder and the script gives the bare file name; together they make the
    // path in shot, which is looked for below.
    ScenarioRunner runner(host, std::filesystem::path(shot).parent_path().string());
    ASSERT_TRUE(runner.Run(*scenario, &err)) << err;
    // The tap and the drag land beside the button, so only the UI press may click it.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(began, 3);  // the UI press, the tap and the drag each began one touch
    EXPECT_TRUE(std::filesystem::exists(shot));
    std::filesystem::remove(shot);

    auto missing = ParseScenario(R"([{"pressUI": "Canvas/bt_nothing"}])", "m.json", &err);
    // The text is well formed, so parsing succeeds; that the element is missing can only be found
    // out in the scene. The message still carries the name given to the parser and the step
    // number.
    EXPECT_FALSE(runner.Run(*missing, &err));
    EXPECT_NE(err.find("m.json: step 1: no active UI element at 'Canvas/bt_nothing'"), std::string::npos) << err;
    auto lonely = ParseScenario(R"([{"release": {}}])", "r.json", &err);
    // A release alone is also valid text. It fails when played because no press came before it.
    EXPECT_FALSE(runner.Run(*lonely, &err));
    EXPECT_NE(err.find("with no finger down"), std::string::npos);
}

// Returns the file's bytes unchanged, which the check of the PNG signature needs. A file that
// cannot be opened gives an empty string, so comparisons with expected content fail instead of
// passing.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ScenarioRunTest, ScreenshotsStayInTheirFolderAndNeverWriteThroughASymlink) {
    namespace fs = std::filesystem;
    EngineHost host({.headless = true, .render = true, .width = 64, .height = 48});
    host.scene().CreateObject("Main Camera")->AddComponent<Camera>();
    host.RunFrames(1);
    const fs::path folder = scratch_path::Prepared("out/x").parent_path();
    const fs::path victim = scratch_path::Prepared("victim.txt");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the link to it is made.
    std::ofstream(victim) << "keep me";
    fs::create_symlink(victim, folder / "planted.png");

    std::string err;
    auto scenario = ParseScenario(R"([{"screenshot": "planted.png"}, {"screenshot": "sub/deeper/b.png"}])", "s.json", &err);
    ASSERT_TRUE(scenario) << err;
    ScenarioRunner runner(host, folder.string());
    ASSERT_TRUE(runner.Run(*scenario, &err)) << err;
    // The link must be replaced by the picture, not followed. Writing through it would have put
    // the picture into victim.txt.
    EXPECT_EQ(ReadAll(victim), "keep me");
    EXPECT_FALSE(fs::is_symlink(folder / "planted.png"));
    // A PNG file starts with one non-text byte followed by the letters PNG, hence the three
    // characters from index 1.
    EXPECT_EQ(ReadAll(folder / "planted.png").substr(1, 3), "PNG");
    EXPECT_TRUE(fs::is_regular_file(folder / "sub/deeper/b.png"));
    int entries = 0;
    // The iterator does not go down into folders, so the two entries are planted.png and sub.
    // Anything left over from writing the first picture would make three.
    for (const auto& e : fs::directory_iterator(folder)) entries += e.exists();
    EXPECT_EQ(entries, 2) << "no temporary file is left beside the pictures";

    // Without an output folder they go beside the scenario file.
    const fs::path file = scratch_path::Prepared("scenarios/run.json");
    std::ofstream(file) << R"([{"screenshot": "beside.png"}])";
    auto loaded = LoadScenarioFile(file.string(), &err);
    ASSERT_TRUE(loaded) << err;
    // This runner is given no folder, so it has to use the one the scenario was loaded from. That
    // works because LoadScenarioFile knows a real path, unlike the made-up names passed to
    // ParseScenario.
    ScenarioRunner besideRunner(host);
    ASSERT_TRUE(besideRunner.Run(*loaded, &err)) << err;
    EXPECT_TRUE(fs::is_regular_file(file.parent_path() / "beside.png"));

    // A name that is a folder is reported, not written into.
    fs::create_directories(folder / "taken.png");
    auto onFolder = ParseScenario(R"([{"screenshot": "taken.png"}])", "f.json", &err);
    EXPECT_FALSE(runner.Run(*onFolder, &err));
    EXPECT_NE(err.find("f.json: step 1: cannot write screenshot"), std::string::npos) << err;
}

// Ten 90-pixel buttons, one every 100 pixels, in a 300-pixel view at the top
// left of the screen: three show, the rest are clipped away below.
struct ScrollingMenu {
    // Builds the menu in the host's scene and runs one frame, so the objects have been through the
    // frame loop before a script presses them. The buttons keep a pointer to this object, so it
    // has to stay in place for as long as they can be clicked.
    explicit ScrollingMenu(EngineHost& host) {
        Scene& scene = host.scene();
        scene.CreateObject("Main Camera")->AddComponent<Camera>();
        GameObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>();
        GameObject* view = scene.CreateObject("menu", canvas);
        auto* viewRect = view->AddComponent<RectTransform>();
        viewRect->SetAnchors({0, 1}, {0, 1});
        viewRect->SetPivot({0, 1});
        // Anchor and pivot are both the top left corner and y points up, so this is 20 pixels in
        // from the left and 20 down from the top.
        viewRect->SetAnchoredPosition({20, -20});
        viewRect->SetSizeDelta({200, 300});
        view->AddComponent<RectMask2D>();
        auto* scroll = view->AddComponent<ScrollView>();
        GameObject* content = scene.CreateObject("Content", view);
        auto* contentRect = content->AddComponent<RectTransform>();
        // The content is as wide as the view and hangs from its top edge. Its height of 1000
        // against the view's 300 leaves 700 pixels to scroll.
        contentRect->SetAnchors({0, 1}, {1, 1});
        contentRect->SetPivot({0.5f, 1});
        contentRect->SetSizeDelta({0, 1000});
        scroll->content = contentRect;
        for (int i = 0; i < 10; ++i) {
            GameObject* b = scene.CreateObject("item" + std::to_string(i), content);
            auto* r = b->AddComponent<RectTransform>();
            r->SetAnchors({0.5f, 1}, {0.5f, 1});
            // Item 0 sits at -50 and item 9 at -950, which places the ten evenly in the 1000
            // pixels of content.
            r->SetAnchoredPosition({0, -50.0f - 100 * i});
            r->SetSizeDelta({180, 90});
            b->AddComponent<Image>();
            b->AddComponent<Button>()->onClick.Add([this, i] { clicks.push_back(i); });
        }
        host.RunFrames(1);
    }
    std::vector<int> clicks;
};

TEST(ScenarioRunTest, PressUIScrollsAButtonIntoViewFirst) {
    EngineHost host({.headless = true, .width = 800, .height = 600});
    ScrollingMenu menu(host);
    std::string err;
    // The order makes the menu scroll both ways: far down for item8, on to item9, then back up for
    // item1. The last press uses the bare name instead of the full path and must find the same
    // button, which is already in view.
    auto scenario = ParseScenario(R"([{"pressUI": "Canvas/menu/item8"}, {"pressUI": "Canvas/menu/item9"},
        {"pressUI": "Canvas/menu/item1"}, {"pressUI": "item1"}])",
                                  "s.json", &err);
    ASSERT_TRUE(scenario) << err;
    ScenarioRunner runner(host);
    ASSERT_TRUE(runner.Run(*scenario, &err)) << err;
    // Each press clicked its own button once; the drags that scrolled clicked nothing.
    EXPECT_EQ(menu.clicks, (std::vector<int>{8, 9, 1, 1}));
}

// Raises a signal from inside the frame loop once `frames` frames have run.
class SignalAfter : public Component {
public:
    SignalAfter(int signal, int frames) : Component(kUpdate), signal_(signal), frames_(frames) {}
    // Comparing for equality raises the signal in one frame only, even if more frames follow.
    // std::raise returns after the handler has run, so the stop is already noted when this frame
    // goes on, and any further frame would raise seen above frames_.
    void Update() override {
        if (++seen == frames_) std::raise(signal_);
    }
    int seen = 0;

private:
    int signal_, frames_;
};

TEST(ScenarioRunTest, AStopSignalEndsALongStepAtTheNextFrameAndQuitsCleanly) {
    // A destructor does the clean-up because a failing ASSERT leaves the test early. Without it,
    // later tests would keep the handlers and a recorded signal.
    struct Restore {
        ~Restore() {
            std::signal(SIGINT, SIG_DFL);
            std::signal(SIGTERM, SIG_DFL);
            ClearStopSignal();
        }
    } restore;
    InstallStopSignalHandlers();
    struct Case {
        int signal;
        const char* steps;
    };
    // One case for each kind of step that can last long: a wait, a move with the finger down, and
    // a drag. Each would run for an hour of game time, and in the first case the second wait must
    // not begin either.
    const Case cases[] = {
        {SIGTERM, R"([{"wait": 3600}, {"wait": 3600}])"},
        {SIGINT, R"([{"press": {"screen": [10, 10]}}, {"move": {"screen": [90, 90]}, "seconds": 3600}])"},
        {SIGTERM, R"([{"drag": {"from": {"screen": [10, 10]}, "to": {"screen": [90, 90]}}, "seconds": 3600}])"},
    };
    for (const Case& c : cases) {
        EngineHost host({.headless = true, .width = 100, .height = 100});
        host.scene().CreateObject("Main Camera")->AddComponent<Camera>();
        auto* raiser = host.scene().CreateObject("raiser")->AddComponent<SignalAfter>(c.signal, 10);
        int quits = 0;
        const EventToken token = AppLifecycle::OnQuit().Add([&] { ++quits; });
        std::string err;
        auto scenario = ParseScenario(c.steps, "s.json", &err);
        ASSERT_TRUE(scenario) << err;
        ScenarioRunner runner(host);
        // Being stopped is not an error of the script, so the run still reports success; the
        // caller learns of the signal from ReceivedStopSignal.
        EXPECT_TRUE(runner.Run(*scenario, &err)) << err;
        EXPECT_EQ(ReceivedStopSignal(), c.signal);
        EXPECT_EQ(raiser->seen, 10) << c.steps << ": no frame runs after the signal";
        EXPECT_EQ(quits, 1) << "the ordinary quit path ran (it saves the preferences)";
        EXPECT_TRUE(host.quitRequested());
        // The handler refers to quits, which ends with this pass of the loop.
        AppLifecycle::OnQuit().Remove(token);
        // The signal stays recorded until it is cleared, and the next case must begin without one.
        ClearStopSignal();
    }
}

}  // namespace
}  // namespace ry

namespace ry {
namespace {

// An action the engine does not know, added the way a game adds its own.
TEST(ScenarioRegisteredActionTest, AddedActionsAreCheckedWhenReadAndPlayedInTurn) {
    std::vector<int> played;
    // An action is registered in three parts: the keys allowed beside its own name, a check used
    // while the file is read, and the function that plays the step. The last one holds a reference
    // to the local list, which is why the action is taken away again at the end of the test.
    RegisterScenarioAction("nudge", {.keys = {"by"},
                                     .check =
                                         [](const nlohmann::json& step) -> std::string {
                                             // An empty string means the step is fine; other text
                                             // becomes the error, with the file name and step
                                             // number put in front of it.
                                             return step.at("nudge").is_number() ? "" : "\"nudge\" takes a number";
                                         },
                                     .run =
                                         [&](EngineHost&, const nlohmann::json& step, std::string* error) {
                                             // The value is noted before it is judged, so a step
                                             // that fails still appears in the list.
                                             played.push_back(step.at("nudge").get<int>());
                                             if (played.back() < 0 && error) *error = "cannot nudge backwards";
                                             return played.back() >= 0;
                                         }});
    struct Case {
        const char* steps;
        const char* error;  // "" when the file reads
    };
    // The engine treats the new name like its own: a misspelt key is refused, it may not share a
    // step with another action, and it is listed among the known ones.
    const Case cases[] = {
        {R"([{"nudge": 2, "by": 1}, {"wait": 0}])", ""},
        {R"([{"nudge": "far"}])", "t.json: step 1: \"nudge\" takes a number"},
        {R"([{"nudge": 1, "byy": 1}])", "t.json: step 1: unknown key \"byy\" in a \"nudge\" step"},
        {R"([{"nudge": 1, "wait": 1}])", "t.json: step 1: has two actions, \"wait\" and \"nudge\""},
        {R"([{"shove": 1}])", "t.json: step 1: no known action (wait, tap, press, move, release, drag, pressUI, key, "
                              "wheel, screenshot, nudge) in {shove}"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto scenario = ParseScenario(c.steps, "t.json", &error);
        EXPECT_EQ(scenario.has_value(), std::string(c.error).empty()) << c.steps;
        // rfind with position 0 looks only at the start, so the message must begin with the
        // expected text. An empty expectation fits any message, so for the good file the check
        // above decides.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }

    EngineHost host({.headless = true});
    std::string error;
    // The -1 parses, since the check asks only for a number, and fails when played. The 5 after it
    // must never run.
    auto scenario = ParseScenario(R"([{"nudge": 2}, {"wait": 0.1}, {"nudge": -1}, {"nudge": 5}])", "t.json", &error);
    ASSERT_TRUE(scenario) << error;
    ScenarioRunner runner(host);
    EXPECT_FALSE(runner.Run(*scenario, &error));
    EXPECT_EQ(played, (std::vector<int>{2, -1}));  // the failing step ends the run
    EXPECT_NE(error.find("cannot nudge backwards"), std::string::npos) << error;
    UnregisterScenarioAction("nudge");
}

}  // namespace
}  // namespace ry
