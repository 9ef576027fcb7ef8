#pragma once
// Reads design data tables: comma-separated text whose first row names the
// columns and whose every other row is one record.
//
// A record type lists its columns with CsvColumn:
//
//   struct DataThing { float mass = 0; std::string name;
//       static std::span<const CsvField<DataThing>> CsvFields(); };
//   ... static constexpr CsvField<DataThing> kFields[] = {
//           CsvColumn<&DataThing::mass>("mass"), CsvColumn<&DataThing::name>("name")};
//
// A header cell is known by its exact text and also by a normalised form (only
// a-z and 0-9, capitals lowered), so a header "Mass" fills the field "mass" while
// "SpriteUIPath" does not fill "spriteUIPath". A field without a column, a row too
// short to reach its column, and an empty cell all keep the field's default,
// except that a column declared with CsvRequiredColumn must be in the header:
// a renamed "mass" column would otherwise silently weigh every row 0. Any problem
// stops the load with a CsvLoadError naming the resource, the line and the column.

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/csv_load_error.hpp"
#include "game/data/csv_rows.hpp"
#include "game/data/csv_values.hpp"

namespace game {

template <class R>
struct CsvField {
    std::string_view name;
    CsvProblem (*read)(R& record, std::string_view cell);
    bool required = false;  // the header must name it
};

namespace csv_detail {
template <class>
struct MemberOf;
template <class C, class T>
struct MemberOf<T C::*> {
    using Class = C;
};
}  // namespace csv_detail

// A column named `name` read into the data member `Member`.
template <auto Member>
constexpr CsvField<typename csv_detail::MemberOf<decltype(Member)>::Class> CsvColumn(std::string_view name) {
    using R = typename csv_detail::MemberOf<decltype(Member)>::Class;
    return {name, [](R& record, std::string_view cell) -> CsvProblem { return CsvReadValue(cell, record.*Member); }};
}

// The same for a column every table of the record must have.
template <auto Member>
constexpr CsvField<typename csv_detail::MemberOf<decltype(Member)>::Class> CsvRequiredColumn(std::string_view name) {
    auto field = CsvColumn<Member>(name);
    field.required = true;
    return field;
}

// Where each header name (exact and normalised) points.
class CsvColumnTable {
public:
    // Throws CsvLoadError when the same exact name appears twice.
    CsvColumnTable(const CsvRow& header, std::string_view resource);
    // Column index (0-based) of a field name, or -1.
    int Find(std::string_view fieldName) const;

    static std::string Normalise(std::string_view name);

private:
    std::map<std::string, int, std::less<>> columns_;
};

class CSVSerializer {
public:
    // All records of `text`, in file order. `resource` names the table in errors
    // ("dataItems.csv"). When `recordLines` is given it receives the line where
    // each record starts.
    template <class R>
    static std::vector<R> Deserialize(std::string_view text, std::string_view resource,
                                      std::vector<int>* recordLines = nullptr) {
        const CsvRows split = SplitCsvRows(text);
        CheckShape(split, resource);
        const CsvColumnTable columns(split.rows.front(), resource);
        for (const CsvField<R>& field : R::CsvFields())
            if (field.required && columns.Find(field.name) < 0) FailMissingColumn(split.rows.front(), resource, field.name);
        std::vector<R> records;
        records.reserve(split.rows.size() - 1);
        if (recordLines) recordLines->clear();
        for (size_t r = 1; r < split.rows.size(); ++r) {
            const CsvRow& row = split.rows[r];
            R record{};
            for (const CsvField<R>& field : R::CsvFields()) ReadField(record, field, columns, row, resource);
            records.push_back(std::move(record));
            if (recordLines) recordLines->push_back(row.front().line);
        }
        return records;
    }

private:
    static void CheckShape(const CsvRows& split, std::string_view resource);
    [[noreturn]] static void FailMissingColumn(const CsvRow& header, std::string_view resource,
                                               std::string_view field);
    [[noreturn]] static void FailCell(std::string_view resource, const CsvCell& cell, int column,
                                      std::string_view field, const std::string& problem);

    template <class R>
    static void ReadField(R& record, const CsvField<R>& field, const CsvColumnTable& columns, const CsvRow& row,
                          std::string_view resource) {
        const int index = columns.Find(field.name);
        if (index < 0 || index >= static_cast<int>(row.size())) return;
        const CsvCell& cell = row[static_cast<size_t>(index)];
        if (cell.text.empty()) return;
        if (CsvProblem problem = field.read(record, cell.text)) FailCell(resource, cell, index + 1, field.name, *problem);
    }
};

}  // namespace game
