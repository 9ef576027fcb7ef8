#include "game/data/game_data_mgr.hpp"

#include <algorithm>
#include <stdexcept>

#include "game/core/config/game_config.hpp"
#include "game/core/enums/firebase_remote_key.hpp"
#include "game/data/remote_config_mgr.hpp"

namespace game {
namespace {

constexpr CharacterType kCharacterLoadOrder[] = {CharacterType::Tomato, CharacterType::Plastic, CharacterType::Metal,
                                                 CharacterType::WoodMan};

template <class R>
std::vector<R> ReadTable(const DataTextReader& readText, std::string_view resourcePath, std::vector<int>* lines) {
    const std::string text = readText(resourcePath);
    return CSVSerializer::Deserialize<R>(text, DataTableName(resourcePath), lines);
}

// Indexes rows by key; two rows with one key stop the load at the second.
template <class Key, class R, class KeyOf>
std::map<Key, R> IndexRows(const std::vector<R>& rows, const std::vector<int>& lines, std::string_view resourcePath,
                           KeyOf keyOf) {
    std::map<Key, R> index;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Key key = keyOf(rows[i]);
        if (!index.emplace(key, rows[i]).second)
            throw CsvLoadError(DataTableName(resourcePath), lines[i], 1,
                               "a second row for " + DescribeEnum(key) + " (each may have only one)");
    }
    return index;
}

}  // namespace

std::string_view GameDataMgr::CharacterTable(CharacterType type) {
    switch (type) {
        case CharacterType::Tomato: return "Characters/tomato";
        case CharacterType::Plastic: return "Characters/plasticMan";
        case CharacterType::Metal: return "Characters/robocom";
        case CharacterType::WoodMan: return "Characters/woodman";
    }
    throw std::out_of_range("GameDataMgr: no character file for " + DescribeEnum(type));
}

// Every table is read before any is indexed, so a broken cell anywhere is
// reported before a repeated key.
GameDataMgr::GameDataMgr(GameMgr* gameMgr_, const DataTextReader& readText) : gameMgr(gameMgr_) {
    RowLines lines;
    ReadTables(readText, lines);
    IndexCharacters(lines.characters);
    dictDataWeapons = IndexRows<ObjectID>(dataWeapons, lines.items, kItemsTable, [](const DataWeapon& d) { return d.id; });
    dictDataActions = IndexRows<ActionObjectType>(dataActions, lines.actions, kActionsTable,
                                                  [](const DataAction& d) { return d.actionId; });
    FillCategoryActionLists();
}

void GameDataMgr::ReadTables(const DataTextReader& readText, RowLines& lines) {
    for (CharacterType type : kCharacterLoadOrder)
        dictCsvDataChar[type] = ReadTable<DataCharacter>(readText, CharacterTable(type), &lines.characters[type]);
    dataWeapons = ReadTable<DataWeapon>(readText, kItemsTable, &lines.items);
    dataActions = ReadTable<DataAction>(readText, kActionsTable, &lines.actions);
}

void GameDataMgr::IndexCharacters(const std::map<CharacterType, std::vector<int>>& lines) {
    for (const auto& [type, rows] : dictCsvDataChar) {
        const std::string_view path = CharacterTable(type);
        auto parts =
            IndexRows<BodyType>(rows, lines.at(type), path, [](const DataCharacter& d) { return d.bodyType; });
        // Every human has every kind of part; a missing row would only show up
        // when that human is spawned, so it is reported now.
        for (const auto& entry : EnumEntries<BodyType>())
            if (!parts.count(entry.value))
                throw CsvLoadError(DataTableName(path), 0, 0, "no row for the body part " + std::string(entry.name));
        dictDataCharacters[type] = std::move(parts);
    }
}

void GameDataMgr::FillCategoryActionLists() {
    for (const CategoryActionLists& lists : GameConfig::ActionListsByCategory()) {
        dictActionOfCategoryItem[lists.category].assign(lists.full.begin(), lists.full.end());
        dictMiniActionOfCategoryItem[lists.category].assign(lists.mini.begin(), lists.mini.end());
    }
}

const std::vector<DataCharacter>& GameDataMgr::CharacterRows(CharacterType type) const {
    auto it = dictCsvDataChar.find(type);
    if (it == dictCsvDataChar.end()) throw std::out_of_range("GameDataMgr: no character data for " + DescribeEnum(type));
    return it->second;
}

DataCharacter GameDataMgr::GetDataPartCharacter(CharacterType characterType, BodyType bodyType) const {
    auto material = dictDataCharacters.find(characterType);
    if (material != dictDataCharacters.end()) {
        auto part = material->second.find(bodyType);
        if (part != material->second.end()) return part->second;
    }
    throw std::out_of_range("GameDataMgr: no row for " + DescribeEnum(bodyType) + " of " + DescribeEnum(characterType));
}

float GameDataMgr::GetMassCharacter(CharacterType characterType) const {
    float total = 0.0f;
    for (const DataCharacter& row : CharacterRows(characterType)) total += row.mass;
    return total;
}

float GameDataMgr::GetTotalHealthCharacter(CharacterType characterType) const {
    float total = 0.0f;
    for (const DataCharacter& row : CharacterRows(characterType)) total += row.health;
    return total;
}

float GameDataMgr::GetTotalMassLeg(CharacterType characterType) const {
    return GetDataPartCharacter(characterType, BodyType::UpperLeg).mass +
           GetDataPartCharacter(characterType, BodyType::LowerLeg).mass +
           GetDataPartCharacter(characterType, BodyType::Foot).mass;
}

float GameDataMgr::GetTotalMassHand(CharacterType characterType) const {
    return GetDataPartCharacter(characterType, BodyType::Arm).mass +
           GetDataPartCharacter(characterType, BodyType::Hand).mass;
}

DataWeapon GameDataMgr::GetDataWeapon(ObjectID weaponID) const {
    auto it = dictDataWeapons.find(weaponID);
    if (it == dictDataWeapons.end()) throw std::out_of_range("GameDataMgr: no item row for " + DescribeEnum(weaponID));
    return it->second;
}

std::vector<ObjectID> GameDataMgr::GetWeaponsGroup(CategoryItemType groupId) const {
    std::vector<ObjectID> ids;
    for (const DataWeapon& row : dataWeapons)
        if (row.groupType == groupId) ids.push_back(row.id);
    return ids;
}

CategoryItemType GameDataMgr::GetCategoryWeapon(ObjectID id) const {
    for (const DataWeapon& row : dataWeapons)
        if (row.id == id) return row.groupType;
    return CategoryItemType::FireArm;
}

std::vector<DataAction> GameDataMgr::GetActionsCategoryItem(CategoryItemType category) const {
    auto it = dictActionOfCategoryItem.find(category);
    if (it == dictActionOfCategoryItem.end())
        throw std::out_of_range("GameDataMgr: " + DescribeEnum(category) + " has no action menu");
    std::vector<DataAction> rows;
    for (ActionObjectType action : it->second) rows.push_back(GetDataActionItem(action));
    return rows;
}

DataAction GameDataMgr::GetDataActionItem(ActionObjectType actiontype) const {
    auto it = dictDataActions.find(actiontype);
    if (it == dictDataActions.end()) throw std::out_of_range("GameDataMgr: no action row for " + DescribeEnum(actiontype));
    return it->second;
}

void GameDataMgr::LoadDataItemNew(const RemoteConfigMgr& remoteConfig) {
    if (isLoadedItemNew) return;
    LoadDataItemNew(remoteConfig.GetValueRemoteConfig<std::string>(FirebaseRemoteKey::NewItem));
}

void GameDataMgr::LoadDataItemNew(std::string_view remoteNewItems) {
    if (isLoadedItemNew) return;
    isLoadedItemNew = true;
    size_t start = 0;
    while (start <= remoteNewItems.size()) {
        const size_t comma = remoteNewItems.find(',', start);
        const std::string_view part =
            remoteNewItems.substr(start, comma == std::string_view::npos ? remoteNewItems.npos : comma - start);
        if (std::optional<ObjectID> id = ParseEnum<ObjectID>(part)) newItems.push_back(*id);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
}

bool GameDataMgr::IsNewItem(ObjectID id) const {
    return std::find(newItems.begin(), newItems.end(), id) != newItems.end();
}

}  // namespace game
