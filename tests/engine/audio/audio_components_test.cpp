/*
 * Checks that the registered "AudioSource" factory turns JSON fields into a working component and
 * reports bad fields by their place. Build does the full round for each test: it parses the text,
 * wraps it in a FieldReader with a fixed file name and JSON path, runs the factory on a new object
 * in the scene and returns the reader's errors.
 */
#include "engine/audio/audio_components.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_source.hpp"
#include "engine/core/scene.hpp"
#include "engine/resources/component_registry.hpp"
#include "tests/engine/audio/audio_test_support.hpp"

namespace ry {
namespace {

class AudioRegistryTest : public test::AudioTest {
protected:
    // No-audio mode lets the factory load clips without an output device.
    void SetUp() override {
        UseNoAudioMode();
        RegisterAudioComponents(registry_);
    }

    // Runs the "AudioSource" factory on `fields`; returns the errors it reported.
    std::vector<std::string> Build(const char* fields, AudioSource** out = nullptr) {
        auto json = nlohmann::json::parse(fields);
        FieldReader reader(json, "templates/Sounds/Test.json", "/components/0");
        const auto* factory = registry_.Find("AudioSource");
        EXPECT_TRUE(factory);
        Component* c = (*factory)(reader, *scene_.CreateObject("obj"));
        // The cast gives null if the factory built some other type, and the caller checks for
        // that.
        if (out) *out = dynamic_cast<AudioSource*>(c);
        return reader.errors();
    }

    ComponentRegistry registry_;
    Scene scene_;
};

TEST_F(AudioRegistryTest, ReadsEveryField) {
    AudioSource* src = nullptr;
    auto errors = Build(R"({"clip": "Sounds/SteelHit", "loop": true, "volume": 0.25,
                            "playOnAwake": true, "group": "Music"})",
                        &src);
    // errors[0] is read only when this check fails, and then the list has at least one entry.
    ASSERT_TRUE(errors.empty()) << errors[0];
    ASSERT_TRUE(src && src->clip());
    EXPECT_EQ(src->clip()->name(), "Sounds/SteelHit");
    EXPECT_TRUE(src->loop());
    EXPECT_TRUE(src->playOnAwake());
    EXPECT_FLOAT_EQ(src->volume(), 0.25f);
    EXPECT_EQ(src->group(), AudioMixer::Main().FindGroup("Music"));
}

TEST_F(AudioRegistryTest, NamesTheFieldOfEachProblem) {
    // All three fields are wrong at once, so the factory must go on reading after a bad field and
    // report them in the order clip, volume, group.
    auto errors = Build(R"({"clip": "Sounds/Nope", "volume": 3, "group": "Voices"})");
    // This has to stop the test on a wrong count, because the lines below index the list.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("templates/Sounds/Test.json: /components/0/clip: no sound file for 'Sounds/Nope'"),
              std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("/components/0/volume"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("/components/0/group: unknown mixer group 'Voices'"), std::string::npos) << errors[2];
}

}  // namespace
}  // namespace ry
