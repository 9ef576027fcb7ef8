/*
 * Tests the registry that ties enum keys to template paths and loads the templates on request.
 * Entries go in through Init, which takes weapon rows, or one at a time through Register; PathOf,
 * Count and GetPrefab then read them back. Keys must be registered before they are asked for, and
 * each test builds its own manager, so no entries carry over.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/core/config/prefab_config.hpp"
#include "game/core/prefabs_mgr.hpp"
#include "game/data/data_weapon.hpp"
#include "game/data/game_data_mgr.hpp"
#include "registry_fixture.hpp"

namespace game::test {
namespace {

using PrefabsMgrTest = RegistryTest;

DataWeapon Row(ObjectID id, std::string path) {
    DataWeapon w;
    w.id = id;
    w.prefabPath = std::move(path);
    return w;
}

TEST_F(PrefabsMgrTest, AKeyRegisteredTwiceStopsStartUpNamingKeyAndBothPaths) {
    PrefabsMgr mgr(nullptr);
    // The two Pistol rows have a Knife row between them, so the clash must be found across the
    // whole list, not just between neighbours.
    std::vector<DataWeapon> rows = {Row(ObjectID::Pistol, "Items/Pistol"), Row(ObjectID::Knife, "Items/Knife"),
                                    Row(ObjectID::Pistol, "Items/PistolOld")};
    try {
        mgr.Init(rows);
        FAIL() << "no error for a duplicate key";
    } catch (const std::runtime_error& e) {
        std::string m = e.what();
        EXPECT_NE(m.find("ObjectID.Pistol"), std::string::npos) << m;
        EXPECT_NE(m.find("registered twice"), std::string::npos) << m;
        EXPECT_NE(m.find("'Items/Pistol'"), std::string::npos) << m;
        EXPECT_NE(m.find("'Items/PistolOld'"), std::string::npos) << m;
    }
}

TEST_F(PrefabsMgrTest, EqualNumbersOfDifferentEnumerationsAreDifferentKeys) {
    PrefabsMgr mgr(nullptr);
    // Only one row is passed, yet the PrefabName and MapName lookups below succeed, because Init
    // also registers the PrefabConfig paths.
    ASSERT_NO_THROW(mgr.Init({Row(static_cast<ObjectID>(0), "Items/Zero")}));
    EXPECT_EQ(mgr.PathOf(EnumKey::Of(PrefabName::BaseCube)), PrefabConfig::PathOf(PrefabName::BaseCube));
    EXPECT_EQ(mgr.PathOf(EnumKey::Of(MapName::Map1)), PrefabConfig::PathOf(MapName::Map1));
    EXPECT_EQ(mgr.PathOf(EnumKey::Of(static_cast<ObjectID>(0))), "Items/Zero");
}

TEST_F(PrefabsMgrTest, TheShippedTablesRegisterWithoutClashes) {
    GameDataMgr data(nullptr);
    PrefabsMgr mgr(nullptr);
    ASSERT_NO_THROW(mgr.Init(data.dataWeapons));
    // The sum holds only if no key is shared between the two tables.
    EXPECT_EQ(mgr.Count(), PrefabConfig::PrefabPath().size() + data.dataWeapons.size());
}

TEST_F(PrefabsMgrTest, UnknownKeysThrowAndAMissingTemplateIsReportedOnceByName) {
    PrefabsMgr mgr(nullptr);
    // An unregistered key throws, while a registered key whose template cannot be loaded gives
    // null.
    EXPECT_THROW(mgr.GetPrefab(ObjectID::Pistol), std::out_of_range);

    mgr.Register(EnumKey::Of(ObjectID::Pistol), "Tests/NoSuchTemplate");
    EXPECT_EQ(mgr.GetPrefab(ObjectID::Pistol), nullptr);
    size_t afterFirst = logLines.size();
    int naming = 0;
    // Each comparison adds 0 or 1, so this counts matching lines, not occurrences.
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
    // Comparing pointers shows that the second call returns the same object, not an equal copy.
    EXPECT_EQ(mgr.GetPrefab(key), first);
}

}  // namespace
}  // namespace game::test
