/*
 * Plays small JSON clips on a scene tree and checks the pose, events and log lines that result,
 * then checks the clip parser alone. The fixture parses the clips, builds a robot with an arm,
 * hand and nail while it is inactive, and switches it on, which starts the default state. Tests
 * then step the scene with Run, or call Play and Advance directly, and read the result from the
 * objects and from small recording components on them. The log sink and the time scale are shared
 * by the whole process, so the tests put them back.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/animator_targets.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace ry::test {
namespace {

// Receives the colour curves of the hand. The getter matters for curves such as color.a, which
// change one channel and must keep the others.
class Tint : public Component, public IColorTarget {
public:
    Color color = Color::White();
    Color GetColor() const override { return color; }
    void SetColor(const Color& c) override { color = c; }
};

// Keeps every name it is given and not just the last, so a sprite written again without a change
// would show up as an extra entry.
class Face : public Component, public ISpriteTarget {
public:
    std::vector<std::string> shown;
    void SetSpriteName(std::string_view name) override { shown.emplace_back(name); }
};

// Writes "<event>@<arm x>" so tests see both the order and the pose at the time.
class EventLog : public Component {
public:
    std::vector<std::string> fired;
    // Runs after the event is recorded, so a handler that plays another state still leaves the
    // triggering event in the list.
    std::function<void(std::string_view)> onEvent;
    bool OnAnimationEvent(std::string_view name) override {
        const GameObject* arm = gameObject().FindPath("arm");
        char pose[32];
        std::snprintf(pose, sizeof pose, "@%.2f", arm ? arm->localPosition().x : 0.0f);
        fired.push_back(std::string(name) + pose);
        if (onEvent) onEvent(name);
        return true;
    }
};

// Two states: a one-shot "Swing" of the arm and a looping "Blink" of the hand.
constexpr const char* kClips = R"({
  "defaultState": "Swing",
  "clips": [
    {"name": "Swing", "length": 1,
     "curves": [
       {"path": "arm", "property": "localPosition", "keys": [{"t": 0, "value": [0, 0]}, {"t": 1, "value": [2, 4]}]},
       {"path": "arm", "property": "localRotation", "keys": [{"t": 0, "value": 0}, {"t": 0.5, "value": 90}]},
       {"path": "arm/hand", "property": "localScale", "keys": [{"t": 0, "value": 1}, {"t": 1, "value": [3, 2]}]},
       {"path": "arm/hand", "property": "color", "keys": [{"t": 0, "value": [1, 1, 1, 1]}, {"t": 1, "value": "#00000000"}]},
       {"path": "arm/hand", "property": "sprite", "keys": [{"t": 0, "value": "open"}, {"t": 0.5, "value": "fist"}]},
       {"path": "arm/hand/nail", "property": "active", "keys": [{"t": 0, "value": true}, {"t": 0.75, "value": false}]}
     ],
     "events": [{"t": 1, "name": "End"}, {"t": 0, "name": "Begin"}, {"t": 0.5, "name": "Mid"}]},
    {"name": "Blink", "length": 0.5, "loop": true,
     "curves": [{"path": "arm/hand", "property": "color.a", "keys": [{"t": 0, "value": 1}, {"t": 0.5, "value": 0}]}],
     "events": [{"t": 0, "name": "Open"}, {"t": 0.25, "name": "Shut"}]}
  ]
})";

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        // The sink captures the fixture, so TearDown must remove it before the fixture is
        // destroyed. Lines of every level are kept.
        SetLogSink([this](LogLevel, std::string_view m) { logLines.emplace_back(m); });
        std::vector<std::string> errors;
        clips = std::make_shared<AnimationClipSet>(ParseAnimationClipSet(kClips, "test.anim.json", errors));
        ASSERT_TRUE(errors.empty()) << errors.front();

        // Created inactive so that nothing plays until the children, targets and clips are all in
        // place. Activating the root earlier would start the animator on an unfinished tree.
        root = scene.CreateObject("robot", nullptr, false);
        arm = scene.CreateObject("arm", root);
        hand = scene.CreateObject("hand", arm);
        nail = scene.CreateObject("nail", hand);
        tint = hand->AddComponent<Tint>();
        face = hand->AddComponent<Face>();
        events = root->AddComponent<EventLog>();
        animator = root->AddComponent<Animator>();
        animator->SetClips(clips);
        root->SetActive(true);  // plays the default state
    }
    void TearDown() override { SetLogSink(nullptr); }

    void Run(float seconds, float dt = 0.1f) {
        // Adding 0.5 rounds to the nearest whole frame. A float quotient just under 3 for 0.3 /
        // 0.1 would otherwise be cut to two frames.
        const int frames = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < frames; ++i) scene.Frame(dt);
    }

    Scene scene;
    std::shared_ptr<const AnimationClipSet> clips;
    GameObject *root = nullptr, *arm = nullptr, *hand = nullptr, *nail = nullptr;
    Tint* tint = nullptr;
    Face* face = nullptr;
    EventLog* events = nullptr;
    Animator* animator = nullptr;
    std::vector<std::string> logLines;
};

TEST_F(AnimatorTest, InterpolatesBetweenKeysAndStepsSpritesAndActive) {
    struct Sample {
        float time;
        Vec2 position;
        float rotation;
        Vec2 scale;
        float alpha;
        const char* sprite;
        bool nailActive;
    };
    // Each row follows from the Swing keys. At 0.25 s the position is a quarter of (2, 4), which
    // is (0.5, 1), while the rotation is half of 90 because its last key is at 0.5 s. At 0.875 s
    // the rotation holds that last key, and the nail has been off since 0.75 s.
    const std::vector<Sample> samples = {
        {0.0f, {0, 0}, 0, {1, 1}, 1.0f, "open", true},
        {0.25f, {0.5f, 1}, 45, {1.5f, 1.25f}, 0.75f, "open", true},
        {0.5f, {1, 2}, 90, {2, 1.5f}, 0.5f, "fist", true},
        {0.875f, {1.75f, 3.5f}, 90, {2.75f, 1.875f}, 0.125f, "fist", false},
        {1.0f, {2, 4}, 90, {3, 2}, 0.0f, "fist", false},
        {1.5f, {2, 4}, 90, {3, 2}, 0.0f, "fist", false},  // a one-shot holds its end
    };
    EXPECT_EQ(animator->currentState(), "Swing");
    float now = 0;
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.time);
        // The first sample runs no frame, so it checks the pose that activation alone has written.
        if (s.time > now) Run(s.time - now, 0.0625f);  // exact in binary: key times are hit exactly
        now = s.time;
        EXPECT_NEAR(arm->localPosition().x, s.position.x, 1e-4f);
        EXPECT_NEAR(arm->localPosition().y, s.position.y, 1e-4f);
        EXPECT_NEAR(arm->localRotation(), s.rotation, 1e-3f);
        EXPECT_NEAR(hand->localScale().x, s.scale.x, 1e-4f);
        EXPECT_NEAR(hand->localScale().y, s.scale.y, 1e-4f);
        EXPECT_NEAR(tint->color.a, s.alpha, 1e-4f);
        // The colour goes from opaque white to all zeros, so red falls in step with alpha.
        EXPECT_NEAR(tint->color.r, s.alpha, 1e-4f);
        ASSERT_FALSE(face->shown.empty());
        EXPECT_EQ(face->shown.back(), s.sprite);
        EXPECT_EQ(nail->activeSelf(), s.nailActive);
    }
    EXPECT_EQ(face->shown, (std::vector<std::string>{"open", "fist"})) << "stepped keys are written on change only";
    EXPECT_TRUE(animator->IsFinished());
    // The time stops at the clip's end: 1.5 s have run, but the normalized time stays 1.
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 1);
}

TEST_F(AnimatorTest, PlayAtOneLandsOnTheEndPoseAtOnce) {
    Run(0.2f);
    // The second argument is a fraction of the clip's length. The pose is checked before any frame
    // runs, so Play itself must write it.
    ASSERT_TRUE(animator->Play("Swing", 1.0f));
    EXPECT_EQ(arm->localPosition(), (Vec2{2, 4}));
    EXPECT_FALSE(nail->activeSelf());
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 1);
    EXPECT_TRUE(animator->IsFinished());
    Run(0.3f);
    EXPECT_EQ(arm->localPosition(), (Vec2{2, 4}));

    // And back to a mid pose, then on from there.
    ASSERT_TRUE(animator->Play("Swing", 0.25f));
    EXPECT_NEAR(arm->localPosition().x, 0.5f, 1e-5f);
    Run(0.25f, 0.05f);
    EXPECT_NEAR(arm->localPosition().x, 1.0f, 1e-4f);
}

TEST_F(AnimatorTest, UnknownStateIsRefusedAndReported) {
    EXPECT_FALSE(animator->Play("Dance"));
    EXPECT_EQ(animator->currentState(), "Swing");
    ASSERT_FALSE(logLines.empty());
    // The report has to name both the state asked for and the object, or it could not be traced to
    // its animator.
    EXPECT_NE(logLines.back().find("Dance"), std::string::npos);
    EXPECT_NE(logLines.back().find("robot"), std::string::npos);
}

TEST_F(AnimatorTest, SpeedZeroAndDisabledAnimatorsHoldTheirPose) {
    Run(0.2f, 0.05f);
    const Vec2 held = arm->localPosition();
    animator->SetSpeed(0);
    Run(0.5f);
    EXPECT_EQ(arm->localPosition(), held);
    EXPECT_NEAR(animator->normalizedTime(), 0.2f, 1e-4f);

    // Play goes on from the held time: 0.1 s at speed 2 adds 0.2, giving 0.4 on a clip one second
    // long.
    animator->SetSpeed(2);
    Run(0.1f, 0.05f);
    EXPECT_NEAR(animator->normalizedTime(), 0.4f, 1e-4f);

    animator->SetEnabled(false);
    const Vec2 frozen = arm->localPosition();
    Run(0.5f);
    EXPECT_EQ(arm->localPosition(), frozen);
}

TEST_F(AnimatorTest, AtTimeScaleZeroOnlyARealTimeAnimatorMoves) {
    Time::SetTimeScale(0);
    Run(0.5f);
    EXPECT_NEAR(animator->normalizedTime(), 0.0f, 1e-4f);
    // Switching to real time mid-play does not catch up on the half second already missed. The
    // count goes on from 0, so it ends at 0.5 and not at 1.
    animator->unscaledTime = true;
    Run(0.5f);
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-4f);
    Time::SetTimeScale(1);
}

TEST_F(AnimatorTest, ReEnablingRestartsTheDefaultUnlessPlayedWhileOff) {
    Run(0.6f);
    // With no Play call while it was off, the 0.6 s already played are forgotten and the default
    // starts from 0.
    animator->SetEnabled(false);
    animator->SetEnabled(true);
    EXPECT_EQ(animator->currentState(), "Swing");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0);

    animator->SetEnabled(false);
    // A Play made while disabled survives the enable and takes the place of the default, start
    // position included.
    animator->Play("Blink", 0.5f);
    animator->SetEnabled(true);
    EXPECT_EQ(animator->currentState(), "Blink");
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-6f);

    // With this set, the state and time outlast a disable. Blink has moved from 0.25 s to 0.35 s
    // of its 0.5 s, and that position must return. This time the whole object goes off, not just
    // the component.
    animator->keepStateOnDisable = true;
    Run(0.1f);
    const float t = animator->normalizedTime();
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_EQ(animator->currentState(), "Blink");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), t);
}

TEST_F(AnimatorTest, OneShotEventsFireOncePerPassAfterThePose) {
    // Frames of 0.25 s show that events wait for a frame and follow its pose. Begin is due at 0
    // but fires in the first frame, when x is already 0.5. The clip file lists End first, so the
    // order comes from the times. The four frames after the end add nothing.
    Run(2.0f, 0.25f);
    EXPECT_EQ(events->fired, (std::vector<std::string>{"Begin@0.50", "Mid@1.00", "End@2.00"}))
        << "time order, each once, seeing that frame's pose";

    events->fired.clear();
    animator->Play("Swing", 0.6f);  // lands past Begin and Mid without passing them
    Run(1.0f);
    EXPECT_EQ(events->fired, (std::vector<std::string>{"End@2.00"}));
}

TEST_F(AnimatorTest, LoopingEventsFireEveryLoop) {
    // Swing is replaced before any frame has run, and Blink has no curve for the arm, so each
    // entry reads 0.00.
    animator->Play("Blink");
    // Steps of 0.0625 add up to 1.0 exactly, so the last frame lands on the second wrap and its
    // Open counts.
    Run(1.0f, 0.0625f);  // passes 0, 0.25, 0.5 (= 0), 0.75, 1.0 (= 0)
    EXPECT_EQ(events->fired,
              (std::vector<std::string>{"Open@0.00", "Shut@0.00", "Open@0.00", "Shut@0.00", "Open@0.00"}));
    EXPECT_EQ(animator->loopCount(), 2);

    events->fired.clear();
    animator->Play("Blink", 0.2f);  // t = 0.1 s
    // One step crosses two loop ends and must still fire each event in order. 1.2 s is 0.2 s into
    // the third pass, hence 0.4 of the 0.5 s length. The next Shut, at 1.25 s, is not reached.
    animator->Advance(1.1f);        // one hitch to 1.2 s: Shut 0.25, Open 0.5, Shut 0.75, Open 1.0
    EXPECT_EQ(events->fired, (std::vector<std::string>{"Shut@0.00", "Open@0.00", "Shut@0.00", "Open@0.00"}));
    EXPECT_NEAR(animator->normalizedTime(), 0.4f, 1e-4f);
}

TEST_F(AnimatorTest, HandlerPlayingAnotherStateEndsThePass) {
    // The handler calls Play while the animator is still sending out events. From then on the
    // remaining Swing events must not fire, and only those of Blink may follow.
    events->onEvent = [this](std::string_view name) {
        if (name == "Begin") animator->Play("Blink", 0.9f);
    };
    animator->Play("Swing");
    Run(1.0f);
    ASSERT_FALSE(events->fired.empty());
    // The first frame is 0.1 s long, which puts the arm at x = 0.2 when Begin fires.
    EXPECT_EQ(events->fired.front(), "Begin@0.20");  // with the first frame's pose
    for (size_t i = 1; i < events->fired.size(); ++i) {
        EXPECT_EQ(events->fired[i].find("Mid"), std::string::npos);
        EXPECT_EQ(events->fired[i].find("End"), std::string::npos);
    }
    EXPECT_EQ(animator->currentState(), "Blink");
}

TEST_F(AnimatorTest, MissingChildIsReportedOnceAndSkipped) {
    // The nail leaves the tree after the clips have already played on it, so its path no longer
    // leads anywhere when Swing starts again.
    nail->SetParent(nullptr);
    animator->Play("Swing", 0.5f);
    Run(0.5f);
    int reports = 0;
    // Each matching line adds one. Play and the five frames after it all meet the missing path,
    // yet only one report may appear.
    for (const std::string& line : logLines) reports += line.find("arm/hand/nail") != std::string::npos;
    EXPECT_EQ(reports, 1);
    EXPECT_NEAR(arm->localPosition().x, 2.0f, 1e-4f) << "the other curves still play";
}

TEST(AnimatorOnScreenUI, FadesAndSwapsImagesAndTexts) {
    // A toast: its panel fades in and changes its picture, its label fades with it.
    constexpr const char* kToast = R"({"clips": [{"name": "Show", "length": 1, "curves": [
        {"path": "", "property": "color.a", "keys": [{"t": 0, "value": 0}, {"t": 1, "value": 1}]},
        {"path": "", "property": "sprite", "keys": [{"t": 0, "value": "UI/panel"}, {"t": 0.5, "value": "UI/panel_light"}]},
        {"path": "txt_toast", "property": "color", "keys": [{"t": 0, "value": [1, 0, 0, 0]}, {"t": 1, "value": [1, 0, 0, 1]}]}
    ]}]})";
    std::vector<std::string> errors;
    auto clips = std::make_shared<AnimationClipSet>(ParseAnimationClipSet(kToast, "toast.anim.json", errors));
    ASSERT_TRUE(errors.empty()) << errors.front();
    Time::Reset();
    Scene scene;
    GameObject* toast = scene.CreateObject("Toast", nullptr, false);
    auto* panel = toast->AddComponent<Image>();
    auto* label = scene.CreateObject("txt_toast", toast)->AddComponent<Text>();
    // This clip set names no default state, so activating the toast has to start its only clip.
    toast->AddComponent<Animator>()->SetClips(clips);
    toast->SetActive(true);
    for (int i = 0; i < 12; ++i) scene.Frame(0.0625f);  // 0.75 s
    EXPECT_NEAR(panel->color.a, 0.75f, 1e-4f);
    // The panel's curve touches alpha alone, so red keeps the value the image started with.
    EXPECT_NEAR(panel->color.r, 1.0f, 1e-4f) << "alpha curves keep the rest of the colour";
    EXPECT_EQ(panel->sprite, "UI/panel_light");
    EXPECT_NEAR(label->color.a, 0.75f, 1e-4f);
    // The label's curve sets all four channels, and both its keys are red, so green must be 0.
    EXPECT_NEAR(label->color.g, 0.0f, 1e-4f);
}

// --- clip files ----------------------------------------------------------------------

TEST(AnimationClipFile, ErrorsNameTheFilePlaceAndProblem) {
    struct Case {
        const char* text;
        const char* expected;  // substring of one error
    };
    // Places are written as paths with indices from 0: /clips/0/curves/0/keys/1/t is the second
    // key of the first curve. Broken number syntax has no such path, so 1e400 is reported by line
    // and column, and column 36 is where the number begins. 1e300 fits a double but not a float,
    // and 5e38 is just past the float limit of about 3.4e38.
    const std::vector<Case> cases = {
        {"{\"clips\": [", "bad.anim.json: not valid JSON"},
        {"[]", "bad.anim.json: (root): must be an object"},
        {"{}", "bad.anim.json: /clips: required"},
        {R"({"clips": [{"length": 1}]})", "bad.anim.json: /clips/0/name: required"},
        {R"({"clips": [{"name": "A", "curves": [{"property": "wobble", "keys": [{"t": 0, "value": 1}]}]}]})",
         "/clips/0/curves/0/property: unknown property \"wobble\""},
        {R"({"clips": [{"name": "A", "curves": [{"property": "localRotation", "keys": [{"t": 0, "value": 1}, {"t": "x", "value": 2}]}]}]})",
         "/clips/0/curves/0/keys/1/t: must be a number"},
        {R"({"clips": [{"name": "A", "curves": [{"property": "localRotation", "keys": [{"t": 1, "value": 1}, {"t": 0.5, "value": 2}]}]}]})",
         "/clips/0/curves/0/keys/1/t: keys must be in time order"},
        {R"({"clips": [{"name": "A", "curves": [{"property": "localPosition", "keys": [{"t": 0, "value": 3}]}]}]})",
         "/clips/0/curves/0/keys/0/value: must be [x, y]"},
        {R"({"clips": [{"name": "A", "curves": [{"property": "color", "keys": [{"t": 0, "value": "#12"}]}]}]})",
         "/clips/0/curves/0/keys/0/value: colour string"},
        {R"({"clips": [{"name": "A", "curves": [{"property": "active", "keys": [{"t": 0, "value": 1}]}]}]})",
         "/clips/0/curves/0/keys/0/value: must be true or false"},
        {R"({"clips": [{"name": "A", "curves": [{"property": "sprite", "keys": []}]}]})",
         "/clips/0/curves/0/keys: required"},
        {R"({"clips": [{"name": "A", "length": 0.5, "events": [{"t": 1, "name": "Late"}]}]})",
         "/clips/0/length: is shorter than a key or event"},
        {R"({"clips": [{"name": "A", "events": [{"t": 0}]}]})", "/clips/0/events/0/name: required"},
        {R"({"clips": [{"name": "A", "loop": true}]})", "/clips/0/length: a looping clip needs a length above 0"},
        {R"({"clips": [{"name": "A"}, {"name": "A"}]})", "/clips/1/name: another clip is already called \"A\""},
        {R"({"defaultState": "B", "clips": [{"name": "A"}]})", "/defaultState: no clip is called \"B\""},
        // Numbers a double or a float cannot hold: an error, never an exception or an infinite key.
        {R"({"clips": [{"name": "A", "length": 1e400}]})", "line 1, column 36: the number 1e400 is beyond"},
        {R"({"clips": [{"name": "A", "curves": [{"property": "localRotation", "keys": [{"t": 0, "value": 1e300}]}]}]})",
         "/clips/0/curves/0/keys/0/value: is out of range"},
        {R"({"clips": [{"name": "A", "curves": [{"property": "localScale", "keys": [{"t": 5e38, "value": 1}]}]}]})",
         "/clips/0/curves/0/keys/0/t: is out of range"},
        {R"({"clips": [{"name": "A", "curves": [{"property": "localScale", "keys": [{"t": 0, "value": -1e39}]}]}]})",
         "/clips/0/curves/0/keys/0/value: is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> errors;
        ParseAnimationClipSet(c.text, "bad.anim.json", errors);
        ASSERT_FALSE(errors.empty());
        bool found = false;
        // One bad text may give several errors, so the expected one may stand anywhere in the
        // list.
        for (const std::string& e : errors) found = found || e.find(c.expected) != std::string::npos;
        EXPECT_TRUE(found) << "got: " << errors.front();
    }
}

TEST(AnimationClipFile, LengthDefaultsToTheLastKeyAndEventsSortByTime) {
    std::vector<std::string> errors;
    // The clip gives no length, so it takes the latest time, the key at 0.4 s. Its events are
    // written out of order on purpose.
    AnimationClipSet set = ParseAnimationClipSet(
        R"({"clips": [{"name": "A", "curves": [{"path": ".", "property": "localScale.x",
             "keys": [{"t": 0, "value": 1}, {"t": 0.4, "value": 2}]}],
             "events": [{"t": 0.3, "name": "b"}, {"t": 0.1, "name": "a"}]}]})",
        "ok.anim.json", errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(set.clips.size(), 1u);
    const AnimationClip& clip = set.clips[0];
    EXPECT_FLOAT_EQ(clip.length, 0.4f);
    EXPECT_EQ(clip.curves[0].path, "") << "\".\" is the animated object itself";
    EXPECT_EQ(clip.events[0].name, "a");
    // A missing default is left empty and the parser does not fill in the first clip's name.
    EXPECT_FALSE(set.defaultState.has_value());
}

}  // namespace
}  // namespace ry::test
