#include "engine/resources/json_parse.hpp"

#include <algorithm>
#include <vector>

namespace ry {
namespace {

using nlohmann::json;

// "line 3, column 14" of byte `offset` (1-based, columns counted in bytes).
std::string LineAndColumn(std::string_view text, size_t offset) {
    size_t line = 1, lineStart = 0;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

// Offset of the bracket that opens nesting level `level`, skipping strings and
// comments; the parser's events do not carry positions, so a too-deep document
// is searched again to name the place.
size_t OffsetOfLevel(std::string_view text, int level) {
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (c == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
        } else if (c == '/' && next == '/') {
            i = std::min(text.find('\n', i), text.size());
        } else if (c == '/' && next == '*') {
            i = std::min(text.find("*/", i + 2), text.size()) + 1;
        } else if (c == '[' || c == '{') {
            if (++depth == level) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text.size();
}

// Builds the document from the parser's events, as the library's own builder
// does, but keeps a failure as a message with its place instead of throwing it,
// and stops at kMaxJsonDepth.
class DocumentBuilder {
public:
    explicit DocumentBuilder(std::string_view text) : text_(text) {}

    bool null() { return Put(nullptr); }
    bool boolean(bool b) { return Put(b); }
    bool number_integer(json::number_integer_t n) { return Put(n); }
    bool number_unsigned(json::number_unsigned_t n) { return Put(n); }
    bool number_float(json::number_float_t x, const json::string_t&) { return Put(x); }
    bool string(json::string_t& s) { return Put(std::move(s)); }
    bool binary(json::binary_t& b) { return Put(json::binary(std::move(b))); }
    bool start_object(std::size_t) { return Open(json::object()); }
    bool start_array(std::size_t) { return Open(json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(json::string_t& k) {
        slot_ = &(*open_.back())[std::move(k)];  // a repeated key keeps its last value, as the library does
        return true;
    }

    bool parse_error(std::size_t position, const std::string& lastToken, const json::exception& e) {
        // `position` counts the characters read: the last one is where the text
        // went wrong. A number is read whole first, so its place is where it starts.
        size_t offset = position > 0 ? position - 1 : 0;
        error_.problem = JsonExceptionText(e);
        if (e.id == 406) {
            offset = position >= lastToken.size() ? position - lastToken.size() : 0;
            error_.problem = "the number " + lastToken + " is beyond the range of a double";
        } else if (error_.problem.starts_with("parse error")) {
            // Drop the library's own "parse error at line 1, column 5: "; the place is said once.
            if (size_t colon = error_.problem.find(": "); colon != std::string::npos)
                error_.problem.erase(0, colon + 2);
        }
        error_.place = LineAndColumn(text_, offset);
        return false;
    }

    json& document() { return root_; }
    const JsonParseError& error() const { return error_; }

private:
    // Where the next value goes: the root, the end of the open array, or the slot of the last key.
    json* Place(json&& value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        json& parent = *open_.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        *slot_ = std::move(value);
        return slot_;
    }

    bool Put(json&& value) {
        Place(std::move(value));
        return true;
    }

    bool Open(json&& container) {
        if (open_.size() >= static_cast<size_t>(kMaxJsonDepth)) {
            error_.place = LineAndColumn(text_, OffsetOfLevel(text_, kMaxJsonDepth + 1));
            error_.problem = "arrays and objects nested more than " + std::to_string(kMaxJsonDepth) + " deep";
            return false;
        }
        open_.push_back(Place(std::move(container)));
        return true;
    }

    bool Close() {
        open_.pop_back();
        return true;
    }

    std::string_view text_;
    json root_;
    std::vector<json*> open_;  // the arrays and objects being filled, innermost last
    json* slot_ = nullptr;
    JsonParseError error_;
};

}  // namespace

std::string JsonExceptionText(const std::exception& e) {
    std::string_view what = e.what();
    if (size_t close = what.find("] "); what.starts_with("[json.exception") && close != what.npos)
        what.remove_prefix(close + 2);
    return std::string(what);
}

std::optional<json> ParseJson(std::string_view text, JsonComments comments, JsonParseError* error) {
    DocumentBuilder builder(text);
    bool parsed = false;
    try {
        parsed = json::sax_parse(text.data(), text.data() + text.size(), &builder, json::input_format_t::json,
                                 /*strict=*/true, comments == JsonComments::Allowed);
    } catch (const json::exception& e) {
        // The parser reports through the builder; this only guards against a library that throws after all.
        if (error) *error = {"the document", JsonExceptionText(e)};
        return std::nullopt;
    }
    if (!parsed) {
        if (error) *error = builder.error();
        return std::nullopt;
    }
    return std::move(builder.document());
}

}  // namespace ry
