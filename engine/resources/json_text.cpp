/*
 * Describes JSON values for error messages, checks UTF-8, and reads floats, vectors and colours
 * out of JSON. The readers build on ReadFloat and share one contract: on failure they return
 * false, leave `out` untouched and report nothing, so the caller keeps its default and words the
 * error itself.
 */
#include "engine/resources/json_text.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace ry {

std::string DescribeJson(const nlohmann::json& v) {
    switch (v.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return v.get<bool>() ? "true" : "false";
        case nlohmann::json::value_t::object: return "an object";
        case nlohmann::json::value_t::array: return "an array";
        case nlohmann::json::value_t::string: {
            // dump() adds the quotes and escapes line breaks, which keeps the message on one line.
            // Over 40 bytes, 37 are kept plus "...", so the closing quote is lost.
            std::string s = v.dump();
            if (s.size() > 40) s = s.substr(0, 37) + "...";
            return "a string (" + s + ")";
        }
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float: return "a number (" + v.dump() + ")";
        default: return "an unsupported value";
    }
}

// Escapes a key for use in a JSON Pointer: "a/b~c" becomes "a~1b~0c". The tilde needs its own
// escape, or a key containing "~1" would read as a slash.
std::string JsonPointerToken(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

// Each pass starts at a lead byte, which gives the number of continuation bytes and the top bits
// of the code. E2 82 AC starts with 2, then grows to 0x82 and 0x20AC.
bool IsValidUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t more = 0;
        uint32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
            code = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            code = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
            code = lead & 0x07u;
        } else {
            return false;  // a continuation byte, an overlong two-byte lead, or past U+10FFFF
        }
        // The bytes left, lead included, must exceed `more`; a three-byte lead with two bytes left
        // fails here, before the loop could read past the end.
        if (text.size() - i <= more) return false;
        for (size_t k = 1; k <= more; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0u) != 0x80u) return false;
            code = (code << 6) | (next & 0x3Fu);
        }
        // Refuses overlong forms, such as E0 80 80 for 0, and the surrogate range.
        if (more == 2 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) return false;
        // F4 is a valid lead, yet F4 90 80 80 gives 0x110000, one past the last code point.
        if (more == 3 && (code < 0x10000 || code > 0x10FFFF)) return false;
        i += more + 1;
    }
    return true;
}

bool ReadFloat(const nlohmann::json& v, float& out) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    // Written as a negated <= so that NaN fails too. The test must precede the cast, which is
    // undefined for a double outside float's range.
    if (!(std::fabs(d) <= std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(d);
    return true;
}

bool ReadVec2(const nlohmann::json& v, Vec2& out) {
    if (!v.is_array() || v.size() != 2) return false;
    // Read into a local first, so a bad y does not leave `out` with only x changed.
    Vec2 read;
    if (!ReadFloat(v[0], read.x) || !ReadFloat(v[1], read.y)) return false;
    out = read;
    return true;
}

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ReadHexColour(std::string_view s, Color& out) {
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    int bytes[4] = {0, 0, 0, 255};
    // Each step takes two digits after the '#': "#ff8000" gives 255, 128, 0 and keeps alpha at
    // 255. The length is odd, 7 or 9, so s[i + 2] stays inside the string.
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
        int hi = HexDigit(s[i + 1]);
        int lo = HexDigit(s[i + 2]);
        if (hi < 0 || lo < 0) return false;
        bytes[i / 2] = hi * 16 + lo;
    }
    out = Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}
}  // namespace

bool ReadColour(const nlohmann::json& v, Color& out) {
    if (v.is_string()) return ReadHexColour(v.get_ref<const std::string&>(), out);
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) return false;
    // Alpha stays 1 when only three numbers are given.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < v.size(); ++i) {
        // Components are fractions, not bytes: [255, 128, 0] is refused at its first item instead
        // of being clamped.
        if (!ReadFloat(v[i], c[i]) || c[i] < 0 || c[i] > 1) return false;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

}  // namespace ry
