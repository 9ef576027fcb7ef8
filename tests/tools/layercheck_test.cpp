// The layer checker, run on a small tree and on the game's own sources.

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/scratch_path.hpp"
#include "tests/tools/tool_runner.hpp"

namespace ry {
namespace {

namespace fs = std::filesystem;

test::ToolRun Check(const fs::path& root, const fs::path& rules) {
    return test::RunTool("layercheck/ragyard_layercheck", test::Quote(root.string()) + " " + test::Quote(rules.string()));
}

TEST(LayerCheck, ReportsEveryIncludeThatBreaksTheLayersAndNothingElse) {
    const fs::path tree = fs::path(RAGYARD_TEST_FIXTURES) / "tools/layercheck";
    auto run = Check(tree, tree / "layers.txt");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    // Allowed and unreported: own folder and its subfolders, lower layers, the
    // interface header, angle includes other than the forbidden prefix, a file
    // beside the includer, files outside the listed folders.
    EXPECT_EQ(run.output,
              "src/high/engine.hpp:4: src/high may not use <SDL_mixer.h> (it reaches it through a lower layer)\n"
              "src/high/engine.hpp:5: \"src/nowhere/thing.hpp\" lies in no folder of the layer list\n"
              "src/left/left.cpp:2: src/left may not include src/right (they share a layer)\n"
              "src/low/uses_api.cpp:2: src/low may not include src/high (a higher layer)\n"
              "layercheck: 4 include(s) break the layers\n");
}

TEST(LayerCheck, ABrokenRulesFileIsNamedWithItsLine) {
    const fs::path rules = scratch_path::Prepared("layers.txt");
    std::ofstream(rules) << "# rules\nsrc/low\ninterface\n";
    auto run = Check(fs::path(RAGYARD_TEST_FIXTURES) / "tools/layercheck", rules);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, rules.string() + ": line 3: \"interface\" takes one header path\n");
    auto missing = Check(".", rules.string() + ".none");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.output.find("cannot open the rules file"), std::string::npos) << missing.output;
}

// The game's own tree keeps the layers docs/CONVENTIONS.md describes: no engine
// folder includes one above it, no game folder includes a higher one except
// the shell's interface, and the game never includes SDL or Box2D itself.
TEST(LayerCheck, TheSourceTreeKeepsItsLayers) {
    const fs::path root = fs::path(RAGYARD_ASSET_SOURCE_DIR).parent_path();
    auto run = Check(root, root / "tools/layercheck/layers.txt");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "");
}

}  // namespace
}  // namespace ry
