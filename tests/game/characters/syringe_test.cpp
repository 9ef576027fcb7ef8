// The syringes: what the needle goes into and what it injects there, one
// body part at a time with one friction hold, coming out when pulled past its
// break point or when what it is in goes away, the flight at a tomato within
// reach that ends with the needle in to its hub, and a stuck syringe that is
// mirrored and resized keeping its needle's run the right way round.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/collider.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/joints.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/resources/instantiate.hpp"
#include "engine/resources/template_library.hpp"
#include "game/characters/base_syringe.hpp"
#include "game/characters/body_texture.hpp"
#include "game/characters/clothes_part_controller.hpp"
#include "game/core/enums/enum_traits.hpp"
#include "game/objects/i_effect_human.hpp"
#include "tests/game/characters/human_fixture.hpp"

namespace game::testing {
namespace {

// Something that lets any needle in and writes down what was injected into it.
class InjectionRecorder : public BaseObjectController, public IEffectHuman {
public:
    bool IsCanPierce() override { return true; }
    // The effects besides injection are left empty, so `liquids` grows only when a syringe injects
    // something and its size can be read as the number of injections.
    void BleedingEffect(ry::Vec2, int, float) override {}
    void StartBurn(BaseBodyPartController*) override {}
    void Freeze(BaseBodyPartController*) override {}
    // The item sides of fire and ice, distinct from the flesh ones above.
    void StartBurn() override {}
    void Freeze() override {}
    void InjectAcid(ry::Vec2 at) override { Record("acid", at); }
    void InjectDead(ry::Vec2 at) override { Record("dead", at); }
    void InjectZombie(ry::Vec2 at) override { Record("zombie", at); }
    void InjectRevive(ry::Vec2 at) override { Record("revive", at); }

    // One entry for each injection, in the order they came. Nothing clears it, so a second
    // unwanted injection shows up as a size of 2.
    std::vector<std::string> liquids;
    // Where the latest injection went in. It is overwritten each time and means something only
    // once `liquids` has an entry.
    ry::Vec2 lastAt;

private:
    void Record(const char* liquid, ry::Vec2 at) {
        liquids.emplace_back(liquid);
        lastAt = at;
    }
};

// Most tests here hand the syringe a contact made up by Touch or Prick instead of waiting for
// bodies to meet. The syringe can then be anywhere, and its state is read straight after the call
// with no frame run between. Only the tests that pass `free` to Syringe and call Active set it
// flying.
class SyringeTest : public HumanTest {
protected:
    // A syringe from its template, held still in the air (kinematic) unless `free`.
    BaseSyringe* Syringe(ObjectID id, ry::Vec2 at, float rotation = 0, bool free = false) {
        // The template's path is built from the id's own name, so SyringeAcid loads
        // "Items/SyringeAcid". An id with no such template cannot be made this way.
        ry::GameObject* go = ry::Instantiate("Items/" + EnumToString(id), at, rotation);
        if (!go) return nullptr;
        // A kinematic body ignores gravity and the pull of its joints but still moves at a
        // velocity it is given. The pull-out test relies on that to draw the needle back at a
        // steady speed.
        if (!free) go->GetComponent<ry::RigidBody>()->SetBodyType(ry::BodyType::Kinematic);
        return go->GetComponent<BaseSyringe>();
    }

    static ry::GameObject& Needle(BaseSyringe& s) { return *s.gameObject().FindRecursive("needle"); }

    // A contact of `own` (one of the syringe's colliders) with `target` at
    // `point`, handed over as the physics hands it.
    static void Touch(BaseSyringe& syringe, ry::GameObject& own, ry::GameObject& target, ry::Vec2 point) {
        ry::Collision c;
        c.collider = own.GetComponent<ry::Collider>();
        // The collider comes from `own`, which may be the needle child, but the body is the one on
        // the syringe's root.
        c.rigidbody = syringe.gameObject().GetComponent<ry::RigidBody>();
        c.otherCollider = target.GetComponent<ry::Collider>();
        c.otherRigidbody = target.GetComponent<ry::RigidBody>();
        c.otherGameObject = &target;
        c.contactCount = 1;
        c.contacts[0].point = point;
        // The normal points up for every contact, whichever way the needle faces, so no test here
        // says anything about piercing by angle.
        c.contacts[0].normal = {0, 1};
        static_cast<ry::Component&>(syringe).OnCollisionEnter(c);  // as the physics delivers it
    }
    // The needle's tip touching `target` where the target is.
    static void Prick(BaseSyringe& syringe, ry::GameObject& target) {
        // The contact point is the target's own position, its centre for a recorder. Tests that
        // need to tell the contact point from the centre call Touch with a point of their own.
        Touch(syringe, Needle(syringe), target, target.position());
    }

    // The object is created switched off and switched on last, so its layer, body, collider and id
    // are all set by the time it becomes active.
    InjectionRecorder* Recorder(ry::Vec2 at) {
        ry::GameObject* go = host->scene().CreateObject("recorder", nullptr, false);
        go->SetLayer(LayermaskConfig::LayerOf(LayermaskConfig::Layer_Weapon));
        go->SetPosition(at);
        // With no gravity the recorder hovers where it was put. Otherwise it would fall away from
        // the kinematic syringe during the tests that run on for 0.1 or 0.2 seconds.
        go->AddComponent<ry::RigidBody>()->SetGravityScale(0);
        go->AddComponent<ry::BoxCollider>()->SetSize({0.3f, 0.3f});
        auto* r = go->AddComponent<InjectionRecorder>();
        r->SetObjectID(ObjectID::Wood);
        go->SetActive(true);
        return r;
    }

    // A metal piece worn on `part`, as clothes put it on.
    static void WearMetal(BaseBodyPartController& part) {
        ry::GameObject* go = part.gameObject().scene().CreateObject("piece", &part.gameObject());
        // The piece wears the part's own sprite. Sprite and armour are both set before ApplyArmor
        // hands the piece to the part.
        go->AddComponent<ry::SpriteRenderer>()->SetSprite(part.PartTexture()->sprite());
        auto* piece = go->AddComponent<ClothesPartController>();
        piece->SetArmour(100, MaterialType::Metal);
        part.ApplyArmor(piece, ClothesType::Armor);
    }

    // Humans standing on the first map, one per entry, 2.5 apart.
    std::vector<HumanController*> Stand(std::initializer_list<ObjectID> kinds) {
        // The result keeps the order of `kinds`, and a human that could not be placed stays in it
        // as null, so indexes still match. Four kinds stand at x = -3.5, -1, 1.5 and 4.
        std::vector<HumanController*> out;
        float x = -3.5f;
        for (ObjectID id : kinds) {
            out.push_back(Place(id, {x, 3}));
            x += 2.5f;
        }
        // They are placed at height 3 and need this time to drop and find their feet before a test
        // reads where their parts are.
        host->RunSeconds(2.5);
        return out;
    }
};

TEST_F(SyringeTest, EachSyringeInjectsItsOwnLiquidWhereTheNeedleGoesInAndSticks) {
    struct Case {
        ObjectID id;
        const char* liquid;
    };
    const Case cases[] = {{ObjectID::SyringeAcid, "acid"},
                          {ObjectID::SyringeDead, "dead"},
                          {ObjectID::SyringeZombie, "zombie"},
                          {ObjectID::SyringeRevive, "revive"},
                          {ObjectID::None, nullptr}};
    // The recorders and syringes of earlier cases are not removed, so each case gets its own place
    // 2 units on: -4, -2, 0, 2 and 4.
    float x = -4;
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumToString(c.id));
        InjectionRecorder* flesh = Recorder({x, 6});
        // The empty case borrows the acid template and has its id changed afterwards. That also
        // shows the liquid is chosen from the id at the moment of the prick: if it were fixed on
        // loading, "acid" would be recorded here.
        BaseSyringe* syringe = Syringe(c.id == ObjectID::None ? ObjectID::SyringeAcid : c.id, {x, 5.7f});
        ASSERT_NE(syringe, nullptr);
        if (c.id == ObjectID::None) syringe->SetObjectID(ObjectID::None);  // an empty syringe
        // The point is off the recorder's centre by 0.01 across and 0.02 down. An injection or
        // anchor placed at the centre instead of the contact would miss the tolerances below.
        const ry::Vec2 at{x + 0.01f, 5.98f};
        Touch(*syringe, Needle(*syringe), flesh->gameObject(), at);
        if (c.liquid) {
            ASSERT_EQ(flesh->liquids.size(), 1u);
            EXPECT_EQ(flesh->liquids[0], c.liquid);
            EXPECT_FLOAT_EQ(flesh->lastAt.x, at.x);
            EXPECT_FLOAT_EQ(flesh->lastAt.y, at.y);
        } else {
            EXPECT_TRUE(flesh->liquids.empty());
        }
        EXPECT_TRUE(syringe->IsPierce()) << "the needle sticks whatever it holds";
        ry::SliderJoint* slider = syringe->SliderOf(flesh->gameObject());
        ASSERT_NE(slider, nullptr);
        EXPECT_TRUE(slider->useLimits());
        // At rotation 0 the needle points up the syringe's own y axis, and 90 degrees lays the
        // slide along it.
        EXPECT_FLOAT_EQ(slider->angle(), 90.0f);
        // At scale 1 and unmirrored the joint takes the syringe's limits as they are. A mirrored
        // or resized one has them changed, as the resizing test works out.
        EXPECT_FLOAT_EQ(slider->lowerTranslation(), syringe->minLimitSlider);
        EXPECT_FLOAT_EQ(slider->upperTranslation(), syringe->maxLimitSlider);
        EXPECT_NEAR(ry::Distance(slider->worldConnectedAnchor(), at), 0.0f, 1e-4f) << "anchored where it went in";
        ASSERT_NE(syringe->FrictionJoint(), nullptr);
        EXPECT_FLOAT_EQ(syringe->FrictionJoint()->maxForce(), syringe->maxForce);
        EXPECT_FLOAT_EQ(syringe->FrictionJoint()->maxTorque(), syringe->maxTorque);
        EXPECT_FALSE(syringe->IsHumanCanHold()) << "a stuck syringe is not picked up";
        x += 2;
    }
}

// Only bare tomato flesh takes the needle; the barrel pierces nothing.
TEST_F(SyringeTest, OnlyTomatoWithoutMetalArmourIsPiercedAndOnlyByTheNeedle) {
    std::vector<HumanController*> humans =
        Stand({ObjectID::TomatoMan, ObjectID::PlasticMan, ObjectID::MetalMan, ObjectID::WoodMan});
    // The second tomato man takes the next free place in Stand's spacing, 2.5 past the wood man at
    // x = 4, and gets the same time to land.
    humans.push_back(Place(ObjectID::TomatoMan, {6.5f, 3}));
    host->RunSeconds(2.5);
    for (HumanController* h : humans) ASSERT_NE(h, nullptr);
    // Only the middle body is covered, which is the part every case below touches.
    WearMetal(Part(*humans[4], "MiddleBody"));

    struct Case {
        const char* what;
        HumanController* human;
        bool byNeedle;
        bool pierced;
    };
    // The order matters: the bare tomato comes last because its poison kills humans[0]. Put first,
    // it would leave that human dead for the barrel case, which expects him alive.
    const Case cases[] = {
        {"tomato, by the barrel", humans[0], false, false}, {"plastic", humans[1], true, false},
        {"metal", humans[2], true, false},                  {"wood", humans[3], true, false},
        {"tomato under metal armour", humans[4], true, false}, {"bare tomato", humans[0], true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BaseSyringe* syringe = Syringe(ObjectID::SyringeDead, {0, 6});
        ry::GameObject& body = Part(*c.human, "MiddleBody").gameObject();
        // The two colliders of the syringe are told apart by the object they sit on: the needle is
        // a child, the barrel is the root itself.
        Touch(*syringe, c.byNeedle ? Needle(*syringe) : syringe->gameObject(), body, body.position());
        EXPECT_EQ(syringe->IsPierce(), c.pierced);
        EXPECT_EQ(syringe->SliderOf(body) != nullptr, c.pierced);
        EXPECT_EQ(syringe->FrictionJoint() != nullptr, c.pierced) << "nothing holds it either";
        EXPECT_EQ(c.human->IsDied(), c.pierced) << "the poison went in only where the needle did";
        syringe->gameObject().Destroy();
        host->RunFrames(1);
    }
}

TEST_F(SyringeTest, AStuckNeedlePiercesNothingElseButIsHeldByOneFrictionJoint) {
    std::vector<HumanController*> humans = Stand({ObjectID::TomatoMan, ObjectID::TomatoMan});
    BaseSyringe* syringe = Syringe(ObjectID::SyringeDead, {0, 6});
    ry::GameObject& first = Part(*humans[0], "MiddleBody").gameObject();
    ry::GameObject& second = Part(*humans[1], "MiddleBody").gameObject();
    Prick(*syringe, first);
    // Kept to compare by address after the later pricks, since a hold that was removed and made
    // again would otherwise look the same.
    ry::FrictionJoint* hold = syringe->FrictionJoint();
    ASSERT_NE(hold, nullptr);
    Prick(*syringe, second);
    Prick(*syringe, first);
    EXPECT_EQ(syringe->PiercedCount(), 1);
    EXPECT_EQ(syringe->SliderOf(second), nullptr);
    EXPECT_EQ(syringe->FrictionJoint(), hold) << "the friction hold is made once";
    // The joints are counted on the syringe itself, because FrictionJoint and SliderOf each return
    // one joint and would hide a duplicate left by the third prick.
    EXPECT_EQ(syringe->gameObject().GetComponents<ry::FrictionJoint>().size(), 1u);
    EXPECT_EQ(syringe->gameObject().GetComponents<ry::SliderJoint>().size(), 1u);
    EXPECT_TRUE(humans[0]->IsDied());
    EXPECT_FALSE(humans[1]->IsDied()) << "the second one got no poison";
}

// Pulled back along its axis, the needle holds until its slide passes the
// break point and then comes out; the friction hold goes with it.
TEST_F(SyringeTest, PulledBackTheNeedleComesOutOnlyPastItsBreakPoint) {
    std::vector<HumanController*> humans = Stand({ObjectID::TomatoMan});
    // Pinned in place, the body cannot follow the syringe, so all of the syringe's travel becomes
    // slide along the joint.
    Part(*humans[0], "MiddleBody").gameObject().GetComponent<ry::RigidBody>()->SetBodyType(ry::BodyType::Static);
    ry::GameObject& body = Part(*humans[0], "MiddleBody").gameObject();
    // Needle pointing at the body from its left, its tip on the body's centre.
    BaseSyringe* syringe = Syringe(ObjectID::SyringeZombie, body.position() - ry::Vec2{0.25f, 0}, -90);
    ry::RigidBody& rb = *syringe->gameObject().GetComponent<ry::RigidBody>();
    Prick(*syringe, body);
    ry::SliderJoint* slider = syringe->SliderOf(body);
    ASSERT_NE(slider, nullptr);
    host->RunSeconds(0.2);
    EXPECT_LE(slider->jointTranslation(), syringe->jointTranslationBreak);
    EXPECT_EQ(syringe->PiercedCount(), 1) << "still in: short of the break point";

    // Turned by -90 the needle points right, so this draws the syringe left at 0.5 units a second,
    // straight along the slide.
    rb.SetVelocity(-syringe->NeedleDirection() * 0.5f);
    double t = 0;
    // The 2 second cap lets the syringe travel 1 unit at most. A needle that never comes out then
    // fails the count below instead of looping for ever.
    while (syringe->PiercedCount() == 1 && t < 2) {
        host->RunFrames(1);
        t += 1.0 / 60;
        // The count is asked again after the frame because the slider goes away with the needle,
        // and `slider` must not be read once it has.
        if (syringe->PiercedCount() == 1) {
            // The slide can run past the break point within a frame before the needle is let go.
            // One frame moves it 0.5 / 60, about 0.0083, which the 0.01 allows for.
            EXPECT_LE(slider->jointTranslation(), syringe->jointTranslationBreak + 0.01f);
        }
    }
    EXPECT_EQ(syringe->PiercedCount(), 0) << "pulled out";
    EXPECT_EQ(syringe->FrictionJoint(), nullptr);
    EXPECT_EQ(syringe->LastSlider(), nullptr);
    EXPECT_TRUE(syringe->IsHumanCanHold());
}

TEST_F(SyringeTest, TheNeedleComesOutWhenWhatItIsInIsDestroyedOrSwitchedOff) {
    for (bool destroyed : {true, false}) {
        SCOPED_TRACE(destroyed ? "destroyed" : "switched off");
        InjectionRecorder* flesh = Recorder({0, 6});
        BaseSyringe* syringe = Syringe(ObjectID::SyringeAcid, {0, 5.7f});
        Prick(*syringe, flesh->gameObject());
        host->RunSeconds(0.1);
        ASSERT_EQ(syringe->PiercedCount(), 1);
        // A destroyed target is gone, while a switched off one still exists and could be pointed
        // to. Both have to count as lost.
        if (destroyed)
            flesh->gameObject().Destroy();
        else
            flesh->gameObject().SetActive(false);
        // The release is looked for after the world has run on, unlike picking up or switching off
        // the syringe itself, which is checked at once.
        host->RunSeconds(0.1);
        EXPECT_EQ(syringe->PiercedCount(), 0);
        EXPECT_EQ(syringe->FrictionJoint(), nullptr);
        EXPECT_EQ(syringe->gameObject().GetComponents<ry::SliderJoint>().size(), 0u);
        syringe->gameObject().Destroy();
        // In the destroyed case `flesh` no longer points to a living object, so it is only touched
        // when it was merely switched off.
        if (!destroyed) flesh->gameObject().Destroy();
        host->RunFrames(1);
    }
}

TEST_F(SyringeTest, PickedUpOrSwitchedOffTheSyringeLetsGo) {
    for (bool pickedUp : {true, false}) {
        SCOPED_TRACE(pickedUp ? "picked up" : "switched off");
        InjectionRecorder* flesh = Recorder({0, 6});
        BaseSyringe* syringe = Syringe(ObjectID::SyringeAcid, {0, 5.7f});
        Prick(*syringe, flesh->gameObject());
        ASSERT_EQ(syringe->PiercedCount(), 1);
        if (pickedUp)
            syringe->HumanPickup(syringe->gameObject().layer(), nullptr);
        else
            syringe->gameObject().SetActive(false);
        // No frame has run since the call, so the joints must be let go inside it and not on a
        // later update.
        EXPECT_EQ(syringe->PiercedCount(), 0);
        EXPECT_EQ(syringe->FrictionJoint(), nullptr);
        EXPECT_EQ(syringe->LastSlider(), nullptr);
        // IsHumanCanHold is false for two separate reasons, being stuck and being held. Here the
        // needle is already out, so only HumanDrop can make it true again.
        if (pickedUp) {
            EXPECT_FALSE(syringe->IsHumanCanHold()) << "a human holds it now";
            syringe->HumanDrop();
            EXPECT_TRUE(syringe->IsHumanCanHold());
        }
        syringe->gameObject().Destroy();
        flesh->gameObject().Destroy();
        host->RunFrames(1);
    }
}

// Within reach it turns its needle at the nearest tomato part and goes for it
// at 6 units/s; just out of reach, or beside a plastic human, it stays put.
TEST_F(SyringeTest, ActivatedItFliesOnlyAtATomatoPartWithinReach) {
    std::vector<HumanController*> humans = Stand({ObjectID::TomatoMan, ObjectID::PlasticMan});
    struct Case {
        const char* what;
        HumanController* human;
        float above;  // over the head
        bool mirrored;
        bool flies;
    };
    // With 0.3 to the side, the heights put the syringe about 1.48 from the head at 1.45 and about
    // 1.58 at 1.55, so the two tomato cases close in on the reach from both sides. The plastic
    // case is only about 1.04 away, so it is refused for its kind and not its distance.
    const Case cases[] = {
        {"tomato just within reach", humans[0], 1.45f, false, true},
        {"tomato within reach, syringe mirrored", humans[0], 1.2f, true, true},
        {"tomato just out of reach", humans[0], 1.55f, false, false},
        {"plastic within reach", humans[1], 1.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ry::Vec2 head = Head(*c.human);
        // Turned by 30 the needle starts out pointing up, away from the head, so the upright
        // syringe has to be turned before it can fly needle first.
        BaseSyringe* syringe = Syringe(ObjectID::SyringeAcid, head + ry::Vec2{0.3f, c.above}, 30, true);
        if (c.mirrored) syringe->FlipVerticle();
        ry::RigidBody& rb = *syringe->gameObject().GetComponent<ry::RigidBody>();
        const float rotation = rb.rotation();
        syringe->Active();
        if (c.flies) {
            // The syringe hangs above the head, which makes the head the nearest part and the
            // direction to expect. No frame has run since Active, so the head is still where it
            // was read.
            const ry::Vec2 toHead = (head - syringe->gameObject().position()).Normalized();
            EXPECT_NEAR(rb.velocity().Length(), BaseSyringe::kFlySpeed, 1e-3f);
            EXPECT_NEAR(ry::Dot(rb.velocity().Normalized(), toHead), 1.0f, 1e-3f);
            EXPECT_NEAR(ry::Dot(syringe->NeedleDirection(), toHead), 1.0f, 1e-3f) << "needle first";
            EXPECT_FLOAT_EQ(rb.angularVelocity(), 0.0f);
        } else {
            // The body is free to fall, but gravity has had no step to act in, so any speed at all
            // would have come from Active.
            EXPECT_FLOAT_EQ(rb.velocity().Length(), 0.0f);
            EXPECT_FLOAT_EQ(rb.rotation(), rotation);
        }
        syringe->gameObject().Destroy();
        host->RunFrames(1);
    }
}

TEST_F(SyringeTest, APoisonSyringeActivatedNearATomatoFliesInAndKillsIt) {
    std::vector<HumanController*> humans = Stand({ObjectID::TomatoMan});
    BaseSyringe* syringe = Syringe(ObjectID::SyringeDead, Head(*humans[0]) + ry::Vec2{0.4f, 0.9f}, 0, true);
    syringe->Active();
    // Here the contact comes from the physics. The syringe starts about 0.98 from the head, which
    // at 6 units a second takes some 10 frames, well inside the 60 allowed.
    for (int frame = 0; frame < 60 && !syringe->IsPierce(); ++frame) host->RunFrames(1);
    EXPECT_TRUE(syringe->IsPierce());
    EXPECT_EQ(syringe->PiercedCount(), 1);
    EXPECT_TRUE(humans[0]->IsDied());
    // It does not stop at the skin: the needle goes on in to the hub.
    host->RunFrames(3);
    ASSERT_NE(syringe->LastSlider(), nullptr);
    // The slide shrinks as the needle goes deeper, so a value near the lower limit means it is in
    // to the hub.
    EXPECT_LT(syringe->LastSlider()->jointTranslation(), syringe->minLimitSlider + 0.03f);

    // Stuck, it does not fly again.
    const ry::Vec2 v = syringe->gameObject().GetComponent<ry::RigidBody>()->velocity();
    syringe->Active();
    EXPECT_LT(ry::Distance(syringe->gameObject().GetComponent<ry::RigidBody>()->velocity(), v), 1e-4f);
}

// Resizing a stuck syringe keeps its mirror and the mirrored run of its needle.
TEST_F(SyringeTest, AStuckSyringeResizedKeepsItsMirroredRun) {
    struct Case {
        bool mirrored;
        float scale;
    };
    for (Case c : {Case{true, 1.5f}, Case{true, 1.2f}, Case{false, 1.5f}}) {
        SCOPED_TRACE(std::string(c.mirrored ? "mirrored" : "upright") + " x" + std::to_string(c.scale));
        InjectionRecorder* flesh = Recorder({0, 6});
        // Upright the syringe sits 0.3 below the recorder with its needle up; mirrored it sits 0.3
        // above with its needle down. Either way the needle faces the recorder.
        BaseSyringe* syringe = Syringe(ObjectID::SyringeRevive, {0, c.mirrored ? 6.3f : 5.7f});
        if (c.mirrored) syringe->FlipVerticle();
        Prick(*syringe, flesh->gameObject());
        ry::SliderJoint* slider = syringe->SliderOf(flesh->gameObject());
        ASSERT_NE(slider, nullptr);
        // The resize comes after the prick, so it has to correct a slider that already exists.
        syringe->Resize(c.scale);
        // Read after the resize, the syringe's own limits are still those of scale 1; only the
        // joint's are scaled.
        const float lo = syringe->minLimitSlider * c.scale, hi = syringe->maxLimitSlider * c.scale;
        EXPECT_EQ(syringe->gameObject().localScale().y < 0, c.mirrored) << "still pointing the same way";
        // Mirroring turns the run's sign, so the ends also swap to keep the lower one below the
        // upper. Limits of 0.1 and 0.2 at scale 1.5 would give 0.15 to 0.3 upright and -0.3 to
        // -0.15 mirrored.
        EXPECT_FLOAT_EQ(slider->lowerTranslation(), c.mirrored ? -hi : lo);
        EXPECT_FLOAT_EQ(slider->upperTranslation(), c.mirrored ? -lo : hi);
        host->RunSeconds(0.2);
        EXPECT_EQ(syringe->PiercedCount(), 1) << "and still in";
        syringe->gameObject().Destroy();
        flesh->gameObject().Destroy();
        host->RunFrames(1);
    }
}

// A syringe template whose needle has no room to slide, or whose hold is
// negative, is refused with the file, the field and the problem.
TEST_F(SyringeTest, ABadSyringeTemplateIsRefusedNamingTheFieldAndTheProblem) {
    struct Case {
        const char* fields;
        const char* field;
        const char* problem;
    };
    // Equal limits are refused as well as crossed ones. The paths say components/1 because the
    // RigidBody comes first, as component 0.
    const Case cases[] = {
        {R"("minLimitSlider": 0.3, "maxLimitSlider": 0.2)", "/components/1/maxLimitSlider", "room to slide"},
        {R"("maxLimitSlider": 0.17, "minLimitSlider": 0.17)", "/components/1/maxLimitSlider", "room to slide"},
        {R"("maxForce": -1)", "/components/1/maxForce", "0 or more"},
        {R"("maxTorque": -0.5)", "/components/1/maxForce", "0 or more"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        const std::string text = std::string(R"({"name": "BadSyringe", "components": [{"type": "RigidBody"},)") +
                                 R"({"type": "BaseSyringe", "objectID": "SyringeAcid", )" + c.fields + "}]}";
        ry::TemplateLoadResult r = ry::LoadTemplateText(text, "BadSyringe.json", "Items/BadSyringe");
        EXPECT_EQ(r.value, nullptr);
        // One bad template gives one error, and this stops the test before errors[0] is read from
        // an empty list.
        ASSERT_EQ(r.errors.size(), 1u) << ::testing::PrintToString(r.errors);
        for (const char* piece : {"BadSyringe.json", c.field, c.problem})
            EXPECT_NE(r.errors[0].find(piece), std::string::npos) << r.errors[0];
    }
    // The same text without the extra fields must load, which shows the refusals above come from
    // those fields and not from the JSON around them.
    const std::string good = R"({"name": "GoodSyringe", "components": [{"type": "RigidBody"},)"
                             R"({"type": "BaseSyringe", "objectID": "SyringeAcid"}]})";
    EXPECT_NE(ry::LoadTemplateText(good, "GoodSyringe.json", "Items/GoodSyringe").value, nullptr)
        << "the defaults are sound";
}

}  // namespace
}  // namespace game::testing
