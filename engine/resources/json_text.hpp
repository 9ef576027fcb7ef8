#pragma once
// Small helpers shared by the readers of our JSON files (templates, preferences):
// describing a value in an error message, building JSON Pointer paths, numbers
// that must fit a float, and the vector and colour notations templates use.

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.hpp"

namespace ry {

// "a string (\"abc\")", "a number (3.5)", "an object", ... for error messages.
std::string DescribeJson(const nlohmann::json& v);

// One JSON Pointer reference token: "~" -> "~0", "/" -> "~1".
std::string JsonPointerToken(std::string_view key);

// True for text the JSON library can write: well-formed UTF-8 (no overlong
// forms, no surrogates, nothing past U+10FFFF). Anything else makes it throw.
bool IsValidUtf8(std::string_view text);

// A number that fits a float. A document holds doubles, and 1e300 read as a
// float would silently become infinity, which no position, size or speed survives.
bool ReadFloat(const nlohmann::json& v, float& out);

// [x, y] with numbers that fit a float.
bool ReadVec2(const nlohmann::json& v, Vec2& out);

// [r, g, b] or [r, g, b, a] with numbers in 0..1, or "#rrggbb" / "#rrggbbaa".
bool ReadColour(const nlohmann::json& v, Color& out);

}  // namespace ry
