// The Yondu arrow and the optic blast on the real humans: the arrow strikes
// enemies but never its owner's side, and the optic blast hurts only the first
// thing in its beam beyond its wearer's own head, never its wearer's side.

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/core/config/layermask_config.hpp"
#include "game/characters/human_controller.hpp"
#include "game/weapons/optic_blast_controller.hpp"
#include "game/weapons/yondu_arrow_controller.hpp"
#include "tests/game/characters/human_fixture.hpp"
#include "tests/game/weapons/weapon_scene.hpp"

namespace game::testing {
namespace {

using T = TeamLivingType;

class GuidedTest : public HumanTest {
protected:
    ry::GameObject* Drop(CategoryItemType category, ObjectID id, ry::Vec2 at) {
        const size_t before = gm->allObjects().size();
        Choose(category, id);
        gm->SpawnItemAtPos(at);
        host->RunFrames(1);
        return gm->allObjects().size() > before ? gm->allObjects().back().Get() : nullptr;
    }
    // The part of `type` (the head is the human's root).
    static ry::GameObject& PartOf(HumanController& h, BodyType type, bool front = false) {
        ry::GameObject* part = type == BodyType::Head ? &h.gameObject() : h.GetPart({type, front});
        return part ? *part : h.gameObject();
    }
    // A box on `layer` that records its hits, floating at `at`.
    HitRecorder* Recorder(ry::Vec2 at, int layer) {
        ry::GameObject* go = scene().CreateObject("recorder", nullptr, false);
        go->SetLayer(layer);
        go->SetPosition(at);
        auto* body = go->AddComponent<ry::RigidBody>();
        body->SetGravityScale(0);
        go->AddComponent<ry::BoxCollider>()->SetSize({0.3f, 1.0f});
        auto* r = go->AddComponent<HitRecorder>();
        r->SetObjectID(ObjectID::Steel);
        go->SetActive(true);
        return r;
    }
    ry::Scene& scene() { return gm->gameObject().scene(); }
};

TEST_F(GuidedTest, TheYonduArrowKillsAnEnemyInAutoAttackButNeverItsOwnersTeam) {
    struct Case {
        T owner, other;
        bool killed;
    };
    for (const Case& c : {Case{T::Red, T::Green, true}, Case{T::Red, T::Red, false}, Case{T::None, T::None, true}}) {
        SCOPED_TRACE(EnumToString(c.owner) + " against " + EnumToString(c.other));
        gm->EnterGame(0);
        host->RunFrames(2);
        HumanController* a = Place(ObjectID::MetalMan, {-1.5f, 3});
        HumanController* b = Place(ObjectID::MetalMan, {1.0f, 3});
        ASSERT_TRUE(a && b);
        RunUntilLanded(*a, 5);
        RunUntilLanded(*b, 5);
        host->RunSeconds(1);
        a->ChangeTeam(c.owner);
        b->ChangeTeam(c.other);
        ry::GameObject* arrow = Drop(CategoryItemType::Stabbing, ObjectID::YonduArrow, LowerBody(*a) + ry::Vec2{0.3f, 0});
        ASSERT_NE(arrow, nullptr);
        Part(*a, nullptr).Active();
        ASSERT_EQ(a->HoldingWeapon(), arrow);
        auto* yondu = arrow->GetComponent<YonduArrowController>();
        EXPECT_TRUE(yondu->IsActived());

        // Held without attacking it only drifts about its owner.
        host->RunSeconds(1.5);
        EXPECT_FALSE(b->IsDied());
        EXPECT_LT(ry::Distance(arrow->position(), Head(*a)), 2.0f) << "it floats beside its owner";

        // Far enough to reach the other wherever the walk takes them.
        a->ChangeRangeAttack(12);
        Part(*a, nullptr).AutoAttack(true);
        EXPECT_TRUE(yondu->IsAutoAttacking());
        for (int i = 0; i < 150 && !b->IsDied(); ++i) host->RunSeconds(0.1);
        EXPECT_EQ(b->IsDied(), c.killed);
        EXPECT_FALSE(a->IsDied()) << "never its owner";
        gm->ResetGame();
        host->RunFrames(2);
    }
}

TEST_F(GuidedTest, TheOpticBlastHurtsOnlyTheFirstThingInItsBeamAndNeverItsWearersSide) {
    HumanController* h = PlaceStanding(ObjectID::MetalMan);
    ASSERT_NE(h, nullptr);
    ry::GameObject* visor = Drop(CategoryItemType::FireArm, ObjectID::OpticBlast, Head(*h) + ry::Vec2{-1.5f, 0.5f});
    ASSERT_NE(visor, nullptr);
    auto* blast = visor->GetComponent<OpticBlastController>();
    // Touched on a hand, it still goes on the head.
    blast->ApplyAccessoryToHuman(visor, &PartOf(*h, BodyType::Hand));
    ASSERT_TRUE(blast->IsWorn());
    EXPECT_EQ(visor->parent(), &PartOf(*h, BodyType::Head));
    ASSERT_EQ(blast->Wearer(), static_cast<IArmedHuman*>(h));
    const ry::Vec2 eye = blast->trLaser->position();
    const ry::Vec2 dir = blast->BeamDirection();
    const int other = LayermaskConfig::LayerOf(LayermaskConfig::Layer_Weapon);

    struct Case {
        bool firstOnWearersLayer;
        int firstHits, secondHits;
    };
    for (const Case& c : {Case{false, 1, 0}, Case{true, 0, 0}}) {
        SCOPED_TRACE(c.firstOnWearersLayer ? "the wearer's side first" : "a stranger first");
        HitRecorder* first = Recorder(eye + dir * 1.5f, c.firstOnWearersLayer ? visor->layer() : other);
        HitRecorder* second = Recorder(eye + dir * 3.0f, other);
        host->RunFrames(2);
        blast->TakeDamageTick();
        EXPECT_EQ(static_cast<int>(first->hits.size()), c.firstHits);
        EXPECT_EQ(static_cast<int>(second->hits.size()), c.secondHits) << "the beam stops at the first hit";
        blast->DrawBeam();
        const float drawn = blast->trLaser->localScale().x * std::fabs(visor->lossyScale().y);
        if (c.firstOnWearersLayer)
            EXPECT_NEAR(drawn, blast->maxDistance, 1e-3f) << "drawn through its own side";
        else
            EXPECT_NEAR(drawn, 1.5f - 0.15f, 0.1f) << "drawn to the first thing in the way";
        ry::Destroy(&first->gameObject());
        ry::Destroy(&second->gameObject());
        host->RunFrames(2);
    }

    // Firing for a while on its own, it never hurts the human wearing it.
    const float health = h->Health();
    blast->Active();
    EXPECT_TRUE(blast->IsFiring());
    host->RunSeconds(2);
    EXPECT_FLOAT_EQ(h->Health(), health);
    blast->Deactive();
    EXPECT_FALSE(blast->IsFiring());
}

}  // namespace
}  // namespace game::testing
