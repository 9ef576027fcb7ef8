// ragyard_synth: builds one sound clip from its recipe at build time.
//
//   ragyard_synth <recipe.json> <out.wav>
//
// Problems are printed as "<recipe file>: <JSON path>: <problem>" and the exit
// code is 1; the output file is only written when the recipe is sound.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/resources/json_parse.hpp"
#include "tools/synth/recipe.hpp"
#include "tools/synth/render.hpp"
#include "tools/synth/wav_file.hpp"

namespace {


int Fail(const std::string& file, const std::string& message) {
    std::cerr << file << ": " << message << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: ragyard_synth <recipe.json> <out.wav>\n";
        return 2;
    }
    const std::string recipePath = argv[1];
    const std::string outPath = argv[2];

    std::ifstream in(recipePath, std::ios::binary);
    if (!in) return Fail(recipePath, "cannot open recipe");
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();

    ry::JsonParseError error;
    std::optional<nlohmann::json> doc = ry::ParseJson(text, ry::JsonComments::Refused, &error);
    if (!doc) return Fail(recipePath, error.place + ": invalid JSON (" + error.problem + ")");

    synth::Recipe recipe;
    std::vector<std::string> errors;
    std::string problem;
    if (!ry::ReadJsonFields([&] { synth::ParseRecipe(*doc, recipe, errors); }, &problem))
        errors.push_back("/: " + problem);
    if (!errors.empty()) {
        for (const auto& e : errors) std::cerr << recipePath << ": " << e << "\n";
        return 1;
    }

    std::vector<float> samples = synth::Render(recipe);
    if (samples.empty()) return Fail(recipePath, "/layers: the recipe renders to silence");

    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(outPath).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (std::string err = synth::WriteWav16Mono(outPath, samples, synth::kSampleRate); !err.empty())
        return Fail(recipePath, err);
    return 0;
}
