// Clothes worn on a tomato human's parts: armour with health takes whole hits
// (the one that uses it up included) and reports its own material, then turns
// to fabric and lets hits through; wounds reach it at half the hardness; new
// clothes replace the old; a boot's collider takes over the foot's.

#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/characters/body_texture.hpp"
#include "game/characters/clothes_part_controller.hpp"
#include "tests/game/characters/human_fixture.hpp"

namespace game::testing {
namespace {

class BodyPartArmourTest : public HumanTest {
protected:
    void SetUp() override {
        HumanTest::SetUp();
        human = PlaceStanding(ObjectID::TomatoMan);
        ASSERT_NE(human, nullptr);
    }

    // A piece cut to the part's own shape, worn on it.
    ClothesPartController* Wear(BaseBodyPartController& part, ClothesType type, float health,
                                MaterialType material = MaterialType::Metal) {
        ry::GameObject* go = part.gameObject().scene().CreateObject("piece", &part.gameObject());
        go->AddComponent<ry::SpriteRenderer>()->SetSprite(part.PartTexture()->sprite());
        auto* piece = go->AddComponent<ClothesPartController>();
        piece->SetArmour(health, material);
        part.ApplyArmor(piece, type);
        return piece;
    }

    HumanController* human = nullptr;
};

TEST_F(BodyPartArmourTest, ArmourTakesWholeHitsUntilUsedUpThenTheFabricLetsThemThrough) {
    BaseBodyPartController& arm = Part(*human, "ArmFront");
    ClothesPartController* vest = Wear(arm, ClothesType::Armor, 50);
    struct Hit {
        float damage;
        float armourAfter;
        float partLoss;
        float humanLoss;  // what the body passes on to the human
        MaterialType reported;
    };
    const Hit hits[] = {
        {30, 20, 0, 0, MaterialType::Metal},       // absorbed whole
        {500, -480, 0, 500, MaterialType::Meat},   // the hit that uses it up is still the armour's
        {40, -480, 40, 40, MaterialType::Meat},    // worn out: fabric on the body, no protection
    };
    for (const Hit& h : hits) {
        SCOPED_TRACE(h.damage);
        const float part = arm.Health(), whole = human->Health();
        arm.TakeDamage(h.damage, arm.gameObject().position(), SourceTakeDamage::Bullet);
        EXPECT_FLOAT_EQ(vest->Health(), h.armourAfter);
        EXPECT_FLOAT_EQ(part - arm.Health(), h.partLoss);
        EXPECT_FLOAT_EQ(whole - human->Health(), h.humanLoss);
        EXPECT_EQ(arm.GetMaterialObject(), h.reported);
        EXPECT_EQ(arm.HasLiveArmour(), h.armourAfter > 0);
    }
    EXPECT_EQ(vest->GetMaterialObject(), MaterialType::Fabric);

    // A saw wears the armour down the same way.
    ClothesPartController* helmet = Wear(Part(*human, nullptr), ClothesType::Helmet, 15);
    EXPECT_TRUE(Part(*human, nullptr).CutArmour(10));
    EXPECT_EQ(helmet->GetMaterialObject(), MaterialType::Metal);
    EXPECT_TRUE(Part(*human, nullptr).CutArmour(10));
    EXPECT_EQ(helmet->GetMaterialObject(), MaterialType::Fabric);
    EXPECT_FALSE(Part(*human, nullptr).CutArmour(10)) << "fabric stops no saw";
}

TEST_F(BodyPartArmourTest, AWoundReachesTheArmourAtHalfTheHardness) {
    BaseBodyPartController& arm = Part(*human, "ArmFront");
    ClothesPartController* sleeve = Wear(arm, ClothesType::Armor, 0, MaterialType::Fabric);
    const ry::Vec2 hit = arm.gameObject().position();
    BodyTexture& skin = *arm.PartTexture();
    BodyTexture& cloth = *sleeve->PartTexture();
    const Vector2Int onSkin = arm.PixelOfWorld(hit);
    const Vector2Int onCloth = cloth.GetWorldPosInMatrix(sleeve->PartPose(), hit);
    const ry::Color32 clothBefore = cloth.texture().GetPixel(onCloth.x, onCloth.y);
    ASSERT_GT(skin.texture().GetPixel(onSkin.x, onSkin.y).a, 200);
    ASSERT_GT(clothBefore.a, 200);

    // Hardness 1 holes the skin; at 0.5 the cloth is only tinted toward the colour.
    arm.ApplyEffectToTexture(hit, {255, 0, 0, 255}, 4, 1.0f);
    EXPECT_EQ(skin.texture().GetPixel(onSkin.x, onSkin.y).a, 0);
    const ry::Color32 clothAfter = cloth.texture().GetPixel(onCloth.x, onCloth.y);
    EXPECT_GT(clothAfter.a, 200);
    EXPECT_NE(clothAfter, clothBefore);
}

TEST_F(BodyPartArmourTest, NewClothesReplaceTheOldAndABootTakesOverTheFoot) {
    BaseBodyPartController& lower = Part(*human, "LowerBody");
    ClothesPartController* trousers = Wear(lower, ClothesType::Trousers, 40);
    EXPECT_EQ(lower.LowerbodyTrousers(), trousers);
    EXPECT_EQ(lower.Armor(), nullptr) << "trousers never become the lower body's armour";
    ry::Ref<ClothesPartController> first = trousers;
    trousers = Wear(lower, ClothesType::Trousers, 40);
    ClothesPartController* vest = Wear(lower, ClothesType::Armor, 40);
    EXPECT_EQ(lower.LowerbodyTrousers(), trousers) << "a vest leaves the trousers on";
    ry::Ref<ClothesPartController> second = trousers, firstVest = vest;
    ClothesPartController* suit = Wear(lower, ClothesType::Full, 40);
    host->RunFrames(1);
    EXPECT_FALSE(first) << "the first trousers were taken off and destroyed";
    EXPECT_FALSE(second) << "a full suit takes the trousers' place";
    EXPECT_FALSE(firstVest) << "and the armour worn before";
    EXPECT_EQ(lower.Armor(), suit);
    EXPECT_EQ(lower.LowerbodyTrousers(), nullptr);

    BaseBodyPartController& foot = Part(*human, "FootFront");
    ry::Collider* own = foot.gameObject().GetComponent<ry::Collider>();
    ASSERT_TRUE(own->enabled());
    Wear(foot, ClothesType::Boots, 40);
    EXPECT_FALSE(own->enabled());
}

}  // namespace
}  // namespace game::testing
