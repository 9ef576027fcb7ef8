// Clothes items on a standing tomato human, placed from the menu as the player
// places them: a piece only snaps on while the finger holds it; worn, every
// piece sits on the part of its name as that part's armour with no body or
// joint of its own; new clothes replace the old on every part they cover, and
// trousers after a full suit stay trousers; the armour's health and material
// come from the data; a worn piece's menu actions leave the body alone; and
// deleting or undoing worn clothes takes every piece with them.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/joints.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/characters/base_clothes.hpp"
#include "game/characters/clothes_part_controller.hpp"
#include "tests/game/characters/human_fixture.hpp"

namespace game::testing {
namespace {

// The fixture puts one tomato human on its feet and gives the tests two ways to dress it: a real
// finger drag, or a direct ApplyToHuman after the item is placed from the menu. A worn piece hangs
// under the body part it covers, so the map from PartClothes is what links an item to its pieces.
// Items and body parts are looked up with the same HumanPartKey, which lets a test compare both
// sides of the link. Where an action destroys objects, the tests take Ref handles beforehand and
// read those afterwards, because the raw pointers would dangle.
class ClothesTest : public HumanTest {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests and helpers below
    // use human without checking it again.
    void SetUp() override {
        HumanTest::SetUp();
        human = PlaceStanding(ObjectID::TomatoMan);
        ASSERT_NE(human, nullptr);
    }

    // Taps the item in from the clothes menu at `at` and lets it fall; its root.
    BaseClothes* Drop(ObjectID id, ry::Vec2 at) {
        // The choice has to come before the tap, since the tap places whatever is chosen. The
        // result is null when nothing was placed or the placed root has no BaseClothes, so callers
        // assert on it first.
        Choose(CategoryItemType::Clothes, id);
        Tap(at);
        host->RunSeconds(1.0);
        ry::GameObject* last = Last();
        return last ? last->GetComponent<BaseClothes>() : nullptr;
    }

    // Placed beside the human and put on it straight away.
    BaseClothes* Wear(ObjectID id) {
        // The x is a fixed world position and only the height follows the human, so a human
        // standing near 2.5 would be in the way. ApplyToHuman skips the finger and its snapping
        // rule; the two frames afterwards let the pieces' own bodies and joints finish going away
        // before a test looks.
        BaseClothes* c = Drop(id, {2.5f, Head(*human).y});
        if (!c) return nullptr;
        c->ApplyToHuman(*human);
        host->RunFrames(2);
        return c;
    }

    // The finger takes `piece` and pulls it over `to` in small steps, then lets go.
    void DragPiece(BaseClothes& c, const char* piece, ry::Vec2 to) {
        // The piece is searched for under the item's own root, so this works for loose clothes; a
        // worn piece has moved under a body part and would not be found. The start is read before
        // the touch, while nothing is pulling on the piece.
        const ry::Vec2 from = c.gameObject().FindRecursive(piece)->position();
        in().FingerDown(0, Screen(from));
        host->RunFrames(2);
        // Thirty steps of two frames each spread the pull over 60 frames, so physics can follow
        // the finger. A drag of 1.5 units moves 0.05 per step, and the last step has t = 30/30 =
        // 1, which ends exactly on the target.
        constexpr int kSteps = 30;
        for (int i = 1; i <= kSteps; ++i) {
            const float t = static_cast<float>(i) / kSteps;
            in().FingerMove(0, Screen(from + (to - from) * t));
            host->RunFrames(2);
        }
        // The finger rests on the target while still down, which gives a lagging piece time to
        // arrive. Lifting it at once could end the hold before the piece is near enough to snap
        // on.
        host->RunSeconds(0.3);
        in().FingerUp(0, Screen(to));
        host->RunFrames(2);
    }

    // Gives null for a key the item does not cover, for a piece already destroyed and for one
    // without a controller. The bool in the key is true for the front limb; parts without a front
    // and back, such as the head, are keyed with true.
    static ClothesPartController* Piece(BaseClothes& c, HumanPartKey key) {
        auto it = c.PartClothes().find(key);
        ry::GameObject* go = it == c.PartClothes().end() ? nullptr : it->second.Get();
        return go ? go->GetComponent<ClothesPartController>() : nullptr;
    }

    // Neither the part nor its controller is checked, so the key must name a part the human still
    // has, and the human must be alive as an object.
    BaseBodyPartController& PartOf(HumanPartKey key) {
        return *human->GetPart(key)->GetComponent<BaseBodyPartController>();
    }

    // Every piece still there, as handles that read empty once destroyed.
    static std::vector<ry::Ref<ry::GameObject>> Pieces(BaseClothes& c) {
        // The handles are copied out because the map belongs to the item and goes away with it.
        // Call this before the action under test, or the pieces that action removes will be
        // missing from the list.
        std::vector<ry::Ref<ry::GameObject>> out;
        for (const auto& [key, piece] : c.PartClothes()) out.push_back(piece);
        return out;
    }
    // A piece already marked for destruction counts as gone even if its handle still resolves, so
    // the count does not depend on when the engine frees it.
    static int Alive(const std::vector<ry::Ref<ry::GameObject>>& pieces) {
        int n = 0;
        for (const auto& p : pieces) n += p && !p->IsBeingDestroyed();
        return n;
    }

    HumanController* human = nullptr;
};

TEST_F(ClothesTest, AHelmetDroppedOnAHeadStaysLooseButSnapsOnWhenTheFingerBringsIt) {
    // Dropped from just above, it lands on the head: touching is not enough.
    Choose(CategoryItemType::Clothes, ObjectID::MilitaryHelmet);
    Tap(Head(*human) + ry::Vec2{0, 0.6f});
    // Read straight after the tap instead of through Drop, which would let a second pass and miss
    // the fall the loop below has to watch.
    BaseClothes* helmet = Last() ? Last()->GetComponent<BaseClothes>() : nullptr;
    ASSERT_NE(helmet, nullptr);
    ClothesPartController* piece = Piece(*helmet, {BodyType::Head, true});
    ASSERT_NE(piece, nullptr);
    // The smallest distance is kept because the helmet may roll off again, and its final position
    // would then not show that it had touched the head.
    float closest = 1e9f;
    for (int i = 0; i < 60; ++i) {
        host->RunFrames(1);
        closest = std::min(closest, (piece->gameObject().position() - Head(*human)).Length());
    }
    // The tap was 0.6 above the head, so a distance under 0.37 can't be met by the starting
    // position; the helmet must have come down.
    EXPECT_LT(closest, 0.37f) << "it came down on the head";
    EXPECT_FALSE(helmet->IsApplyToHuman());
    EXPECT_EQ(piece->WornOn(), nullptr);

    // Picked up beside the human and brought to the head, it goes on.
    helmet->gameObject().FindRecursive("Head")->GetComponent<ry::RigidBody>()->SetPosition(
        Head(*human) + ry::Vec2{1.5f, 0.5f});
    // The helmet has just been moved into the air, so it gets time to drop before DragPiece reads
    // where to put the finger.
    host->RunSeconds(0.5);
    DragPiece(*helmet, "Head", Head(*human));
    ASSERT_TRUE(helmet->IsApplyToHuman());
    BaseBodyPartController& head = PartOf({BodyType::Head, true});
    // The link is held at both ends, the part's armour and the piece's wearer, and both must
    // agree.
    EXPECT_EQ(head.Armor(), piece);
    EXPECT_EQ(piece->WornOn(), &head);
    EXPECT_FALSE(piece->IsHolding()) << "the finger let go of it";
    EXPECT_EQ(gm->multilObjectSelected().size(), 0u);
}

TEST_F(ClothesTest, EveryPieceGoesOntoThePartOfItsNameAsItsArmourWithNoBodyOrJointLeft) {
    struct Case {
        ObjectID id;
        std::vector<const char*> pieces;
    };
    const Case cases[] = {
        {ObjectID::MilitaryVest, {"UpperBody", "MiddleBody"}},
        {ObjectID::JohnwickTrousers, {"LowerBody", "UpperLegFront", "UpperLegBack", "LowerLegFront", "LowerLegBack"}},
        {ObjectID::RockmanArmor,
         {"UpperBody", "MiddleBody", "LowerBody", "ArmFront", "ArmBack", "HandFront", "HandBack"}},
        {ObjectID::MotorBoots, {"FootFront", "FootBack"}},
    };
    // The cases are worn one over another by the same human, so each is checked before the next
    // may replace it: the suit in the third case takes over the body parts of the vest in the
    // first.
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumToString(c.id));
        BaseClothes* clothes = Drop(c.id, {2.5f, Head(*human).y});
        ASSERT_NE(clothes, nullptr);
        ASSERT_EQ(clothes->PartClothes().size(), c.pieces.size());
        // Pieces joined as a tree need one joint fewer than there are pieces: the seven of the
        // suit hang together by six, the two boots by one.
        EXPECT_EQ(clothes->JointsHoldingItem(), c.pieces.size() - 1)
            << "a ragdoll: every piece but one hangs on another";
        clothes->ApplyToHuman(*human);
        host->RunFrames(2);
        EXPECT_EQ(clothes->JointsHoldingItem(), 0u);
        for (const char* name : c.pieces) {
            SCOPED_TRACE(name);
            ry::GameObject* part = human->gameObject().FindChild(name);
            ASSERT_NE(part, nullptr);
            ry::GameObject* piece = part->FindChild(name);
            ASSERT_NE(piece, nullptr) << "the piece is a child of the part it covers";
            auto* armour = piece->GetComponent<ClothesPartController>();
            auto* body = part->GetComponent<BaseBodyPartController>();
            // The lower body has a separate slot for trousers, so that one piece is looked up
            // there and the others as armour. The name is wrapped in a string because comparing
            // two char pointers would compare addresses.
            const bool trousers =
                clothes->GetClothesType() == ClothesType::Trousers && std::string(name) == "LowerBody";
            EXPECT_EQ(trousers ? body->LowerbodyTrousers() : body->Armor(), armour);
            EXPECT_EQ(piece->GetComponent<ry::RigidBody>(), nullptr);
            EXPECT_TRUE(piece->GetComponents<ry::Joint>().empty());
            EXPECT_EQ(piece->layer(), human->gameObject().layer());
            EXPECT_FLOAT_EQ(piece->localPosition().x, 0);
            EXPECT_FLOAT_EQ(piece->localPosition().y, 0);
            EXPECT_FLOAT_EQ(piece->localRotation(), 0);
            const auto* mine = piece->GetComponent<ry::SpriteRenderer>();
            const auto* theirs = part->GetComponent<ry::SpriteRenderer>();
            EXPECT_EQ(mine->sortingLayer(), theirs->sortingLayer());
            EXPECT_EQ(mine->sortingOrder(), theirs->sortingOrder() + 1) << "drawn just over the part";
            ASSERT_NE(piece->GetComponent<ry::Collider>(), nullptr);
            // With its own body gone, the piece's collider has to attach to the part's body, or
            // hits and contacts on the clothes would not move the human.
            EXPECT_EQ(piece->GetComponent<ry::Collider>()->attachedRigidbody(), part->GetComponent<ry::RigidBody>())
                << "the piece's collider moves with the part";
        }
    }
    // This relies on the boots being the last case and still being worn after the loop.
    for (bool front : {true, false})
        EXPECT_FALSE(PartOf({BodyType::Foot, front}).gameObject().GetComponent<ry::Collider>()->enabled())
            << "the boot's collider stands in for the foot's";
    host->RunSeconds(2);
    EXPECT_TRUE(Upright(*human)) << "dressed, the human still stands";
}

TEST_F(ClothesTest, ASecondVestReplacesEveryPieceOfTheFirst) {
    BaseClothes* first = Wear(ObjectID::MilitaryVest);
    ASSERT_NE(first, nullptr);
    const auto firstPieces = Pieces(*first);
    // The replaced item is destroyed during the second Wear, so first must not be used after it;
    // this handle can still be asked.
    ry::Ref<ry::GameObject> firstItem = &first->gameObject();
    ASSERT_EQ(Alive(firstPieces), 2);
    BaseClothes* second = Wear(ObjectID::JohnwickVest);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Alive(firstPieces), 0);
    EXPECT_FALSE(firstItem) << "with no piece left the first vest leaves the list of items";
    for (HumanPartKey key : {HumanPartKey{BodyType::UpperBody, true}, HumanPartKey{BodyType::MiddleBody, true}})
        EXPECT_EQ(PartOf(key).Armor(), Piece(*second, key));
    // The second vest also has sleeves, which the first did not, so a part that was bare gains
    // armour in the same step.
    EXPECT_EQ(PartOf({BodyType::Arm, true}).Armor(), Piece(*second, {BodyType::Arm, true}));
}

TEST_F(ClothesTest, TrousersAfterAFullSuitStayTrousersAndASuitAfterTrousersTakesThemOff) {
    BaseClothes* suit = Wear(ObjectID::RockmanArmor);
    BaseClothes* trousers = Wear(ObjectID::MotorTrousers);
    ASSERT_TRUE(suit && trousers);
    BaseBodyPartController& lower = PartOf({BodyType::LowerBody, true});
    // Both items cover the lower body without displacing each other, because the suit sits in the
    // armour slot and the trousers in their own. The legs are not covered by the suit, so there
    // the trousers are the armour.
    EXPECT_EQ(lower.Armor(), Piece(*suit, {BodyType::LowerBody, true})) << "the suit stays the lower body's armour";
    EXPECT_EQ(lower.LowerbodyTrousers(), Piece(*trousers, {BodyType::LowerBody, true}));
    EXPECT_EQ(PartOf({BodyType::UpperLeg, true}).Armor(), Piece(*trousers, {BodyType::UpperLeg, true}));

    const auto trouserPieces = Pieces(*trousers);
    BaseClothes* second = Wear(ObjectID::MotorArmor);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(lower.LowerbodyTrousers(), nullptr);
    EXPECT_EQ(lower.Armor(), Piece(*second, {BodyType::LowerBody, true}));
    // The trousers had five pieces; the new suit claims the lower body and clears its trousers
    // slot, which leaves the four leg pieces worn.
    EXPECT_EQ(Alive(trouserPieces), 4) << "only the trousers' lower body goes; the legs are not the suit's";
}

TEST_F(ClothesTest, TheArmourTakesItsHealthAndMaterialFromTheDataAndAbsorbsAnyHitWhileItLasts) {
    struct Case {
        ObjectID id;
        HumanPartKey key;
        float health;
        MaterialType material;
    };
    // Parts that no two of these share, so all four are worn at once.
    const Case cases[] = {
        {ObjectID::RockmanHelmet, {BodyType::Head, true}, 250, MaterialType::Metal},
        {ObjectID::MotorArmor, {BodyType::Arm, false}, 120, MaterialType::Plastic},
        {ObjectID::JohnwickTrousers, {BodyType::UpperLeg, true}, 60, MaterialType::Fabric},
        {ObjectID::MedicalBoots, {BodyType::Foot, true}, 0, MaterialType::Fabric},  // plain shoes: no armour
    };
    std::vector<ClothesPartController*> pieces;
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumToString(c.id));
        BaseClothes* clothes = Wear(c.id);
        ASSERT_NE(clothes, nullptr);
        ClothesPartController* piece = Piece(*clothes, c.key);
        ASSERT_NE(piece, nullptr);
        EXPECT_FLOAT_EQ(piece->Health(), c.health);
        EXPECT_EQ(piece->GetMaterialObject(), c.material);
        // A piece with health 0 is worn like the others but does not count as live armour, which
        // is the case the boots stand for.
        EXPECT_EQ(PartOf(c.key).HasLiveArmour(), c.health > 0);
        pieces.push_back(piece);
    }
    // Half the armour's health on each: a head shot a tomato man would not live through.
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        if (!(c.health > 0)) continue;
        SCOPED_TRACE(EnumToString(c.id));
        BaseBodyPartController& part = PartOf(c.key);
        const float before = part.Health();
        // The helmet goes from 250 to 125, the sleeve from 120 to 60 and the trouser leg from 60
        // to 30, while the part's own health must not move.
        part.TakeDamage(c.health / 2, part.gameObject().position(), SourceTakeDamage::Bullet);
        EXPECT_FLOAT_EQ(part.Health(), before);
        EXPECT_FLOAT_EQ(pieces[i]->Health(), c.health / 2);
        EXPECT_EQ(part.GetMaterialObject(), c.material) << "the part answers with the armour's material";
    }
    EXPECT_FALSE(human->IsDied());
    // Then a hit of any size: still the armour's, which it uses up; health 0
    // was fabric all along and lets the hit through.
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(EnumToString(c.id));
        BaseBodyPartController& part = PartOf(c.key);
        const float before = part.Health();
        // The large hit is far more than the armour has left, such as 125 on the helmet, and the
        // excess must not spill over to the body. The boots get 5 instead, a hit small enough to
        // read off the foot's own health.
        const float hit = c.health > 0 ? 1e5f : 5.0f;
        part.TakeDamage(hit, part.gameObject().position(), SourceTakeDamage::Bullet);
        EXPECT_FLOAT_EQ(part.Health(), c.health > 0 ? before : before - hit);
        // Used-up armour reads as fabric whatever it was before, so the metal helmet changes here
        // while the trousers and boots stay as they were.
        EXPECT_EQ(pieces[i]->GetMaterialObject(), MaterialType::Fabric);
        EXPECT_FALSE(part.HasLiveArmour());
    }
}

TEST_F(ClothesTest, AWornPiecesMenuActionsLeaveItsSizeAndTheBodyItIsOnAlone) {
    ry::GameObject& part = PartOf({BodyType::UpperBody, true}).gameObject();
    ry::RigidBody* partBody = part.GetComponent<ry::RigidBody>();
    // Gravity and joint count are taken from the bare part, before a vest is worn, so both passes
    // compare with the undressed body. The second pass drops another vest, which replaces the
    // first.
    const float gravity = partBody->gravityScale();
    const size_t jointsOnPart = part.GetComponents<ry::Joint>().size();

    // Worn a while ago, and in the same frame as the wearing, while the
    // piece's own body is still on its way out.
    for (bool sameFrame : {false, true}) {
        SCOPED_TRACE(sameFrame ? "same frame" : "worn before");
        BaseClothes* c = Drop(ObjectID::MilitaryVest, {2.5f, Head(*human).y});
        ASSERT_NE(c, nullptr);
        c->ApplyToHuman(*human);
        // Without these frames the second pass reaches Pin while the piece's old body still
        // exists; the actions must go by the piece being worn, not by whether a body can be found.
        if (!sameFrame) host->RunFrames(2);
        ClothesPartController* p = Piece(*c, {BodyType::UpperBody, true});
        ASSERT_NE(p, nullptr);
        p->Pin(true);
        EXPECT_FALSE(p->GetStateAction(ActionObjectType::Freeze)) << "nothing of its own to pin";
        EXPECT_TRUE(p->gameObject().GetComponents<ry::FixedJoint>().empty());
        p->ChangeGravity(0);
        p->Resize(2);
        p->Flip();
        p->AutoAim(true, 5, 0);
        EXPECT_FALSE(p->GetStateAction(ActionObjectType::AutoAim));
        EXPECT_FLOAT_EQ(p->GetMassObject(), 0);
        EXPECT_FLOAT_EQ(p->GetCurrentGravity(), 0);
        p->Clear();
        // The checks wait two frames so that joints or components added or removed by the actions
        // have taken effect.
        host->RunFrames(2);
        EXPECT_FLOAT_EQ(p->gameObject().localScale().x, 1) << "it keeps the size of the part it covers";
        EXPECT_FLOAT_EQ(p->gameObject().localScale().y, 1);
        EXPECT_FLOAT_EQ(partBody->gravityScale(), gravity);
        EXPECT_EQ(part.GetComponents<ry::Joint>().size(), jointsOnPart);
        EXPECT_EQ(p->WornOn(), &PartOf({BodyType::UpperBody, true}));
    }
}

TEST_F(ClothesTest, ALoosePieceIsFlippedResizedAndResetAsTheWholeItem) {
    BaseClothes* suit = Drop(ObjectID::RockmanArmor, {2.5f, Head(*human).y});
    ASSERT_NE(suit, nullptr);
    host->RunSeconds(1);
    ClothesPartController* arm = Piece(*suit, {BodyType::Arm, true});
    ClothesPartController* body = Piece(*suit, {BodyType::UpperBody, true});
    ASSERT_TRUE(arm && body);
    // The mass is read from the body piece while the arm is the one acted on, so a change here
    // shows that the action reached the whole item.
    const float share = body->GetMassObject();
    arm->Resize(1.5f);
    arm->Flip();
    host->RunSeconds(2);
    // The flip shows as a negative x and the resize as the magnitude: 1 becomes -1.5 across and
    // 1.5 up.
    EXPECT_FLOAT_EQ(suit->gameObject().localScale().x, -1.5f);
    EXPECT_FLOAT_EQ(suit->gameObject().localScale().y, 1.5f);
    EXPECT_FLOAT_EQ(arm->gameObject().localScale().x, 1) << "the piece itself keeps its place in the item";
    // A piece's mass grows in step with the size factor, not with the area, which would give 2.25
    // times the share.
    EXPECT_FLOAT_EQ(body->GetMassObject(), share * 1.5f);
    EXPECT_EQ(suit->JointsHoldingItem() + 1, suit->PartClothes().size()) << "still in one piece";
    for (const auto& [key, piece] : suit->PartClothes()) {
        const ry::Vec2 p = piece->position();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        EXPECT_LT((p - body->gameObject().position()).Length(), 1.2f) << piece->name() << " came away";
    }
    // The reset goes through a different piece from the one resized. It takes back the flip as
    // well, since x returns to 1 and not to -1.
    body->Clear();
    EXPECT_FLOAT_EQ(suit->gameObject().localScale().x, 1);
    EXPECT_FLOAT_EQ(body->GetMassObject(), share);
}

TEST_F(ClothesTest, DeletingAWornPieceTakesTheWholeItemAndLeavesTheHuman) {
    BaseClothes* trousers = Wear(ObjectID::MilitaryTrousers);
    ASSERT_NE(trousers, nullptr);
    const auto pieces = Pieces(*trousers);
    ry::Ref<ry::GameObject> root = &trousers->gameObject();
    // The selected piece is a descendant of the human, so a deletion that climbed to the topmost
    // object would take the wearer too. This handle catches that, and it is asserted before PartOf
    // uses human again.
    ry::Ref<ry::GameObject> wearer = &human->gameObject();
    ry::GameObject& piece = Piece(*trousers, {BodyType::UpperLeg, false})->gameObject();
    ASSERT_TRUE(gm->AddToSelection(piece));
    gm->DestroyObjectSelected();
    host->RunFrames(2);
    EXPECT_FALSE(root) << "the clothes item is gone";
    EXPECT_EQ(Alive(pieces), 0) << "and every piece with it, though none was under it";
    ASSERT_TRUE(wearer) << "the human who wore them stays";
    EXPECT_EQ(PartOf({BodyType::LowerBody, true}).LowerbodyTrousers(), nullptr);
    EXPECT_FALSE(human->IsDied());
}

TEST_F(ClothesTest, TwoSelectedPiecesOfOneItemDeleteItOnce) {
    BaseClothes* vest = Drop(ObjectID::MedicalVest, {2.5f, Head(*human).y});
    ASSERT_NE(vest, nullptr);
    const auto pieces = Pieces(*vest);
    for (HumanPartKey key : {HumanPartKey{BodyType::UpperBody, true}, HumanPartKey{BodyType::Arm, false}})
        ASSERT_TRUE(gm->AddToSelection(Piece(*vest, key)->gameObject()));
    // The events are compared with the count just before the deletion, so earlier ones don't
    // matter. Two selected pieces of one item must add one event, not two.
    const int before = CountEvents("itemDeleted");
    gm->DestroyObjectSelected();
    host->RunFrames(2);
    EXPECT_EQ(Alive(pieces), 0);
    EXPECT_EQ(CountEvents("itemDeleted"), before + 1);
}

TEST_F(ClothesTest, UndoingWornBootsTakesThemOffAndGivesTheFeetTheirOwnColliders) {
    BaseClothes* boots = Wear(ObjectID::MilitaryBoots);
    ASSERT_NE(boots, nullptr);
    const auto pieces = Pieces(*boots);
    // The collider belongs to the foot and outlives the boot, so the same pointer can be read
    // before and after the undo.
    ry::Collider* foot = PartOf({BodyType::Foot, true}).gameObject().GetComponent<ry::Collider>();
    ASSERT_FALSE(foot->enabled());
    // One undo takes back the latest placing, which is the boots; the human was placed earlier and
    // must still be standing at the end.
    gm->Undo();
    host->RunFrames(2);
    EXPECT_EQ(Alive(pieces), 0);
    EXPECT_TRUE(foot->enabled()) << "with the boot gone the foot stands on its own again";
    host->RunSeconds(2);
    EXPECT_TRUE(Upright(*human));
}

TEST_F(ClothesTest, OnAHumanFacingLeftThePiecesFaceLeftTooAndGoWithTheHuman) {
    // The human is turned before dressing, so the pieces must pick up the mirroring as they are
    // put on.
    Part(*human, nullptr).Flip();
    host->RunSeconds(1);
    BaseClothes* suit = Wear(ObjectID::MotorArmor);
    ASSERT_NE(suit, nullptr);
    ry::Ref<ry::GameObject> item = &suit->gameObject();
    for (const auto& [key, piece] : suit->PartClothes()) {
        SCOPED_TRACE(EnumToString(key.first));
        ASSERT_TRUE(piece);
        ry::GameObject& part = *piece->parent();
        // The world scale is read because the mirroring comes down from the parents and need not
        // show in the piece's local scale. The positions below allow a small tolerance for
        // rounding in the chain of transforms.
        EXPECT_LT(piece->worldPose().scale.x, 0) << "mirrored with its part";
        EXPECT_NEAR(piece->position().x, part.position().x, 1e-4);
        EXPECT_NEAR(piece->position().y, part.position().y, 1e-4);
    }
    const auto pieces = Pieces(*suit);
    gm->Undo();  // the suit
    host->RunFrames(2);
    EXPECT_FALSE(item);
    BaseClothes* helmet = Wear(ObjectID::MotorHelmet);
    ASSERT_NE(helmet, nullptr);
    item = &helmet->gameObject();
    // From here human dangles, so nothing after this line may use it or the helpers that do; only
    // the item's handle is read.
    ry::Destroy(&human->gameObject());
    host->RunFrames(2);
    EXPECT_FALSE(item) << "the helmet's item goes with the human who wore it";
}

}  // namespace
}  // namespace game::testing
