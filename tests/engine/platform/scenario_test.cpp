#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/engine_host.hpp"
#include "engine/platform/scenario.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "tests/support/scratch_path.hpp"

namespace ry {
namespace {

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
    EXPECT_EQ(ok->steps[2].kind, ScenarioStep::Kind::Move);
    EXPECT_TRUE(ok->steps[2].to.world);
    EXPECT_TRUE(ok->steps[4].ctrl);
    EXPECT_FALSE(LoadScenarioFile("/no/such/scenario.json", &err));
    EXPECT_NE(err.find("cannot read"), std::string::npos);
}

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
        {"screenshot": ")" + shot + R"("}])",
                                  "s.json", &err);
    ASSERT_TRUE(scenario) << err;
    ScenarioRunner runner(host);
    ASSERT_TRUE(runner.Run(*scenario, &err)) << err;
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(began, 3);  // the UI press, the tap and the drag each began one touch
    EXPECT_TRUE(std::filesystem::exists(shot));
    std::filesystem::remove(shot);

    auto missing = ParseScenario(R"([{"pressUI": "Canvas/bt_nothing"}])", "m.json", &err);
    EXPECT_FALSE(runner.Run(*missing, &err));
    EXPECT_NE(err.find("m.json: step 1: no active UI element at 'Canvas/bt_nothing'"), std::string::npos) << err;
    auto lonely = ParseScenario(R"([{"release": {}}])", "r.json", &err);
    EXPECT_FALSE(runner.Run(*lonely, &err));
    EXPECT_NE(err.find("with no finger down"), std::string::npos);
}

}  // namespace
}  // namespace ry
