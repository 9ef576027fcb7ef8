// Reading records from a table: header names, cell conversion and the errors
// that name the table, the line and the column.

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "game/core/enums/object_id.hpp"
#include "game/data/csv_serializer.hpp"

namespace game {
namespace {

// One field for each kind of cell the reader converts. The initial values matter: they are what a
// record keeps when its column or cell is absent.
struct Sample {
    ObjectID id = ObjectID::Knife;
    float mass = 0.0f;
    int32_t count = 0;
    bool isHideItem = false;
    std::string spriteUIPath;
    std::vector<float> weights;

    static std::span<const CsvField<Sample>> CsvFields() {
        // The table must be static, because the returned span only points at it and is used after
        // this function has ended.
        static constexpr CsvField<Sample> kFields[] = {
            CsvColumn<&Sample::id>("id"),
            CsvColumn<&Sample::mass>("mass"),
            CsvColumn<&Sample::count>("count"),
            CsvColumn<&Sample::isHideItem>("isHideItem"),
            CsvColumn<&Sample::spriteUIPath>("spriteUIPath"),
            CsvColumn<&Sample::weights>("weights"),
        };
        return kFields;
    }
};

// The table name passed here is the one that the error tests expect at the front of each message.
std::vector<Sample> Read(const std::string& text) { return CSVSerializer::Deserialize<Sample>(text, "sample.csv"); }

TEST(CsvSerializer, ConvertsEveryKindOfCell) {
    // The two rows use different spellings for the same kinds of cell: an enum by name and by
    // number, flags in capitals and small letters, a plain decimal and an exponent, and a list of
    // two entries and of one. The second row also ends in CR LF, which must not stick to its last
    // cell.
    const auto rows = Read(
        "id,mass,count,isHideItem,spriteUIPath,weights\n"
        "Pistol,1.25,3,TRUE,\"UI/sheet,gun\",\"0.5,2\"\n"
        "10,-2e1,2.5,false,Icons/x,7\r\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].id, ObjectID::Pistol);
    EXPECT_FLOAT_EQ(rows[0].mass, 1.25f);
    EXPECT_EQ(rows[0].count, 3);
    EXPECT_TRUE(rows[0].isHideItem);
    EXPECT_EQ(rows[0].spriteUIPath, "UI/sheet,gun");
    EXPECT_EQ(rows[0].weights, (std::vector<float>{0.5f, 2.0f}));
    EXPECT_EQ(rows[1].id, ObjectID::Ak47);  // by number
    EXPECT_FLOAT_EQ(rows[1].mass, -20.0f);
    EXPECT_EQ(rows[1].count, 2);  // a decimal in a whole-number column is rounded (ties to even)
    EXPECT_FALSE(rows[1].isHideItem);
}

TEST(CsvSerializer, HeaderNamesMatchExactlyOrThroughTheirNormalisedForm) {
    // "Mass" normalises to "mass" and fills the field; "SpriteUIPath" normalises to
    // "spriteuipath", which is not "spriteUIPath", so that field keeps its default.
    const auto rows = Read("Mass,SpriteUIPath,Is Hide-Item!,id\n4.5,Icons/a,True,Axe\n");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_FLOAT_EQ(rows[0].mass, 4.5f);
    EXPECT_EQ(rows[0].spriteUIPath, "");
    EXPECT_FALSE(rows[0].isHideItem);  // "ishideitem" is not "isHideItem" either
    EXPECT_EQ(rows[0].id, ObjectID::Axe);
}

TEST(CsvSerializer, MissingColumnsShortRowsAndEmptyCellsKeepDefaults) {
    // The Axe row stops after its first cell, the Katana row has an empty mass between two filled
    // cells, and the blank line at the end adds no record.
    const auto rows = Read("id,mass,count\nAxe\nKatana,,7\n\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].mass, 0.0f);
    EXPECT_EQ(rows[0].count, 0);
    EXPECT_EQ(rows[1].id, ObjectID::Katana);
    EXPECT_EQ(rows[1].mass, 0.0f);
    EXPECT_EQ(rows[1].count, 7);
    EXPECT_TRUE(Read("id,mass\n").empty());  // a header alone is a table without records
}

TEST(CsvSerializer, DecimalPointIsTheSameUnderEveryLocale) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copied because the text returned by setlocale may be overwritten by the next call to it.
    const std::string saved = previous ? previous : "C";
    // The second locale is tried only when the first is not installed. A failed call changes
    // nothing, so with neither present the reads below run under the locale already set.
    const bool haveCommaLocale = std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "fr_FR.UTF-8");
    const auto rows = Read("id,mass,count\nAxe,2.5,1.5\n");
    // A decimal comma is a separator: the number splits into two cells.
    const auto split = Read("id,mass,count\nAxe,2,5\n");
    // The locale belongs to the whole process, so it is restored before the checks and before
    // other tests run.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_FLOAT_EQ(rows[0].mass, 2.5f);
    EXPECT_EQ(rows[0].count, 2);
    EXPECT_FLOAT_EQ(split[0].mass, 2.0f);
    EXPECT_EQ(split[0].count, 5);
    if (!haveCommaLocale) GTEST_LOG_(INFO) << "no decimal-comma locale installed; checked under the C locale only";
}

TEST(CsvSerializer, BadInputNamesTheTableLineAndColumn) {
    struct Case {
        const char* name;
        std::string text;
        int line;
        int column;
        const char* mentions;
    };
    const Case cases[] = {
        {"enum name in the wrong case", "id,mass\nKnife,1\npistol,2\n", 3, 1, "\"pistol\" is not a ObjectID"},
        {"enum number of no item", "mass,id\n1,999\n", 2, 2, "\"999\""},
        {"not a number", "id,mass\nAxe,heavy\n", 2, 2, "column \"mass\""},
        {"decimal comma inside quotes", "id,mass\nAxe,\"2,5\"\n", 2, 2, "\"2,5\""},
        {"not a flag", "id,isHideItem\nAxe,yes\n", 2, 2, "neither True nor False"},
        {"bad list entry", "id,weights\nAxe,\"1,x\"\n", 2, 2, "list entry 2"},
        {"line after a quoted line break", "id,spriteUIPath,mass\nAxe,\"a\nb\",oops\n", 3, 3, "oops"},
        {"same column twice", "id,mass,mass\nAxe,1,2\n", 1, 3, "appears twice"},
        {"unclosed quote", "id,mass\nAxe,\"1\n", 2, 0, "never closed"},
        {"no rows at all", "", 0, 0, "missing or empty"},
        {"only blank lines", "\r\n\r\n", 0, 0, "missing or empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Read(c.text);
            ADD_FAILURE() << "expected a load failure";
        } catch (const CsvLoadError& e) {
            EXPECT_EQ(e.resource(), "sample.csv");
            EXPECT_EQ(e.line(), c.line);
            EXPECT_EQ(e.column(), c.column);
            const std::string what = e.what();
            // Searching backwards from position 0 can match only at the very start, so this checks
            // that the message begins with the table name.
            EXPECT_EQ(what.rfind("sample.csv", 0), 0u) << what;
            EXPECT_NE(what.find(c.mentions), std::string::npos) << what;
        }
    }
}

// Here id and mass must be present in the header, while note may be left out.
struct Weighed {
    ObjectID id = ObjectID::Knife;
    float mass = 0.0f;
    std::string note;

    static std::span<const CsvField<Weighed>> CsvFields() {
        static constexpr CsvField<Weighed> kFields[] = {
            CsvRequiredColumn<&Weighed::id>("id"),
            CsvRequiredColumn<&Weighed::mass>("mass"),
            CsvColumn<&Weighed::note>("note"),
        };
        return kFields;
    }
};

TEST(CsvSerializer, RequiredColumnsMustBeInTheHeader) {
    struct Case {
        const char* name;
        const char* text;
        const char* missing;  // nullptr: loads
    };
    const Case cases[] = {
        {"all there", "id,mass,note\nAxe,2,x\n", nullptr},
        {"optional column left out", "mass,id\n2,Axe\n3\n", nullptr},  // and a short row still keeps defaults
        {"found through the normalised name", "ID,Mass\nAxe,2\n", nullptr},
        {"key column renamed", "key,mass\nAxe,2\nKatana,3\n", "id"},
        {"mass column renamed", "\n\nid,weight,note\nAxe,2\n", "mass"},
        {"header alone", "note\n", "id"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            CSVSerializer::Deserialize<Weighed>(c.text, "weighed.csv");
            EXPECT_EQ(c.missing, nullptr) << "loaded without its required columns";
        } catch (const CsvLoadError& e) {
            // A case that should load ends the test here, before its null name is used to build a
            // string below.
            ASSERT_NE(c.missing, nullptr) << e.what();
            // Making one side a std::string compares the text; two plain pointers would compare
            // addresses.
            EXPECT_EQ(e.line(), c.name == std::string("mass column renamed") ? 3 : 1) << "the header's line";
            EXPECT_EQ(e.column(), 0);
            EXPECT_NE(std::string(e.what()).find("weighed.csv"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("no column \"" + std::string(c.missing) + "\""), std::string::npos)
                << e.what();
        }
    }
}

TEST(CsvSerializer, ReportsTheLineOfEachRecord) {
    std::vector<int> lines;
    CSVSerializer::Deserialize<Sample>("id\n\nAxe\r\n\"Katana\"\n", "sample.csv", &lines);
    EXPECT_EQ(lines, (std::vector<int>{3, 4}));
}

}  // namespace
}  // namespace game
