/*
 * Loads the design tables in the constructor and answers lookups from them. Rows are first read
 * into lists in file order, then copied into maps by key, with the line numbers of the rows kept
 * just long enough to name a repeated key. Single-row lookups use the maps, while sums and
 * category listings walk the lists. A load error empties both kinds and leaves its text in
 * loadError_, which later lookups consult so as not to report the same failure again. The new-item
 * list is separate and filled on request.
 */
#include "game/data/game_data_mgr.hpp"

#include <algorithm>

#include "engine/core/assert.hpp"
#include "engine/core/log.hpp"
#include "game/core/config/game_config.hpp"
#include "game/core/config/table_lookup.hpp"
#include "game/core/enums/firebase_remote_key.hpp"
#include "game/data/remote_config_mgr.hpp"

namespace game {
namespace {

// Decides which broken character file is reported first, since reading stops at the first error.
constexpr CharacterType kCharacterLoadOrder[] = {CharacterType::Tomato, CharacterType::Plastic, CharacterType::Metal,
                                                 CharacterType::WoodMan};

// The line numbers written to lines must match the returned rows one for one, because IndexRows
// pairs them by position.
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
        // emplace leaves an existing entry alone and returns false, which is how the repeated key
        // is noticed. The error carries the line of the second row.
        if (!index.emplace(key, rows[i]).second)
            throw CsvLoadError(DataTableName(resourcePath), lines[i], 1,
                               "a second row for " + DescribeEnum(key) + " (each may have only one)");
    }
    return index;
}

}  // namespace

// There is no default case, so only a number outside the listed values gets past the switch; it is
// reported and yields an empty path.
std::string_view GameDataMgr::CharacterTable(CharacterType type) {
    switch (type) {
        case CharacterType::Tomato: return "Characters/tomato";
        case CharacterType::Plastic: return "Characters/plasticMan";
        case CharacterType::Metal: return "Characters/robocom";
        case CharacterType::WoodMan: return "Characters/woodman";
    }
    RY_FAIL("no character file for " + DescribeEnum(type));
    return {};
}

// Only CsvLoadError is handled here; any other exception leaves the constructor. After a load
// error the object still exists, with empty tables, so a caller has to look at loadError() to
// learn of it.
GameDataMgr::GameDataMgr(GameMgr* gameMgr_, const DataTextReader& readText) : gameMgr(gameMgr_) {
    try {
        Load(readText);
    } catch (const CsvLoadError& e) {
        // Half-loaded tables would contradict each other: none at all instead.
        dictCsvDataChar.clear();
        dataWeapons.clear();
        dictDataCharacters.clear();
        dictDataWeapons.clear();
        dataActions.clear();
        dictDataActions.clear();
        dictActionOfCategoryItem.clear();
        dictMiniActionOfCategoryItem.clear();
        // A non-empty text here also serves as the "load failed" flag for CharacterRows and
        // PartMass.
        loadError_ = e.what();
    }
}

// Every table is read before any is indexed, so a broken cell anywhere is
// reported before a repeated key.
void GameDataMgr::Load(const DataTextReader& readText) {
    RowLines lines;
    // Must come first: the steps below index the lists it fills and use the line numbers it
    // records.
    ReadTables(readText, lines);
    IndexCharacters(lines.characters);
    dictDataWeapons = IndexRows<ObjectID>(dataWeapons, lines.items, kItemsTable, [](const DataWeapon& d) { return d.id; });
    dictDataActions = IndexRows<ActionObjectType>(dataActions, lines.actions, kActionsTable,
                                                  [](const DataAction& d) { return d.actionId; });
    FillCategoryActionLists();
}

void GameDataMgr::ReadTables(const DataTextReader& readText, RowLines& lines) {
    // Rows and line numbers are stored under the same key, which IndexCharacters relies on when it
    // calls lines.at.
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
        // Stored only once the part check has passed, so each material present in this map has a
        // row for every listed body part.
        dictDataCharacters[type] = std::move(parts);
    }
}

void GameDataMgr::FillCategoryActionLists() {
    for (const CategoryActionLists& lists : GameConfig::ActionListsByCategory()) {
        // The configured lists are copied, so both maps own their contents.
        dictActionOfCategoryItem[lists.category].assign(lists.full.begin(), lists.full.end());
        dictMiniActionOfCategoryItem[lists.category].assign(lists.mini.begin(), lists.mini.end());
    }
}

const std::vector<DataCharacter>& GameDataMgr::CharacterRows(CharacterType type) const {
    // The function returns a reference, so the empty result has to outlive the call.
    static const std::vector<DataCharacter> kNone;
    // Three outcomes: rows found, they are returned; none found after a failed load, the empty
    // list without a report; none found after a good load, a report and then the empty list.
    const std::vector<DataCharacter>* rows = FindEntry(dictCsvDataChar, type);
    // Every material's table is loaded (or none is): only a number outside the
    // enumeration misses.
    if (!RY_ASSERT_MSG(rows || !loadError_.empty(), "no character data for " + DescribeEnum(type))) return kNone;
    return rows ? *rows : kNone;
}

std::optional<DataCharacter> GameDataMgr::GetDataPartCharacter(CharacterType characterType, BodyType bodyType) const {
    // Looks up the material, then the part within it; a miss at either step gives nullopt.
    const auto* parts = FindEntry(dictDataCharacters, characterType);
    const DataCharacter* part = parts ? FindEntry(*parts, bodyType) : nullptr;
    if (!part) return std::nullopt;
    return *part;
}

// Loading checked that every material has every part, so only a number outside
// the enumerations (or tables that failed to load) finds none.
float GameDataMgr::PartMass(CharacterType characterType, BodyType bodyType) const {
    std::optional<DataCharacter> part = GetDataPartCharacter(characterType, bodyType);
    // After a failed load every part is missing, so the report is skipped and the mass is simply
    // 0.
    if (!part && loadError_.empty())
        RY_FAIL("no row for " + DescribeEnum(bodyType) + " of " + DescribeEnum(characterType));
    return part ? part->mass : 0.0f;
}

float GameDataMgr::GetMassCharacter(CharacterType characterType) const {
    // With no rows the loop does not run and the total is 0, so a failed load shows up as a
    // weightless character.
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
    return PartMass(characterType, BodyType::UpperLeg) + PartMass(characterType, BodyType::LowerLeg) +
           PartMass(characterType, BodyType::Foot);
}

float GameDataMgr::GetTotalMassHand(CharacterType characterType) const {
    return PartMass(characterType, BodyType::Arm) + PartMass(characterType, BodyType::Hand);
}

std::optional<DataWeapon> GameDataMgr::GetDataWeapon(ObjectID weaponID) const {
    const DataWeapon* row = FindEntry(dictDataWeapons, weaponID);
    if (!row) return std::nullopt;
    return *row;
}

std::vector<ObjectID> GameDataMgr::GetWeaponsGroup(CategoryItemType groupId) const {
    std::vector<ObjectID> ids;
    // Walks the list and not the map, because the map is sorted by id and would lose the file
    // order.
    for (const DataWeapon& row : dataWeapons)
        if (row.groupType == groupId) ids.push_back(row.id);
    return ids;
}

CategoryItemType GameDataMgr::GetCategoryWeapon(ObjectID id) const {
    for (const DataWeapon& row : dataWeapons)
        if (row.id == id) return row.groupType;
    // A missing id cannot be told from a real FireArm item by this result; GetDataWeapon can tell
    // them apart.
    return CategoryItemType::FireArm;
}

std::vector<DataAction> GameDataMgr::GetActionsCategoryItem(CategoryItemType category) const {
    std::vector<DataAction> rows;
    const std::vector<ActionObjectType>* actions = FindEntry(dictActionOfCategoryItem, category);
    if (!actions) return rows;
    // The result can be shorter than the action list, so positions in the two need not correspond.
    for (ActionObjectType action : *actions) {
        if (std::optional<DataAction> row = GetDataActionItem(action))
            rows.push_back(*row);
        else
            ry::LogError("GameDataMgr: " + std::string(kActionsTable) + " has no row for " + DescribeEnum(action) +
                         ", which the action menu of " + DescribeEnum(category) + " lists; it is left out");
    }
    return rows;
}

std::optional<DataAction> GameDataMgr::GetDataActionItem(ActionObjectType actiontype) const {
    const DataAction* row = FindEntry(dictDataActions, actiontype);
    if (!row) return std::nullopt;
    return *row;
}

void GameDataMgr::LoadDataItemNew(const RemoteConfigMgr& remoteConfig) {
    // Tested here as well as in the other overload, so the remote value is not fetched again once
    // the list is filled.
    if (isLoadedItemNew) return;
    LoadDataItemNew(remoteConfig.GetValueRemoteConfig<std::string>(FirebaseRemoteKey::NewItem));
}

void GameDataMgr::LoadDataItemNew(std::string_view remoteNewItems) {
    if (isLoadedItemNew) return;
    // Set before parsing, so even a text that yields no item counts as the one load, and a later
    // value is ignored.
    isLoadedItemNew = true;
    size_t start = 0;
    // A start equal to the size is still valid for substr. "Knife," has its comma at 5, so the
    // second pass starts at 6, the size, and sees an empty part before the loop ends.
    while (start <= remoteNewItems.size()) {
        const size_t comma = remoteNewItems.find(',', start);
        const std::string_view part =
            remoteNewItems.substr(start, comma == std::string_view::npos ? remoteNewItems.npos : comma - start);
        // Repeated ids are kept; IsNewItem only asks whether an id is present.
        if (std::optional<ObjectID> id = ParseEnum<ObjectID>(part)) newItems.push_back(*id);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
}

// Answers false for every id until LoadDataItemNew has run.
bool GameDataMgr::IsNewItem(ObjectID id) const {
    return std::find(newItems.begin(), newItems.end(), id) != newItems.end();
}

}  // namespace game
