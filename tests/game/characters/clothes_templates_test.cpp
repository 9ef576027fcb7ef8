// The clothes items as shipped: every template loads cleanly into a ragdoll of
// pieces that covers what its kind of clothes covers, reads its armour from its
// data row and falls to rest in one piece; a broken row or template is named
// with its place and leaves plain fabric.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/resources/template_library.hpp"
#include "game/characters/base_clothes.hpp"
#include "game/characters/clothes_part_controller.hpp"
#include "game/core/enums/enum_traits.hpp"
#include "tests/game/objects/object_test_scene.hpp"

namespace game {
namespace {

using testing::LoadsCleanly;
using testing::ObjectScene;
using testing::ShippedItemData;
using testing::ShippedTemplatePath;

// Checks the shipped clothes items against one table of ids and kinds. The first two tests spawn
// each row's template: one compares the pieces with the coverage rules and the item's data row,
// the other drops the items on a ground and inspects them once they should be at rest. The last
// two feed in bad input, first an edited data row and then a template text with a wrong type, and
// check the wording of the errors. An item of a new kind needs both a row in the table and a case
// in the coverage switch.
struct ClothesItem {
    ObjectID id;
    ClothesType type;
};

// Two sets have a Full suit where the others have an Armor vest, so their top must also cover the
// lower body, arms and hands. Both template tests walk this table, and its length sets how wide
// the row of dropped items gets.
const ClothesItem kClothes[] = {
    {ObjectID::MilitaryVest, ClothesType::Armor},      {ObjectID::MilitaryTrousers, ClothesType::Trousers},
    {ObjectID::MilitaryHelmet, ClothesType::Helmet},   {ObjectID::MilitaryBoots, ClothesType::Boots},
    {ObjectID::JohnwickVest, ClothesType::Armor},      {ObjectID::JohnwickTrousers, ClothesType::Trousers},
    {ObjectID::JohnwickHelmet, ClothesType::Helmet},   {ObjectID::JohnwickBoots, ClothesType::Boots},
    {ObjectID::MedicalVest, ClothesType::Armor},       {ObjectID::MedicalTrousers, ClothesType::Trousers},
    {ObjectID::MedicalHelmet, ClothesType::Helmet},    {ObjectID::MedicalBoots, ClothesType::Boots},
    {ObjectID::RockmanArmor, ClothesType::Full},       {ObjectID::RockmanTrousers, ClothesType::Trousers},
    {ObjectID::RockmanHelmet, ClothesType::Helmet},    {ObjectID::RockmanBoots, ClothesType::Boots},
    {ObjectID::MotorArmor, ClothesType::Full},         {ObjectID::MotorTrousers, ClothesType::Trousers},
    {ObjectID::MotorHelmet, ClothesType::Helmet},      {ObjectID::MotorBoots, ClothesType::Boots},
};

// The parts each kind must cover, and the parts it must leave to other clothes.
struct Coverage {
    // A body type in neither set is left unchecked: a Full suit, for example, may cover the upper
    // legs or not.
    std::set<BodyType> must, never;
};
Coverage CoverageOf(ClothesType type) {
    using B = BodyType;
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // a kind added later.
    switch (type) {
        case ClothesType::Helmet: return {{B::Head}, {B::UpperBody, B::Foot, B::UpperLeg}};
        case ClothesType::Boots: return {{B::Foot}, {B::Head, B::LowerLeg, B::UpperBody}};
        case ClothesType::Trousers: return {{B::LowerBody, B::UpperLeg, B::LowerLeg}, {B::Head, B::UpperBody, B::Foot}};
        case ClothesType::Armor: return {{B::UpperBody, B::MiddleBody}, {B::Head, B::LowerBody, B::UpperLeg, B::Foot}};
        case ClothesType::Full:
            return {{B::UpperBody, B::MiddleBody, B::LowerBody, B::Arm, B::Hand}, {B::Head, B::Foot}};
    }
    // Reached only by a value that no case handles. Both sets are then empty and the coverage
    // loops have nothing to compare.
    return {};
}

// Log lines of level Error while it lives.
class ErrorLog {
public:
    // The sink keeps a pointer to this object, so the object must stay where it was built until
    // the destructor clears the sink. Each line is copied into a string of its own, because a view
    // does not keep its text alive.
    ErrorLog() {
        ry::SetLogSink([this](ry::LogLevel level, std::string_view line) {
            if (level == ry::LogLevel::Error) lines.emplace_back(line);
        });
    }
    ~ErrorLog() { ry::SetLogSink(nullptr); }
    bool Has(const std::string& a, const std::string& b) const {
        for (const std::string& l : lines)
            if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
};

TEST(ClothesTemplates, LoadIntoARagdollThatCoversWhatItsKindCoversWithItsRowsArmour) {
    ObjectScene world;
    for (const ClothesItem& c : kClothes) {
        const std::string path = ShippedTemplatePath(c.id);
        SCOPED_TRACE(path);
        // A failed ASSERT leaves the whole test, so the items after a broken one are not looked at
        // in that run.
        ASSERT_TRUE(LoadsCleanly(path));

        ry::GameObject* go = world.Spawn(path);
        ASSERT_NE(go, nullptr);
        auto* clothes = go->GetComponent<BaseClothes>();
        ASSERT_NE(clothes, nullptr);
        EXPECT_EQ(clothes->GetObjectId(), c.id);
        EXPECT_EQ(clothes->GetClothesType(), c.type);
        EXPECT_EQ(clothes->GetCategoryItem(), CategoryItemType::Clothes);
        EXPECT_EQ(go->GetComponent<ry::RigidBody>(), nullptr) << "the item's root has no body; its pieces do";

        const DataWeapon row = ShippedItemData().GetDataWeapon(c.id).value();
        const Coverage coverage = CoverageOf(c.type);
        std::set<BodyType> covered;
        float mass = 0;
        for (const auto& [key, piece] : clothes->PartClothes()) {
            SCOPED_TRACE(piece->name());
            // Only the first half of the key is kept, so several pieces on the same body type
            // count once.
            covered.insert(key.first);
            auto* part = piece->GetComponent<ClothesPartController>();
            ASSERT_NE(part, nullptr);
            EXPECT_EQ(part->ClothesMgr(), clothes);
            EXPECT_EQ(part->GetparentControll(), go);
            // std::stof throws on text that does not start with a number, so every shipped clothes
            // row needs a numeric para1, even if it is 0.
            EXPECT_FLOAT_EQ(part->Health(), std::stof(row.para1));
            // para2 is parsed only when there is health. A row with 0 health may leave it empty,
            // since its pieces must report Fabric anyway.
            EXPECT_EQ(part->GetMaterialObject(),
                      part->Health() > 0 ? EnumFromName<MaterialType>(row.para2).value() : MaterialType::Fabric);
            ASSERT_NE(piece->GetComponent<ry::RigidBody>(), nullptr);
            ASSERT_NE(piece->GetComponent<ry::Collider>(), nullptr);
            // Each piece carries a share of the row's mass. The sum is compared with a small
            // tolerance because adding float shares rounds.
            mass += part->GetMassObject();
            auto* sprite = piece->GetComponent<ry::SpriteRenderer>();
            ASSERT_NE(sprite, nullptr);
            ASSERT_TRUE(sprite->sprite().valid());
            // A sprite can be valid and still show the placeholder texture, so this is checked
            // separately.
            EXPECT_FALSE(sprite->sprite().texture->isPlaceholder());
            EXPECT_NE(part->PartTexture(), nullptr);
        }
        EXPECT_NEAR(mass, row.mass, 1e-4) << "the row's mass is the whole item's";
        for (BodyType b : coverage.must) EXPECT_TRUE(covered.contains(b)) << EnumToString(b);
        for (BodyType b : coverage.never) EXPECT_FALSE(covered.contains(b)) << EnumToString(b);
        go->Destroy();
    }
}

TEST(ClothesTemplates, EveryItemFallsToRestOnTheGroundInOnePieceFacingEitherWay) {
    ObjectScene world;
    world.Ground(0);
    std::vector<ry::GameObject*> items;
    float x = -29;
    for (bool mirrored : {false, true}) {
        for (const ClothesItem& c : kClothes) {
            // Forty items, the table once as it is and once mirrored, stand 1.45 apart from x =
            // -29 to about 27.55.
            ry::GameObject* go = world.Spawn(ShippedTemplatePath(c.id), {x, 1.5f});
            // As the menu's mirror switch places them.
            if (go && mirrored) go->SetLocalScale({-1, 1});
            // A failed spawn is stored as null too, and the loop after the run reports it.
            items.push_back(go);
            x += 1.45f;
        }
    }
    world.host.RunSeconds(4);
    for (ry::GameObject* go : items) {
        ASSERT_NE(go, nullptr);
        SCOPED_TRACE(go->name());
        const auto* clothes = go->GetComponent<BaseClothes>();
        // Pieces joined without a loop need one joint fewer than there are pieces: three pieces
        // hang on two joints, and 2 + 1 = 3. Adding on the left also avoids subtracting from an
        // unsigned size.
        EXPECT_EQ(clothes->JointsHoldingItem() + 1, clothes->PartClothes().size()) << "no joint broke";
        for (const auto& [key, piece] : clothes->PartClothes()) {
            const ry::RigidBody* body = piece->GetComponent<ry::RigidBody>();
            const ry::Vec2 p = body->position(), v = body->velocity();
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
            // The small negative limit leaves room for slight overlap at the contact. The upper
            // limit lies well under the drop height of 1.5, so a piece left hanging in the air
            // fails.
            EXPECT_GT(p.y, -0.05f) << piece->name() << " sank into the ground";
            EXPECT_LT(p.y, 0.6f) << piece->name() << " did not come down";
            EXPECT_LT(v.Length(), 0.1f) << piece->name() << " still moves";
        }
    }
}

TEST(ClothesTemplates, ABrokenArmourRowIsNamedAndLeavesFabric) {
    GameDataMgr data = ShippedItemData();
    struct Case {
        const char* para1;
        const char* para2;
        const char* column;  // the one named, or null when the row is fine
        float health;
        MaterialType material;
    };
    // A bad para1 costs the health and with it the material, while a bad para2 costs only the
    // material: "40" with "Kevlar" keeps 40 health but reports Fabric. "inf" is there because
    // common float parsers accept it, yet it must be refused like "lots".
    const Case cases[] = {
        {"lots", "Metal", "para1", 0, MaterialType::Fabric},
        {"inf", "Metal", "para1", 0, MaterialType::Fabric},
        {"40", "Kevlar", "para2", 40, MaterialType::Fabric},
        {"", "Metal", nullptr, 0, MaterialType::Fabric},  // no health: fabric, said by the data
        {"40", "", nullptr, 40, MaterialType::Fabric},
        {"40", "Wood", nullptr, 40, MaterialType::Wood},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.para1) + " / " + c.para2);
        // Both cells are rewritten on every pass, so no case inherits a value from the one before.
        data.dictDataWeapons[ObjectID::MilitaryVest].para1 = c.para1;
        data.dictDataWeapons[ObjectID::MilitaryVest].para2 = c.para2;
        ObjectScene world;
        // The edited data must be in place before the spawn, as the pieces are checked right after
        // it. It is declared outside the loop and so outlives every scene that points to it.
        ItemStandIns::Get().gameDataMgr = &data;
        // Created after the scene, so errors logged while the scene is being built are not
        // counted.
        ErrorLog log;
        ry::GameObject* go = world.Spawn(ShippedTemplatePath(ObjectID::MilitaryVest));
        ASSERT_NE(go, nullptr);
        for (const char* name : {"UpperBody", "MiddleBody"}) {
            auto* piece = go->FindRecursive(name)->GetComponent<ClothesPartController>();
            EXPECT_FLOAT_EQ(piece->Health(), c.health) << name;
            EXPECT_EQ(piece->GetMaterialObject(), c.material) << name;
        }
        if (c.column) {
            ASSERT_EQ(log.lines.size(), 1u) << "once for the vest, not once a piece: "
                                            << ::testing::PrintToString(log.lines);
            const std::string& line = log.lines[0];
            // Searching backwards from position 0 can only match at the very start, so this is a
            // starts-with test.
            EXPECT_EQ(line.rfind("dataItems, row MilitaryVest, column " + std::string(c.column), 0), 0u) << line;
            // The line must also quote the offending cell, "lots" or "Kevlar" for instance.
            // Wrapping one side in std::string compares the text and not the pointers.
            EXPECT_NE(line.find(c.column == std::string("para1") ? c.para1 : c.para2), std::string::npos) << line;
        } else {
            EXPECT_TRUE(log.lines.empty()) << ::testing::PrintToString(log.lines);
        }
    }
}

TEST(ClothesTemplates, AnUnknownClothesTypeIsNamedWithItsPlace) {
    ObjectScene world;  // the game's component types
    // The template comes from a string, and "cape.json" is only the label expected back at the
    // head of the error.
    const ry::TemplateLoadResult r = ry::LoadTemplateText(
        R"({"name": "Cape", "components": [
            {"type": "BaseClothes", "objectID": "MilitaryVest", "clothesType": "Cape"}]})",
        "cape.json", "Items/Cape");
    // One bad field rejects the whole template; no half-built object comes back.
    EXPECT_EQ(r.value, nullptr);
    ASSERT_EQ(r.errors.size(), 1u) << ::testing::PrintToString(r.errors);
    // The place is a path into the JSON: the first entry of components, then its clothesType key.
    EXPECT_EQ(r.errors[0].rfind("cape.json: /components/0/clothesType: ", 0), 0u) << r.errors[0];
    // The template's own name is also "Cape", so the search includes the words before it to be
    // sure the value is meant.
    EXPECT_NE(r.errors[0].find("unknown clothes type \"Cape\""), std::string::npos) << r.errors[0];
}

}  // namespace
}  // namespace game
