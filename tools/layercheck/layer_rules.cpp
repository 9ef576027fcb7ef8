/*
 * Turns the rules text into a ranked folder list, a list of exempt headers and a list of forbidden
 * prefixes, then judges single includes against them. Parse is the step that fills these tables;
 * the other methods only read them. Judge maps both paths to their listed folders through FolderOf
 * and compares the folders' ranks, where a smaller rank is a lower layer.
 */
#include "tools/layercheck/layer_rules.hpp"

#include <sstream>

namespace layercheck {

namespace {

std::vector<std::string> Words(const std::string& line) {
    // Splitting on whitespace also drops a trailing \r, so files with Windows line ends parse
    // alike.
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

bool IsUnder(const std::string& path, const std::string& folder) {
    // The slash test keeps engine/core2/a.hpp out of engine/core, and the folder itself is not
    // under itself.
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

std::string FirstComponent(const std::string& path) { return path.substr(0, path.find('/')); }

}  // namespace

std::optional<LayerRules> LayerRules::Parse(const std::string& text, const std::string& source, std::string* error) {
    LayerRules rules;
    std::istringstream in(text);
    int number = 0;
    // Captures the line counter by reference, so the message names the line being read at the time
    // of the call.
    auto fail = [&](const std::string& problem) {
        if (error) *error = source + ": line " + std::to_string(number) + ": " + problem;
        return std::nullopt;
    };
    for (std::string line; std::getline(in, line);) {
        ++number;
        const std::vector<std::string> words = Words(line);
        if (words.empty() || words[0][0] == '#') continue;
        if (words[0] == "interface") {
            if (words.size() != 2) return fail("\"interface\" takes one header path");
            rules.interfaces_.push_back(words[1]);
        } else if (words[0] == "forbid") {
            if (words.size() != 3 || words[2][0] != '<') return fail("\"forbid\" takes a folder and a <prefix");
            // The < is dropped: <SDL is stored as SDL and matches every angled include beginning
            // with it, such as <SDL2/SDL.h>.
            rules.forbidden_.push_back({words[1], words[2].substr(1)});
        } else {
            for (const std::string& folder : words)
                if (rules.RankOf(folder) >= 0) return fail("folder \"" + folder + "\" is listed twice");
            rules.ranks_.push_back(words);
        }
    }
    if (rules.ranks_.empty()) return fail("no folders are listed");
    return rules;
}

int LayerRules::RankOf(const std::string& folder) const {
    for (size_t r = 0; r < ranks_.size(); ++r)
        for (const std::string& f : ranks_[r])
            if (f == folder) return static_cast<int>(r);
    return -1;
}

std::string LayerRules::FolderOf(const std::string& path) const {
    std::string best;
    for (const auto& rank : ranks_)
        for (const std::string& f : rank)
            if (IsUnder(path, f) && f.size() > best.size()) best = f;
    return best;
}

bool LayerRules::Governs(const std::string& path) const {
    const std::string first = FirstComponent(path);
    for (const auto& rank : ranks_)
        for (const std::string& f : rank)
            if (FirstComponent(f) == first) return true;
    return false;
}

std::optional<std::string> LayerRules::Judge(const std::string& includer, const std::string& included,
                                             bool angled) const {
    const std::string from = FolderOf(includer);
    if (from.empty()) return "the file lies in no folder of the layer list";
    // Angled includes are tested only against the forbidden prefixes; layers do not apply to them.
    if (angled) {
        for (const Forbidden& f : forbidden_)
            if ((from == f.folder || IsUnder(from, f.folder)) && included.compare(0, f.prefix.size(), f.prefix) == 0)
                return from + " may not use <" + included + "> (it reaches it through a lower layer)";
        return std::nullopt;
    }
    if (!Governs(included)) return std::nullopt;  // not a path of the tree (a file beside the includer)
    const std::string to = FolderOf(included);
    if (to.empty()) return "\"" + included + "\" lies in no folder of the layer list";
    // A folder may use listed folders nested inside it whatever their rank. The reverse, from
    // nested to outer, still goes by rank.
    if (to == from || IsUnder(to, from)) return std::nullopt;
    // Must precede the rank tests, since an exempt header may lie in a higher layer. The match is
    // on the whole path as written.
    for (const std::string& header : interfaces_)
        if (header == included) return std::nullopt;
    if (RankOf(to) < RankOf(from)) return std::nullopt;
    if (RankOf(to) == RankOf(from)) return from + " may not include " + to + " (they share a layer)";
    return from + " may not include " + to + " (a higher layer)";
}

}  // namespace layercheck
