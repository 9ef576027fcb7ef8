// A human picks up what lies within reach of its hips and holds it: the
// nearest weapon in the back hand (a two-handed one in both), an accessory
// before any weapon, nothing when dead; it lets go when told, when the weapon
// is destroyed in its hands, and the weapon goes back to touching it. The
// team's layer and the facing go with the held weapon.

#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.hpp"
#include "engine/physics/joints.hpp"
#include "engine/physics/layers.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/resources/component_registry.hpp"
#include "engine/resources/template_library.hpp"
#include "game/core/config/layermask_config.hpp"
#include "game/objects/base_object_controller.hpp"
#include "game/objects/i_accessory_object.hpp"
#include "game/objects/i_thrown_weapon.hpp"
#include "tests/game/characters/human_fixture.hpp"

namespace game::testing {
namespace {

// An accessory worn on the head: it puts itself on through the human.
class TestAccessory : public BaseObjectController, public IAccessoryObject {
public:
    // Tells the human which part wears this accessory. The root object is the head, so the
    // accessory test looks for it with AccessoryOn(h->gameObject()).
    BodyType TargetBodyPartApply() override { return BodyType::Head; }
    // The accessory does not parent itself: it goes from the body part to the human that owns it
    // and lets ApplyAccessories do the attaching, 0.2 above the part. A part without a controller
    // or without a human is skipped silently.
    void ApplyAccessoryToHuman(ry::GameObject* accessory, ry::GameObject* bodyPart) override {
        auto* part = bodyPart->GetComponent<BaseBodyPartController>();
        if (part && part->GetHumanControll()) part->GetHumanControll()->ApplyAccessories(*accessory, *bodyPart, {0, 0.2f});
    }
    // Active and Deactive only count their calls, so a test can see that the human passed its
    // attack order on to what it wears.
    void Active() override { ++actives; }
    void Deactive() override { ++deactives; }
    int actives = 0, deactives = 0;
};

// A weapon thrown instead of used in the hands.
class TestThrownWeapon : public BaseObjectController, public IThrownWeapon {
public:
    // Refuses a second holder: once the inherited isHumanHolding flag is set, the weapon no longer
    // offers itself.
    bool IsHumanCanHold() override { return !isHumanHolding; }
    // Records the throw and moves nothing. The sign of the recorded scale is the holder's facing,
    // positive for right and negative for left, and the length of the list is the number of
    // throws.
    void Throw(float holderScaleX) override { throws.push_back(holderScaleX); }
    std::vector<float> throws;
};

// Shared setup for the holding tests: a standing human, an item spawned beside its hips, and
// helpers that look at all body parts or at the grip. The two test components stand behind
// ordinary menu ids, so they are spawned by the same path as the real weapons.
class HumanHoldingTest : public HumanTest {
protected:
    // Registers the component types that the two templates name, then writes those templates. A
    // type name in the JSON must match its registered name exactly, or the template has nothing to
    // build it with.
    void WriteTestTemplates() override {
        auto& registry = ry::ComponentRegistry::Get();
        registry.Register("TestAccessory", [](ry::FieldReader& f, ry::GameObject& go) -> ry::Component* {
            auto* c = go.AddComponent<TestAccessory>();
            // Only the fields common to all objects are read, since the test classes add none of
            // their own to the JSON.
            BaseObjectController::ReadFields(f, *c);
            return c;
        });
        registry.Register("TestThrownWeapon", [](ry::FieldReader& f, ry::GameObject& go) -> ry::Component* {
            auto* c = go.AddComponent<TestThrownWeapon>();
            BaseObjectController::ReadFields(f, *c);
            return c;
        });
        WriteItem("OpticBlast", "TestAccessory", "[0.2, 0.1]");
        WriteItem("Aquila", "TestThrownWeapon", "[0.4, 0.1]");
    }
    // Writes a one-box item template. `size` is pasted in as raw JSON, so it must be a complete
    // array such as "[0.2, 0.1]"; `id` serves as file name, object name and objectID alike. The
    // stream is a temporary, so the file is closed and complete on return, but a failed open goes
    // unreported.
    void WriteItem(const std::string& id, const std::string& type, const std::string& size) {
        std::ofstream(assetDir + "/templates/Items/" + id + ".json")
            << R"({ "name": ")" << id << R"(", "layer": "Weapon", "components": [
    { "type": "RigidBody", "mass": 1 }, { "type": "BoxCollider", "size": )" << size << R"( },
    { "type": ")" << type << R"(", "objectID": ")" << id << R"(" } ],
  "children": [ { "name": "pointHandHold", "position": [-0.1, 0], "components": [] } ] })";
    }

    // A standing human with `id` held up `dx` to its side, at the hips' height.
    HumanController* StandingWith(ObjectID id, CategoryItemType category, float dx) {
        // The human is a MetalMan on map 0 whatever the item. The sign of `dx` chooses the side:
        // 0.4 puts the item to the right and within reach, 1.2 leaves it too far off.
        HumanController* h = PlaceStanding(ObjectID::MetalMan);
        if (!h) return nullptr;
        // Drop's result is not passed on, so callers take the item from allObjects().back(), and
        // must do so before they spawn anything else.
        Drop(category, id, {LowerBody(*h).x + dx, LowerBody(*h).y});
        return h;
    }
    // Spawns an item and returns it, or nullptr when none was added. The count is compared because
    // back() alone would hand over an older object if the spawn was refused.
    ry::GameObject* Drop(CategoryItemType category, ObjectID id, ry::Vec2 at) {
        const size_t before = gm->allObjects().size();
        Choose(category, id);
        // Straight from the menu, as a finger would hold it up to the human.
        gm->SpawnItemAtPos(at);
        host->RunFrames(1);
        return gm->allObjects().size() > before ? gm->allObjects().back().Get() : nullptr;
    }
    // True when every part has the status equal to `value`. With false it means that no part has
    // it on, which is stronger than "not all parts are on".
    static bool AllParts(HumanController& h, ActionObjectType a, bool value) {
        for (BaseBodyPartController* p : h.BodyParts())
            if (p->GetStateAction(a) != value) return false;
        return true;
    }
    // Where the weapon's grip is and where the back hand holds.
    static float GripGap(HumanController& h, ry::GameObject& weapon) {
        // A weapon without a grip is measured from its own position. The hand side has no such
        // fallback: the human must have a "HandBack" with a "pointHoldWeapon" below it.
        ry::GameObject* grip = weapon.FindRecursive("pointHandHold");
        ry::GameObject* point = h.gameObject().FindRecursive("HandBack")->FindRecursive("pointHoldWeapon");
        return ry::Distance(grip ? grip->position() : weapon.position(), point->position());
    }
};

TEST_F(HumanHoldingTest, TheNearestWeaponWithinReachIsHeldByItsGripInOneOrTwoHands) {
    struct Case {
        ObjectID id;
        CategoryItemType category;
        size_t joints;
    };
    for (const Case& c : {Case{ObjectID::Pistol, CategoryItemType::FireArm, 1},
                          Case{ObjectID::Ak47, CategoryItemType::FireArm, 2},
                          Case{ObjectID::Katana, CategoryItemType::Stabbing, 1}}) {
        SCOPED_TRACE(EnumToString(c.id));
        HumanController* h = StandingWith(c.id, c.category, 0.4f);
        ASSERT_NE(h, nullptr);
        ry::GameObject* weapon = gm->allObjects().back().Get();
        ASSERT_NE(weapon, nullptr);
        // Read before the pick-up, because holding moves the weapon to the human's layer and the
        // drop has to bring back exactly this value.
        const int weaponLayer = weapon->layer();
        // The order goes to the upper body and the release below to the front hand: whichever part
        // is touched, the whole human must act on it.
        Part(*h, "UpperBody").Active();
        ASSERT_TRUE(h->IsHoldWeapon());
        EXPECT_EQ(h->HoldingWeapon(), weapon);
        EXPECT_EQ(h->WeaponJointCount(), c.joints);
        EXPECT_TRUE(AllParts(*h, ActionObjectType::Active, true));
        EXPECT_EQ(weapon->layer(), h->gameObject().layer()) << "it does not knock its holder about";
        // The joints need simulated time to pull the weapon in, so the gap is measured a second
        // later and not right after the pick-up.
        host->RunSeconds(1);
        EXPECT_LT(GripGap(*h, *weapon), 0.05f) << "the grip sits in the back hand";
        EXPECT_TRUE(Upright(*h)) << "holding it does not topple the human";

        Part(*h, "HandFront").Deactive();
        EXPECT_FALSE(h->IsHoldWeapon());
        EXPECT_EQ(h->WeaponJointCount(), 0u);
        EXPECT_TRUE(weapon->GetComponents<ry::Joint>().empty());
        EXPECT_TRUE(AllParts(*h, ActionObjectType::Active, false));
        EXPECT_EQ(weapon->layer(), weaponLayer) << "dropped, it touches its last holder again";
        // The mass must be the weapon's initial one again after the release, so that being held
        // leaves no lasting change on it.
        EXPECT_FLOAT_EQ(weapon->GetComponent<ry::RigidBody>()->mass(),
                        weapon->GetComponent<BaseObjectController>()->InitMass());
        // Ends the round before the next case places a new human and weapon; `h` and `weapon` are
        // not to be used past this point.
        gm->ResetGame();
        host->RunFrames(2);
    }
}

TEST_F(HumanHoldingTest, EveryGunAndBladeOfTheMenusIsHeldByItsGrip) {
    struct Case {
        ObjectID id;
        CategoryItemType category;
    };
    using C = CategoryItemType;
    const Case cases[] = {
        {ObjectID::Knife, C::Stabbing},        {ObjectID::Katana, C::Stabbing},      {ObjectID::Axe, C::Stabbing},
        {ObjectID::BaseballBat, C::Stabbing},  {ObjectID::Pike, C::Stabbing},        {ObjectID::Trident, C::Stabbing},
        {ObjectID::IceSword, C::Stabbing},     {ObjectID::LightSaberBlue, C::Stabbing},
        {ObjectID::LightSaberRed, C::Stabbing}, {ObjectID::Pistol, C::FireArm},      {ObjectID::Ak47, C::FireArm},
        {ObjectID::Ar15, C::FireArm},          {ObjectID::Shotgun, C::FireArm},      {ObjectID::PKM, C::FireArm},
        {ObjectID::MiniGun, C::FireArm},       {ObjectID::Sniper, C::FireArm},       {ObjectID::PlasmaGun, C::FireArm},
        {ObjectID::RocketLaucher, C::FireArm}, {ObjectID::Crossbow, C::FireArm},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumToString(c.id));
        // Still within reach: the box is 1.15 across, so it extends 0.575 to each side of the
        // hips, and 0.45 lies inside that.
        HumanController* h = StandingWith(c.id, c.category, 0.45f);
        ASSERT_NE(h, nullptr);
        ry::GameObject* weapon = gm->allObjects().back().Get();
        ASSERT_NE(weapon, nullptr);
        // Without this check a missing grip would go unnoticed, since GripGap would quietly
        // measure from the weapon's own position instead.
        ASSERT_NE(weapon->FindRecursive("pointHandHold"), nullptr) << "the template gives it a grip";
        Part(*h, nullptr).Active();
        ASSERT_EQ(h->HoldingWeapon(), weapon);
        host->RunSeconds(1);
        EXPECT_LT(GripGap(*h, *weapon), 0.05f);
        EXPECT_FALSE(h->IsDied()) << "picking it up hurts nobody";
        gm->ResetGame();
        host->RunFrames(2);
    }
}

TEST_F(HumanHoldingTest, NothingIsPickedUpOutOfReachByTheDeadOrWhileAWeaponIsHeld) {
    // Reach is a box 1.15 across round the hips: a pistol 0.4 beside them is in it, 1.2 away is not.
    HumanController* far = StandingWith(ObjectID::Pistol, CategoryItemType::FireArm, 1.2f);
    ASSERT_NE(far, nullptr);
    // The pistol's position is 1.2 from the hips and the box ends at 0.575, which leaves 0.625
    // between them.
    Part(*far, nullptr).Active();
    EXPECT_FALSE(far->IsHoldWeapon());
    gm->ResetGame();
    host->RunFrames(2);

    HumanController* dead = StandingWith(ObjectID::Pistol, CategoryItemType::FireArm, 0.4f);
    ASSERT_NE(dead, nullptr);
    dead->Dead();
    Part(*dead, nullptr).Active();
    EXPECT_FALSE(dead->IsHoldWeapon());
    // Shows that the status on the parts and the fight itself are separate states: a dead human
    // takes the first, while IsAutoAttacking stays false and the ranged attack object stays off.
    dead->AutoAttack(true);
    EXPECT_TRUE(AllParts(*dead, ActionObjectType::AutoAttack, true)) << "only the statuses are set";
    EXPECT_FALSE(dead->IsAutoAttacking());
    EXPECT_FALSE(dead->gameObject().FindRecursive("goRangeAttack")->activeSelf());
    gm->ResetGame();
    host->RunFrames(2);

    HumanController* h = StandingWith(ObjectID::Pistol, CategoryItemType::FireArm, 0.4f);
    ASSERT_NE(h, nullptr);
    // Must be taken before the second Drop, after which back() is the other pistol.
    ry::GameObject* first = gm->allObjects().back().Get();
    Part(*h, nullptr).Active();
    // The second pistol lies 0.4 to the other side, within reach as well, so distance cannot be
    // why it is left alone.
    Drop(CategoryItemType::FireArm, ObjectID::Pistol, {LowerBody(*h).x - 0.4f, LowerBody(*h).y});
    Part(*h, nullptr).Active();
    EXPECT_EQ(h->HoldingWeapon(), first) << "one weapon at a time";
    EXPECT_EQ(h->WeaponJointCount(), 1u);
}

TEST_F(HumanHoldingTest, AWeaponDestroyedInTheHandsIsDroppedAndEndsTheAutoAttack) {
    HumanController* h = StandingWith(ObjectID::Pistol, CategoryItemType::FireArm, 0.4f);
    ASSERT_NE(h, nullptr);
    ry::GameObject* weapon = gm->allObjects().back().Get();
    Part(*h, nullptr).Active();
    ASSERT_TRUE(h->IsHoldWeapon());
    Part(*h, nullptr).AutoAttack(true);
    ASSERT_TRUE(h->IsAutoAttacking());
    // The checks follow two frames later, when the human has had time to notice the loss. From
    // here on `weapon` must not be dereferenced.
    ry::Destroy(weapon);
    host->RunFrames(2);
    EXPECT_FALSE(h->IsHoldWeapon());
    EXPECT_EQ(h->HoldingWeapon(), nullptr);
    EXPECT_EQ(h->WeaponJointCount(), 0u);
    EXPECT_TRUE(AllParts(*h, ActionObjectType::Active, false));
    EXPECT_FALSE(h->IsAutoAttacking());
    EXPECT_TRUE(AllParts(*h, ActionObjectType::AutoAttack, false)) << "the menu shows it off";
    host->RunSeconds(2);  // nothing reaches the weapon that is gone
    // The test never calls RunAnimWalk: the walk came with the orders above, and must outlast both
    // the weapon and the fight.
    EXPECT_TRUE(h->IsWalking()) << "the walk goes on";
}

TEST_F(HumanHoldingTest, AHumanPutBackInThePoolLetsGoOfItsWeaponAndStopsFighting) {
    HumanController* h = StandingWith(ObjectID::Pistol, CategoryItemType::FireArm, 0.4f);
    ASSERT_NE(h, nullptr);
    ry::GameObject* weapon = gm->allObjects().back().Get();
    Part(*h, nullptr).Active();
    Part(*h, nullptr).AutoAttack(true);
    ASSERT_TRUE(h->IsHoldWeapon());
    // Switching off the root keeps the objects alive, so `h` and `weapon` can still be read below,
    // unlike after a Destroy.
    h->gameObject().SetActive(false);  // what the pool does to a human it takes back
    host->RunFrames(2);
    EXPECT_FALSE(h->IsHoldWeapon());
    EXPECT_FALSE(h->IsAutoAttacking());
    EXPECT_TRUE(weapon->GetComponents<ry::Joint>().empty()) << "the pistol is not tied to a body in the pool";
    EXPECT_FALSE(weapon->GetComponent<BaseObjectController>()->IsHumanHolding());
    host->RunSeconds(1);  // nothing reaches the human resting in the pool
}

TEST_F(HumanHoldingTest, TheHeldWeaponTakesTheTeamsLayer) {
    HumanController* h = StandingWith(ObjectID::Pistol, CategoryItemType::FireArm, 0.4f);
    ASSERT_NE(h, nullptr);
    ry::GameObject* weapon = gm->allObjects().back().Get();
    Part(*h, nullptr).Active();
    ASSERT_TRUE(h->IsHoldWeapon());
    // Indexed by the team's enum value, so Red, Green and Yellow must have the values 0 to 2. None
    // has no entry here; it returns human and weapon to the human's own layer, InitLayer.
    const std::array<int, 3> teams = LayermaskConfig::layerTeamHuman();
    for (TeamLivingType team : {TeamLivingType::Red, TeamLivingType::Green, TeamLivingType::Yellow}) {
        h->ChangeTeam(team);
        EXPECT_EQ(weapon->layer(), teams[static_cast<size_t>(team)]) << EnumToString(team);
    }
    h->ChangeTeam(TeamLivingType::None);
    EXPECT_EQ(weapon->layer(), h->InitLayer());
}

TEST_F(HumanHoldingTest, AHeldWeaponTurnsWithItsHolderAndStaysInTheHand) {
    // Where the weapon reaches from the grip: the pistol's muzzle forward, the
    // katana's blade (its middle) up; picked up facing either way, then turned.
    struct Case {
        ObjectID id;
        CategoryItemType category;
    };
    for (const Case& c : {Case{ObjectID::Pistol, CategoryItemType::FireArm}, Case{ObjectID::Katana, CategoryItemType::Stabbing}}) {
        for (bool pickedFacingLeft : {false, true}) {
            SCOPED_TRACE(EnumToString(c.id) + (pickedFacingLeft ? " picked up facing left" : " picked up facing right"));
            HumanController* h = PlaceStanding(ObjectID::MetalMan);
            ASSERT_NE(h, nullptr);
            if (pickedFacingLeft) {
                // Turned before the weapon is spawned, with half a second to settle, so that the
                // pick-up itself happens facing left.
                Part(*h, nullptr).Flip();
                host->RunSeconds(0.5);
            }
            Drop(c.category, c.id, {LowerBody(*h).x + (pickedFacingLeft ? -0.4f : 0.4f), LowerBody(*h).y});
            ry::GameObject* weapon = gm->allObjects().back().Get();
            Part(*h, nullptr).Active();
            ASSERT_TRUE(h->IsHoldWeapon());
            // Turn 0 checks the weapon as it was picked up, turn 1 after one flip. The flip that
            // ends turn 1 is not checked.
            for (int turn = 0; turn < 2; ++turn) {
                host->RunSeconds(1);
                const float facing = h->gameObject().localScale().x > 0 ? 1.0f : -1.0f;
                ry::GameObject* grip = weapon->FindRecursive("pointHandHold");
                EXPECT_LT(GripGap(*h, *weapon), 0.05f) << "in the hand, turn " << turn;
                if (c.id == ObjectID::Pistol) {
                    const float ahead = weapon->FindRecursive("pointSpawnBullet")->position().x - grip->position().x;
                    // Multiplying by the facing makes one test serve both ways: facing left with
                    // the muzzle 0.3 to the left of the grip gives -0.3 * -1 = 0.3, above zero.
                    EXPECT_GT(ahead * facing, 0) << "the muzzle points the way the human faces, turn " << turn;
                } else {
                    // Up is the same for either facing, so no sign is applied; a flip that turned
                    // the blade over would make this difference negative.
                    EXPECT_GT(weapon->position().y - grip->position().y, 0.05f) << "the blade points up, turn " << turn;
                }
                Part(*h, nullptr).Flip();
            }
            gm->ResetGame();
            host->RunFrames(2);
        }
    }
}

TEST_F(HumanHoldingTest, AnAccessoryWithinReachIsPutOnBeforeAnyWeapon) {
    HumanController* h = StandingWith(ObjectID::Pistol, CategoryItemType::FireArm, 0.4f);
    ASSERT_NE(h, nullptr);
    ry::GameObject* pistol = gm->allObjects().back().Get();
    // Placed as far to the left as the pistol is to the right, so nearness does not explain why
    // the accessory is taken first.
    ry::GameObject* accessory =
        Drop(CategoryItemType::FireArm, ObjectID::OpticBlast, {LowerBody(*h).x - 0.4f, LowerBody(*h).y});
    ASSERT_NE(accessory, nullptr);
    Part(*h, "LowerBody").Active();
    EXPECT_FALSE(h->IsHoldWeapon()) << "the accessory first";
    EXPECT_EQ(h->AccessoryOn(h->gameObject()), accessory);
    EXPECT_EQ(accessory->parent(), &h->gameObject());
    // Once worn it has no body of its own and moves as a child of the head.
    EXPECT_EQ(accessory->GetComponent<ry::RigidBody>(), nullptr);
    EXPECT_EQ(accessory->layer(), h->gameObject().layer());

    // The head is taken: the next Active picks the pistol up.
    Part(*h, "LowerBody").Active();
    EXPECT_EQ(h->HoldingWeapon(), pistol);

    auto* worn = accessory->GetComponent<TestAccessory>();
    h->AutoAttack(true);
    EXPECT_EQ(worn->actives, 1) << "an attacking human uses its accessories";
    h->AutoAttack(false);
    // At least one and not exactly one: the test does not fix how often an accessory is told to
    // stop.
    EXPECT_GE(worn->deactives, 1);

    // Destroyed with the human, accessories and all.
    ry::Ref<ry::GameObject> wornRef = accessory;
    // Only the root is destroyed; the accessory, as its child, has to go with it. The Ref turns
    // false when its object is gone, which a raw pointer could not show.
    ry::Destroy(&h->gameObject());
    host->RunFrames(2);
    EXPECT_FALSE(wornRef);
}

TEST_F(HumanHoldingTest, AThrownWeaponIsThrownWhenAutoAttackIsSwitchedEitherWay) {
    // `on` also stands for the expected direction. Switched on, the human faces right and both
    // throw and hand velocity are positive; switched off, it is flipped first and neither may be
    // positive.
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "switched on" : "switched off");
        HumanController* h = StandingWith(ObjectID::Aquila, CategoryItemType::Stabbing, 0.4f);
        ASSERT_NE(h, nullptr);
        ry::GameObject* axe = gm->allObjects().back().Get();
        Part(*h, nullptr).Active();
        ASSERT_TRUE(h->IsHoldWeapon());
        if (!on) Part(*h, nullptr).Flip();
        // Switching off counts as a throw too, although this human was not attacking before.
        Part(*h, nullptr).AutoAttack(on);
        auto* thrown = axe->GetComponent<TestThrownWeapon>();
        // Exactly one throw per switch; as an ASSERT it also guards the access to throws[0] below.
        ASSERT_EQ(thrown->throws.size(), 1u);
        EXPECT_EQ(thrown->throws[0] > 0, on) << "thrown in the holder's facing";
        EXPECT_FALSE(h->IsHoldWeapon()) << "the human lets go of it";
        EXPECT_FALSE(h->IsAutoAttacking());
        auto* hand = h->gameObject().FindRecursive("HandBack")->GetComponent<ry::RigidBody>();
        // Read without running a frame since the order, so this is the push given by the throw and
        // not a later swing of the arm.
        EXPECT_EQ(hand->velocity().x > 0, on) << "the hand follows through";
        gm->ResetGame();
        host->RunFrames(2);
    }
}

// A metal human whose template lost the back hand's hold point.
class BrokenHandTest : public HumanHoldingTest {
protected:
    // Keeps the base templates, then writes a changed MetalMan into the test's asset directory.
    // The shipped template is only read.
    void WriteTestTemplates() override {
        HumanHoldingTest::WriteTestTemplates();
        std::ifstream in(std::string(RAGYARD_ASSET_SOURCE_DIR) + "/templates/Items/MetalMan.json");
        // Parsed without exceptions and with comments allowed; bad JSON gives a discarded value,
        // which the next line turns into a test failure.
        nlohmann::json human = nlohmann::json::parse(in, nullptr, false, true);
        ASSERT_FALSE(human.is_discarded());
        // Taken by reference, so that the change to the hand's children lands in `human` itself.
        // The other parts are left as they are.
        for (nlohmann::json& part : human["children"]) {
            if (part.value("name", "") != "HandBack") continue;
            nlohmann::json kept = nlohmann::json::array();
            for (const nlohmann::json& c : part["children"])
                if (c.value("name", "") != "pointHoldWeapon") kept.push_back(c);
            part["children"] = kept;
        }
        std::ofstream(assetDir + "/templates/Items/MetalMan.json") << human.dump();
        // Earlier tests of this run have the shipped human cached.
        ry::ClearTemplateCache();
    }
    void TearDown() override {
        HumanHoldingTest::TearDown();
        ry::ClearTemplateCache();  // the next test gets the shipped human back
    }
};

TEST_F(BrokenHandTest, AHumanWithoutAHoldPointSaysSoAndPicksNothingUp) {
    HumanController* h = StandingWith(ObjectID::Pistol, CategoryItemType::FireArm, 0.4f);
    ASSERT_NE(h, nullptr);
    bool told = false;
    // Both texts must be in the same error entry: the template's name and the path of the missing
    // child. Two entries with one half each do not count.
    for (const auto& entry : logs)
        told = told || (entry.level == ry::LogLevel::Error && entry.text.find("MetalMan") != std::string::npos &&
                        entry.text.find("\"pointHoldWeapon\" under \"HandBack\"") != std::string::npos);
    EXPECT_TRUE(told) << "the broken template is named with what it lacks";
    Part(*h, nullptr).Active();
    EXPECT_FALSE(h->IsHoldWeapon());
    Part(*h, nullptr).AutoAttack(true);
    host->RunSeconds(1);
    // With no weapon to lose, the fight stays on, whereas a weapon destroyed in the hands ends it.
    EXPECT_TRUE(h->IsAutoAttacking()) << "it still fights with its fists";
}

}  // namespace
}  // namespace game::testing
