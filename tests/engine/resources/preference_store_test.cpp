/*
 * Exercises a key-value store kept in one JSON file, mostly by writing with one store object and
 * reading back with a second, so that the values can have come only from disk. Setting a value
 * marks the store as changed, and either Save or enough Tick time then writes it out through a
 * temporary file beside the real one. Faults are planted directly in the folder: damaged content,
 * a blocked temporary name, links. The last test uses the process-wide shared store, so it has to
 * undo its settings before it ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/resources/preference_autosave.hpp"
#include "engine/resources/preference_store.hpp"
#include "test_components.hpp"

namespace ry::test {
namespace {

namespace fs = std::filesystem;

// Read in binary so that comparisons are byte for byte. A file that cannot be opened gives an
// empty string.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Replaces any earlier content. The stream closes on return, so the text is on file before the
// caller goes on.
void WriteFile(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

// Each test gets a fresh folder (under the test data folder ctest sets up).
class Preferences : public ::testing::Test {
protected:
    void SetUp() override {
        const char* base = std::getenv("RAGYARD_DATA_DIR");
        // An unset or empty variable falls back to the system's temporary folder. mkdtemp
        // overwrites the XXXXXX in place, so it needs a writable string, and it does not create
        // parent folders, hence the call before it.
        std::string tmpl = (fs::path(base && *base ? base : fs::temp_directory_path().string()) /
                            "prefs-test-XXXXXX")
                               .string();
        fs::create_directories(fs::path(tmpl).parent_path());
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        // The name must match the one the shared store picks inside its data folder, which the
        // last test compares.
        file = dir / "prefs.json";
    }
    void TearDown() override { fs::remove_all(dir); }

    // Finds the files that Load has moved aside. Directory order is unspecified, so callers should
    // not depend on which copy comes first.
    std::vector<fs::path> CorruptCopies() const {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().starts_with("prefs.json.corrupt-")) out.push_back(e.path());
        return out;
    }

    fs::path dir;
    fs::path file;
};

TEST_F(Preferences, ValuesRoundTripExactlyThroughTheFile) {
    // Chosen for what a decimal round trip can lose: the sign of zero, the smallest denormal, the
    // largest finite value, and infinity, which JSON numbers cannot express. 16777217 is 2^24 + 1,
    // which a float already rounds to 16777216.
    const float floats[] = {0.1f,
                            1.0f / 3.0f,
                            -0.0f,
                            16777217.0f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::infinity()};
    const int ints[] = {0, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    const std::string strings[] = {"", "plain", "quote \" and \\ back", "ünïcødé ✓", "line\nbreak"};
    {
        PreferenceStore s(file.string());
        for (size_t i = 0; i < std::size(floats); ++i) s.SetFloat("f" + std::to_string(i), floats[i]);
        for (size_t i = 0; i < std::size(ints); ++i) s.SetInt("i" + std::to_string(i), ints[i]);
        for (size_t i = 0; i < std::size(strings); ++i) s.SetString("s" + std::to_string(i), strings[i]);
        // Kept out of the table because a NaN need not come back with the same bits; isnan checks
        // it below.
        s.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        s.Save();
        EXPECT_FALSE(s.HasUnsavedChanges());
    }
    PreferenceStore s(file.string());
    s.Load();
    for (size_t i = 0; i < std::size(floats); ++i) {
        float back = s.GetFloat("f" + std::to_string(i), 42);
        // Compares bits because -0.0f == 0.0f would hide a lost sign. The default 42 is not in the
        // table, so a missing key fails as well.
        EXPECT_EQ(std::memcmp(&back, &floats[i], sizeof back), 0) << floats[i] << " came back as " << back;
    }
    for (size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(s.GetInt("i" + std::to_string(i), 42), ints[i]);
    for (size_t i = 0; i < std::size(strings); ++i) EXPECT_EQ(s.GetString("s" + std::to_string(i), "x"), strings[i]);
    EXPECT_TRUE(std::isnan(s.GetFloat("nan")));
}

// A key holds one value of one type. Reading never converts, and setting another type discards the
// old value.
TEST_F(Preferences, KeysTypesAndDeletion) {
    PreferenceStore s(file.string());
    s.SetInt("coins", 5);
    EXPECT_TRUE(s.HasKey("coins"));
    EXPECT_EQ(s.GetFloat("coins", 7.5f), 7.5f);  // a key read as another type gives the default
    EXPECT_EQ(s.GetString("coins", "none"), "none");
    s.SetString("coins", "many");  // setting another type replaces the value
    EXPECT_EQ(s.GetInt("coins", -1), -1);
    s.DeleteKey("coins");
    EXPECT_FALSE(s.HasKey("coins"));
    s.SetInt("a", 1);
    s.SetInt("b", 2);
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_FALSE(s.HasKey("b"));
}

TEST_F(Preferences, ChangesAreSavedAboutASecondLater) {
    PreferenceStore s(file.string());
    s.SetInt("level", 3);
    s.Tick(0.4);
    // The wait runs from the first unsaved change. After 0.4 + 0.4 = 0.8 seconds nothing is
    // written, and at 1.1 the file appears. Had this second change restarted the wait, only 0.7
    // would have passed by then.
    s.SetInt("level", 4);  // a later change does not push the save back
    s.Tick(0.4);
    EXPECT_FALSE(fs::exists(file));
    s.Tick(0.3);
    ASSERT_TRUE(fs::exists(file));
    EXPECT_FALSE(s.HasUnsavedChanges());
    PreferenceStore reread(file.string());
    reread.Load();
    EXPECT_EQ(reread.GetInt("level"), 4);

    // Nothing changed: ticking never rewrites the file.
    fs::remove(file);
    s.Tick(5);
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(Preferences, UnreadableFileIsMovedAsideAndDefaultsUsed) {
    // Text that does not parse is reported with the parser's message, and a wrong shape or type
    // with the JSON path of the value. 99999999999 is a valid JSON number but does not fit an int,
    // and an unknown section such as "colours" refuses the whole file.
    const std::pair<const char*, const char*> cases[] = {
        {"{\"ints\": {\"coins\": 3", "bad JSON"},
        {"[1, 2, 3]", "expected an object"},
        {"{\"ints\": {\"coins\": \"three\"}}", "/ints/coins"},
        {"{\"ints\": {\"coins\": 99999999999}}", "/ints/coins"},
        {"{\"floats\": {\"speed\": true}}", "/floats/speed"},
        {"{\"colours\": {}}", "/colours"},
        {"", "bad JSON"},
        // Numbers past what a double holds used to escape the loader as an exception.
        {"{\"floats\":{\"totalTimePlay\":1e400}}", "line 1, column 28: the number 1e400 is beyond the range"},
        {"{\"ints\": {\"coins\": -1e999}}", "-1e999 is beyond the range"},
    };
    for (auto [content, problem] : cases) {
        SCOPED_TRACE(content);
        // Clears the copy left by the previous case, so that the count of one below belongs to
        // this case.
        for (auto& p : CorruptCopies()) fs::remove(p);
        WriteFile(file, content);
        LogCapture log;
        PreferenceStore s(file.string());
        s.Load();
        // Nothing of a refused file may be kept, even where a readable "coins" comes before the
        // damage.
        EXPECT_FALSE(s.HasKey("coins"));
        ASSERT_EQ(log.Count(LogLevel::Error), 1) << log.All();
        EXPECT_NE(log.All().find(file.string()), std::string::npos) << log.All();
        EXPECT_NE(log.All().find(problem), std::string::npos) << log.All();
        EXPECT_FALSE(fs::exists(file));
        auto copies = CorruptCopies();
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(ReadFile(copies[0]), content);  // the player's file is kept as it was

        // Loading again finds no file: no second report, and new saves work.
        s.Load();
        s.SetInt("coins", 1);
        s.Save();
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(fs::exists(file));
        fs::remove(file);
    }
}

TEST_F(Preferences, FailedWriteKeepsTheOldFileAndRetries) {
    PreferenceStore s(file.string());
    s.SetInt("coins", 10);
    s.Save();
    const std::string good = ReadFile(file);

    // A directory where the temporary file goes makes every write fail, even as root.
    fs::create_directory(dir / "prefs.json.tmp");
    LogCapture log;
    s.SetInt("coins", 20);
    // This attempt fails and logs. The change stays pending, so the next Tick, at 2 seconds well
    // past the delay, tries again and fails without a second report.
    s.Save();
    s.Tick(2.0);
    EXPECT_TRUE(s.HasUnsavedChanges());
    EXPECT_EQ(ReadFile(file), good);
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.All();  // reported once, not every retry

    fs::remove(dir / "prefs.json.tmp");
    // With the obstacle gone, the same retry succeeds without a new Set or Save call.
    s.Tick(2.0);
    EXPECT_FALSE(s.HasUnsavedChanges());
    PreferenceStore reread(file.string());
    reread.Load();
    EXPECT_EQ(reread.GetInt("coins"), 20);
}

// Opening the temporary name through a link would write into the link's target, or create the
// target if it is missing, and renaming the link would turn prefs.json into a link. A stale
// partial file must not block the save either.
TEST_F(Preferences, SaveNeverWritesThroughWhatIsLeftAtTheTemporaryName) {
    const fs::path temp = dir / "prefs.json.tmp";
    const fs::path victim = dir / "victim.txt";
    struct Case {
        const char* name;
        std::function<void()> plant;
    };
    const Case cases[] = {
        {"a link to another file", [&] { fs::create_symlink(victim, temp); }},
        {"a link to nowhere", [&] { fs::create_symlink(dir / "nowhere", temp); }},
        {"a temporary file a crash left behind", [&] { WriteFile(temp, "{\"ints\": {\"half"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rewritten for each case so that the later comparison starts from known content.
        WriteFile(victim, "keep me");
        c.plant();
        PreferenceStore s(file.string());
        s.SetInt("coins", 7);
        s.Save();
        EXPECT_FALSE(s.HasUnsavedChanges());
        EXPECT_EQ(ReadFile(victim), "keep me");
        EXPECT_FALSE(fs::exists(dir / "nowhere"));
        EXPECT_FALSE(fs::is_symlink(file)) << "the save must be a file of its own";
        // exists on a path follows links and would call a dangling link absent. symlink_status
        // looks at the link itself, so this proves the name is free.
        EXPECT_FALSE(fs::exists(fs::symlink_status(temp)));
        PreferenceStore reread(file.string());
        reread.Load();
        EXPECT_EQ(reread.GetInt("coins"), 7);
        fs::remove(file);
    }
}

// Both keys and values are checked when set, because the JSON library throws when asked to write
// ill-formed UTF-8, and one bad string would then block every later save.
TEST_F(Preferences, TextThatIsNotUtf8IsRefusedAndNothingIsLost) {
    PreferenceStore s(file.string());
    s.SetString("name", "tomato");
    s.SetInt("coins", 3);
    s.Save();
    LogCapture log;
    EXPECT_FALSE(s.SetString("name", "tom\xff"));
    EXPECT_FALSE(s.SetString("name", "\xed\xa0\x80"));  // a lone surrogate half
    EXPECT_FALSE(s.SetInt("coins\xc3", 4));
    EXPECT_FALSE(s.SetFloat("\x80", 1.5f));
    // Each refused call logs its own line, unlike a failing write, which is reported once across
    // retries.
    EXPECT_EQ(log.Count(LogLevel::Error), 4) << log.All();
    EXPECT_NE(log.All().find("\"name\": it is not valid UTF-8"), std::string::npos) << log.All();
    EXPECT_EQ(s.GetString("name"), "tomato");
    EXPECT_FALSE(s.HasUnsavedChanges()) << "a refused value changes nothing";

    // The store still saves: later values and the earlier ones all reach the file.
    EXPECT_TRUE(s.SetInt("level", 2));
    s.Save();
    EXPECT_FALSE(s.HasUnsavedChanges());
    PreferenceStore reread(file.string());
    reread.Load();
    EXPECT_EQ(reread.GetString("name"), "tomato");
    EXPECT_EQ(reread.GetInt("coins"), 3);
    EXPECT_EQ(reread.GetInt("level"), 2);
}

TEST_F(Preferences, DataFolderOverrideWinsAndSharedStoreUsesIt) {
    PreferenceStore::SetDataFolderOverride(dir.string());
    EXPECT_EQ(PreferenceStore::DataFolder(), dir.string());
    PreferenceStore& shared = PreferenceStore::Get();
    shared.Load();
    EXPECT_EQ(shared.FilePath(), file.string());
    shared.SetString("name", "tomato");
    {
        // The autosave system ticks the shared store on real time, paused or not.
        Scene scene;
        PreferenceAutosaveSystem autosave;
        scene.AddSystem(&autosave);
        Time::SetTimeScale(0);
        // At most 10 frames of 0.2 are 2 seconds, about twice the save delay, and the loop stops
        // as soon as the file exists. With the time scale at 0, scaled time would never get there.
        for (int i = 0; i < 10 && !fs::exists(file); ++i) scene.Frame(0.2);
        Time::SetTimeScale(1);
        // Must come before the block ends: autosave is declared after scene and so is destroyed
        // first, while the scene would still hold its pointer.
        scene.RemoveSystem(&autosave);
    }
    EXPECT_TRUE(fs::exists(file));
    EXPECT_FALSE(shared.HasUnsavedChanges());
    // The shared store lives as long as the process. Emptying and saving it while the override
    // still points at the test folder leaves no value or pending change for whoever uses it next.
    shared.DeleteAll();
    shared.Save();
    PreferenceStore::SetDataFolderOverride({});
}

}  // namespace
}  // namespace ry::test
