// ragyard_assetcheck: fails the build when a template or data table names a
// resource that does not exist (see resource_kinds.hpp for which fields count).
//
//   ragyard_assetcheck [--warn-only] <assets folder>
//
// Every problem is printed as "<file>: <place>: <problem>"; exit code 1 if any
// (0 with --warn-only, for a tree whose art and templates are still being written).

#include <algorithm>
#include <set>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/resources/json_parse.hpp"
#include "tools/assetcheck/csv_table.hpp"
#include "tools/assetcheck/resource_kinds.hpp"

namespace fs = std::filesystem;
using namespace assetcheck;

namespace {

// Paths listed in assets/pending_assets.txt name things that are planned but not
// drawn or built yet (an item row whose template comes with a later feature):
// missing, they are counted, not failed.
struct Pending {
    std::set<std::string> paths;
    std::set<std::string> seenMissing;
    // Records the hit as well as answering, so ask only once a lookup has failed. The callers do
    // so by putting it after the && that tests for a problem; asked earlier, it would count
    // existing resources as missing.
    bool Covers(const std::string& path) {
        if (!paths.count(path)) return false;
        seenMissing.insert(path);
        return true;
    }
};
// Shared by the whole run: LoadPending fills the paths, the checks mark those found missing, and
// main reports on both at the end.
Pending g_pending;

// A list file that cannot be opened leaves the set empty, so nothing is excused. Trailing spaces
// and \r are cut because entries are compared with resource paths exactly; leading spaces stay
// part of the entry.
void LoadPending(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        g_pending.paths.insert(line);
    }
}

// Problems are gathered rather than printed at once, so one run shows them all and main chooses
// the prefix and exit code.
struct Report {
    std::vector<std::string> problems;
    void Add(const fs::path& file, const std::string& place, const std::string& problem) {
        problems.push_back(file.string() + ": " + place + ": " + problem);
    }
};

std::string ReadText(const fs::path& p, bool& ok) {
    std::ifstream in(p, std::ios::binary);
    ok = static_cast<bool>(in);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Files under `dir` with extension `ext`, sorted so reports are stable.
std::vector<fs::path> FilesUnder(const fs::path& dir, const std::string& ext) {
    std::vector<fs::path> out;
    std::error_code ec;
    // A missing folder gives an empty list, not an error, so a tree without templates or data
    // tables is accepted.
    if (!fs::is_directory(dir, ec)) return out;
    for (auto it = fs::recursive_directory_iterator(dir, ec); it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (ec) break;
        // extension() is only the last suffix, so walk.anim.json counts as .json and clip files
        // are checked along with the templates.
        if (it->is_regular_file(ec) && it->path().extension() == ext) out.push_back(it->path());
    }
    std::sort(out.begin(), out.end());
    return out;
}


// The key a/b~c becomes a~1b~0c; each character is replaced on its own, so an inserted ~ is not
// escaped again.
std::string Escape(const std::string& key) {
    // JSON pointer escaping, so the place can be pasted into a pointer lookup.
    std::string out;
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

// Checks a string, or the strings directly inside an array, adding the index to the place.
// Numbers, objects and nested arrays are passed over here; WalkJson goes down into them
// separately.
void CheckValue(const fs::path& assets, const fs::path& file, const std::string& place, ResourceKind kind,
                const nlohmann::json& value, Report& report) {
    if (value.is_string()) {
        const std::string path = value.get<std::string>();
        if (std::string problem = CheckResource(assets, kind, path); !problem.empty() && !g_pending.Covers(path))
            report.Add(file, place, problem);
    } else if (value.is_array()) {
        for (size_t i = 0; i < value.size(); ++i)
            if (value[i].is_string()) CheckValue(assets, file, place + "/" + std::to_string(i), kind, value[i], report);
    }
}

// Animation clips (a clip file's "clips", or an Animator's inline "clips"): a
// curve's "path" is a child of the animated object, not a resource; the values
// of "sprite" curves are sprite paths.
void WalkClips(const fs::path& assets, const fs::path& file, const std::string& place, const nlohmann::json& clips,
               Report& report) {
    // Clips, curves and keys of an unexpected shape are skipped, not reported. Indexes are built
    // into the place, so a bad sprite in the third key of the first clip's second curve is
    // reported at /clips/0/curves/1/keys/2/value when the clips sit at the document root.
    for (size_t c = 0; c < clips.size(); ++c) {
        const nlohmann::json& clip = clips[c];
        if (!clip.is_object() || !clip.contains("curves") || !clip["curves"].is_array()) continue;
        const nlohmann::json& curves = clip["curves"];
        for (size_t k = 0; k < curves.size(); ++k) {
            const nlohmann::json& curve = curves[k];
            if (!curve.is_object() || curve.value("property", "") != "sprite" || !curve.contains("keys") ||
                !curve["keys"].is_array())
                continue;
            const nlohmann::json& keys = curve["keys"];
            const std::string keysPlace =
                place + "/" + std::to_string(c) + "/curves/" + std::to_string(k) + "/keys/";
            for (size_t i = 0; i < keys.size(); ++i)
                if (keys[i].is_object() && keys[i].contains("value"))
                    CheckValue(assets, file, keysPlace + std::to_string(i) + "/value", ResourceKind::Sprite,
                               keys[i]["value"], report);
        }
    }
}

// Visits the whole document depth first. A field whose name marks a resource is checked and then
// still descended into, since an object or array under it can hold further resource fields.
void WalkJson(const fs::path& assets, const fs::path& file, const std::string& place, const nlohmann::json& j,
              Report& report) {
    if (j.is_object()) {
        for (const auto& [key, value] : j.items()) {
            std::string childPlace = place + "/" + Escape(key);
            if (ResourceKind kind = KindOfTemplateField(key); kind != ResourceKind::None)
                CheckValue(assets, file, childPlace, kind, value, report);
            // An array of clips goes to WalkClips instead of the general walk, which would take
            // each curve's "path" for a resource. A string value was already checked above as a
            // clip file.
            if (key == "clips" && value.is_array())
                WalkClips(assets, file, childPlace, value, report);
            else
                WalkJson(assets, file, childPlace, value, report);
        }
    } else if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i) WalkJson(assets, file, place + "/" + std::to_string(i), j[i], report);
    }
}

void CheckTemplate(const fs::path& assets, const fs::path& file, Report& report) {
    bool ok = false;
    std::string text = ReadText(file, ok);
    if (!ok) return report.Add(file, "/", "cannot read file");
    // Templates may carry // comments, as the template loader allows.
    ry::JsonParseError error;
    std::optional<nlohmann::json> doc = ry::ParseJson(text, ry::JsonComments::Allowed, &error);
    if (!doc) return report.Add(file, error.place, "invalid JSON (" + error.problem + ")");
    std::string problem;
    // The walk runs inside ReadJsonFields, so a failure it returns becomes a problem at the root
    // of this file and the remaining files are still checked. The empty starting place makes a
    // top-level key read as /key.
    if (!ry::ReadJsonFields([&] { WalkJson(assets, file, "", *doc, report); }, &problem))
        report.Add(file, "/", problem);
}

// The first record is the header, and its names decide which columns are checked. Cells are looked
// up exactly as parsed, without trimming.
void CheckTable(const fs::path& assets, const fs::path& file, Report& report) {
    bool ok = false;
    std::string text = ReadText(file, ok);
    if (!ok) return report.Add(file, "line 1", "cannot read file");
    std::vector<CsvRecord> records;
    std::string error;
    int errorLine = 0;
    if (!ParseCsv(text, records, errorLine, error))
        return report.Add(file, "line " + std::to_string(errorLine), error);
    if (records.empty()) return;
    const auto& header = records[0].fields;
    for (size_t row = 1; row < records.size(); ++row) {
        const auto& r = records[row];
        // Stops at the shorter of the two: cells a row lacks are not checked, and cells beyond the
        // header have no name to give them a kind.
        for (size_t col = 0; col < header.size() && col < r.fields.size(); ++col) {
            ResourceKind kind = KindOfCsvColumn(header[col]);
            if (kind == ResourceKind::None) continue;
            if (std::string problem = CheckResource(assets, kind, r.fields[col]);
                !problem.empty() && !g_pending.Covers(r.fields[col]))
                report.Add(file, "line " + std::to_string(r.line) + ", column " + header[col], problem);
        }
    }
}

}  // namespace

// Exit code 2 is kept for a wrong call or a missing folder, apart from 1 for problems in the
// assets.
int main(int argc, char** argv) {
    bool warnOnly = argc == 3 && std::string(argv[1]) == "--warn-only";
    if (argc != 2 && !warnOnly) {
        std::cerr << "usage: ragyard_assetcheck [--warn-only] <assets folder>\n";
        return 2;
    }
    // The folder is the last argument in both accepted forms: argv[1] alone, or argv[2] after
    // --warn-only.
    const fs::path assets = argv[argc - 1];
    std::error_code ec;
    if (!fs::is_directory(assets, ec)) {
        std::cerr << assets.string() << ": not a folder\n";
        return 2;
    }

    // Must come before the checks, which consult g_pending as they go; loaded later, planned paths
    // would be reported as problems.
    LoadPending(assets / "pending_assets.txt");
    Report report;
    size_t files = 0;
    for (const auto& f : FilesUnder(assets / "templates", ".json")) {
        CheckTemplate(assets, f, report);
        // Files that could not be read or parsed are counted too, but the total is printed only
        // when no problem was found.
        ++files;
    }
    for (const auto& f : FilesUnder(assets / "data", ".csv")) {
        CheckTable(assets, f, report);
        ++files;
    }

    for (const auto& p : report.problems) std::cerr << (warnOnly ? "warning: " : "") << p << "\n";
    if (!report.problems.empty()) {
        std::cerr << "assetcheck: " << report.problems.size() << " problem(s) in the assets under "
                  << assets.string() << "\n";
        if (warnOnly) return 0;
        std::cerr << "assetcheck: configure with -DRAGYARD_ASSETCHECK_STRICT=OFF to see these as warnings "
                     "while the art and templates they name are being written\n";
        return 1;
    }
    std::cout << "assetcheck: " << files << " file(s) checked, every resource path resolves";
    if (!g_pending.seenMissing.empty())
        std::cout << " (" << g_pending.seenMissing.size() << " planned path(s) from pending_assets.txt still to build)";
    std::cout << "\n";
    // Reached only without problems. A listed path never seen missing has been built or is no
    // longer named, so its entry is stale; the note does not change the exit code.
    for (const auto& p : g_pending.paths)
        if (!g_pending.seenMissing.count(p))
            std::cerr << "assetcheck: note: pending_assets.txt lists '" << p
                      << "', which now exists or is no longer named: remove the line\n";
    return 0;
}
