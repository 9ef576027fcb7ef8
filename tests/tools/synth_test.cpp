// The sound synthesiser, run as the build runs it: recipe in, WAV out.

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/tools/tool_runner.hpp"

namespace ry {
namespace {

namespace fs = std::filesystem;

// Filled by ReadWav, and meaningful only when that returned true: a refused file can leave some of
// the fields set.
struct Wav {
    int sampleRate = 0, channels = 0, bits = 0;
    std::vector<int16_t> samples;
};

// Binary mode keeps the bytes untouched, which the byte-for-byte comparison needs. A file that
// can't be opened gives an empty string, which ReadWav then refuses as too short.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Reads the canonical 44-byte-header files the synthesiser writes.
bool ReadWav(const fs::path& p, Wav& out) {
    std::string b = ReadBytes(p);
    // The size test comes first so that the fixed offsets below stay inside the string. compare
    // returns non-zero on a mismatch, so each of these terms means "not such a file".
    if (b.size() < 44 || b.compare(0, 4, "RIFF") || b.compare(8, 4, "WAVE") || b.compare(36, 4, "data")) return false;
    // Numbers are stored low byte first. The cast to uint8_t stops a byte of 0x80 or more from
    // being sign-extended where char is signed: the bytes 44 AC 00 00 must give 0xAC44, which is
    // 44100.
    auto u16 = [&](size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); };
    auto u32 = [&](size_t at) { return uint32_t(u16(at)) | uint32_t(u16(at + 2)) << 16; };
    if (u16(20) != 1) return false;  // PCM
    out.channels = u16(22);
    out.sampleRate = static_cast<int>(u32(24));
    out.bits = u16(34);
    uint32_t bytes = u32(40);
    // The samples must fill the rest of the file exactly, so a cut-off file or one with a further
    // chunk is refused. A clip of 11025 samples has 22050 data bytes and is 22094 bytes long.
    if (44 + bytes != b.size()) return false;
    out.samples.resize(bytes / 2);
    // Copied without swapping bytes, which relies on the host being little-endian like the file.
    std::memcpy(out.samples.data(), b.data() + 44, bytes);
    return true;
}

// The result is an int because the magnitude of -32768 is 32768, one more than int16_t can hold.
// No samples give 0.
int Peak(const Wav& w) {
    int peak = 0;
    for (int16_t s : w.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

// A peak of 32767 is 0 dBFS and one of about 8231 is -12. Silence gives minus infinity, which
// fails the EXPECT_NEAR checks.
double PeakDbfs(const Wav& w) { return 20.0 * std::log10(Peak(w) / 32767.0); }

// Gives each test a folder that is removed after it. Tests run in one process reuse the same
// folder name one after another, so the removal also keeps their files apart.
class SynthTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("ragyard_synth_" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    test::ToolRun Synth(const fs::path& recipe, const fs::path& out) {
        return test::RunTool("synth/ragyard_synth", test::Quote(recipe.string()) + " " + test::Quote(out.string()));
    }
    // The temporary stream closes at the end of its statement, so the text is on disk before the
    // returned path reaches the tool.
    fs::path WriteRecipe(const std::string& name, const std::string& text) {
        fs::path p = dir_ / name;
        std::ofstream(p) << text;
        return p;
    }

    fs::path dir_;
    const fs::path fixture_ = fs::path(RAGYARD_TEST_FIXTURES) / "tools/synth/blip.json";
};

TEST_F(SynthTest, RecipeBecomesANormalisedDeterministicClip) {
    auto run = Synth(fixture_, dir_ / "a.wav");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Wav wav;
    ASSERT_TRUE(ReadWav(dir_ / "a.wav", wav));
    EXPECT_EQ(wav.sampleRate, 44100);
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.bits, 16);
    EXPECT_EQ(wav.samples.size(), 11025u) << "0.25 s at 44.1 kHz";
    EXPECT_NEAR(PeakDbfs(wav), -12.0, 0.05);
    EXPECT_FALSE(fs::exists(dir_ / "a.wav.tmp"));

    // A second run is a new process, so equal bytes show that nothing such as the time or the
    // output name gets into the clip.
    ASSERT_EQ(Synth(fixture_, dir_ / "b.wav").exitCode, 0);
    EXPECT_EQ(ReadBytes(dir_ / "a.wav"), ReadBytes(dir_ / "b.wav")) << "same recipe, same bytes";

    // Starts from the parsed fixture so that everything but the seed and the peak stays as it was.
    // A peak of -3 dBFS is a sample value of about 23197.
    auto recipe = nlohmann::json::parse(ReadBytes(fixture_));
    recipe["seed"] = 4;
    recipe["peak"] = -3;
    ASSERT_EQ(Synth(WriteRecipe("c.json", recipe.dump()), dir_ / "c.wav").exitCode, 0);
    Wav other;
    ASSERT_TRUE(ReadWav(dir_ / "c.wav", other));
    EXPECT_NE(other.samples, wav.samples) << "another seed, other noise";
    EXPECT_NEAR(PeakDbfs(other), -3.0, 0.05);
    EXPECT_LT(Peak(other), 32767) << "never clipped";
}

// Every shipped recipe, as built into the asset folder.
TEST_F(SynthTest, GameSoundsHaveTheirLengthAndSitAtMinus12Dbfs) {
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(RAGYARD_ASSET_SOURCE_DIR) / "sounds")) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().string());
        // Keeps the subfolder, so a recipe a/b.json under sounds is looked up as a/b.wav in the
        // built sounds folder.
        fs::path rel = fs::relative(entry.path(), fs::path(RAGYARD_ASSET_SOURCE_DIR) / "sounds");
        fs::path wavPath = fs::path(RAGYARD_ASSET_BUILD_DIR) / "sounds" / rel.replace_extension(".wav");
        Wav wav;
        ASSERT_TRUE(ReadWav(wavPath, wav)) << wavPath;
        double duration = nlohmann::json::parse(ReadBytes(entry.path())).at("duration").get<double>();
        // Rounds to the nearest sample, since duration times 44100 may land just below a whole
        // number and truncating would then lose one.
        EXPECT_EQ(static_cast<long>(wav.samples.size()), std::lround(duration * 44100));
        EXPECT_NEAR(PeakDbfs(wav), -12.0, 0.05);
        EXPECT_EQ(wav.samples.back(), 0) << "faded out, no click at the end";
        ++checked;
    }
    // Without a floor the test would pass on a folder where no recipe was found. More recipes than
    // this are fine.
    EXPECT_GE(checked, 13);
}

TEST_F(SynthTest, BadRecipesNameTheFileAndTheProblem) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // Each problem is the text expected right after the recipe's path: a line and column when the
    // JSON doesn't parse, otherwise the path of the field. The misspelt "sqare" and "gian" are
    // deliberate, as the tool has to quote them back.
    const Case cases[] = {
        {"{\n  \"duration\": 0.1,\n  \"layers\": [ }\n", ": line 3, column 15: invalid JSON"},
        {R"({"layers": [{"source": "noise"}]})", ": /duration: missing required number"},
        {R"({"duration": 0.1, "layers": []})", ": /layers: a recipe needs at least one layer"},
        {R"({"duration": 0.1, "layers": [{"source": "tone", "wave": "sqare", "freq": 100}]})",
         ": /layers/0/wave: unknown value 'sqare' (expected one of sine, square, saw, triangle)"},
        {R"({"duration": 0.1, "layers": [{"source": "noise", "gian": 2}]})", ": /layers/0/gian: unknown field 'gian'"},
        {R"({"duration": 0.1, "layers": [{"source": "noise", "filter": {"type": "lowpass", "cutoff": -5}}]})",
         ": /layers/0/filter/cutoff: -5 is outside 10..20000"},
        {R"({"duration": 0.1, "layers": [{"source": "ring", "freq": 300, "partials": [{"ratio": 1}]}]})",
         ": /layers/0/partials/0/decay: missing required number"},
        {R"({"duration": 0.1, "layers": [{"source": "noise", "gain": 0}]})", ": /layers: the recipe renders to silence"},
        {R"({"duration": 0.1, "layers": [{"source": "noise", "start": 0.2}]})",
         ": /layers/0/start: the layer starts after the clip has ended"},
        {R"([1, 2])", ": /: a recipe is a JSON object"},
        // Used to escape as the JSON library's number-overflow exception and abort the tool.
        {R"({"duration": 1e400, "layers": []})",
         ": line 1, column 14: invalid JSON (the number 1e400 is beyond the range of a double)"},
    };
    int i = 0;
    for (const auto& c : cases) {
        fs::path recipe = WriteRecipe("bad" + std::to_string(i) + ".json", c.text);
        // The number goes up only here, after the recipe's name has used it, so both files of a
        // case share one number.
        fs::path out = dir_ / ("bad" + std::to_string(i++) + ".wav");
        auto run = Synth(recipe, out);
        EXPECT_EQ(run.exitCode, 1) << c.text;
        EXPECT_NE(run.output.find(recipe.string() + c.problem), std::string::npos)
            << "recipe: " << c.text << "\noutput: " << run.output;
        EXPECT_FALSE(fs::exists(out)) << "no clip from a bad recipe";
    }
    // Compares the whole output, so a missing recipe must give this single line and nothing else.
    EXPECT_EQ(Synth(dir_ / "absent.json", dir_ / "x.wav").output, (dir_ / "absent.json").string() + ": cannot open recipe\n");
}

}  // namespace
}  // namespace ry
