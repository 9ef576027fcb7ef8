/*
 * Pushes arbitrary bytes through the game's data loaders, then uses whatever loaded the way the
 * game would, so a fault shows up as a crash, a sanitizer report or a trap. Input that a loader
 * rejects is a normal outcome and simply ends that feed. kFeeds pairs a name with a feed function,
 * and callers reach it through LoaderFeeds or FindLoaderFeed. PrepareLoaderFeeds has to run before
 * the first feed, because it registers the components and points the preference store at the
 * scratch folder. Several feeds load into process-wide state that outlives one input.
 */
#include "loader_feeds.hpp"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/physics/layers.hpp"
#include "engine/platform/engine_components.hpp"
#include "engine/platform/scenario.hpp"
#include "engine/render/animator_clip.hpp"
#include "engine/render/sorting_layers.hpp"
#include "engine/resources/component_registry.hpp"
#include "engine/resources/preference_store.hpp"
#include "engine/resources/template_library.hpp"
#include "game/characters/body_material_family.hpp"
#include "game/characters/body_material_strokes.hpp"
#include "game/characters/burn_progress.hpp"
#include "game/core/config/game_config.hpp"
#include "game/core/game_settings.hpp"
#include "game/data/data_action.hpp"
#include "game/data/data_character.hpp"
#include "game/data/data_text.hpp"
#include "game/data/data_weapon.hpp"
#include "game/data/game_data_mgr.hpp"
#include "game/data/prefs_mgr.hpp"
#include "game/data/remote_config_mgr.hpp"
#include "game/services/ads_config.hpp"
#include "game/shell/game_components.hpp"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

// A folder of this process's own for the loaders that read files, removed at exit.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (fs::temp_directory_path() / "ragyard-fuzz-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so it needs the string's own writable
        // buffer, and pattern holds the real folder name only after the call.
        if (!::mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~ScratchDir() {
        // The error_code overload reports a failed removal instead of throwing, and an exception
        // leaving a destructor would end the process.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Created on the first call and removed when static objects are destroyed at normal exit. An abort
// or a trap skips that, so the folder then stays on disk.
const fs::path& ScratchFolder() {
    static const ScratchDir folder;
    return folder.path();
}

void WriteFile(const fs::path& file, std::string_view bytes) {
    // Truncation matters because the same path is reused: a short input must not keep the tail of
    // a longer one before it.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Deletes the contents but keeps the folder itself. A folder that cannot be opened gives an empty
// loop, not an exception.
void EmptyFolder(const fs::path& folder) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove_all(entry.path(), ec);
}

// CsvLoadError is the accepted answer to a bad table; an exception of another type escapes and
// fails the run.
template <class R>
void ReadTable(std::string_view bytes) {
    try {
        for (const R& record : game::CSVSerializer::Deserialize<R>(bytes, "fuzz.csv")) (void)record;
    } catch (const game::CsvLoadError&) {
    }
}

// The shipped tables, read once: the fuzzed text stands in for one of them.
const std::map<std::string, std::string, std::less<>>& ShippedTables() {
    // std::less<> lets the map be searched with a string_view without building a string for each
    // lookup.
    static const auto tables = [] {
        std::map<std::string, std::string, std::less<>> t;
        for (std::string_view path : {game::GameDataMgr::kItemsTable, game::GameDataMgr::kActionsTable})
            t.emplace(path, game::ReadDataText(path));
        for (game::CharacterType c : {game::CharacterType::Tomato, game::CharacterType::Plastic,
                                      game::CharacterType::Metal, game::CharacterType::WoodMan}) {
            const std::string_view path = game::GameDataMgr::CharacterTable(c);
            t.emplace(path, game::ReadDataText(path));
        }
        return t;
    }();
    return tables;
}

// The same bytes are tried as all three row types, so a seed made for one table also exercises the
// column handling of the others.
void FeedCsvTables(std::string_view bytes) {
    ReadTable<game::DataWeapon>(bytes);
    ReadTable<game::DataAction>(bytes);
    ReadTable<game::DataCharacter>(bytes);
    // As the item table of a whole data set: indexing, lookups and sums. A table
    // that does not load leaves every table empty and says why in loadError().
    const game::GameDataMgr data(nullptr, [&](std::string_view path) {
        // Only the item table is replaced. Any other path must be a key of ShippedTables, because
        // the result of find is dereferenced without comparing it to end(); a new table in
        // GameDataMgr has to be added there too.
        if (path == game::GameDataMgr::kItemsTable) return std::string(bytes);
        return ShippedTables().find(path)->second;
    });
    // Walks the category values from 0 up to and including Mechanics; a category numbered after it
    // would not be visited.
    for (int c = 0; c <= static_cast<int>(game::CategoryItemType::Mechanics); ++c)
        for (game::ObjectID id : data.GetWeaponsGroup(static_cast<game::CategoryItemType>(c)))
            if (std::optional<game::DataWeapon> row = data.GetDataWeapon(id)) (void)row->mass;
}

void FeedTemplate(std::string_view bytes) {
    (void)ry::LoadTemplateText(bytes, "fuzz.json", "Fuzz/input");
}

// Start-up and quit as the game does them with the player's file.
void FeedPreferences(std::string_view bytes) {
    using game::PrefsMgr;
    using game::PrefKeyDeclare;
    // Must be the same folder that PrepareLoaderFeeds gives to the store, or Load would not see
    // the bytes written here.
    const fs::path folder = ScratchFolder() / "prefs";
    fs::create_directories(folder);
    WriteFile(folder / "prefs.json", bytes);
    ry::PreferenceStore& store = ry::PreferenceStore::Get();
    store.Load();
    if (PrefsMgr::IsShowTutorial()) PrefsMgr::ShowTutDone(game::TutorialType::DropItem);
    PrefsMgr::AddValue(PrefKeyDeclare::SessionPlay, 1);
    if (!PrefsMgr::GetValue<bool>(PrefKeyDeclare::FirstPlay)) PrefsMgr::SetValue(PrefKeyDeclare::FirstPlay, false);
    (void)PrefsMgr::IsNewItem(game::ObjectID::Pistol);
    (void)PrefsMgr::TotalShowRate();
    PrefsMgr::AddValue(PrefKeyDeclare::TotalTimePlay, 12.5f);
    // Taken after the last change and before Save, these are the values the second Load has to
    // reproduce.
    const int sessions = PrefsMgr::GetValue<int>(PrefKeyDeclare::SessionPlay);
    const float played = PrefsMgr::TotalTimePlay();
    store.Save();

    // What the game saved it must read back as it was, without moving it aside.
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename() != "prefs.json") fs::remove_all(entry.path());
    // Everything except prefs.json has just been deleted, so any other file found after this Load
    // was made by it, which means the store did not accept its own output.
    store.Load();
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename() != "prefs.json") __builtin_trap();
    // The float is compared exactly, so saving has to keep every bit that matters. A NaN total
    // would trap as well, since NaN differs from itself.
    if (PrefsMgr::GetValue<int>(PrefKeyDeclare::SessionPlay) != sessions || PrefsMgr::TotalTimePlay() != played)
        __builtin_trap();
    EmptyFolder(folder);
}

void FeedRemoteConfig(std::string_view bytes) {
    const fs::path file = ScratchFolder() / "remote_config.json";
    WriteFile(file, bytes);
    game::RemoteConfigMgr remote(nullptr, {file.string(), 0.0, {}});
    remote.UpdateConfig();
    // Each known key is read as all four number types, whatever type its entry has, so mismatched
    // conversions are covered too.
    for (const auto& [key, entry] : game::RemoteConfigMgr::dictKeysFirebaseConfig()) {
        (void)remote.GetValueRemoteConfig<int>(key);
        (void)remote.GetValueRemoteConfig<int64_t>(key);
        (void)remote.GetValueRemoteConfig<float>(key);
        (void)remote.GetValueRemoteConfig<double>(key);
    }
    // Built once and shared by all inputs, so the new-item flag and list are reset below;
    // otherwise the result for one input would depend on those before it.
    static game::GameDataMgr data(nullptr);
    data.isLoadedItemNew = false;
    data.newItems.clear();
    data.LoadDataItemNew(remote.GetValueRemoteConfig<std::string>(game::FirebaseRemoteKey::NewItem));
}

void FeedScenario(std::string_view bytes) {
    std::string error;
    (void)ry::ParseScenario(std::string(bytes), "fuzz.json", &error);
}

void FeedSettings(std::string_view bytes) {
    // The settings stay loaded in static state. One key is then read both as a number and as a
    // string, so at least one read meets a value of another type or none.
    game::GameSettings::LoadFromText(bytes, "settings.json");
    (void)game::GameConfig::LinkRateGame();
    (void)game::GameSettings::GetNumber("RemoteConfigFetchDelay", 1.0, 0.0, 600.0);
    (void)game::GameSettings::GetString("RemoteConfigFetchDelay", "");
}

void FeedAdsConfig(std::string_view bytes) {
    std::string error;
    const std::optional<game::AdsConfig> config = game::AdsConfig::Parse(bytes, "ads.json", &error);
    if (!config) return;
    for (game::AdsType type : {game::AdsType::Banner, game::AdsType::Interstitial, game::AdsType::RewardVideo,
                               game::AdsType::OpenApp})
        (void)config->IsSecret(config->UnitOf(game::AdsNetwork::Applovin, type, game::AdditionAdsType::General));
}

void FeedPhysicsLayers(std::string_view bytes) {
    std::string error;
    if (!ry::Layers::LoadText(bytes, "physics_layers.json", &error)) return;
    // Visits every ordered pair, so (a, b) and (b, a) are both looked up, and the name round trip
    // runs for each index whether or not the text named it.
    for (int a = 0; a < ry::Layers::kCount; ++a) {
        (void)ry::Layers::NameToLayer(ry::Layers::LayerToName(a));
        for (int b = 0; b < ry::Layers::kCount; ++b) (void)ry::Layers::Collide(a, b);
    }
    (void)ry::Layers::MaskAllNamedExcept({"Ground", "Default"});
}

void FeedSortingLayers(std::string_view bytes) {
    std::string error;
    if (!ry::SortingLayers::LoadText(bytes, "sorting_layers.json", &error)) return;
    for (int i = 0; i < ry::SortingLayers::Count(); ++i) (void)ry::SortingLayers::IndexOf(ry::SortingLayers::NameOf(i));
    (void)ry::SortingLayers::NameList();
}

void FeedAnimationClips(std::string_view bytes) {
    std::vector<std::string> errors;
    const ry::AnimationClipSet set = ry::ParseAnimationClipSet(bytes, "fuzz.anim.json", errors);
    // The clips are used even when errors were reported. Sample times fall before, at the start,
    // midway, at the end and past it: a clip of length 2 is read at -1, 0, 1, 2 and 3.
    for (const ry::AnimationClip& clip : set.clips)
        for (const ry::AnimationCurve& curve : clip.curves)
            for (float t : {-1.0f, 0.0f, clip.length * 0.5f, clip.length, clip.length + 1.0f}) {
                (void)curve.ValueAt(t);
                (void)curve.StepKeyAt(t);
            }
}

// Reads the table and puts every row to work: bumps, strokes and a small fire.
void FeedBodyMaterials(std::string_view bytes) {
    const std::optional<game::BodyMaterialTable> table = game::BodyMaterialTable::Parse(bytes, "bodyMaterials.csv");
    if (!table) return;
    for (game::CharacterType who : {game::CharacterType::Tomato, game::CharacterType::Plastic,
                                    game::CharacterType::Metal, game::CharacterType::WoodMan}) {
        const game::BodyMaterialFamily& family = table->For(who);
        for (float impulse : {0.0f, 100.0f, 1e6f}) (void)game::JudgeContact(family, impulse);
        (void)game::BleedStroke(family, 5, 0.8f);
        (void)game::SawStroke(family);
        // Made anew for each family, because the burn works on this texture and the next family
        // needs unburnt flesh.
        ry::Texture flesh(3, 3, {200, 40, 40, 255});
        game::BurnProgress burn(flesh, family);
        // The cap of 100 ticks bounds the work when a row describes a fire that burns very slowly;
        // otherwise the loop ends at the first Tick that returns false.
        for (int tick = 0; tick < 100 && burn.Tick(flesh); ++tick) (void)burn.BoneTint();
    }
}

// Each name doubles as a folder name under corpus and crashes, so renaming a row means renaming
// its folders, and a new row needs a seed folder with at least one file.
constexpr LoaderFeed kFeeds[] = {
    {"csv_tables", FeedCsvTables},           {"templates", FeedTemplate},
    {"preferences", FeedPreferences},        {"remote_config", FeedRemoteConfig},
    {"scenarios", FeedScenario},             {"settings", FeedSettings},
    {"physics_layers", FeedPhysicsLayers},   {"sorting_layers", FeedSortingLayers},
    {"animation_clips", FeedAnimationClips}, {"body_materials", FeedBodyMaterials},
    {"ads_config", FeedAdsConfig},
};

}  // namespace

std::span<const LoaderFeed> LoaderFeeds() { return kFeeds; }

// Needs an exact match and returns null for an unknown name. The pointer leads into the static
// table, so it stays valid for the whole run.
const LoaderFeed* FindLoaderFeed(std::string_view name) {
    for (const LoaderFeed& f : kFeeds)
        if (name == f.name) return &f;
    return nullptr;
}

void PrepareLoaderFeeds() {
    // Makes repeated calls harmless: each test calls this from SetUp, but the registrations run
    // once per process.
    static bool prepared = false;
    if (prepared) return;
    prepared = true;
    // Discards log lines, since malformed input can produce a great many of them.
    ry::SetLogSink([](ry::LogLevel, std::string_view) {});
    ry::RegisterEngineComponents();
    game::RegisterGameComponents(ry::ComponentRegistry::Get());
    ry::PreferenceStore::SetDataFolderOverride((ScratchFolder() / "prefs").string());
    (void)ShippedTables();
}

}  // namespace fuzz
