// ragyard_layercheck: fails when a source file includes a folder above its own.
//
//   ragyard_layercheck <source root> <rules file>
//
// Every .cpp, .hpp and .inl file under the folders the rules list is read;
// each include that breaks the layers is printed as "<file>:<line>: <problem>".
// Exit code 1 if any (or if the rules cannot be read), else 0.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tools/layercheck/layer_rules.hpp"

namespace fs = std::filesystem;

namespace {

bool IsSource(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".cpp" || ext == ".hpp" || ext == ".inl";
}

// Sources under the top folders the rules govern, as paths relative to the root, sorted.
std::vector<std::string> SourcesUnder(const fs::path& root, const layercheck::LayerRules& rules) {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (ec) break;
        const std::string rel = fs::relative(it->path(), root, ec).generic_string();
        if (it->is_directory(ec)) {
            // Build trees and hidden folders hold copies, not sources.
            if (rel.starts_with("build") || it->path().filename().string().starts_with(".")) it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file(ec) && IsSource(it->path()) && rules.Governs(rel)) out.push_back(rel);
    }
    std::sort(out.begin(), out.end());
    return out;
}

int CheckFile(const fs::path& root, const std::string& rel, const layercheck::LayerRules& rules) {
    static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::ifstream in(root / rel);
    int problems = 0, number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        std::smatch m;
        if (!std::regex_search(line, m, kInclude)) continue;
        if (auto why = rules.Judge(rel, m[2].str(), m[1].str() == "<")) {
            std::cout << rel << ":" << number << ": " << *why << "\n";
            ++problems;
        }
    }
    return problems;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: ragyard_layercheck <source root> <rules file>\n";
        return 2;
    }
    const fs::path root = argv[1];
    std::ifstream rulesFile(argv[2]);
    if (!rulesFile) {
        std::cout << argv[2] << ": cannot open the rules file\n";
        return 1;
    }
    std::stringstream text;
    text << rulesFile.rdbuf();
    std::string error;
    std::optional<layercheck::LayerRules> rules = layercheck::LayerRules::Parse(text.str(), argv[2], &error);
    if (!rules) {
        std::cout << error << "\n";
        return 1;
    }
    int problems = 0;
    for (const std::string& rel : SourcesUnder(root, *rules)) problems += CheckFile(root, rel, *rules);
    if (problems > 0) std::cout << "layercheck: " << problems << " include(s) break the layers\n";
    return problems > 0 ? 1 : 0;
}
