// The fixed configuration tables: sizes, keys that must not clash, and the
// entries other code relies on by name.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/physics/layers.hpp"
#include "engine/render/sorting_layers.hpp"
#include "engine/resources/asset_paths.hpp"
#include "engine/resources/layer_names.hpp"
#include "engine/resources/template.hpp"
#include "game/core/config/audio_config.hpp"
#include "game/core/config/game_config.hpp"
#include "game/core/config/layermask_config.hpp"
#include "game/core/config/prefab_config.hpp"
#include "game/core/config/sorting_layer_config.hpp"
#include "game/core/config/sprite_config.hpp"
#include "game/core/config/tag_config.hpp"
#include "game/core/config/ui_config.hpp"
#include "game/core/enums/all_enums.hpp"
#include "game/core/game_settings.hpp"
#include "tests/support/assertion_recorder.hpp"

namespace game {
namespace {

TEST(PrefabConfig, EveryPrefabNameAndMapHasItsOwnPath) {
    // The enumeration has 54 prefab names, which leaves three entries for keys of other
    // enumerations, such as the maps.
    EXPECT_EQ(PrefabConfig::PrefabPath().size(), 57u);
    for (const auto& e : EnumEntries<PrefabName>()) EXPECT_NE(PrefabConfig::PathOf(e.value), nullptr) << e.name;
    EXPECT_EQ(*PrefabConfig::PathOf(PrefabName::BaseCube), "Other/BaseCube");
    EXPECT_EQ(*PrefabConfig::PathOf(MapName::Map1), "Maps/map1");
    EXPECT_EQ(*PrefabConfig::PathOf(PrefabName::SpringSpiral), "Tools/Spring");
    EXPECT_EQ(*PrefabConfig::PathOf(PrefabName::BulletNavalTurret), "Bullets/BulletNaval");
    // A key holds its enumeration as well as its number, so an ObjectID does not find a prefab
    // entry that happens to have the same number.
    EXPECT_EQ(PrefabConfig::PathOf(EnumKey::Of(ObjectID::Pistol)), nullptr);
}

TEST(PathTables, EverySoundAndScreenHasAPath) {
    for (const auto& e : EnumEntries<SoundID>()) {
        // ASSERT rather than EXPECT, because the next line dereferences the pointer.
        ASSERT_NE(AudioConfig::PathOf(e.value), nullptr) << e.name;
        // rfind with start position 0 can match only at the very beginning, so a result of 0 means
        // the path starts with this prefix.
        EXPECT_EQ(AudioConfig::PathOf(e.value)->rfind("Sounds/", 0), 0u);
    }
    for (const auto& e : EnumEntries<UIName>()) {
        ASSERT_NE(UIConfig::PathOf(e.value), nullptr) << e.name;
        // A screen's path is built on its enumerator name, so renaming one without the other fails
        // here.
        EXPECT_EQ(*UIConfig::PathOf(e.value), "UI/" + std::string(e.name));
    }
    EXPECT_EQ(*AudioConfig::PathOf(SoundID::BulletNavalExplosion), "Sounds/bulletNavalExplosion");
    // This path has two parts split by a comma, while the gold icon below needs only one.
    EXPECT_EQ(SpriteConfig::SpriteOf(TeamLivingType::Green)->LoaderPath(), "UI/flags,flags_green");
    EXPECT_EQ(SpriteConfig::SpriteOf(CurrencyType::Gold)->LoaderPath(), "UI/gold");
    EXPECT_EQ(SpriteConfig::SpriteOf(TeamLivingType::None), nullptr);
    // A number outside the enumeration gives null, just like a value without an entry, so callers
    // have one failure to check for.
    EXPECT_EQ(AudioConfig::PathOf(static_cast<SoundID>(999)), nullptr);
    EXPECT_EQ(UIConfig::PathOf(static_cast<UIName>(999)), nullptr);
}

// The physics settings' layer list (assets/data/physics_layers.json), installed
// as the layer-name table while a test runs.
std::vector<std::string> PhysicsLayerNames() {
    std::optional<std::string> file = ry::FindAssetFile("data/physics_layers.json");
    // A file that cannot be found gives an empty list, which the fixture's SetUp reports as a
    // failure. Broken JSON or a missing "layers" key throws instead.
    if (!file) return {};
    std::ifstream in(*file);
    const nlohmann::json doc = nlohmann::json::parse(in);
    return doc.at("layers").get<std::vector<std::string>>();
}

// Installs the shipped layer list for the length of one test. A layer's number is its position in
// that list, so reordering the JSON array renumbers the layers.
class LayerTableFixture : public ::testing::Test {
protected:
    void SetUp() override {
        layers_ = PhysicsLayerNames();
        ASSERT_FALSE(layers_.empty()) << "data/physics_layers.json is missing or has no layers";
        // The resolver captures this fixture and reads layers_ at each lookup, so it must be taken
        // out before the fixture is destroyed.
        ry::SetLayerNameResolver([this](std::string_view name) -> std::optional<int> {
            auto it = std::find(layers_.begin(), layers_.end(), name);
            if (it == layers_.end()) return std::nullopt;
            // The position becomes the layer number: the third name in the file is layer 2.
            return static_cast<int>(it - layers_.begin());
        });
    }
    // GoogleTest calls this even when the assertion in SetUp failed, so no resolver is left
    // pointing at a dead fixture.
    void TearDown() override { ry::SetLayerNameResolver(nullptr); }
    std::vector<std::string> layers_;
};

TEST_F(LayerTableFixture, EveryLayerNameExistsInThePhysicsSettings) {
    EXPECT_TRUE(LayermaskConfig::MissingLayers().empty());
    // Set up before the lookups so that it notes any assertion they raise; the count of 0 at the
    // end means no name was refused.
    AssertionRecorder failed;
    for (std::string_view name : LayermaskConfig::AllLayerNames)
        EXPECT_EQ(ry::Layers::LayerToName(LayermaskConfig::LayerOf(name)), name);
    EXPECT_EQ(ry::Layers::LayerToName(LayermaskConfig::LayerOf(LayermaskConfig::Layer_Clothes)), "Clothes");
    EXPECT_EQ(ry::Layers::LayerToName(LayermaskConfig::LayerOf(LayermaskConfig::Layer_NoTrigger)), "NoTriggerAll");
    EXPECT_EQ(failed.count(), 0);
}

TEST_F(LayerTableFixture, CanSelectMaskHasClothesAndInsideBodyButNotGround) {
    const uint32_t mask = LayermaskConfig::maskCanSelect();
    // Each layer is one bit, so the popcount is the number of selectable layers. AllLayerNames has
    // 20 distinct names too, but the sets differ: Clothes is in this mask and not in that list.
    EXPECT_EQ(__builtin_popcount(mask), 20);
    EXPECT_TRUE(mask & LayermaskConfig::MaskOf("Clothes"));
    EXPECT_TRUE(mask & LayermaskConfig::MaskOf("InsideBody"));
    EXPECT_FALSE(mask & LayermaskConfig::maskGround());
    EXPECT_FALSE(mask & LayermaskConfig::MaskOf("NoTriggerAll"));
}

TEST_F(LayerTableFixture, TeamLayersAreIndexedByTeam) {
    const auto teams = LayermaskConfig::layerTeamHuman();
    // The enumerator's number is the index into the array, so reordering TeamLivingType or the
    // array alone would give teams each other's layers.
    EXPECT_EQ(teams[static_cast<int>(TeamLivingType::Green)], LayermaskConfig::LayerOf("TeamGreen"));
    EXPECT_EQ(teams[0], LayermaskConfig::LayerOf("TeamRed"));
    EXPECT_EQ(teams[2], LayermaskConfig::LayerOf("TeamYellow"));
}

TEST(LayermaskConfig, LayersTheSettingsLackAreListedAndAskingForOneIsRefused) {
    ry::SetLayerNameResolver(nullptr);  // knows only "Default"
    const std::vector<std::string_view> missing = LayermaskConfig::MissingLayers();
    // With only "Default" known, every listed name is missing; the two extra are Clothes and
    // NoTriggerAll, which AllLayerNames leaves out.
    EXPECT_EQ(missing.size(), LayermaskConfig::AllLayerNames.size() + 2);
    EXPECT_NE(std::find(missing.begin(), missing.end(), "Clothes"), missing.end());
    AssertionRecorder failed;
    // A refused lookup yields layer 0, and 1 << 0 is 1. The mask is therefore not empty: it
    // selects the default layer, and the recorded assertion is what tells the two apart.
    EXPECT_EQ(LayermaskConfig::maskHuman(), 1u) << "refused: layer 0";
    EXPECT_TRUE(failed.Saw("no layer named \"Human\""));
}

TEST(LayermaskConfig, NameListsHaveTheRightMembers) {
    const auto& all = LayermaskConfig::AllLayerNames;
    const std::set<std::string_view> allSet(all.begin(), all.end());
    // A set drops repeats, so this counts distinct names.
    EXPECT_EQ(allSet.size(), 20u);
    EXPECT_FALSE(allSet.count("Clothes"));
    EXPECT_FALSE(allSet.count("NoTriggerAll"));
    EXPECT_EQ(all.front(), "Ground");
    // Pins the position as well as the name, so inserting a layer ahead of it shows up here.
    EXPECT_EQ(all[13], "Human12");
}

// Sprites and templates name sorting layers and tags by these texts; the shipped
// sorting layer data must have every sorting layer, back to front in this order,
// and an object nobody tagged must read as Untagged.
TEST(SortingLayersAndTags, NamesAreTheOnesTheDataDefines) {
    // Starts below the lowest index, so that a first layer at 0 still counts as greater.
    int previous = -1;
    for (std::string_view name : SortingLayerConfig::AllLayerNames) {
        const std::optional<int> layer = ry::SortingLayers::IndexOf(name);
        ASSERT_TRUE(layer.has_value()) << name;
        EXPECT_EQ(ry::SortingLayers::NameOf(*layer), name);
        EXPECT_EQ(SortingLayerConfig::LayerOf(name), *layer);
        // Strictly greater, so both a swapped pair and two names on the same layer fail.
        EXPECT_GT(*layer, previous) << name;
        previous = *layer;
    }
    EXPECT_EQ(ry::TemplateObject{}.tag, TagConfig::Untagged);
}

TEST(GameConfig, ActionListsCoverEveryCategoryButPowerAndTool) {
    std::set<CategoryItemType> seen;
    for (const CategoryActionLists& lists : GameConfig::ActionListsByCategory()) {
        seen.insert(lists.category);
        EXPECT_FALSE(lists.full.empty());
        // Every short-list action is also in the full list.
        for (ActionObjectType a : lists.mini)
            EXPECT_NE(std::find(lists.full.begin(), lists.full.end(), a), lists.full.end()) << EnumName(a);
    }
    // Nine distinct categories, with Power and Tool shown absent below. A category listed twice
    // would not raise the count.
    EXPECT_EQ(seen.size(), 9u);
    EXPECT_FALSE(seen.count(CategoryItemType::Power));
    EXPECT_FALSE(seen.count(CategoryItemType::Tool));
    EXPECT_EQ(GameConfig::actionLiving.size(), 12u);
    EXPECT_EQ(GameConfig::miniActionFireArm.back(), ActionObjectType::Freeze);
}

TEST(GameConfig, PriorityRanksAreDistinctAndLivingIsHighest) {
    const auto& ranks = GameConfig::PriorityMenuActionCategory();
    EXPECT_EQ(ranks.size(), 9u);
    EXPECT_EQ(ranks.at(CategoryItemType::Living), 8);
    EXPECT_EQ(ranks.at(CategoryItemType::Material), 0);
    // Collecting the ranks in a set exposes ties: if two categories shared a rank, nine entries
    // would leave only eight values.
    std::set<int> values;
    for (const auto& [c, r] : ranks) values.insert(r);
    EXPECT_EQ(values.size(), 9u);
}

TEST(GameConfig, TutorialHintsAreThePlayerFacingTexts) {
    const auto& hints = GameConfig::DescriptionTutorials();
    // Compared with the enumeration rather than a fixed number, so a new tutorial type without a
    // hint fails here.
    EXPECT_EQ(hints.size(), EnumEntries<TutorialType>().size());
    EXPECT_EQ(hints.at(TutorialType::DropItem), "选择项目，点击屏幕放下");
    // The leading line break is part of the text and is compared with it.
    EXPECT_EQ(hints.at(TutorialType::ShowMenuAction), "\n双击屏幕打开动作菜单");
    EXPECT_EQ(hints.at(TutorialType::HumanAutoAttack), "双击屏幕并点击\u201c自动攻击\u201d");
    EXPECT_EQ(hints.at(TutorialType::MultilSelect), "按住屏幕0.5秒后拖动手指，可以选择多个项目");
}

TEST(GameConfig, ColoursAndLists) {
    // The fourth value is alpha: 50 of 255 is about 20 percent opaque.
    EXPECT_EQ(GameConfig::ColorHighlightYellow, (ry::Color32{255, 255, 0, 50}));
    EXPECT_EQ(GameConfig::ColorHighlightBlue, (ry::Color32{0, 104, 255, 90}));
    EXPECT_EQ(GameConfig::IndexsAroundTile[0], (GridOffset{-1, 1}));
    EXPECT_EQ(GameConfig::IndexsAroundTile[7], (GridOffset{0, 1}));
    // Living is the wider group: AlienBug is in it without being human.
    EXPECT_TRUE(GameConfig::IsLivingItem(ObjectID::AlienBug));
    EXPECT_FALSE(GameConfig::IsHuman(ObjectID::AlienBug));
    EXPECT_TRUE(GameConfig::IsHuman(ObjectID::WoodMan));
}

TEST(GameConfig, StorePageAddressIsASetting) {
    // Valid JSON without the key: the default comes from the missing entry, not from a parse
    // failure.
    GameSettings::LoadFromText("{}", "test settings");
    EXPECT_EQ(GameConfig::LinkRateGame(), GameConfig::kDefaultLinkRateAndroid);
    GameSettings::LoadFromText(R"({"LINK_RATE_ANDROID": "https://example.invalid/ragyard"})", "test settings");
    EXPECT_EQ(GameConfig::LinkRateGame(), "https://example.invalid/ragyard");
    // A broken settings text falls back to the built-in address.
    GameSettings::LoadFromText("{\"LINK_RATE_ANDROID\": ", "test settings");
    EXPECT_EQ(GameConfig::LinkRateGame(), GameConfig::kDefaultLinkRateAndroid);
    // The settings are static and outlive the test, so the loaded values are dropped for whichever
    // test runs next.
    GameSettings::Reset();
}

TEST(GameSettings, ANumberNoDoubleHoldsFallsBackToTheDefaultsWithTheFileAndPlace) {
    std::vector<std::string> logs;
    // Installed before loading so that the parse message is caught. It writes to a local vector,
    // so it has to be removed before this test returns.
    ry::SetLogSink([&](ry::LogLevel, std::string_view line) { logs.emplace_back(line); });
    // A double ends near 1.8e308, so 1e400 makes the parser reject the whole text. The valid
    // address in front of it is lost as well, which is why the link reads as the built-in one
    // below.
    GameSettings::LoadFromText(R"({"LINK_RATE_ANDROID": "https://example.invalid/x", "RemoteConfigFetchDelay": 1e400})",
                               "settings.json");
    ry::SetLogSink(nullptr);
    EXPECT_EQ(GameConfig::LinkRateGame(), GameConfig::kDefaultLinkRateAndroid);
    EXPECT_EQ(GameSettings::GetNumber("RemoteConfigFetchDelay", 1.0), 1.0);
    ASSERT_EQ(logs.size(), 1u);
    // Column 78 is where 1e400 starts, so the message points at the number itself and not at the
    // start of the line.
    EXPECT_NE(logs[0].find("settings.json: not valid JSON, using built-in settings: line 1, column 78"), std::string::npos)
        << logs[0];
    GameSettings::Reset();
}

TEST(GameSettings, ANumberOutsideItsSensibleRangeGivesTheDefault) {
    // 1e300 does fit a double, so this text loads; the value is turned down only when it is read
    // with a range.
    GameSettings::LoadFromText(R"({"RemoteConfigFetchDelay": 1e300, "Other": 2.5})", "settings.json");
    ry::SetLogSink([](ry::LogLevel, std::string_view) {});
    EXPECT_EQ(GameSettings::GetNumber("RemoteConfigFetchDelay", 1.0, 0.0, 600.0), 1.0);
    EXPECT_EQ(GameSettings::GetNumber("Other", 1.0, 0.0, 600.0), 2.5);
    // 2.5 is below the minimum of 3, so the default is returned as given: 1.0 is not moved into
    // the range either.
    EXPECT_EQ(GameSettings::GetNumber("Other", 1.0, 3.0, 600.0), 1.0);
    ry::SetLogSink(nullptr);
    GameSettings::Reset();
}

}  // namespace
}  // namespace game
