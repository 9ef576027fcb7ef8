#pragma once
// The player's key-value preferences: string keys with int, float and string
// values. Kept in memory, written to a JSON file in the player's data folder on
// pause and quit and shortly after changes (a temporary file created new, never
// through a link; fsync; rename). A file that cannot be read, a number no double
// holds included, is moved aside as "prefs.json.corrupt-<time>", reported once,
// and the game starts from defaults. Main thread only.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace ry {

class PreferenceStore {
public:
    // How long after a change the store writes itself (real seconds).
    static constexpr double kSaveDelay = 1.0;

    // A store kept in `filePath` (tests and tools); empty = DataFolder()/prefs.json.
    explicit PreferenceStore(std::string filePath = {});
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The process-wide store, opened lazily in DataFolder().
    static PreferenceStore& Get();

    // Folder for the player's data: the --data-dir flag / RAGYARD_DATA_DIR
    // environment variable when set, else $XDG_DATA_HOME/ragyard, else
    // ~/.local/share/ragyard.
    static std::string DataFolder();
    static void SetDataFolderOverride(std::string folder);

    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view def = {}) const;
    bool HasKey(std::string_view key) const;
    // Keys and string values are text, stored as JSON: one that is not valid
    // UTF-8 is refused with a logged error (false), and the value stored before
    // stays, so a bad string never costs the player the rest of the file.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes now if anything changed since the last save.
    void Save();
    // Called once per frame; saves a short while after the last change.
    void Tick(double realSeconds);
    // Re-reads the file (used at start-up and by tests).
    void Load();

    // Saves the process-wide store if it was ever opened (pause and quit call this;
    // a store nobody used is never created just to be written).
    static void SaveIfOpen();
    // Tick of the process-wide store, if it was ever opened.
    static void TickIfOpen(double realSeconds);

    // The file this store reads and writes.
    std::string FilePath() const;
    bool HasUnsavedChanges() const { return dirty_; }

private:
    using Value = std::variant<int, float, std::string>;

    bool Storable(std::string_view key, std::string_view text) const;
    void Changed();
    bool WriteFile();
    void MoveAside(const std::string& file, const std::string& problem);
    template <class T>
    const T* Find(std::string_view key) const;

    std::string filePath_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
    double sinceChange_ = 0;
    // Set when an unreadable file could not be moved aside: then we never write,
    // so the player's file is not replaced by defaults.
    bool writeBlocked_ = false;
    bool failureReported_ = false;
};

}  // namespace ry
