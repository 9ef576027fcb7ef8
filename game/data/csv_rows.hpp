#pragma once
// Splitting comma-separated text into rows of cells.
//
// Outside quotes a line break ends the row (an empty last cell is dropped and
// empty rows vanish, so CR LF and blank lines add nothing), "," ends a cell
// (empty cells in the middle are kept) and a double quote opens a quoted part.
// Inside quotes "" and \" give one double quote, \n gives a line feed, a lone
// double quote closes the cell (kept even if empty; a "," right after it is
// skipped), and everything else, commas and line breaks included, is kept.

#include <string>
#include <string_view>
#include <vector>

namespace game {

struct CsvCell {
    std::string text;
    int line = 1;  // line of the text where the cell starts
};

using CsvRow = std::vector<CsvCell>;

struct CsvRows {
    std::vector<CsvRow> rows;
    // Line of a quoted part that is still open at the end of the text; 0 when
    // every quote was closed. Its cell is kept, but the text is almost surely broken.
    int unclosedQuoteLine = 0;
};

CsvRows SplitCsvRows(std::string_view text);

}  // namespace game
