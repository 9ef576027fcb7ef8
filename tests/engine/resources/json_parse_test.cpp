// The one JSON reader of every loader: the documents it builds, and the failures
// the JSON library would otherwise throw, each turned into a place and a problem.

#include <gtest/gtest.h>

#include <string>

#include "engine/resources/json_parse.hpp"
#include "engine/resources/json_text.hpp"

namespace ry::test {
namespace {

using nlohmann::json;

// Nested(3) is "[[[]]]": brackets exactly depth levels deep, with the deepest opening bracket at
// column depth.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// The library's own parser supplies the expected value, so nothing is hard-coded. The samples sit
// where a reader could drift: 18446744073709551615 is the largest unsigned 64-bit integer and must
// not turn into a double, and the last number lies just inside the double range.
TEST(JsonParse, BuildsTheSameDocumentAsTheLibrary) {
    for (const char* text : {
             R"({"a": 1, "b": [true, false, null, -2, 18446744073709551615, 2.5e-3], "c": {"d": "é\n"}})",
             R"({"dup": 1, "dup": {"x": []}})",  // a repeated key keeps its last value
             R"([[], {}, [[{"deep": [1]}]], ""])", "  42  ", R"("text")", "1.7976931348623157e308"}) {
        JsonParseError error;
        std::optional<json> doc = ParseJson(text, JsonComments::Refused, &error);
        ASSERT_TRUE(doc) << text << ": " << error.Text();
        EXPECT_EQ(*doc, json::parse(text)) << text;
    }
}

TEST(JsonParse, EveryFailureNamesThePlaceInsteadOfThrowing) {
    struct Case {
        const char* name;
        std::string text;
        // Compared exactly, while the problem below needs only to appear somewhere in the message.
        const char* place;
        const char* problem;
    };
    // Lines and columns count from 1. A number out of range is placed at its first character, so
    // 1e400 after the 27 characters of {"floats":{"totalTimePlay": is at column 28. A syntax error
    // is placed where the token breaks: "tru" fills columns 8 to 10 and the newline after it is
    // column 11. Brackets inside strings do not count as nesting: in the last case 8 characters
    // come first, the outer bracket is level 1, and the 128th nested one reaches level 129 at
    // column 8 + 128 = 136.
    const Case cases[] = {
        {"number beyond a double", R"({"floats":{"totalTimePlay":1e400}})", "line 1, column 28",
         "the number 1e400 is beyond the range of a double"},
        {"negative number beyond a double", "[0,\n -1e400]", "line 2, column 2", "-1e400 is beyond the range"},
        {"whole number too long for any type", "[" + std::string(400, '9') + "]", "line 1, column 2",
         "beyond the range of a double"},
        {"syntax error", "{\n  \"a\": tru\n}", "line 2, column 11", "syntax error"},
        {"missing value", "{\n  \"sprite\": \"UI/x\",\n}\n", "line 3, column 1", "expected string literal"},
        {"text after the document", R"({"a": 1} x)", "line 1, column 10", "expected end of input"},
        {"not UTF-8 inside a string", "[\"a\xff\"]", "line 1, column 4", "ill-formed UTF-8"},
        {"nothing at all", "", "line 1, column 1", "unexpected end of input"},
        {"comment where none are allowed", "// note\n{}", "line 1, column 1", "syntax error"},
        {"nested too deep", Nested(kMaxJsonDepth + 1), "line 1, column 129", "nested more than 128 deep"},
        {"nested too deep after a string with brackets", "[\"[[[\", " + Nested(kMaxJsonDepth) + "]",
         "line 1, column 136", "nested more than 128 deep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JsonParseError error;
        EXPECT_FALSE(ParseJson(c.text, JsonComments::Refused, &error));
        EXPECT_EQ(error.place, c.place);
        EXPECT_NE(error.problem.find(c.problem), std::string::npos) << error.problem;
        EXPECT_EQ(error.problem.find("[json.exception"), std::string::npos) << "the library's tag is dropped";
    }
}

TEST(JsonParse, CommentsAndTheDeepestNestingAllowed) {
    // The limit is inclusive: 128 levels pass and 129 fail in the table above. The error pointer
    // may be null.
    EXPECT_TRUE(ParseJson(Nested(kMaxJsonDepth), JsonComments::Refused, nullptr));
    std::optional<json> doc = ParseJson("// note\n{ /* inline */ \"a\": 1 }", JsonComments::Allowed, nullptr);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->at("a"), 1);
}

// ReadJsonFields runs the callback and turns a library exception into false plus a message, so
// callers can use at() and get() freely inside it.
TEST(JsonParse, ReadingFieldsTurnsLibraryExceptionsIntoAProblem) {
    const json doc = json::parse(R"({"a": 3})");
    std::string problem;
    EXPECT_FALSE(ReadJsonFields([&] { (void)doc.at("missing"); }, &problem));
    EXPECT_NE(problem.find("key 'missing' not found"), std::string::npos) << problem;
    EXPECT_FALSE(ReadJsonFields([&] { (void)doc.at("a").get<std::string>(); }, &problem));
    EXPECT_NE(problem.find("type must be string, but is number"), std::string::npos) << problem;
    int read = 0;
    EXPECT_TRUE(ReadJsonFields([&] { read = doc.at("a").get<int>(); }, &problem));
    EXPECT_EQ(read, 3);
}

TEST(JsonText, FloatsMustFitAFloat) {
    struct Case {
        json value;
        bool fits;
    };
    // The largest float is about 3.403e38, so 3.4e38 fits and 3.5e38 does not, although a double
    // holds both. The string "1" is refused, not converted.
    for (const Case& c : {Case{3, true}, Case{-2.5, true}, Case{3.4e38, true}, Case{-3.4e38, true},
                          Case{3.5e38, false}, Case{1e308, false}, Case{-1e300, false}, Case{"1", false},
                          Case{nullptr, false}}) {
        // 7 is not among the values, so any write on a refusal would show.
        float out = 7;
        EXPECT_EQ(ReadFloat(c.value, out), c.fits) << c.value.dump();
        if (!c.fits) {
            EXPECT_EQ(out, 7) << "left alone when refused";
        }
    }
    Vec2 v{1, 1};
    EXPECT_FALSE(ReadVec2(json::parse("[1, 1e300]"), v));
    EXPECT_EQ(v.x, 1);
}

// The library refuses to write what is not UTF-8; our check must agree with it
// byte for byte, or a refused string slips through to a save that throws.
TEST(JsonText, Utf8CheckAgreesWithWhatTheLibraryCanWrite) {
    const std::string samples[] = {
        "", "plain", "é", "日本", "😀", "\x7f",
        "\xc3",              // cut short
        "\x80",              // a lone continuation byte
        "\xc0\xaf",          // overlong "/"
        "\xe0\x80\xaf",      // overlong, three bytes
        "\xed\xa0\x80",      // a surrogate half
        "\xef\xbf\xbf",      // U+FFFF, allowed
        "\xf4\x8f\xbf\xbf",  // U+10FFFF, the last code point
        "\xf4\x90\x80\x80",  // past U+10FFFF
        "\xf5\x80\x80\x80", "\xff", "a\xe6\x97", "\xe6\x97\xa5\xe6",
    };
    for (const std::string& s : samples) {
        bool writable = true;
        // In its default mode dump throws on ill-formed UTF-8, which makes the library itself the
        // judge for every sample.
        try {
            (void)json(s).dump();
        } catch (const json::exception&) {
            writable = false;
        }
        // The replace handler lets the failure message print samples that a plain dump would throw
        // on.
        EXPECT_EQ(IsValidUtf8(s), writable) << json(s).dump(-1, ' ', true, json::error_handler_t::replace);
    }
}

}  // namespace
}  // namespace ry::test
