/*
 * Walks the text once, one character at a time, switching between a plain and a quoted state.
 * Characters gather in a cell, cells in a row and rows in the result, while line counters record
 * where each cell and open quote began.
 */
#include "game/data/csv_rows.hpp"

namespace game {
namespace {

class RowSplitter {
public:
    explicit RowSplitter(std::string_view text) : text_(text) {}

    CsvRows Run() {
        for (pos_ = 0; pos_ < text_.size(); ++pos_) {
            if (inQuotes_)
                QuotedChar(text_[pos_]);
            else
                PlainChar(text_[pos_]);
        }
        if (inQuotes_) out_.unclosedQuoteLine = quoteLine_;
        if (!cell_.empty()) AddCell();
        if (!row_.empty()) out_.rows.push_back(std::move(row_));
        return std::move(out_);
    }

private:
    char Next() const { return pos_ + 1 < text_.size() ? text_[pos_ + 1] : '\0'; }

    // A lone CR, a lone LF and a CR LF pair each count as one line break.
    void CountLineBreak(char c) {
        // In a CR LF pair only the LF counts.
        if (c == '\n' || (c == '\r' && Next() != '\n')) ++line_;
    }

    // The next cell starts where this one ends.
    void AddCell() {
        row_.push_back(CsvCell{std::move(cell_), cellLine_});
        cell_.clear();
        cellLine_ = line_;
    }

    void PlainChar(char c) {
        if (c == '\r' || c == '\n') {
            if (!cell_.empty()) AddCell();
            if (!row_.empty()) out_.rows.push_back(std::move(row_));
            // A moved-from vector has no promised content, so clear makes it empty for the next
            // row.
            row_.clear();
            CountLineBreak(c);
            // AddCell ran before the break was counted, so the next cell's line is set again here.
            cellLine_ = line_;
        } else if (c == ',') {
            AddCell();
        } else if (c == '"') {
            // The cell is not cleared, so text before the quote joins it: x"y" gives xy.
            inQuotes_ = true;
            quoteLine_ = line_;
        } else {
            cell_ += c;
        }
    }

    void QuotedChar(char c) {
        const char next = Next();
        if ((c == '\\' || c == '"') && next == '"') {
            cell_ += '"';
            // Steps over the second character of the pair; the loop in Run steps over the first.
            ++pos_;
        } else if (c == '\\' && next == 'n') {
            cell_ += '\n';
            ++pos_;
        } else if (c == '"') {
            inQuotes_ = false;
            // The cell ends at once, so "a"b gives two cells, a and b. Leaving the comma for
            // PlainChar would add an empty cell after each quoted one.
            AddCell();
            if (next == ',') ++pos_;
        } else {
            cell_ += c;
            CountLineBreak(c);
        }
    }

    std::string_view text_;
    size_t pos_ = 0;
    int line_ = 1;
    int cellLine_ = 1;
    int quoteLine_ = 0;
    bool inQuotes_ = false;
    std::string cell_;
    CsvRow row_;
    CsvRows out_;
};

}  // namespace

CsvRows SplitCsvRows(std::string_view text) { return RowSplitter(text).Run(); }

}  // namespace game
