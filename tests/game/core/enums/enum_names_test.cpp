// Every game enumeration: names and numbers match both ways, and the readers
// used by data files, preference keys and remote lists agree with them.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/core/enums/all_enums.hpp"

namespace game {
namespace {

// A callable with a template parameter, so that one body can be run for each enumeration type the
// macro lists.
struct RoundTripEveryEnum {
    template <class E>
    void operator()() const {
        // Puts the enumeration's name into failure messages, which otherwise could not be told
        // apart between types.
        SCOPED_TRACE(std::string(EnumTypeName<E>()));
        std::set<std::string_view> names;
        std::set<int32_t> numbers;
        for (const auto& entry : EnumEntries<E>()) {
            EXPECT_TRUE(names.insert(entry.name).second) << "repeated name " << entry.name;
            // Two names for one number would make the way back from number to name ambiguous, so
            // aliases are refused.
            EXPECT_TRUE(numbers.insert(EnumNumber(entry.value)).second) << "repeated number for " << entry.name;
            EXPECT_EQ(EnumName(entry.value), entry.name);
            EXPECT_EQ(EnumFromName<E>(entry.name), entry.value);
            EXPECT_EQ(EnumFromNameOrNumber<E>(std::to_string(EnumNumber(entry.value))), entry.value);
            EXPECT_EQ(ParseEnum<E>(entry.name), entry.value);
        }
    }
};

// An enumeration is covered only if the macro lists it, so a new one has to be added there.
TEST(EnumNames, EveryEnumerationRoundTripsNamesAndNumbers) { GAME_FOR_EACH_ENUM_TYPE(RoundTripEveryEnum{}); }

TEST(EnumNames, ValueCountsAndFixedNumbers) {
    EXPECT_EQ(EnumEntries<ObjectID>().size(), 105u);
    EXPECT_EQ(EnumEntries<PrefabName>().size(), 54u);
    // None sits in the middle of the numbers, so neither zero nor the highest number may be taken
    // to mean "no item".
    EXPECT_EQ(EnumNumber(ObjectID::None), 35);
    EXPECT_EQ(EnumNumber(ObjectID::Pistol), 9);
    EXPECT_EQ(EnumNumber(ObjectID::WallHorz), 36);
    EXPECT_EQ(EnumNumber(ObjectID::Trebuchet), 104);
    EXPECT_EQ(EnumNumber(PrefabName::StoneProjectile), 53);
    EXPECT_EQ(EnumNumber(ActionObjectType::CleanAnim), 14);
    EXPECT_EQ(EnumNumber(TeamLivingType::None), 3);
    EXPECT_EQ(EnumNumber(FirebaseRemoteKey::TotalTimeplayShowrate), 4);
    EXPECT_EQ(EnumNumber(FirebaseRemoteKey::NewItem), 7);
    // Fixes the storage as a signed four-byte number, the same form as the int32_t set used above.
    static_assert(sizeof(ObjectID) == 4 && std::is_signed_v<std::underlying_type_t<ObjectID>>);
}

TEST(EnumNames, ReadersDifferInLetterCaseAndSpaces) {
    struct Case {
        const char* text;
        std::optional<ObjectID> exact;   // data-table reader
        std::optional<ObjectID> parsed;  // forgiving reader
    };
    // Both readers ignore surrounding spaces and take whole numbers, even with a plus sign. They
    // part on letter case: "  AK47 " fails in the exact one for its capitals, not its spaces. 105
    // is one past the last item, 104.
    const Case cases[] = {
        {"Pistol", ObjectID::Pistol, ObjectID::Pistol},
        {"pistol", std::nullopt, ObjectID::Pistol},
        {"  AK47 ", std::nullopt, ObjectID::Ak47},
        {" Ak47 ", ObjectID::Ak47, ObjectID::Ak47},
        {"10", ObjectID::Ak47, ObjectID::Ak47},
        {"+9", ObjectID::Pistol, ObjectID::Pistol},
        {"105", std::nullopt, std::nullopt},  // no such item
        {"-1", std::nullopt, std::nullopt},
        {"9.0", std::nullopt, std::nullopt},
        {"Pistol2", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(EnumFromNameOrNumber<ObjectID>(c.text), c.exact);
        EXPECT_EQ(ParseEnum<ObjectID>(c.text), c.parsed);
    }
}

TEST(EnumNames, KeysOfDifferentEnumerationsNeverClash) {
    // Keys compare the enumeration along with the number, so one table can hold several
    // enumerations.
    EXPECT_NE(EnumKey::Of(PrefabName::BaseCube), EnumKey::Of(MapName::Map1));
    EXPECT_EQ(EnumKey::Of(MapName::Map2), EnumKey::Of(MapName::Map2));
    EXPECT_EQ(DescribeEnum(PrefabName::BaseCube), "PrefabName.BaseCube");
    // A value without a name is written as its number instead of as an empty text.
    EXPECT_EQ(EnumToString(static_cast<ObjectID>(200)), "200");
}

}  // namespace
}  // namespace game
