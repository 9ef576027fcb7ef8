/*
 * Turns a CSV text into a table with one checked row of body material settings per character.
 * CsvFields ties column names to cell readers, which report a problem by returning it.
 * ParseOrThrow lets the serializer fill the rows, then runs the Check functions over each one and
 * files it in the slot of its character; a failed check throws CsvLoadError. Load fetches the text
 * and passes it to Parse, which turns that throw into an empty optional, so a caller gets a
 * complete table or none.
 */
#include "game/characters/body_material_family.hpp"

#include <cmath>
#include <string>

#include "engine/core/assert.hpp"
#include "game/data/csv_rows.hpp"

namespace game {
namespace {

// Splits at `separator`, trimming spaces; empty pieces are dropped.
std::vector<std::string_view> Pieces(std::string_view text, char separator) {
    // The pieces are views into `text` and must not outlive it. For example, "255  0 10" split at
    // a space gives "255", "0" and "10", because the empty piece between the two spaces is
    // dropped.
    std::vector<std::string_view> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view piece = text.substr(start, end - start);
        while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
        while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
        if (!piece.empty()) out.push_back(piece);
        // After the last piece `end` is text.size(), so this steps past the size and ends the
        // loop.
        start = end + 1;
    }
    return out;
}

CsvProblem ReadColour(std::string_view cell, size_t channels, ry::Color32& out) {
    // `channels` may be at most 4, the number of targets below. With 3 the alpha of `out` is left
    // as it was. A bad later channel leaves the earlier ones already written, so `out` counts only
    // when no problem is returned.
    const std::vector<std::string_view> parts = Pieces(cell, ' ');
    if (parts.size() != channels)
        return "\"" + std::string(cell) + "\" is not a colour of " + std::to_string(channels) + " channels 0..255";
    uint8_t* targets[] = {&out.r, &out.g, &out.b, &out.a};
    for (size_t i = 0; i < channels; ++i) {
        int32_t v = 0;
        // CsvReadValue returns a problem on failure, so a true result means the cell is bad. The
        // value is read as int32_t first so that 256 or -1 is refused here instead of wrapping in
        // the cast to uint8_t.
        if (CsvReadValue(parts[i], v) || v < 0 || v > 255)
            return "channel " + std::to_string(i + 1) + " of \"" + std::string(cell) + "\" is not a whole number 0..255";
        *targets[i] = static_cast<uint8_t>(v);
    }
    return std::nullopt;
}

CsvProblem ReadOptionalColour(std::string_view cell, std::optional<ry::Color32>& out) {
    // Read into a local first, so a bad cell leaves the optional as it was.
    ry::Color32 c;
    if (CsvProblem problem = ReadColour(cell, 4, c)) return problem;
    out = c;
    return std::nullopt;
}

CsvProblem ReadColourList(std::string_view cell, std::vector<ry::Color32>& out) {
    // A cell of "255 0 0 255; 40 40 40 255" gives two colours. If the second is bad, out.size() is
    // 1 by then and the message starts with "colour 2:". A cell with no pieces gives an empty list
    // and no problem.
    out.clear();
    for (std::string_view part : Pieces(cell, ';')) {
        ry::Color32 c;
        if (CsvProblem problem = ReadColour(part, 4, c)) return "colour " + std::to_string(out.size() + 1) + ": " + *problem;
        out.push_back(c);
    }
    return std::nullopt;
}

CsvProblem ReadNumberList(std::string_view cell, std::vector<float>& out) {
    // Blanks separate the numbers here, where the colour list needs ';' because blanks already
    // part its channels.
    out.clear();
    for (std::string_view part : Pieces(cell, ' ')) {
        float v = 0;
        if (CsvProblem problem = CsvReadValue(part, v)) return "number " + std::to_string(out.size() + 1) + ": " + *problem;
        out.push_back(v);
    }
    return std::nullopt;
}

template <class T>
CsvProblem ReadOptional(std::string_view cell, std::optional<T>& out) {
    T v{};
    if (CsvProblem problem = CsvReadValue(cell, v)) return problem;
    out = v;
    return std::nullopt;
}

CsvProblem ReadBurnStyle(std::string_view cell, BurnStyle& out) {
    // The match is exact, capitals included, and an unknown word leaves `out` unchanged.
    if (cell == "none") out = BurnStyle::None;
    else if (cell == "stages") out = BurnStyle::Stages;
    else if (cell == "melt") out = BurnStyle::Melt;
    else return "\"" + std::string(cell) + "\" is not one of none, stages, melt";
    return std::nullopt;
}

using F = BodyMaterialFamily;

// Checks of one row's values; a failed check names the column it is about.
struct RowCheck {
    // Both the name and the columns are borrowed, so a RowCheck must not outlive the parse that
    // made it.
    std::string_view table;
    const CsvColumnTable& columns;
    int line;

    void Require(bool ok, std::string_view field, const std::string& problem) const {
        // `field` serves both as the key for the column lookup and as the start of the message, so
        // it has to be spelled as in CsvFields.
        if (!ok) throw CsvLoadError(std::string(table), line, columns.Find(field) + 1, std::string(field) + " " + problem);
    }
    // Stated as what must hold, so a NaN fails here and in Share too, since every comparison with
    // it is false.
    void AtLeastZero(float v, std::string_view field) const { Require(v >= 0, field, "must be 0 or more"); }
    void Share(float v, std::string_view field) const { Require(v >= 0 && v <= 1, field, "must lie in 0..1"); }
};

void CheckContact(const F& f, const RowCheck& c) {
    c.AtLeastZero(f.contactDamageThreshold, "contactDamageThreshold");
    c.AtLeastZero(f.contactDamageFactor, "contactDamageFactor");
    c.AtLeastZero(f.contactDeathThreshold, "contactDeathThreshold");
    c.Require(f.bruiseRadius >= 0, "bruiseRadius", "must be 0 or more");
    c.Share(f.bruiseHardness, "bruiseHardness");
}

void CheckBleed(const F& f, const RowCheck& c) {
    c.Require(f.bleedAlphaSoft >= 0 && f.bleedAlphaSoft <= 255, "bleedAlphaSoft", "must lie in 0..255");
    c.Require(f.bleedAlphaHard >= 0 && f.bleedAlphaHard <= 255, "bleedAlphaHard", "must lie in 0..255");
    c.Require(f.bleedRadiusDivisor >= 1, "bleedRadiusDivisor", "must be 1 or more");
    c.Require(!f.bleedRadiusMin || *f.bleedRadiusMin >= 0, "bleedRadiusMin", "must be 0 or more");
    // The order is tested only when both limits are given; one limit alone is accepted, and equal
    // limits pass.
    c.Require(!f.bleedRadiusMin || !f.bleedRadiusMax || *f.bleedRadiusMin <= *f.bleedRadiusMax, "bleedRadiusMax",
              "must not be below bleedRadiusMin");
    if (f.bleedHardness) c.Share(*f.bleedHardness, "bleedHardness");
}

void CheckSaw(const F& f, const RowCheck& c) {
    c.AtLeastZero(f.sawArmourLoss, "sawArmourLoss");
    c.AtLeastZero(f.sawHealthLoss, "sawHealthLoss");
    c.Require(f.sawRadiusMin >= 0, "sawRadiusMin", "must be 0 or more");
    // Equal values are refused because the upper bound is left out of the draw: a minimum of 3
    // needs a maximum of at least 4, which then draws just 3.
    c.Require(f.sawRadiusMax > f.sawRadiusMin, "sawRadiusMax", "must be above sawRadiusMin (it is never drawn)");
    c.Share(f.sawHardness, "sawHardness");
}

void CheckBurn(const F& f, const RowCheck& c) {
    // Only the staged burn must have colours. The count test below holds for every style, so a row
    // without burn colours must leave its blends empty as well.
    if (f.burning == BurnStyle::Stages) c.Require(!f.burnColours.empty(), "burnColours", "needs a colour per stage");
    c.Require(f.burnBlends.size() == f.burnColours.size(), "burnBlends", "needs one blend per burn colour");
    for (float blend : f.burnBlends) c.Share(blend, "burnBlends");
    // Zero is refused here, unlike in the Share checks.
    c.Require(f.burnStageShare > 0 && f.burnStageShare <= 1, "burnStageShare", "must lie above 0, at most 1");
    c.AtLeastZero(f.burnTickMin, "burnTickMin");
    c.Require(f.burnTickMax >= f.burnTickMin, "burnTickMax", "must not be below burnTickMin");
    c.AtLeastZero(f.burnHealthPerTick, "burnHealthPerTick");
}

}  // namespace

std::span<const CsvField<F>> BodyMaterialFamily::CsvFields() {
    // Static, so the returned span stays valid after the call. A setting without an entry here is
    // not filled from the table. Colours, optionals, lists and the burn style bring their own
    // readers; the other columns use the generic ones.
    static constexpr CsvField<F> kFields[] = {
        CsvRequiredColumn<&F::character>("character"),
        CsvRequiredColumn<&F::material>("material"),
        CsvRequiredColumn<&F::contactDamageThreshold>("contactDamageThreshold"),
        CsvRequiredColumn<&F::contactDamageFactor>("contactDamageFactor"),
        CsvRequiredColumn<&F::contactDeathThreshold>("contactDeathThreshold"),
        CsvColumn<&F::logsContactDamage>("logsContactDamage"),
        {"bruiseColour", [](F& f, std::string_view s) { return ReadOptionalColour(s, f.bruiseColour); }},
        CsvColumn<&F::bruiseRadius>("bruiseRadius"),
        CsvColumn<&F::bruiseHardness>("bruiseHardness"),
        {"bleedColour", [](F& f, std::string_view s) { return ReadColour(s, 3, f.bleedColour); }, true},
        CsvRequiredColumn<&F::bleedAlphaSoft>("bleedAlphaSoft"),
        CsvRequiredColumn<&F::bleedAlphaHard>("bleedAlphaHard"),
        CsvColumn<&F::bleedRadiusDivisor>("bleedRadiusDivisor"),
        {"bleedRadiusMin", [](F& f, std::string_view s) { return ReadOptional(s, f.bleedRadiusMin); }},
        {"bleedRadiusMax", [](F& f, std::string_view s) { return ReadOptional(s, f.bleedRadiusMax); }},
        {"bleedHardness", [](F& f, std::string_view s) { return ReadOptional(s, f.bleedHardness); }},
        CsvRequiredColumn<&F::sawArmourLoss>("sawArmourLoss"),
        CsvRequiredColumn<&F::sawHealthLoss>("sawHealthLoss"),
        {"sawColour", [](F& f, std::string_view s) { return ReadColour(s, 4, f.sawColour); }, true},
        CsvRequiredColumn<&F::sawRadiusMin>("sawRadiusMin"),
        CsvRequiredColumn<&F::sawRadiusMax>("sawRadiusMax"),
        CsvRequiredColumn<&F::sawHardness>("sawHardness"),
        {"burning", [](F& f, std::string_view s) { return ReadBurnStyle(s, f.burning); }, true},
        {"burnColours", [](F& f, std::string_view s) { return ReadColourList(s, f.burnColours); }},
        {"burnBlends", [](F& f, std::string_view s) { return ReadNumberList(s, f.burnBlends); }},
        CsvColumn<&F::burnStageShare>("burnStageShare"),
        CsvColumn<&F::burnTickMin>("burnTickMin"),
        CsvColumn<&F::burnTickMax>("burnTickMax"),
        CsvColumn<&F::burnHealthPerTick>("burnHealthPerTick"),
    };
    return kFields;
}

BodyMaterialTable BodyMaterialTable::ParseOrThrow(std::string_view text, std::string_view tableName) {
    // Filled alongside the rows: lines[i] is the source line of rows[i], which lets a check that
    // fails after reading still point at its row.
    std::vector<int> lines;
    const std::vector<F> rows = CSVSerializer::Deserialize<F>(text, tableName, &lines);
    // The header is split out again because the checks need column positions, which the finished
    // rows no longer carry.
    const CsvColumnTable columns(SplitCsvRows(text).rows.front(), tableName);
    BodyMaterialTable table;
    // CharacterType values serve directly as indices here and in rows_, so they must run from 0 to
    // 3; a fifth character needs this array widened.
    std::array<bool, 4> seen{};
    for (size_t i = 0; i < rows.size(); ++i) {
        const RowCheck check{tableName, columns, lines[i]};
        const size_t slot = static_cast<size_t>(rows[i].character);
        // Tested before the row is stored, so a second row for a character is reported at its own
        // line and does not replace the first.
        check.Require(!seen[slot], "character", "\"" + DescribeEnum(rows[i].character) + "\" has a row already");
        CheckContact(rows[i], check);
        CheckBleed(rows[i], check);
        CheckSaw(rows[i], check);
        CheckBurn(rows[i], check);
        seen[slot] = true;
        table.rows_[slot] = rows[i];
    }
    // Rows may come in any order, so gaps show only after the last one. With slots 0, 1 and 3
    // filled, slot 2 throws; line and column are 0 because no cell is at fault.
    for (size_t slot = 0; slot < seen.size(); ++slot)
        if (!seen[slot])
            throw CsvLoadError(std::string(tableName), 0, 0,
                               "no row for " + DescribeEnum(static_cast<CharacterType>(slot)));
    return table;
}

std::optional<BodyMaterialTable> BodyMaterialTable::Parse(std::string_view text, std::string_view tableName,
                                                         std::optional<CsvLoadError>* error) {
    // The table readers stop at the first problem by throwing; it ends here.
    try {
        return ParseOrThrow(text, tableName);
    } catch (const CsvLoadError& e) {
        // `error` may be null when the caller does not want the reason, and it is left untouched
        // on success. Exceptions of other types pass through.
        if (error) *error = e;
        return std::nullopt;
    }
}

std::optional<BodyMaterialTable> BodyMaterialTable::Load(std::optional<CsvLoadError>* error,
                                                         const DataTextReader& readText) {
    // A temporary returned by readText lives until this whole statement ends, so the view handed
    // to Parse stays valid throughout.
    return Parse(readText(kResource), DataTableName(kResource), error);
}

const BodyMaterialFamily& BodyMaterialTable::For(CharacterType character) const {
    const size_t slot = static_cast<size_t>(character);
    // A value outside the enum trips the assertion and, if execution goes on, falls back to the
    // first row. The reference points into this table and must not outlive it.
    if (!RY_ASSERT_MSG(slot < rows_.size(), DescribeEnum(character))) return rows_[0];
    return rows_[slot];
}

}  // namespace game
