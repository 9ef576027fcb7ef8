#pragma once
// Reading JSON text the one way every loader of ours does. The JSON library
// reports trouble through several kinds of exception: a syntax error, a number
// beyond the range of a double (1e400), a value read as the wrong type. A loader
// that catches only the first lets the others abort the game, so here each of
// them becomes a plain message saying where and what, and the loader answers
// with its own documented error (refuse the file, fall back to defaults, move
// the player's file aside).
//
// Used by the game, the engine and the build tools; it needs nothing but the
// JSON library.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace ry {

enum class JsonComments {
    Refused,  // plain JSON: preferences, settings, remote values, layer table, sound recipes
    Allowed,  // "//" and "/* */" notes: templates, animation clips, scenarios
};

// Deeper nesting is refused: no file of ours comes near it, and our readers walk
// documents recursively, so a hostile file must not be able to exhaust the stack.
inline constexpr int kMaxJsonDepth = 128;

// Where a text stops being JSON and why.
struct JsonParseError {
    std::string place;    // "line 3, column 14"
    std::string problem;  // "the number 1e400 is beyond the range of a double"

    std::string Text() const { return place + ": " + problem; }
};

// The document, or nullopt with `error` filled in; the caller names its file.
std::optional<nlohmann::json> ParseJson(std::string_view text, JsonComments comments, JsonParseError* error);

// The library's message without its "[json.exception.type_error.302] " tag.
std::string JsonExceptionText(const std::exception& e);

// Runs `read`, the code that takes fields out of a parsed document. A JSON
// library exception it lets through (a field read as the wrong type, at() of a
// key that is not there) becomes false with `problem` set; readers check types
// themselves and name the place, so this only keeps a slip from aborting.
template <class Read>
bool ReadJsonFields(Read&& read, std::string* problem) {
    try {
        read();
        return true;
    } catch (const nlohmann::json::exception& e) {
        if (problem) *problem = JsonExceptionText(e);
        return false;
    }
}

}  // namespace ry
