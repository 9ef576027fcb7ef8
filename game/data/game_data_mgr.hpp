#pragma once
// The game's design data: one row per spawnable item, one row per body part of
// each human material, one row per action-menu entry, the action lists of each
// item category and the items announced as new. Loaded once, when the hub
// creates the manager; read-only afterwards except the new-item list, which is
// filled on first request. Rows are handed out as copies.
//
// Loading stops at the first problem (missing or empty table, duplicate header,
// unreadable cell, two rows for one key, a body part without a row): loadError()
// then names the table, the line and the column, and every table is empty. A
// lookup of a key that has no row yields nullopt.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/enums/action_object_type.hpp"
#include "game/core/enums/body_type.hpp"
#include "game/core/enums/category_item_type.hpp"
#include "game/core/enums/character_type.hpp"
#include "game/core/enums/object_id.hpp"
#include "game/data/data_action.hpp"
#include "game/data/data_character.hpp"
#include "game/data/data_text.hpp"
#include "game/data/data_weapon.hpp"

namespace game {

class GameMgr;
class RemoteConfigMgr;

class GameDataMgr {
public:
    // Resource paths of the tables.
    static constexpr std::string_view kItemsTable = "dataItems";
    static constexpr std::string_view kActionsTable = "dataAction";
    static std::string_view CharacterTable(CharacterType type);

    explicit GameDataMgr(GameMgr* gameMgr, const DataTextReader& readText = ReadDataText);

    // Why the tables could not be loaded; empty when they were.
    const std::string& loadError() const { return loadError_; }

    std::optional<DataCharacter> GetDataPartCharacter(CharacterType characterType, BodyType bodyType) const;
    // Sums over the rows of the material's file (one row per part kind: the
    // ragdoll's two arms and two legs are not doubled).
    float GetMassCharacter(CharacterType characterType) const;
    float GetTotalHealthCharacter(CharacterType characterType) const;
    // UpperLeg + LowerLeg + Foot of one leg.
    float GetTotalMassLeg(CharacterType characterType) const;
    // Arm + Hand of one arm.
    float GetTotalMassHand(CharacterType characterType) const;

    std::optional<DataWeapon> GetDataWeapon(ObjectID weaponID) const;
    // Every item of the category in file order, hidden ones included.
    std::vector<ObjectID> GetWeaponsGroup(CategoryItemType groupId) const;
    // Category of the first row with that id; FireArm when no row has it.
    CategoryItemType GetCategoryWeapon(ObjectID id) const;

    // Rows of the category's full action list, in list order; empty for a
    // category without an action menu. An action without a row is left out and
    // reported.
    std::vector<DataAction> GetActionsCategoryItem(CategoryItemType category) const;
    std::optional<DataAction> GetDataActionItem(ActionObjectType actiontype) const;

    // Fills newItems once from the remote "NewItems" value (comma-separated item
    // names in any letter case, or numbers); parts naming no item are skipped.
    // Later calls do nothing.
    void LoadDataItemNew(const RemoteConfigMgr& remoteConfig);
    void LoadDataItemNew(std::string_view remoteNewItems);
    bool IsNewItem(ObjectID id) const;

    GameMgr* gameMgr = nullptr;
    std::map<CharacterType, std::vector<DataCharacter>> dictCsvDataChar;
    std::vector<DataWeapon> dataWeapons;
    std::map<CharacterType, std::map<BodyType, DataCharacter>> dictDataCharacters;
    std::map<ObjectID, DataWeapon> dictDataWeapons;
    std::vector<DataAction> dataActions;
    std::map<ActionObjectType, DataAction> dictDataActions;
    std::map<CategoryItemType, std::vector<ActionObjectType>> dictActionOfCategoryItem;
    std::map<CategoryItemType, std::vector<ActionObjectType>> dictMiniActionOfCategoryItem;
    std::vector<ObjectID> newItems;
    bool isLoadedItemNew = false;

private:
    // Where each record of each table starts, for the errors of the indexing step.
    struct RowLines {
        std::map<CharacterType, std::vector<int>> characters;
        std::vector<int> items;
        std::vector<int> actions;
    };
    void Load(const DataTextReader& readText);
    void ReadTables(const DataTextReader& readText, RowLines& lines);
    void IndexCharacters(const std::map<CharacterType, std::vector<int>>& lines);
    void FillCategoryActionLists();
    const std::vector<DataCharacter>& CharacterRows(CharacterType type) const;
    float PartMass(CharacterType characterType, BodyType bodyType) const;

    std::string loadError_;
};

}  // namespace game
