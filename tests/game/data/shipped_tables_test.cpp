// The six data tables shipped in assets/data: they load, every spawnable item has
// exactly one row in the right menu category, every listed action has a row, and
// the four human materials weigh what the ragdolls are built for.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/core/config/game_config.hpp"
#include "game/data/game_data_mgr.hpp"

namespace game {
namespace {

// Checks the shipped data against the enums and GameConfig, so a row forgotten after adding an
// item or action shows up here. The tables are loaded once, on the first call, through the
// manager's own reader, and the tests share that one const object. They can therefore run in any
// order. A failed load would leave the tables empty, and the counts would then fail. Categories
// are compared with a hand-written map, and masses with a ragdoll put together from the body part
// rows.
const GameDataMgr& Shipped() {
    static const GameDataMgr data(nullptr);
    return data;
}

// Categories that follow from what the items are; the rest are design choices.
std::map<ObjectID, CategoryItemType> KnownCategories() {
    using O = ObjectID;
    using C = CategoryItemType;
    // Deliberately partial: an id that is not entered here has its category left unchecked.
    // Entries are assigned, so an id named twice takes the category of the later line.
    std::map<ObjectID, CategoryItemType> m;
    for (O id : GameConfig::itemsLiving) m[id] = C::Living;
    for (O id : {O::Rope, O::WoodLath, O::SteelBar, O::Spring, O::Elastic}) m[id] = C::Tool;
    for (O id : {O::Blast, O::Pull, O::Lightning, O::Fire}) m[id] = C::Power;
    for (O id : {O::SyringeAcid, O::SyringeDead, O::SyringeZombie, O::SyringeRevive}) m[id] = C::Chemical;
    // Relies on the numeric order of ObjectID: a value inserted between the two ends is expected
    // to be Clothes. Jetpack lies in that range but belongs to Mechanics, which is set further
    // down.
    for (int n = static_cast<int>(O::MilitaryVest); n <= static_cast<int>(O::MotorBoots); ++n)
        if (static_cast<O>(n) != O::Jetpack) m[static_cast<O>(n)] = C::Clothes;
    for (O id : {O::Pistol, O::Ak47, O::Shotgun, O::Sniper, O::PlasmaGun, O::Crossbow, O::MiniGun, O::RocketLaucher,
                 O::Ar15, O::PKM, O::TeslaGun, O::SonicGun, O::GravityGun, O::Flamethrowers})
        m[id] = C::FireArm;
    for (O id : {O::Knife, O::Katana, O::Axe, O::LightSaberBlue, O::LightSaberRed, O::IceSword, O::BaseballBat, O::Pike,
                 O::Trident, O::Chainsaw})
        m[id] = C::Stabbing;
    for (O id : {O::Grenade, O::TimeBomb, O::LandMine, O::Firework, O::Tomahawk, O::Bomb, O::PetrolBomb, O::DroneBomb,
                 O::SmokeGrenade, O::ClusterBomb, O::MiniClusterBomb, O::RobotBomb})
        m[id] = C::Explosive;
    for (O id : {O::Wall, O::Wood, O::Steel, O::WallHorz, O::SteelHorz, O::Glass, O::Iron1ton, O::BrickCube, O::StoneWall})
        m[id] = C::Material;
    for (O id : {O::Motobike, O::PickupTruck, O::Jeep, O::TankT90, O::Trebuchet}) m[id] = C::Vehicle;
    for (O id : {O::CeilingTurret, O::GatlingTurret, O::NavalTurret, O::Jetpack, O::SpringTable, O::HydraulicLadder,
                 O::Trap})
        m[id] = C::Mechanics;
    return m;
}

TEST(ShippedTables, EverySpawnableItemHasExactlyOneRow) {
    std::map<ObjectID, int> rows;
    // A new key starts at 0, so this counts rows per id and keeps duplicates visible.
    for (const DataWeapon& row : Shipped().dataWeapons) ++rows[row.id];
    for (const auto& e : EnumEntries<ObjectID>()) {
        if (e.value == ObjectID::None) {
            EXPECT_EQ(rows.count(e.value), 0u) << "None is no item";
            continue;
        }
        // Looking up an id without a row yields 0, so this one check fails both for a missing item
        // and for a repeated one.
        EXPECT_EQ(rows[e.value], 1) << e.name;
    }
    // Together with the loop this leaves no room for rows beyond the enum's items. Adding an item
    // means adding its row and raising this number.
    EXPECT_EQ(Shipped().dataWeapons.size(), 104u);
}

TEST(ShippedTables, ItemRowsAreComplete) {
    const auto known = KnownCategories();
    for (const DataWeapon& row : Shipped().dataWeapons) {
        SCOPED_TRACE(std::string(EnumName(row.id)));
        // Items outside the map still go through the remaining checks; only the category
        // comparison is skipped.
        if (auto it = known.find(row.id); it != known.end()) {
            EXPECT_EQ(row.groupType, it->second);
        }
        EXPECT_FALSE(row.name.empty());
        EXPECT_FALSE(row.prefabPath.empty());
        // The icon path follows from the enum name, as in "Icons/Pistol", so renaming an enum
        // value means changing this column and the icon's path.
        EXPECT_EQ(row.spriteUIPath, "Icons/" + std::string(EnumName(row.id)));
        EXPECT_GE(row.mass, 0.0f);
        // Checked in both directions: a living item needs the Living group, and another item must
        // not have it.
        EXPECT_EQ(GameConfig::IsLivingItem(row.id), row.groupType == CategoryItemType::Living);
    }
    // Connectors are spawned from their connector templates.
    EXPECT_EQ(Shipped().GetDataWeapon(ObjectID::Spring).value().prefabPath, "Tools/Spring");
    EXPECT_EQ(Shipped().GetDataWeapon(ObjectID::Pistol).value().prefabPath, "Items/Pistol");
}

TEST(ShippedTables, EveryListedActionHasARowWithTheTutorialsWording) {
    // A set, because the same action may stand in the lists of several categories and needs just
    // one row.
    std::set<ActionObjectType> listed;
    for (const CategoryActionLists& lists : GameConfig::ActionListsByCategory())
        for (ActionObjectType a : lists.full) listed.insert(a);
    // The equal sizes and the lookup below work as a pair: the lookup finds missing rows, the
    // count finds rows that no list uses.
    EXPECT_EQ(Shipped().dataActions.size(), listed.size());
    for (ActionObjectType a : listed) EXPECT_TRUE(Shipped().GetDataActionItem(a).has_value()) << EnumName(a);
    // The tutorial hints quote these labels.
    EXPECT_EQ(Shipped().GetDataActionItem(ActionObjectType::Active).value().name, "激活");
    EXPECT_EQ(Shipped().GetDataActionItem(ActionObjectType::AutoAttack).value().name, "自动攻击");
    EXPECT_EQ(Shipped().GetDataActionItem(ActionObjectType::Resize).value().name, "调整大小");
    for (ActionObjectType a : {ActionObjectType::Walk, ActionObjectType::Sit, ActionObjectType::CleanAnim})
        EXPECT_EQ(Shipped().GetDataActionItem(a).value().category, CategoryAction::Anim);
    EXPECT_EQ(Shipped().GetDataActionItem(ActionObjectType::Freeze).value().category, CategoryAction::Tool);
}

// A ragdoll has one head and body and two of every limb part; the table has one
// row per part kind.
float RagdollMass(CharacterType type) {
    // With masses of 5, 10, 9 and 9 for head and trunk, 4 for an arm and 14 for a leg, the result
    // would be 33 + 2 * (4 + 14) = 69. GetMassCharacter would give 51 for the same rows, since it
    // counts each limb once.
    const GameDataMgr& d = Shipped();
    float mass = 0.0f;
    for (BodyType part : {BodyType::Head, BodyType::UpperBody, BodyType::MiddleBody, BodyType::LowerBody})
        mass += d.GetDataPartCharacter(type, part).value().mass;
    return mass + 2.0f * (d.GetTotalMassHand(type) + d.GetTotalMassLeg(type));
}

TEST(ShippedTables, HumanMaterialsWeighWhatTheyAreMadeOf) {
    const float tomato = RagdollMass(CharacterType::Tomato);
    const float plastic = RagdollMass(CharacterType::Plastic);
    const float wood = RagdollMass(CharacterType::WoodMan);
    const float metal = RagdollMass(CharacterType::Metal);
    // Accepts 67 to 73, which leaves room for tuning single parts without giving up the overall
    // weight.
    EXPECT_NEAR(tomato, 70.0f, 3.0f);
    // These three lines fix the order plastic < wood < tomato < metal; apart from tomato, the
    // exact weights are left open.
    EXPECT_LT(plastic, wood);
    EXPECT_LT(wood, tomato);
    EXPECT_GT(metal, tomato);
    for (CharacterType t : {CharacterType::Tomato, CharacterType::Plastic, CharacterType::Metal, CharacterType::WoodMan}) {
        // Nine kinds of body part, so a type with fewer rows is incomplete.
        EXPECT_EQ(Shipped().dictCsvDataChar.at(t).size(), 9u);
        EXPECT_GT(Shipped().GetTotalHealthCharacter(t), 0.0f);
    }
    // The item rows of the humans carry the whole ragdoll's mass.
    EXPECT_NEAR(Shipped().GetDataWeapon(ObjectID::TomatoMan).value().mass, tomato, 0.01f);
    // The same mass is kept in two tables. Changing a body part's mass means changing the item row
    // too, or this tight tolerance fails.
    EXPECT_NEAR(Shipped().GetDataWeapon(ObjectID::MetalMan).value().mass, metal, 0.01f);
}

}  // namespace
}  // namespace game
