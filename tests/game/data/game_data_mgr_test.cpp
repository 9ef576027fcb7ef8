// GameDataMgr over small hand-made tables: lookups, sums, the new-item list and
// the load failures of incomplete or contradictory tables.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "game/core/config/game_config.hpp"
#include "game/data/game_data_mgr.hpp"

namespace game {
namespace {

// The columns each table must have; rows may still stop short of them.
const std::string kItemHeader = "id,name,mass,damage,groupType,spriteUIPath,prefabPath";
const std::string kActionHeader = "actionId,name,spritePath,category";

const char* kCharacter =
    "bodyType,mass,health\nHead,5,100\nUpperBody,10,150\nMiddleBody,9,150\nLowerBody,9,150\n"
    "Arm,3,80\nHand,1,50\nUpperLeg,8,100\nLowerLeg,4,80\nFoot,2,50\n";

// Holds a complete set of six tables in memory, keyed by the path the manager asks for. A test
// breaks one by overwriting its entry in texts before the manager is built, because the manager
// reads its tables while it is constructed.
class FakeTables {
public:
    FakeTables() {
        // The four characters share one text, so a sum comes out the same whichever type a test
        // asks for.
        for (const char* path : {"Characters/tomato", "Characters/plasticMan", "Characters/robocom", "Characters/woodman"})
            texts[path] = kCharacter;
        // The Knife row stops before para1 while the two guns fill it. That covers a row shorter
        // than its header: the cell left out reads as empty text.
        texts["dataItems"] =
            "id,name,mass,damage,groupType,spriteUIPath,prefabPath,rotationSpawnZ,isHideItem,para1\n"
            "Pistol,手枪,1,30,FireArm,Icons/Pistol,Items/Pistol,0,False,0.3\n"
            "Knife,小刀,0.3,30,Stabbing,Icons/Knife,Items/Knife,45,True\n"
            "Ak47,AK47,3.5,35,FireArm,Icons/Ak47,Items/Ak47,0,False,0.1\n";
        // Just two actions have rows. The configured lists name more than these, which is what the
        // test of missing action rows relies on.
        texts["dataAction"] =
            "actionId,name,spritePath,category,isTwoState\n"
            "Active,激活,Icons/Actions/Active,Tool,True\nFreeze,固定,Icons/Actions/Freeze,Tool,True\n";
    }
    // The returned function captures this and looks into texts at the time of the call, so the
    // FakeTables must stay alive for as long as the reader may be called.
    DataTextReader Reader() const {
        return [this](std::string_view path) {
            // A map keyed by std::string with the default ordering cannot be searched by
            // string_view, hence the temporary string.
            auto it = texts.find(std::string(path));
            // An unknown path gives empty text, the same as an entry set to "". The manager
            // reports that as a missing table.
            return it == texts.end() ? std::string() : it->second;
        };
    }
    std::map<std::string, std::string> texts;
};

TEST(GameDataMgr, LooksUpRowsAndSums) {
    const FakeTables tables;
    const GameDataMgr data(nullptr, tables.Reader());
    // The whole column is summed with each limb counted once: 51, not the mass of a body with two
    // arms and two legs.
    EXPECT_FLOAT_EQ(data.GetMassCharacter(CharacterType::Metal), 51.0f);
    EXPECT_FLOAT_EQ(data.GetTotalHealthCharacter(CharacterType::Tomato), 910.0f);
    // One leg only: UpperLeg 8 + LowerLeg 4 + Foot 2 = 14. The next line does the same for one
    // arm, Arm 3 + Hand 1 = 4.
    EXPECT_FLOAT_EQ(data.GetTotalMassLeg(CharacterType::Tomato), 14.0f);
    EXPECT_FLOAT_EQ(data.GetTotalMassHand(CharacterType::Tomato), 4.0f);
    EXPECT_FLOAT_EQ(data.GetDataPartCharacter(CharacterType::WoodMan, BodyType::UpperBody).value().health, 150.0f);

    // value() throws on an empty optional, so a missing Knife row ends the test here instead of
    // comparing a default row.
    const DataWeapon knife = data.GetDataWeapon(ObjectID::Knife).value();
    EXPECT_EQ(knife.name, "小刀");
    EXPECT_TRUE(knife.isHideItem);
    EXPECT_FLOAT_EQ(knife.rotationSpawnZ, 45.0f);
    EXPECT_EQ(knife.para1, "");
    EXPECT_EQ(data.GetDataWeapon(ObjectID::Pistol).value().para1, "0.3");
    // The comparison is sensitive to order. Knife sits between the two guns in the table and is
    // passed over because its group is Stabbing.
    EXPECT_EQ(data.GetWeaponsGroup(CategoryItemType::FireArm), (std::vector<ObjectID>{ObjectID::Pistol, ObjectID::Ak47}));
    EXPECT_EQ(data.GetCategoryWeapon(ObjectID::Knife), CategoryItemType::Stabbing);
    // No row: the guns' category.
    EXPECT_EQ(data.GetCategoryWeapon(ObjectID::None), CategoryItemType::FireArm);
    // Bomb and Walk are valid ids without a row. Looking them up gives an empty optional and
    // leaves loadError() empty, since a gap in the items or actions does not fail the load.
    EXPECT_FALSE(data.GetDataWeapon(ObjectID::Bomb).has_value());
    EXPECT_FALSE(data.GetDataActionItem(ActionObjectType::Walk).has_value());
    EXPECT_TRUE(data.loadError().empty());
}

TEST(GameDataMgr, ActionListsComeFromTheConfiguration) {
    const FakeTables tables;
    const GameDataMgr data(nullptr, tables.Reader());
    EXPECT_EQ(data.dictActionOfCategoryItem.size(), 9u);
    EXPECT_EQ(data.dictMiniActionOfCategoryItem.at(CategoryItemType::FireArm).size(), 3u);
    // count() gives 0 here: Power has no entry at all, so at() on this map would throw for it.
    EXPECT_FALSE(data.dictActionOfCategoryItem.count(CategoryItemType::Power));
    EXPECT_TRUE(data.GetActionsCategoryItem(CategoryItemType::Tool).empty()) << "the tools have no action menu";
    EXPECT_EQ(data.GetDataActionItem(ActionObjectType::Freeze).value().name, "固定");

    // The Material list names actions these tables lack: they are left out, and said so.
    std::vector<std::string> errors;
    // The sink is installed after the load, so it collects just what the lookup below logs. It
    // holds a reference to the local errors vector.
    ry::SetLogSink([&](ry::LogLevel level, std::string_view line) {
        if (level == ry::LogLevel::Error) errors.emplace_back(line);
    });
    const std::vector<DataAction> material = data.GetActionsCategoryItem(CategoryItemType::Material);
    // Taken out before the ASSERT below, which leaves the test at once on failure. The sink would
    // otherwise outlive the vector it writes to.
    ry::SetLogSink(nullptr);
    ASSERT_EQ(material.size(), 1u);
    EXPECT_EQ(material[0].actionId, ActionObjectType::Freeze);
    // One error per listed action without a row: Freeze is the one found, so the count is the
    // list's size minus one.
    EXPECT_EQ(errors.size(), GameConfig::actionMaterial.size() - 1);
    EXPECT_NE(errors[0].find("dataAction has no row for ActionObjectType.ChangeGravity"), std::string::npos) << errors[0];
}

TEST(GameDataMgr, NewItemListSkipsWhatIsNoItemAndLoadsOnce) {
    const FakeTables tables;
    GameDataMgr data(nullptr, tables.Reader());
    // Piece by piece: "Pistol" matches, "nothing" names no item, "ak47" matches despite its case,
    // the empty piece is skipped, and 9999 is no item's number. The two matches keep their order.
    data.LoadDataItemNew("Pistol, nothing ,ak47,,9999");
    EXPECT_TRUE(data.isLoadedItemNew);
    EXPECT_EQ(data.newItems, (std::vector<ObjectID>{ObjectID::Pistol, ObjectID::Ak47}));
    EXPECT_TRUE(data.IsNewItem(ObjectID::Ak47));
    EXPECT_FALSE(data.IsNewItem(ObjectID::Knife));
    // isLoadedItemNew is already set, so this call neither replaces nor extends the list and Knife
    // stays out of it.
    data.LoadDataItemNew("Knife");
    EXPECT_FALSE(data.IsNewItem(ObjectID::Knife));
}

// Loading these tables must stop with an error that mentions `mentions`, and
// leave every table empty rather than half loaded.
void ExpectLoadFailureMentioning(const FakeTables& tables, const std::string& mentions) {
    // A failed load does not throw out of the constructor. The object exists, and the reason is
    // kept in loadError().
    const GameDataMgr data(nullptr, tables.Reader());
    EXPECT_NE(data.loadError().find(mentions), std::string::npos) << data.loadError();
    EXPECT_TRUE(data.dataWeapons.empty());
    EXPECT_TRUE(data.dictCsvDataChar.empty());
    EXPECT_TRUE(data.dataActions.empty());
    EXPECT_FALSE(data.GetDataWeapon(ObjectID::Pistol).has_value());
}

TEST(GameDataMgr, IncompleteOrContradictoryTablesStopTheLoad) {
    struct Case {
        const char* name;
        const char* path;
        std::string text;
        const char* mentions;
    };
    const Case cases[] = {
        {"missing item table", "dataItems", "", "dataItems.csv: the table is missing"},
        {"two rows for one item", "dataItems", kItemHeader + "\nPistol,a\nKnife,b\nPistol,c\n", "dataItems.csv:4, column 1"},
        {"two rows for one action", "dataAction", kActionHeader + "\nActive\nActive\n", "dataAction.csv:3"},
        {"two rows for one body part", "Characters/robocom", std::string(kCharacter) + "Head,1,1\n",
         "Characters/robocom.csv:11"},
        {"a body part without a row", "Characters/woodman", "bodyType,mass,health\nHead,5,100\n",
         "Characters/woodman.csv: no row for the body part UpperBody"},
        {"bad cell", "Characters/plasticMan", "bodyType,mass,health\nHead,1,5\nHand,x\n",
         "Characters/plasticMan.csv:3, column 2"},
        // A renamed key column used to give every row the first item's id and
        // report "a second row" instead; a renamed mass weighed every row 0.
        {"item key column renamed", "dataItems", "key,name,mass,damage,groupType,spriteUIPath,prefabPath\nPistol\nAxe\n",
         "dataItems.csv:1: the header has no column \"id\""},
        {"mass column renamed", "Characters/tomato", "bodyType,weight,health\nHead,5,100\n",
         "Characters/tomato.csv:1: the header has no column \"mass\", which every row needs (the header names \"bodyType\", "
         "\"weight\", \"health\")"},
        {"action column missing", "dataAction", "actionId,name,spritePath\nActive\n",
         "dataAction.csv:1: the header has no column \"category\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so a table broken by an earlier one cannot be the error found
        // here.
        FakeTables tables;
        tables.texts[c.path] = c.text;
        ExpectLoadFailureMentioning(tables, c.mentions);
    }
}

// All six tables are read before any is indexed: with a repeated key in an early
// table and an unreadable cell in a later one, the cell is what gets reported.
TEST(GameDataMgr, ReadsEveryTableBeforeIndexingAny) {
    struct Case {
        const char* name;
        const char* repeatedPath;
        std::string repeatedText;
        const char* brokenPath;
        std::string brokenText;
        const char* mentions;
    };
    // Each case holds two faults. The repeated Head would be tomato.csv:11, yet dataItems.csv:2
    // must be named. The headers move mass and isTwoState to second place, so the unreadable cell
    // is column 2 and the row can stop right after it.
    const Case cases[] = {
        {"body part twice, bad item cell", "Characters/tomato", std::string(kCharacter) + "Head,1,1\n", "dataItems",
         "id,mass,name,damage,groupType,spriteUIPath,prefabPath\nPistol,heavy\n", "dataItems.csv:2, column 2"},
        {"item twice, bad action cell", "dataItems", kItemHeader + "\nPistol\nPistol\n", "dataAction",
         "actionId,isTwoState,name,spritePath,category\nActive,maybe\n", "dataAction.csv:2, column 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeTables tables;
        tables.texts[c.repeatedPath] = c.repeatedText;
        tables.texts[c.brokenPath] = c.brokenText;
        ExpectLoadFailureMentioning(tables, c.mentions);
    }
}

}  // namespace
}  // namespace game
