// The asset checker, run as the build runs it on small asset folders.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/tools/tool_runner.hpp"

namespace ry {
namespace {

namespace fs = std::filesystem;

// Runs the checker on one asset folder and hands back its exit code and printed text, which is all
// the tests judge by. The flags go in unquoted ahead of the path, so one string can hold several,
// while the path passes through Quote.
test::ToolRun Check(const fs::path& assets, const std::string& flags = "") {
    return test::RunTool("assetcheck/ragyard_assetcheck", flags + " " + test::Quote(assets.string()));
}

// Counts occurrences, so two on one line count twice. The search resumes one character after each
// hit, not after the whole match.
int CountLines(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(AssetCheck, ReportsEachMissingPathWithFileAndPlace) {
    const fs::path assets = fs::path(RAGYARD_TEST_FIXTURES) / "tools/assetcheck";
    const std::string tmpl = (assets / "templates/Items/Crate.json").string();
    const std::string table = (assets / "data/dataItems.csv").string();
    auto run = Check(assets);
    EXPECT_EQ(run.exitCode, 1) << run.output;

    const std::string clipFile = (assets / "templates/Items/CrateLid.anim.json").string();
    // Each entry is the start of a report; some stop before the closing bracket. Places in JSON
    // count from zero, so sprites/1 is the second sprite.
    const std::vector<std::string> expected = {
        tmpl + ": /components/2/debrisPrefab: missing template 'Items/Splinters' (no templates/Items/Splinters.json)",
        tmpl + ": /children/1/components/0/sprites/1: missing sprite 'UI/flags,flags_blue' (no sprite 'flags_blue' in sheet art/UI/flags.json",
        // The sprite library reads a sheet's sprite only as "sheet,name".
        tmpl + ": /children/1/components/0/sprites/3: missing sprite 'UI/flags/flags_green' (no art/UI/flags/flags_green.svg or .png",
        tmpl + ": /children/2/components/0/otherPath: missing resource 'Nowhere/Thing'",
        tmpl + ": /children/3/components/1/clips: missing animation clip file 'Items/NoSuchClips' (no templates/Items/NoSuchClips.anim.json)",
        clipFile + ": /clips/0/curves/1/keys/1/value: missing sprite 'UI/lid_open'",
        table + ": line 3, column spriteUIPath: missing sprite 'UI/barrel' (no art/UI/barrel.svg",
        table + ": line 3, column prefabPath: missing template 'Items/Barrel'",
    };
    for (const auto& line : expected) EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
    // Present art, "sheet,name" sprites (in templates and quoted in tables), recipes,
    // templates, clip files, clip curves' child paths and empty cells pass quietly.
    EXPECT_EQ(CountLines(run.output, ": missing "), static_cast<int>(expected.size())) << run.output;
    // Five template entries, one clip entry and two table entries make 8. A new broken reference
    // in the fixture needs a new entry above and a higher number both here and in the lenient run.
    EXPECT_NE(run.output.find("assetcheck: 8 problem(s)"), std::string::npos);

    auto lenient = Check(assets, "--warn-only");
    EXPECT_EQ(lenient.exitCode, 0);
    EXPECT_EQ(CountLines(lenient.output, "warning: "), 8);
}

TEST(AssetCheck, EmptyTreePassesAndBrokenFilesAreNamed) {
    // The process id keeps parallel runs apart. The checks below are EXPECT, not ASSERT, so a
    // failing one still reaches the removal at the end.
    fs::path dir = fs::temp_directory_path() / ("ragyard_assetcheck_" + std::to_string(getpid()));
    fs::create_directories(dir);
    auto empty = Check(dir);
    EXPECT_EQ(empty.exitCode, 0) << empty.output;

    fs::create_directories(dir / "templates");
    fs::create_directories(dir / "data");
    std::ofstream(dir / "templates/Broken.json") << "{\n  \"sprite\": \"UI/x\",\n}\n";
    // The number starts at column 12, after the eleven characters of {"scale": [ and is above the
    // double limit of about 1.8e308.
    std::ofstream(dir / "templates/Huge.json") << "{\"scale\": [1e400, 1]}";  // used to abort the check
    std::ofstream(dir / "data/table.csv") << "id,spritePath\nA,\"UI/x\n";
    // One run must name all three files, so the first broken one may not end the check.
    auto broken = Check(dir);
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_NE(broken.output.find((dir / "templates/Broken.json").string() + ": line 3, column 1: invalid JSON"),
              std::string::npos)
        << broken.output;
    EXPECT_NE(broken.output.find((dir / "templates/Huge.json").string() +
                                 ": line 1, column 12: invalid JSON (the number 1e400 is beyond the range of a double)"),
              std::string::npos)
        << broken.output;
    EXPECT_NE(broken.output.find((dir / "data/table.csv").string() + ": line 2: quoted field never closed"),
              std::string::npos)
        << broken.output;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace ry
