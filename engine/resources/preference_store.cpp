/*
 * Keeps typed key-value pairs in a map and mirrors them to one JSON file. Loading parses into a
 * scratch map and adopts it whole; a file that fails to read or parse is renamed aside, or blocks
 * saving if that rename fails. Setters validate text, change the map and mark it dirty; Tick
 * counts real seconds from there and calls Save, which writes a temporary file and renames it over
 * the old one. The static entry points share one store and a flag telling whether it was opened,
 * so ticking or saving does not open it.
 */
#include "engine/resources/preference_store.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/resources/file_text.hpp"
#include "engine/resources/json_parse.hpp"
#include "engine/resources/json_text.hpp"

namespace ry {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Built on first use, so the override can be set even while other files' statics are still being
// initialised.
std::string& FolderOverride() {
    static std::string folder;
    return folder;
}

bool g_opened = false;

std::string Errno() { return std::strerror(errno); }

// JSON has no NaN or infinity; they are stored as these strings.
json FloatToJson(float f) {
    // These tests come first because the JSON library writes a non-finite number as null, which
    // FloatFromJson refuses, and then the next Load would reject the whole file.
    if (std::isnan(f)) return "nan";
    if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
    return static_cast<double>(f);  // the shortest text of the double is exact for the float
}

std::optional<float> FloatFromJson(const json& v) {
    if (v.is_number()) {
        double d = v.get<double>();
        // The range is checked on the double, before narrowing: 1e39 is a valid double but exceeds
        // the largest float, about 3.4e38, and converting it would be undefined.
        if (std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
        return static_cast<float>(d);
    }
    if (v == "nan") return std::numeric_limits<float>::quiet_NaN();
    if (v == "inf") return std::numeric_limits<float>::infinity();
    if (v == "-inf") return -std::numeric_limits<float>::infinity();
    return std::nullopt;
}

std::string CorruptName(const std::string& file) {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::string name = file + ".corrupt-" + stamp;
    std::error_code ec;
    // Two bad files within the same second get the same stamp, so a counter is added: first the
    // plain name, then "-1", "-2". Without it the rename in MoveAside would replace the earlier
    // copy.
    for (int n = 1; fs::exists(name, ec); ++n) name = file + ".corrupt-" + stamp + "-" + std::to_string(n);
    return name;
}

// Opens the temporary file of a save: always a new file, never through a link,
// so a link planted under its name cannot redirect the save. What a save cut
// short left there is removed first (unlink removes a link itself, never what
// it points at).
int OpenNewTempFile(const std::string& temp) {
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(temp.c_str(), kFlags, 0644);
    // One retry only, and only when the name was taken. If it fails too, the result stays negative
    // and errno holds the reason that WriteFile reports.
    if (fd < 0 && errno == EEXIST && ::unlink(temp.c_str()) == 0) fd = ::open(temp.c_str(), kFlags, 0644);
    return fd;
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        // write may accept fewer bytes than asked: if 4096 of 10000 are taken, the next pass
        // starts at offset 4096 with 5904 left. An interrupted call is repeated from the same
        // place.
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Parses the file's text into `out`; the problem when it is not a preference file.
std::optional<std::string> ParsePreferences(const std::string& text,
                                            std::map<std::string, std::variant<int, float, std::string>,
                                                     std::less<>>& out) {
    // Entries go into `out` as they are read, so after a returned problem it may be partly filled
    // and the caller has to discard it.
    JsonParseError error;
    std::optional<json> parsed = ParseJson(text, JsonComments::Refused, &error);
    if (!parsed) return "bad JSON: " + error.Text();
    const json& doc = *parsed;
    if (!doc.is_object()) return "expected an object with \"ints\", \"floats\" and \"strings\"";
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& section = it.key();
        const json& entries = it.value();
        if (section == "version") {
            // Only the type is checked; the number itself does not change how the rest is read.
            if (!entries.is_number_integer()) return "/version: expected a whole number";
            continue;
        }
        if (section != "ints" && section != "floats" && section != "strings")
            return "/" + section + ": unknown section (expected ints, floats, strings)";
        if (!entries.is_object()) return "/" + section + ": expected an object of key: value";
        for (auto e = entries.begin(); e != entries.end(); ++e) {
            const json& v = e.value();
            const std::string where = "/" + section + "/" + e.key();
            if (section == "ints") {
                // The unsigned test catches what the signed conversion hides: 18446744073709551615
                // becomes -1 as int64_t and would pass the first two comparisons.
                if (!v.is_number_integer() || v.get<int64_t>() < INT32_MIN || v.get<int64_t>() > INT32_MAX ||
                    (v.is_number_unsigned() && v.get<uint64_t>() > INT32_MAX))
                    return where + ": expected a whole number in the int range";
                out[e.key()] = static_cast<int>(v.get<int64_t>());
            } else if (section == "floats") {
                std::optional<float> f = FloatFromJson(v);
                if (!f) return where + ": expected a number";
                out[e.key()] = *f;
            } else {
                if (!v.is_string()) return where + ": expected a string";
                out[e.key()] = v.get<std::string>();
            }
        }
    }
    return std::nullopt;
}

}  // namespace

// --- where the file lives ----------------------------------------------------------

std::string PreferenceStore::DataFolder() {
    // The first usable source wins, and empty variables count as unset. A relative XDG_DATA_HOME
    // such as "data" is skipped, so HOME is tried next.
    if (!FolderOverride().empty()) return FolderOverride();
    if (const char* env = std::getenv("RAGYARD_DATA_DIR"); env && *env) return env;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return (fs::path(xdg) / "ragyard").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".local/share/ragyard").string();
    // With nothing usable in the environment the folder is relative to the working directory.
    return "ragyard-data";
}

// FilePath asks for the folder on each call, so this belongs before the first Get(): set later, it
// redirects the next save without loading what the new folder holds.
void PreferenceStore::SetDataFolderOverride(std::string folder) { FolderOverride() = std::move(folder); }

// Does not touch the disk; a store made directly starts empty until Load is called.
PreferenceStore::PreferenceStore(std::string filePath) : filePath_(std::move(filePath)) {}

// Destruction does not save, so pending changes need a Save() first.
PreferenceStore::~PreferenceStore() = default;

std::string PreferenceStore::FilePath() const {
    if (!filePath_.empty()) return filePath_;
    return (fs::path(DataFolder()) / "prefs.json").string();
}

PreferenceStore& PreferenceStore::Get() {
    static PreferenceStore store;
    // The file is read once, on the first call; later calls return the values in memory. Setting
    // the flag here is what lets SaveIfOpen and TickIfOpen act.
    if (!g_opened) {
        g_opened = true;
        store.Load();
    }
    return store;
}

void PreferenceStore::SaveIfOpen() {
    if (g_opened) Get().Save();
}

void PreferenceStore::TickIfOpen(double realSeconds) {
    if (g_opened) Get().Tick(realSeconds);
}

// --- values --------------------------------------------------------------------------

template <class T>
const T* PreferenceStore::Find(std::string_view key) const {
    // The map's transparent comparison finds a string_view without building a string. A value of
    // another type gives nullptr, with no conversion: GetInt on a key stored as 2.5f returns the
    // default.
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

int PreferenceStore::GetInt(std::string_view key, int def) const {
    const int* v = Find<int>(key);
    return v ? *v : def;
}

float PreferenceStore::GetFloat(std::string_view key, float def) const {
    const float* v = Find<float>(key);
    return v ? *v : def;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view def) const {
    const std::string* v = Find<std::string>(key);
    return v ? *v : std::string(def);
}

// True whatever the stored type, so a typed getter can still return its default for a key that
// exists.
bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

// The setters call this before touching the map, so a refusal leaves the old value and the dirty
// state alone. Text that got through would make dump throw and fail the save of all the values.
bool PreferenceStore::Storable(std::string_view key, std::string_view text) const {
    if (!IsValidUtf8(key)) {
        LogError(FilePath() + ": refused a preference whose key is not valid UTF-8 text; nothing was stored");
        return false;
    }
    if (!IsValidUtf8(text)) {
        LogError(FilePath() + ": refused the text for \"" + std::string(key) +
                 "\": it is not valid UTF-8; the value stored before is kept");
        return false;
    }
    return true;
}

bool PreferenceStore::SetInt(std::string_view key, int value) {
    if (!Storable(key, {})) return false;
    // Replaces the type along with the value: after SetInt on a key that held a float, GetFloat
    // returns its default.
    values_.insert_or_assign(std::string(key), value);
    Changed();
    return true;
}

bool PreferenceStore::SetFloat(std::string_view key, float value) {
    if (!Storable(key, {})) return false;
    values_.insert_or_assign(std::string(key), value);
    Changed();
    return true;
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    if (!Storable(key, value)) return false;
    values_.insert_or_assign(std::string(key), std::string(value));
    Changed();
    return true;
}

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    // Deleting an absent key changes nothing, so it does not schedule a write.
    if (it == values_.end()) return;
    values_.erase(it);
    Changed();
}

void PreferenceStore::DeleteAll() {
    values_.clear();
    Changed();
}

void PreferenceStore::Changed() {
    // The delay runs from the first unsaved change, so a value changed every
    // frame is still written about once a second.
    if (!dirty_) sinceChange_ = 0;
    dirty_ = true;
}

// --- saving ----------------------------------------------------------------------------

void PreferenceStore::Tick(double realSeconds) {
    if (!dirty_) return;
    // With frames of 0.4 s the sum goes 0.4, 0.8, 1.2 and the third tick saves.
    sinceChange_ += realSeconds;
    if (sinceChange_ >= kSaveDelay) Save();
}

void PreferenceStore::Save() {
    // A blocked store stays dirty, so HasUnsavedChanges keeps returning true after this call.
    if (!dirty_ || writeBlocked_) return;
    if (WriteFile()) {
        // Cleared only after a successful write; a failure leaves the changes pending for the next
        // attempt. Success also re-arms the error message, so a later run of failures is logged
        // once again.
        dirty_ = false;
        failureReported_ = false;
    } else {
        sinceChange_ = 0;  // try again after another delay
    }
}

bool PreferenceStore::WriteFile() {
    // A list of pairs that start with a string becomes a JSON object. The sections are created up
    // front, so an empty one is still written as {}.
    json doc = {{"version", 1}, {"ints", json::object()}, {"floats", json::object()}, {"strings", json::object()}};
    for (auto& [key, value] : values_) {
        if (auto* i = std::get_if<int>(&value))
            doc["ints"][key] = *i;
        else if (auto* f = std::get_if<float>(&value))
            doc["floats"][key] = FloatToJson(*f);
        else
            doc["strings"][key] = std::get<std::string>(value);
    }
    const std::string file = FilePath();
    // Kept in the same folder as the target because rename replaces a file in one step only within
    // one file system.
    const std::string temp = file + ".tmp";

    auto fail = [&](const std::string& what) {
        if (!failureReported_)
            LogError(file + ": could not save preferences (" + what + "); the previous file is kept");
        failureReported_ = true;
        return false;
    };
    std::string text;
    try {
        // The text is complete before the disk is touched, so a failure here leaves no temporary
        // file.
        text = doc.dump(1, '\t') + "\n";
    } catch (const json::exception& e) {
        // The setters refuse what JSON cannot hold; this keeps a slip from ending the game.
        return fail(JsonExceptionText(e));
    }

    std::error_code ec;
    // The error code is ignored on purpose: if the folder is missing, opening the temporary file
    // fails next and reports it.
    if (fs::path parent = fs::path(file).parent_path(); !parent.empty()) fs::create_directories(parent, ec);
    int fd = OpenNewTempFile(temp);
    if (fd < 0) return fail("opening " + temp + ": " + Errno());
    // The data must reach the disk before the rename, or a crash could leave the real name
    // pointing at incomplete contents.
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    // Taken now because close may overwrite errno. The condition below calls close first, so the
    // descriptor is released even when writing failed.
    const std::string writeError = written ? std::string() : Errno();
    if (::close(fd) != 0 || !written) {
        ::unlink(temp.c_str());
        return fail("writing " + temp + ": " + (written ? Errno() : writeError));
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        // Read before unlink, which may change errno.
        const std::string why = Errno();
        ::unlink(temp.c_str());
        return fail("renaming " + temp + ": " + why);
    }
    // Make the rename itself durable.
    if (fs::path parent = fs::path(file).parent_path(); !parent.empty()) {
        // Best effort: the new file is already in place, so a failure here does not fail the save.
        int dir = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }
    return true;
}

// --- loading ---------------------------------------------------------------------------

void PreferenceStore::MoveAside(const std::string& file, const std::string& problem) {
    const std::string aside = CorruptName(file);
    // After a successful move the name is free and writeBlocked_ stays false, so the next save
    // creates a fresh file.
    if (::rename(file.c_str(), aside.c_str()) == 0) {
        LogError(file + ": " + problem + "; kept it as " + aside + " and started from default preferences");
        return;
    }
    writeBlocked_ = true;
    LogError(file + ": " + problem + "; could not move it aside (" + Errno() +
             "), so preferences start from defaults and will not be saved this session");
}

void PreferenceStore::Load() {
    // Reloading drops unsaved changes. The flags are reset before the file is examined because
    // MoveAside may set writeBlocked_ again.
    values_.clear();
    dirty_ = false;
    sinceChange_ = 0;
    writeBlocked_ = false;
    failureReported_ = false;
    const std::string file = FilePath();
    std::error_code ec;
    if (!fs::exists(file, ec)) return;  // first run: defaults

    std::optional<std::string> text = ReadFileText(file);
    if (!text) {
        MoveAside(file, "cannot be read");
        return;
    }
    // Parsed into a separate map so that a problem halfway through leaves values_ empty instead of
    // half loaded.
    std::map<std::string, Value, std::less<>> read;
    if (std::optional<std::string> problem = ParsePreferences(*text, read)) {
        MoveAside(file, *problem);
        return;
    }
    values_ = std::move(read);
}

}  // namespace ry
