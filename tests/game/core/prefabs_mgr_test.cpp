/*
 * Checks how PrefabsMgr maps keys to template paths and templates. Init takes the item rows and
 * registers them beside PrefabConfig's own table, refusing a key that comes twice; PathOf then
 * gives the path and GetPrefab the loaded template. Failures are observed in two places: the error
 * string that Init fills, and the log lines that the fixture collects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/config/prefab_config.hpp"
#include "game/core/prefabs_mgr.hpp"
#include "game/data/data_weapon.hpp"
#include "game/data/game_data_mgr.hpp"
#include "tests/game/core/scene_fixture.hpp"

namespace game::test {
namespace {

using PrefabsMgrTest = CoreSceneTest;

TEST_F(PrefabsMgrTest, AKeyRegisteredTwiceStopsStartUpNamingKeyAndBothPaths) {
    PrefabsMgr mgr(nullptr);
    // The two Pistol rows are kept apart by another key, so the clash has to be found across the
    // table and not just between neighbours.
    const ItemTemplatePath rows[] = {
        {ObjectID::Pistol, "Items/Pistol"}, {ObjectID::Knife, "Items/Knife"}, {ObjectID::Pistol, "Items/PistolOld"}};
    std::string error;
    EXPECT_FALSE(mgr.Init(rows, &error));
    EXPECT_NE(error.find("ObjectID.Pistol"), std::string::npos) << error;
    EXPECT_NE(error.find("registered twice"), std::string::npos) << error;
    EXPECT_NE(error.find("'Items/Pistol'"), std::string::npos) << error;
    EXPECT_NE(error.find("'Items/PistolOld'"), std::string::npos) << error;
}

TEST_F(PrefabsMgrTest, EqualNumbersOfDifferentEnumerationsAreDifferentKeys) {
    PrefabsMgr mgr(nullptr);
    // A key is an enumeration together with a number, so number 0 as an ObjectID must not clash
    // with a 0 from PrefabName or MapName.
    const ItemTemplatePath rows[] = {{static_cast<ObjectID>(0), "Items/Zero"}};
    std::string error;
    ASSERT_TRUE(mgr.Init(rows, &error)) << error;
    EXPECT_EQ(*mgr.PathOf(EnumKey::Of(PrefabName::BaseCube)), *PrefabConfig::PathOf(PrefabName::BaseCube));
    EXPECT_EQ(*mgr.PathOf(EnumKey::Of(MapName::Map1)), *PrefabConfig::PathOf(MapName::Map1));
    EXPECT_EQ(*mgr.PathOf(EnumKey::Of(static_cast<ObjectID>(0))), "Items/Zero");
}

TEST_F(PrefabsMgrTest, TheShippedTablesRegisterWithoutClashes) {
    GameDataMgr data(nullptr);
    std::vector<ItemTemplatePath> rows;
    for (const DataWeapon& row : data.dataWeapons) rows.push_back({row.id, row.prefabPath});
    PrefabsMgr mgr(nullptr);
    std::string error;
    ASSERT_TRUE(mgr.Init(rows, &error)) << error;
    // The sum holds only if no row was dropped or replaced another.
    EXPECT_EQ(mgr.Count(), PrefabConfig::PrefabPath().size() + data.dataWeapons.size());
}

TEST_F(PrefabsMgrTest, UnknownKeysFindNothingAndAMissingTemplateIsReportedOnceByName) {
    PrefabsMgr mgr(nullptr);
    EXPECT_EQ(mgr.GetPrefab(ObjectID::Pistol), nullptr);
    EXPECT_EQ(mgr.PathOf(EnumKey::Of(ObjectID::Pistol)), nullptr);
    EXPECT_TRUE(logLines.empty()) << "the caller says what an unknown key leaves undone";

    ASSERT_TRUE(mgr.Register(EnumKey::Of(ObjectID::Pistol), "Tests/NoSuchTemplate"));
    EXPECT_EQ(mgr.GetPrefab(ObjectID::Pistol), nullptr);
    size_t afterFirst = logLines.size();
    int naming = 0;
    // Adds 1 for each line that names the key, so other lines logged during the failed load do not
    // disturb the count.
    for (const auto& l : logLines) naming += l.find("ObjectID.Pistol") != std::string::npos;
    EXPECT_EQ(naming, 1);
    EXPECT_EQ(mgr.GetPrefab(ObjectID::Pistol), nullptr);
    EXPECT_EQ(logLines.size(), afterFirst);  // not again
}

TEST_F(PrefabsMgrTest, ATemplateIsLoadedOnceAndKept) {
    PrefabsMgr mgr(nullptr);
    const EnumKey key{"TestKey", 1};
    mgr.Register(key, "Sounds/WallHit");
    const ry::Template* first = mgr.GetPrefab(key);
    ASSERT_NE(first, nullptr);
    // The same address means the second call did not build another template.
    EXPECT_EQ(mgr.GetPrefab(key), first);
}

}  // namespace
}  // namespace game::test
