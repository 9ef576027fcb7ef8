/*
 * Checks that AudioClip loads a generated sound with the right length and format with and without
 * an audio device, and that ReadClipInfo works out rate, channels and length from WAV and Ogg
 * headers. The clip tests compare a loaded clip with the "duration" in the JSON recipe of the same
 * sound. The header tests assemble their input with the Put helpers, save it through Write into a
 * temporary folder and hand the path to the reader, so the wanted lengths follow from numbers in
 * the test itself.
 */
#include "engine/audio/audio_clip.hpp"

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/clip_info.hpp"
#include "tests/engine/audio/audio_test_support.hpp"

namespace ry {
namespace {

namespace fs = std::filesystem;

// A missing recipe or one without a "duration" throws here, which ends the calling test as a
// failure instead of giving a made-up length.
double RecipeDuration(const std::string& name) {
    std::ifstream in(std::string(RAGYARD_ASSET_SOURCE_DIR) + "/sounds/" + name + ".json");
    return nlohmann::json::parse(in).at("duration").get<double>();
}

class AudioClipTest : public test::AudioTest {};

TEST_F(AudioClipTest, GeneratedClipHasTheRecipeLengthWithAndWithoutDevice) {
    const double expected = RecipeDuration("ui_click");
    for (bool device : {true, false}) {
        SCOPED_TRACE(device ? "dummy driver" : "no-audio mode");
        device ? UseDummyDriver() : UseNoAudioMode();
        std::string error;
        auto clip = AudioClip::Load("Sounds/ui_click", &error);
        ASSERT_TRUE(clip) << error;
        // A clip holds a whole number of samples, so its length may differ from the recipe by up
        // to one sample.
        EXPECT_NEAR(clip->length(), expected, 1.0 / 44100);
        EXPECT_EQ(clip->sampleRate(), 44100);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->name(), "Sounds/ui_click");
        // The chunk must exist exactly when a device is open; in no-audio mode the clip still
        // knows its length and format without one.
        EXPECT_EQ(clip->chunk() != nullptr, AudioDevice::IsOpen());
        EXPECT_EQ(AudioClip::Load("Sounds/ui_click"), clip) << "clips are shared through the cache";
    }
}

// Both refusals happen in no-audio mode, so a bad path is noticed even where nothing could be
// heard.
TEST_F(AudioClipTest, BadPathsAreRefusedWithTheirName) {
    UseNoAudioMode();
    std::string error;
    EXPECT_FALSE(AudioClip::Load("Sounds/NoSuchSound", &error));
    EXPECT_NE(error.find("'Sounds/NoSuchSound'"), std::string::npos) << error;
    // The message carries the name as asked for and the file it was mapped to, with the folder in
    // lower case and ".wav" added.
    EXPECT_NE(error.find("sounds/NoSuchSound.wav"), std::string::npos) << error;
    // A path that climbs with ".." gets its own message, different from that of a missing file.
    EXPECT_FALSE(AudioClip::Load("../etc/passwd", &error));
    EXPECT_NE(error.find("not a safe"), std::string::npos) << error;
}

// Builds small sound files byte by byte to exercise the header reader.
class ClipInfoTest : public ::testing::Test {
protected:
    // The process id in the folder name keeps test processes that run side by side from deleting
    // each other's files.
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("ragyard_clipinfo_" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::string path = (dir_ / name).string();
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the path is returned.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return path;
    }
    static void Put(std::vector<uint8_t>& b, const std::string& s) { b.insert(b.end(), s.begin(), s.end()); }
    // Lowest byte first, as WAV and Ogg store numbers: 22050 is 0x5622 and becomes 22 56 00 00.
    static void Put32(std::vector<uint8_t>& b, uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    static void Put16(std::vector<uint8_t>& b, uint16_t v) {
        b.push_back(static_cast<uint8_t>(v)), b.push_back(static_cast<uint8_t>(v >> 8));
    }
    static void Put64(std::vector<uint8_t>& b, uint64_t v) { Put32(b, uint32_t(v)), Put32(b, uint32_t(v >> 32)); }

    // 16-bit stereo 22050 Hz WAV whose data size field says `declared` bytes.
    std::vector<uint8_t> Wav(uint32_t frames, uint32_t declared) {
        std::vector<uint8_t> b;
        Put(b, "RIFF"), Put32(b, 0), Put(b, "WAVE");
        // The size says 3 but four bytes follow. A reader that skips only 3 would look for "fmt "
        // one byte too early.
        Put(b, "LIST"), Put32(b, 3), Put(b, "abc"), b.push_back(0);  // odd chunk, padded
        // Two channels of 16 bits make 4 bytes a frame, hence the byte rate of 22050 * 4.
        Put(b, "fmt "), Put32(b, 16), Put16(b, 1), Put16(b, 2), Put32(b, 22050), Put32(b, 22050 * 4);
        Put16(b, 4), Put16(b, 16);
        Put(b, "data"), Put32(b, declared);
        // The real data follows `frames` alone, so a test can make it disagree with the declared
        // size.
        b.resize(b.size() + frames * 4, 0);
        return b;
    }

    // An Ogg Vorbis stream reduced to what the reader needs: the identification
    // header on the first page and a granule position on the last.
    std::vector<uint8_t> Ogg(uint32_t rate, uint64_t lastGranule) {
        std::vector<uint8_t> b;
        Put(b, "OggS"), b.push_back(0), b.push_back(2), Put64(b, 0), Put32(b, 1), Put32(b, 0), Put32(b, 0);
        b.push_back(1), b.push_back(30);  // one segment of 30 bytes
        b.push_back(1), Put(b, "vorbis"), Put32(b, 0), b.push_back(2), Put32(b, rate);
        b.resize(b.size() + 12, 0);
        // Flag 4 marks the last page. Its granule position is the sample count of the whole
        // stream, so 88200 at 44100 Hz gives 2 seconds.
        Put(b, "OggS"), b.push_back(0), b.push_back(4), Put64(b, lastGranule), Put32(b, 1), Put32(b, 1);
        Put32(b, 0), b.push_back(1), b.push_back(4), Put32(b, 0);
        return b;
    }

    fs::path dir_;
};

TEST_F(ClipInfoTest, ReadsLengthsFromHeaders) {
    ClipInfo info;
    std::string error;
    ASSERT_TRUE(ReadClipInfo(Write("a.wav", Wav(11025, 11025 * 4)), info, error)) << error;
    EXPECT_EQ(info.sampleRate, 22050);
    EXPECT_EQ(info.channels, 2);
    // 11025 frames at 22050 Hz last half a second.
    EXPECT_DOUBLE_EQ(info.lengthSeconds, 0.5);

    // A streaming writer's unset size: the file's real end counts.
    ASSERT_TRUE(ReadClipInfo(Write("b.wav", Wav(22050, 0xFFFFFFFFu)), info, error)) << error;
    EXPECT_DOUBLE_EQ(info.lengthSeconds, 1.0);

    ASSERT_TRUE(ReadClipInfo(Write("c.ogg", Ogg(44100, 88200)), info, error)) << error;
    EXPECT_EQ(info.sampleRate, 44100);
    EXPECT_DOUBLE_EQ(info.lengthSeconds, 2.0);
}

TEST_F(ClipInfoTest, ReportsFilesItCannotRead) {
    struct Case {
        std::string name;
        std::vector<uint8_t> bytes;
        std::string problem;
    };
    std::vector<uint8_t> headerOnly = Wav(0, 0);
    // Twelve bytes keep only "RIFF", its size and "WAVE", so the reader runs out before it meets a
    // chunk.
    headerOnly.resize(12);
    const Case cases[] = {
        {"text.wav", {'h', 'e', 'l', 'l', 'o'}, "not a WAV or Ogg file"},
        {"short.wav", headerOnly, "truncated WAV header"},
        {"short.ogg", {'O', 'g', 'g', 'S', 0, 2}, "truncated Ogg page"},
    };
    for (const auto& c : cases) {
        ClipInfo info;
        std::string error;
        EXPECT_FALSE(ReadClipInfo(Write(c.name, c.bytes), info, error)) << c.name;
        // The whole text is compared, so rewording an error in the reader means changing it here
        // too.
        EXPECT_EQ(error, c.problem) << c.name;
    }
    ClipInfo info;
    std::string error;
    EXPECT_FALSE(ReadClipInfo((dir_ / "absent.wav").string(), info, error));
    EXPECT_EQ(error, "cannot open file");
}

}  // namespace
}  // namespace ry
