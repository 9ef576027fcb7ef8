// The body-material table: the shipped numbers, and every kind of bad cell
// reported with the table, line and column instead of a crash.

#include "game/characters/body_material_family.hpp"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace game {
namespace {

// Checks that the body-material table loads, first from the data that Load finds by itself and
// then from CSV text built in memory. ValidRows supplies a small table that parses, a test spoils
// one cell or drops a row, Join turns the rows into text, and ProblemWith parses that text and
// hands back the error, if there is one. Cells stay plain strings until Join, so a number, a
// colour and an enum name are spoiled in the same way. The order of kHeader fixes both the cell
// positions in ValidRows and the column numbers from ColumnOf.
TEST(BodyMaterialTableTest, ShippedTableSetsTheFourBodiesApart) {
    std::optional<CsvLoadError> error;
    const std::optional<BodyMaterialTable> loaded = BodyMaterialTable::Load(&error);
    // The streamed message is evaluated only on failure, so error is read only when no table came
    // back. The test has to stop here because the next line dereferences loaded.
    ASSERT_TRUE(loaded) << error->what();
    const BodyMaterialTable& table = *loaded;
    struct Case {
        CharacterType character;
        MaterialType material;
        float damageAbove, factor, deathAbove, sawArmour, sawHealth;
        int sawMin, sawMax;
        BurnStyle burning;
        size_t stages;
    };
    const Case cases[] = {
        {CharacterType::Tomato, MaterialType::Meat, 80, 1, 300, 10, 10000, 5, 7, BurnStyle::Stages, 4},
        {CharacterType::Plastic, MaterialType::Plastic, 50, 30, 150, 30, 150, 4, 5, BurnStyle::Melt, 0},
        {CharacterType::WoodMan, MaterialType::Wood, 50, 30, 150, 30, 150, 2, 3, BurnStyle::Stages, 2},
        {CharacterType::Metal, MaterialType::Metal, 200, 0.5f, 900, 30, 30, 2, 4, BurnStyle::None, 0},
    };
    for (const Case& c : cases) {
        const BodyMaterialFamily& f = table.For(c.character);
        SCOPED_TRACE(DescribeEnum(c.character));
        EXPECT_EQ(f.character, c.character);
        EXPECT_EQ(f.material, c.material);
        // Exact comparison works for the floats in these cases because they are whole numbers or
        // 0.5, which a float holds without rounding.
        EXPECT_EQ(f.contactDamageThreshold, c.damageAbove);
        EXPECT_EQ(f.contactDamageFactor, c.factor);
        EXPECT_EQ(f.contactDeathThreshold, c.deathAbove);
        EXPECT_EQ(f.sawArmourLoss, c.sawArmour);
        EXPECT_EQ(f.sawHealthLoss, c.sawHealth);
        EXPECT_EQ(f.sawRadiusMin, c.sawMin);
        EXPECT_EQ(f.sawRadiusMax, c.sawMax);
        EXPECT_EQ(f.burning, c.burning);
        // Only bodies that burn in stages have colours; the melting and the unburnable body must
        // have an empty list.
        EXPECT_EQ(f.burnColours.size(), c.stages);
    }
    const BodyMaterialFamily& tomato = table.For(CharacterType::Tomato);
    EXPECT_EQ(tomato.burnColours[1], (ry::Color32{39, 13, 13, 255}));
    // Equality is exact here too, so the parsed 0.6 and 0.7 must round to the same floats as the
    // literals.
    EXPECT_EQ(tomato.burnBlends, (std::vector<float>{0.6f, 0.7f, 1, 1}));
    EXPECT_FALSE(tomato.bleedHardness) << "tomato wounds keep the hit's own hardness";
}

// A valid table, one row per vector, cells in header order.
const std::vector<std::string> kHeader = {
    "character", "material", "contactDamageThreshold", "contactDamageFactor", "contactDeathThreshold",
    "logsContactDamage", "bruiseColour", "bruiseRadius", "bruiseHardness", "bleedColour", "bleedAlphaSoft", "bleedAlphaHard", "bleedRadiusDivisor", "bleedRadiusMin",
    "bleedRadiusMax", "bleedHardness", "sawArmourLoss", "sawHealthLoss", "sawColour", "sawRadiusMin", "sawRadiusMax",
    "sawHardness", "burning", "burnColours", "burnBlends", "burnStageShare", "burnTickMin", "burnTickMax",
    "burnHealthPerTick"};

// Copies one base row per body and changes only cell 0. No cell may contain a comma, because Join
// adds no quotes; lists inside a cell use spaces and semicolons. The two burn colours go with the
// two blends "0.6 1", so cutting the blends to "1" breaks just that pairing.
std::vector<std::vector<std::string>> ValidRows() {
    const std::vector<std::string> base = {"", "Meat", "80", "1", "300", "False", "", "", "", "255 255 0", "30", "200", "1", "", "",
                                           "", "10", "10000", "255 0 0 30", "5", "7", "0.9", "stages",
                                           "111 0 0 255; 0 0 0 0", "0.6 1", "0.8", "0.1", "0.2", "0"};
    std::vector<std::vector<std::string>> rows;
    for (const char* who : {"Tomato", "Plastic", "WoodMan", "Metal"}) {
        rows.push_back(base);
        rows.back()[0] = who;
    }
    return rows;
}

std::string Join(const std::vector<std::vector<std::string>>& rows) {
    std::string text;
    for (size_t i = 0; i < kHeader.size(); ++i) text += (i ? "," : "") + kHeader[i];
    for (const auto& row : rows) {
        text += "\n";
        for (size_t i = 0; i < row.size(); ++i) text += (i ? "," : "") + row[i];
    }
    return text + "\n";
}

// Columns count from 1, as in the error: contactDamageFactor is at index 3 and gives 4. A name not
// in kHeader gives 0, which a caller must not turn into an index.
int ColumnOf(const std::string& name) {
    for (size_t i = 0; i < kHeader.size(); ++i)
        if (kHeader[i] == name) return static_cast<int>(i) + 1;
    return 0;
}

// The problem with a table, or nullopt when it loads.
std::optional<CsvLoadError> ProblemWith(const std::string& text) {
    std::optional<CsvLoadError> error;
    const bool loaded = BodyMaterialTable::Parse(text, "bodyMaterials.csv", &error).has_value();
    // Fails both when a table loads with an error set and when it is refused without one. The
    // check does not stop the test, so the caller still gets the error.
    EXPECT_NE(loaded, error.has_value()) << "a table either loads or says why not";
    return error;
}

TEST(BodyMaterialTableTest, BadCellsNameTheLineAndColumn) {
    // The unspoiled table has to parse first; otherwise an error below could come from the base
    // rows and not from the changed cell.
    ASSERT_FALSE(ProblemWith(Join(ValidRows())));
    struct Case {
        size_t row;  // 0-based data row; it sits on line row + 2
        const char* column;
        const char* cell;
        const char* problem;
    };
    const Case cases[] = {
        {1, "contactDamageFactor", "-1", "must be 0 or more"},
        {0, "bleedColour", "255 255", "3 channels"},
        {2, "sawColour", "255 0 0 300", "0..255"},
        {3, "sawRadiusMax", "5", "must be above sawRadiusMin"},
        {2, "burnBlends", "1", "one blend per burn colour"},
        {1, "character", "Tomato", "has a row already"},
        {0, "burning", "smoulder", "none, stages, melt"},
        {3, "bleedRadiusDivisor", "0", "1 or more"},
        {1, "bleedAlphaHard", "300", "0..255"},
        {2, "burnStageShare", "0", "above 0"},
        {0, "bleedRadiusMax", "x", "x"},
        {0, "contactDeathThreshold", "nan", "nan"},
        {2, "bruiseColour", "red", "4 channels"},
        {0, "bruiseHardness", "2", "0..1"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps earlier bad cells from piling up.
        auto rows = ValidRows();
        rows[c.row][static_cast<size_t>(ColumnOf(c.column) - 1)] = c.cell;
        const std::optional<CsvLoadError> e = ProblemWith(Join(rows));
        ASSERT_TRUE(e) << c.column << " = " << c.cell << " was accepted";
        EXPECT_EQ(e->resource(), "bodyMaterials.csv");
        EXPECT_EQ(e->line(), static_cast<int>(c.row) + 2) << c.column;
        EXPECT_EQ(e->column(), ColumnOf(c.column)) << c.column;
        EXPECT_NE(std::string(e->what()).find(c.problem), std::string::npos) << e->what();
    }
}

TEST(BodyMaterialTableTest, AMissingBodyOrTableIsAnErrorNotACrash) {
    auto rows = ValidRows();
    // Drops Metal, the last name in ValidRows, and leaves three valid rows, so the absent body is
    // the only thing to report.
    rows.pop_back();
    const std::optional<CsvLoadError> noMetal = ProblemWith(Join(rows));
    ASSERT_TRUE(noMetal);
    EXPECT_NE(std::string(noMetal->what()).find("no row for"), std::string::npos) << noMetal->what();
    EXPECT_NE(std::string(noMetal->what()).find("Metal"), std::string::npos) << noMetal->what();
    EXPECT_TRUE(ProblemWith(""));
    std::optional<CsvLoadError> missing;
    // The supplied reader returns empty text whatever it is asked for, and the error must still
    // name the table.
    EXPECT_FALSE(BodyMaterialTable::Load(&missing, [](std::string_view) { return std::string(); }));
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->resource(), "bodyMaterials.csv");
}

}  // namespace
}  // namespace game
