// Splitting comma-separated text into rows and cells.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/csv_rows.hpp"

namespace game {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Keeps only the cell texts and drops the line numbers, so that a result can be compared with a
// plain nested list.
Rows Texts(const CsvRows& split) {
    Rows out;
    for (const CsvRow& row : split.rows) {
        out.emplace_back();
        for (const CsvCell& cell : row) out.back().push_back(cell.text);
    }
    return out;
}

TEST(CsvRows, SplitsLikeTheDataFilesExpect) {
    struct Case {
        const char* name;
        std::string text;
        Rows rows;
    };
    // An unquoted empty cell at the end of a row is dropped: ",,\n" would have three cells and
    // keeps two. A quoted empty one stays, even at the end. A quote in the middle of a plain cell
    // also starts quoted text, so the comma in ab"c,d"e belongs to the first cell, and what
    // follows the closing quote becomes a cell of its own.
    const Case cases[] = {
        {"last line without a line break", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"CR LF and blank lines add nothing", "a,b\r\n\r\n\nc\r\n", {{"a", "b"}, {"c"}}},
        {"lone CR ends a row", "a\rb", {{"a"}, {"b"}}},
        {"empty middle cells are kept", "a,,b", {{"a", "", "b"}}},
        {"an empty last cell is dropped", "a,b,\nc", {{"a", "b"}, {"c"}}},
        {"a row of only separators keeps its empty cells", ",,\n", {{"", ""}}},
        {"quoted comma", "\"Icons/sheet,gun\",x", {{"Icons/sheet,gun", "x"}}},
        {"quoted line break", "\"two\nlines\",x", {{"two\nlines", "x"}}},
        {"doubled quote", "\"say \"\"hi\"\"\"", {{"say \"hi\""}}},
        {"backslash quote", "\"a\\\"b\"", {{"a\"b"}}},
        {"backslash n", "\"a\\nb\"", {{"a\nb"}}},
        {"other backslashes stay", "\"a\\tb\",c\\d", {{"a\\tb", "c\\d"}}},
        {"empty quoted cell is kept", "a,\"\"\nb", {{"a", ""}, {"b"}}},
        {"empty quoted cell in the middle", "a,\"\",c", {{"a", "", "c"}}},
        {"quote inside a plain cell", "ab\"c,d\"e", {{"abc,d", "e"}}},
        {"spaces are kept", " a , b ", {{" a ", " b "}}},
        {"nothing", "", {}},
        {"only line breaks", "\r\n\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CsvRows split = SplitCsvRows(c.text);
        EXPECT_EQ(Texts(split), c.rows);
        // Lines count from 1, which leaves 0 free to mean that no quote was left open.
        EXPECT_EQ(split.unclosedQuoteLine, 0);
    }
}

TEST(CsvRows, CellsKnowTheLineTheyStartOn) {
    const CsvRows split = SplitCsvRows("h1,h2\r\n\"multi\nline\",x\r\n\r\nlast,\"q\"");
    ASSERT_EQ(split.rows.size(), 3u);
    EXPECT_EQ(split.rows[0][1].line, 1);
    EXPECT_EQ(split.rows[1][0].line, 2);
    EXPECT_EQ(split.rows[1][1].line, 3);  // after the quoted line break
    EXPECT_EQ(split.rows[2][0].line, 5);
    EXPECT_EQ(split.rows[2][1].line, 5);
}

TEST(CsvRows, AnUnclosedQuoteIsFlagged) {
    const CsvRows split = SplitCsvRows("a,b\n\"open,\nnever closed");
    EXPECT_EQ(split.unclosedQuoteLine, 2);
}

}  // namespace
}  // namespace game
