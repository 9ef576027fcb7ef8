#pragma once
// The folder layers of the source tree and which includes they allow, read
// from a rules file (see layers.txt):
//
//   engine/core                       one layer per line, lowest first; a file
//   engine/audio engine/physics       may include its own folder and every folder
//   game/shell                        on an earlier line, never one on its own line
//   interface game/shell/game_mgr.hpp a header every folder may include
//   forbid game <SDL                  an include prefix a folder may never use
//
// Lines starting with '#' are comments.

#include <optional>
#include <string>
#include <vector>

namespace layercheck {

class LayerRules {
public:
    // nullopt with `error` naming the line and the problem when the text is not
    // a rules file.
    static std::optional<LayerRules> Parse(const std::string& text, const std::string& source, std::string* error);

    // The listed folder a path lies in (the longest that matches); empty when
    // none does.
    std::string FolderOf(const std::string& path) const;
    // Whether the path lies under a folder the rules govern at all (its first
    // component names a listed folder's first component: "engine", "game").
    bool Governs(const std::string& path) const;

    // Why `includer` (a file's path) may not include `included` (as written
    // between the quotes or angle brackets, `angled` for <...>); nullopt when
    // it may.
    std::optional<std::string> Judge(const std::string& includer, const std::string& included, bool angled) const;

private:
    struct Forbidden {
        std::string folder;
        std::string prefix;  // of an angle-bracket include
    };
    int RankOf(const std::string& folder) const;

    std::vector<std::vector<std::string>> ranks_;  // lowest first
    std::vector<std::string> interfaces_;
    std::vector<Forbidden> forbidden_;
};

}  // namespace layercheck
