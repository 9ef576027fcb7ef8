// The special weapons from their shipped templates: the gravity gun carries a
// crate weightless and drops it with its gravity back (also when the gun is
// deleted, and it lets go of a body part whose human is deleted), the chainsaw
// bites at once and then a tenth as hard every para1 seconds until the touch
// ends or the saw stops, the flamethrower spares its holder, the tesla bolt
// stops at the first thing in reach, and the sonic gun fires three waves.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/physics/joints.hpp"
#include "engine/render/particles_emitter.hpp"
#include "game/core/config/layermask_config.hpp"
#include "game/weapons/chain_saw_controller.hpp"
#include "game/weapons/flame_thrower.hpp"
#include "game/weapons/gravity_gun_controller.hpp"
#include "game/weapons/sonic_bullet_controller.hpp"
#include "game/weapons/sonic_gun_controller.hpp"
#include "game/weapons/tesla_gun_controller.hpp"
#include "weapon_scene.hpp"

namespace game {
namespace {

using testing::HitRecorder;
using testing::WeaponScene;

// These three values are copies of the weapons' data rows, so a change to a row has to be repeated
// here or the damage, timing and reach checks below fail.
constexpr float kSawDamage = 40;    // the Chainsaw row
constexpr float kSawTick = 0.25f;   // its para1
constexpr float kTeslaReach = 5;    // the TeslaGun row's para3

int Layer(std::string_view name) { return LayermaskConfig::LayerOf(name); }

// An item that counts what a saw tells it.
class SawLog : public HitRecorder {
public:
    // A call with a null source is not counted, so an expected count also proves that the saw
    // named itself as the source.
    void SawTrigger(ry::Vec2, ry::Object* source) override { triggers += source != nullptr; }
    void SawExit(ry::Object* source) override { exits += source != nullptr; }
    void StartBurn() override { ++burns; }
    int triggers = 0, exits = 0, burns = 0;
};

class SpecialWeaponsTest : public ::testing::Test {
protected:
    // Gives null both when the template cannot be spawned and when its root has no T, so a test
    // should check the result before relying on it.
    template <class T>
    T* Item(const std::string& id, ry::Vec2 at = {0, 0}) {
        ry::GameObject* go = world.Spawn("Items/" + id, at);
        return go ? go->GetComponent<T>() : nullptr;
    }

    // A crate-like item with gravity, its own data row's mass.
    HitRecorder* Crate(ry::Vec2 at, int layer = -1) {
        HitRecorder* crate = world.Target(at, {0.4f, 0.4f}, layer);
        // The release checks compare against a gravity scale of exactly 1, so the crate has to
        // start with that value.
        crate->gameObject().GetComponent<ry::RigidBody>()->SetGravityScale(1);
        return crate;
    }

    // Builds a weightless box around a T. The object is created inactive and switched on last, so
    // layer, position, body, collider and object ID are all set before the component goes live.
    template <class T = SawLog>
    T* Logged(ry::Vec2 at, ry::Vec2 size, int layer) {
        ry::GameObject* go = world.scene().CreateObject("logged", nullptr, false);
        go->SetLayer(layer);
        go->SetPosition(at);
        go->AddComponent<ry::RigidBody>()->SetGravityScale(0);
        go->AddComponent<ry::BoxCollider>()->SetSize(size);
        auto* t = go->AddComponent<T>();
        t->SetObjectID(ObjectID::Steel);
        go->SetActive(true);
        return t;
    }

    // A static body neither falls nor recoils, which keeps the muzzle where the expected distances
    // assume it to be.
    static void Hold(ry::Component& c) {
        c.gameObject().GetComponent<ry::RigidBody>()->SetBodyType(ry::BodyType::Static);
    }

    void Gravity() { ry::PhysicsWorld::Of(world.scene())->SetGravity({0, -9.81f}); }

    // A contact of `weapon`'s collider on `ownCollider` with `target`, as the physics delivers it.
    static ry::Collision Contact(ry::Component& weapon, ry::GameObject& ownCollider, ry::GameObject& target,
                                 ry::Vec2 point) {
        // Everything is seen from the weapon's side: its own collider and body go in the plain
        // fields, the touched thing in the "other" ones. The collider may sit on a child such as a
        // blade, while the body is taken from the weapon's root. Handing contacts over by call
        // lets a test choose exactly when a touch begins and ends.
        ry::Collision c;
        c.collider = ownCollider.GetComponent<ry::Collider>();
        c.rigidbody = weapon.gameObject().GetComponent<ry::RigidBody>();
        c.otherCollider = target.GetComponent<ry::Collider>();
        c.otherRigidbody = target.GetComponent<ry::RigidBody>();
        c.otherGameObject = &target;
        c.contactCount = 1;
        c.contacts[0].point = point;
        return c;
    }

    WeaponScene world;
};

// --- gravity gun ---------------------------------------------------------------------

TEST_F(SpecialWeaponsTest, TheGravityGunFloatsACrateAndDropsItWithItsGravityBack) {
    auto* gun = Item<GravityGunController>("GravityGun");
    ASSERT_NE(gun, nullptr);
    Hold(*gun);
    ASSERT_NE(gun->Joint(), nullptr);
    EXPECT_FALSE(gun->Joint()->enabled()) << "idle";
    world.host.RunSeconds(1);
    // Gravity comes on just before the crate is made and the gun fires, so the crate has no time
    // to drop out of the line of fire first.
    Gravity();
    HitRecorder* crate = Crate({2.5f, 0});
    auto* body = crate->gameObject().GetComponent<ry::RigidBody>();

    gun->Active();
    world.host.RunSeconds(0.4);
    ASSERT_TRUE(gun->IsHolding());
    EXPECT_EQ(gun->HeldBody(), body);
    EXPECT_TRUE(gun->GetStateAction(ActionObjectType::Active));
    EXPECT_TRUE(crate->IsOffGravity());
    EXPECT_FLOAT_EQ(body->gravityScale(), 0);
    // The height is read after the catch, not taken from the spawn point, because the crate may
    // sink a little before the gun has it.
    const ry::Vec2 held = body->position();
    world.host.RunSeconds(2);
    // Under this gravity two seconds of free fall would be about 19.6 units, so a drift below 0.05
    // can only mean the crate is carried.
    EXPECT_NEAR(body->position().y, held.y, 0.05f) << "it floats where it was caught";
    ASSERT_NE(gun->HoldBeam(), nullptr);
    EXPECT_TRUE(gun->HoldBeam()->activeSelf());
    // The beam's x scale is read directly as a world length, which works because the gun is
    // unscaled and fires along x.
    EXPECT_NEAR(gun->HoldBeam()->localScale().x, body->position().x - gun->PointSpawnBullet()->position().x, 0.01f)
        << "the beam reaches from the muzzle to the crate";

    // Active is a toggle here: the same call that grabbed the crate lets it go, and beam, joint,
    // action state and gravity all have to be reset together.
    gun->Active();
    EXPECT_FALSE(gun->IsHolding());
    EXPECT_FALSE(gun->HoldBeam()->activeSelf());
    EXPECT_FALSE(gun->Joint()->enabled());
    EXPECT_FALSE(gun->GetStateAction(ActionObjectType::Active));
    EXPECT_FALSE(crate->IsOffGravity());
    EXPECT_FLOAT_EQ(body->gravityScale(), 1);
    world.host.RunSeconds(0.5);
    // Half a second of free fall covers about 0.5 * 9.81 * 0.25 = 1.23 units, well beyond the 0.5
    // asked for, and this scene has no ground to stop the crate.
    EXPECT_LT(body->position().y, held.y - 0.5f) << "and falls once let go";
}

// TriggerTarget is called directly, without a shot, so the rules for accepting a target and for
// mirroring it are tested apart from aiming and timing.
TEST_F(SpecialWeaponsTest, TheGravityGunGrabsNothingStaticAndFlippingCarriesTheTargetOver) {
    auto* gun = Item<GravityGunController>("GravityGun");
    ASSERT_NE(gun, nullptr);
    ry::GameObject* ground = world.Ground(-1);
    gun->TriggerTarget(ground->GetComponent<ry::RigidBody>());
    EXPECT_FALSE(gun->IsHolding()) << "the ground";
    gun->TriggerTarget(nullptr);
    EXPECT_FALSE(gun->IsHolding());

    HitRecorder* crate = Crate({1.5f, 0.5f});
    gun->TriggerTarget(crate->gameObject().GetComponent<ry::RigidBody>());
    ASSERT_TRUE(gun->IsHolding());
    // The joint's offset is the target's place relative to the gun at the moment of the grab: gun
    // at (0, 0) and crate at (1.5, 0.5) give (1.5, 0.5).
    EXPECT_NEAR(gun->Joint()->linearOffset().x, 1.5f, 1e-4f);
    EXPECT_NEAR(gun->Joint()->linearOffset().y, 0.5f, 1e-4f);
    gun->Flip();
    EXPECT_NEAR(gun->Joint()->linearOffset().x, -1.5f, 1e-4f);
    // ForceSetScale sets a facing where Flip toggles it. The gun already faces left, so the offset
    // must stay at -1.5; negating it on each call would swing the target back to the right.
    gun->ForceSetScale(false, true);
    EXPECT_NEAR(gun->Joint()->linearOffset().x, -1.5f, 1e-4f) << "already facing left: stays";
    gun->ForceSetScale(true, true);
    EXPECT_NEAR(gun->Joint()->linearOffset().x, 1.5f, 1e-4f);
    // A second grab while holding is ignored.
    HitRecorder* other = Crate({-1, 0});
    // The first target has to survive a second grab, since replacing it without a release would
    // leave that crate weightless.
    gun->TriggerTarget(other->gameObject().GetComponent<ry::RigidBody>());
    EXPECT_EQ(gun->HeldBody(), crate->gameObject().GetComponent<ry::RigidBody>());
    EXPECT_FALSE(other->IsOffGravity());
}

// The gun is destroyed with no release beforehand, so its own teardown has to hand the gravity
// back.
TEST_F(SpecialWeaponsTest, DeletingTheGravityGunWhileItHoldsGivesTheTargetItsGravityBack) {
    auto* gun = Item<GravityGunController>("GravityGun");
    HitRecorder* crate = Crate({1.5f, 0});
    gun->TriggerTarget(crate->gameObject().GetComponent<ry::RigidBody>());
    ASSERT_TRUE(crate->IsOffGravity());
    ry::Destroy(&gun->gameObject());
    // Destruction is given two frames to run through before the crate is looked at.
    world.host.RunFrames(2);
    EXPECT_FALSE(crate->IsOffGravity());
    EXPECT_FLOAT_EQ(crate->gameObject().GetComponent<ry::RigidBody>()->gravityScale(), 1);
    // A scale of 1 alone could belong to a crate still marked as off gravity. Setting a different
    // value and seeing it reach the body shows that the mark is gone too.
    crate->ChangeGravity(0.5f);
    EXPECT_FLOAT_EQ(crate->gameObject().GetComponent<ry::RigidBody>()->gravityScale(), 0.5f)
        << "gravity changes count again";
}

TEST_F(SpecialWeaponsTest, TheGravityGunLetsGoOfABodyPartWhoseHumanIsDeleted) {
    auto* gun = Item<GravityGunController>("GravityGun");
    // A body part is no item: nobody tells the gun it is going.
    ry::GameObject* human = world.scene().CreateObject("human");
    // The arm is a child of the human and is switched on once its body and collider exist.
    // Destroying the parent then takes the arm along without the gun being called.
    ry::GameObject* part = world.scene().CreateObject("arm", human, false);
    part->SetPosition({1.5f, 0});
    part->AddComponent<ry::RigidBody>();
    part->AddComponent<ry::BoxCollider>()->SetSize({0.1f, 0.4f});
    part->SetActive(true);
    gun->TriggerTarget(part->GetComponent<ry::RigidBody>());
    ASSERT_TRUE(gun->IsHolding());
    ry::Destroy(human);
    world.host.RunFrames(3);
    EXPECT_FALSE(gun->IsHolding());
    EXPECT_FALSE(gun->Joint()->enabled());
    // The joint must drop its reference as well as being disabled, or it would still point at a
    // body that no longer exists.
    EXPECT_EQ(gun->Joint()->connectedBody(), nullptr);
    EXPECT_FALSE(gun->GetStateAction(ActionObjectType::Active));
}

// Here the joint component alone is destroyed while gun and crate live on. The gun has to notice
// the loss and end the hold, or the crate would stay weightless with nothing carrying it.
TEST_F(SpecialWeaponsTest, AGravityGunWhoseJointGoesDropsItsTarget) {
    auto* gun = Item<GravityGunController>("GravityGun");
    HitRecorder* crate = Crate({1.5f, 0});
    gun->TriggerTarget(crate->gameObject().GetComponent<ry::RigidBody>());
    ry::Destroy(gun->Joint());
    world.host.RunFrames(3);
    EXPECT_FALSE(gun->IsHolding());
    EXPECT_FALSE(crate->IsOffGravity());
}

// --- chainsaw -----------------------------------------------------------------------

TEST_F(SpecialWeaponsTest, TheChainsawBitesAtOnceThenATenthEveryTickUntilTheTouchEnds) {
    auto* saw = Item<ChainSawController>("Chainsaw");
    ASSERT_NE(saw, nullptr);
    Hold(*saw);
    EXPECT_FLOAT_EQ(saw->delayDamage, kSawTick);
    // The tag on the blade colliders follows the motor: "Untagged" while stopped, "Saw" once
    // Active has run.
    ASSERT_EQ(saw->SawColliders().size(), 3u);
    for (auto& blade : saw->SawColliders()) EXPECT_EQ(blade->gameObject().tag(), "Untagged") << "starts stopped";
    // The log stands at x = 3 while the contact point is given as x = 0.7: the touch is one the
    // test delivers by hand, not one that comes from the two overlapping.
    SawLog* log = Logged({3, 0}, {0.3f, 0.3f}, Layer(LayermaskConfig::Layer_Weapon));
    ry::GameObject* blade = saw->gameObject().FindRecursive("saw");
    const ry::Collision touch = Contact(*saw, *blade, log->gameObject(), {0.7f, 0});

    // A touch that arrives while the saw is stopped must leave no open contact behind, so it has
    // to be delivered again after Active.
    saw->OnCollisionEnter(touch);
    EXPECT_TRUE(log->hits.empty()) << "a stopped saw does not bite";
    EXPECT_EQ(saw->OpenContacts(), 0u);

    saw->Active();
    for (auto& b : saw->SawColliders()) EXPECT_EQ(b->gameObject().tag(), "Saw");
    saw->OnCollisionEnter(touch);
    ASSERT_EQ(log->hits.size(), 1u);
    EXPECT_FLOAT_EQ(log->hits[0].damage, kSawDamage);
    EXPECT_EQ(log->hits[0].source, SourceTakeDamage::Trigger);
    EXPECT_EQ(log->triggers, 1);
    // The same pair of colliders is reported twice. A second entry would add another full bite and
    // a second timer, giving 1 + 1 + 2 * 4 = 10 hits below instead of 5.
    saw->OnCollisionEnter(touch);
    EXPECT_EQ(log->hits.size(), 1u) << "one entry per pair of colliders";
    EXPECT_EQ(saw->OpenContacts(), 1u);

    // Ticks fall due at 0.25, 0.5, 0.75 and 1.0 s. The extra 0.02 s lets the last one run and
    // still ends well before 1.25 s, so the first bite plus four ticks make five hits of 40, 4, 4,
    // 4 and 4.
    world.host.RunSeconds(4 * kSawTick + 0.02);
    ASSERT_EQ(log->hits.size(), 5u);
    for (size_t i = 1; i < log->hits.size(); ++i) EXPECT_FLOAT_EQ(log->hits[i].damage, kSawDamage / 10);

    saw->OnCollisionExit(touch);
    EXPECT_EQ(log->exits, 1);
    EXPECT_EQ(saw->OpenContacts(), 0u);
    // One more second would hold four further ticks if the timer were still running.
    world.host.RunSeconds(1);
    EXPECT_EQ(log->hits.size(), 5u) << "the touch has ended";
}

// No OnCollisionExit is delivered in this test, so Deactive itself has to close the touches, tell
// the targets and return the effects.
TEST_F(SpecialWeaponsTest, StoppingTheChainsawMidCutClosesEveryTouch) {
    auto* saw = Item<ChainSawController>("Chainsaw");
    Hold(*saw);
    SawLog* steel = Logged({3, 0}, {0.3f, 0.3f}, Layer(LayermaskConfig::Layer_Weapon));
    SawLog* flesh = Logged({3, 1}, {0.3f, 0.3f}, Layer(LayermaskConfig::Layer_Weapon));
    steel->material = MaterialType::Metal;
    saw->Active();
    // Two blade colliders on two targets make two separate entries, each with its own effect and
    // timer.
    saw->OnCollisionEnter(Contact(*saw, *saw->gameObject().FindRecursive("saw"), steel->gameObject(), {0.7f, 0}));
    saw->OnCollisionEnter(Contact(*saw, *saw->gameObject().FindRecursive("saw_top"), flesh->gameObject(), {0.7f, 0}));
    ASSERT_EQ(saw->OpenContacts(), 2u);
    std::vector<ry::GameObject*> effects;
    // The effects are found by name among the scene's roots and their pointers kept before the saw
    // stops, because afterwards they should still exist but be inactive.
    for (int i = 0; i < world.scene().rootCount(); ++i)
        if (world.scene().root(i)->name().find("SparkParticleLoop") != std::string::npos ||
            world.scene().root(i)->name().starts_with("bloodSplash"))
            effects.push_back(world.scene().root(i));
    ASSERT_EQ(effects.size(), 2u) << "sparks off the steel, blood off the flesh";

    saw->Deactive();
    EXPECT_EQ(saw->OpenContacts(), 0u);
    EXPECT_EQ(steel->exits, 1);
    EXPECT_EQ(flesh->exits, 1);
    for (ry::GameObject* e : effects) EXPECT_FALSE(e->activeSelf()) << e->name() << " went back to its pool";
    // The sum is taken after the stop. With 0.25 s ticks, two timers left running would add about
    // eight hits in the next second.
    const size_t hits = steel->hits.size() + flesh->hits.size();
    world.host.RunSeconds(1);
    EXPECT_EQ(steel->hits.size() + flesh->hits.size(), hits) << "no timer outlives the chain";
}

// The touched object goes without an exit call, so the saw has to drop the entry by itself. Two
// tick lengths are allowed for that; an entry that stayed would leave a timer working on a
// destroyed target.
TEST_F(SpecialWeaponsTest, TheChainsawForgetsATouchedThingThatIsDeleted) {
    auto* saw = Item<ChainSawController>("Chainsaw");
    Hold(*saw);
    SawLog* log = Logged({3, 0}, {0.3f, 0.3f}, Layer(LayermaskConfig::Layer_Weapon));
    saw->Active();
    saw->OnCollisionEnter(Contact(*saw, *saw->gameObject().FindRecursive("saw"), log->gameObject(), {0.7f, 0}));
    ry::Destroy(&log->gameObject());
    world.host.RunSeconds(2 * kSawTick + 0.02);
    EXPECT_EQ(saw->OpenContacts(), 0u);
}

TEST_F(SpecialWeaponsTest, TheChainsawGrindsEachMaterialWithItsOwnEffect) {
    struct Case {
        MaterialType material;
        std::optional<PrefabName> effect;
    };
    // GrindEffect is static, so the mapping is checked without spawning a saw. Fabric and None
    // give an empty optional, which callers have to handle as "no effect".
    const Case cases[] = {{MaterialType::Meat, PrefabName::BloodSplash},
                          {MaterialType::Plastic, PrefabName::PlasticSparkLoop},
                          {MaterialType::Wood, PrefabName::WoodSparkLoop},
                          {MaterialType::Metal, PrefabName::MetalSparkLoop},
                          {MaterialType::Concrete, PrefabName::BrickSparkLoop},
                          {MaterialType::Fabric, std::nullopt},
                          {MaterialType::None, std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(ChainSawController::GrindEffect(c.material), c.effect) << DescribeEnum(c.material);
}

// --- flamethrower -------------------------------------------------------------------

TEST_F(SpecialWeaponsTest, AFlamethrowerHeldByAHumanDoesNotSetItsHolderAlight) {
    auto* flamer = Item<FlameThrower>("Flamethrowers");
    ASSERT_NE(flamer, nullptr);
    Hold(*flamer);
    ASSERT_NE(flamer->FireParticle(), nullptr);
    EXPECT_FALSE(flamer->FireParticle()->activeSelf()) << "starts shut";
    const int holder = Layer(LayermaskConfig::Layer_Human3);
    // The holder's arm right in the stream, a stranger further along it.
    SawLog* arm = Logged({1.0f, 0.06f}, {0.3f, 0.6f}, holder);
    // Both boxes are at the same height and the arm is nearer: it spans x = 0.85 to 1.15, the
    // stranger 1.85 to 2.15. The flames must therefore pass through the arm to reach the stranger.
    SawLog* stranger = Logged({2.0f, 0.06f}, {0.3f, 0.6f}, Layer(LayermaskConfig::Layer_Human4));
    flamer->HumanPickup(holder, nullptr);
    EXPECT_EQ(flamer->FlameMask() & LayermaskConfig::MaskOf(LayermaskConfig::Layer_Human3), 0u);
    // The other layer's bit is checked as well, because a mask cleared completely would pass the
    // holder's check yet burn nobody.
    EXPECT_NE(flamer->FlameMask() & LayermaskConfig::MaskOf(LayermaskConfig::Layer_Human4), 0u);

    flamer->Active();
    EXPECT_TRUE(flamer->GetStateAction(ActionObjectType::Active));
    world.host.RunSeconds(1);
    EXPECT_EQ(arm->burns, 0);
    EXPECT_GT(stranger->burns, 0) << "the flames pass the holder and reach the next man";

    flamer->Deactive();
    EXPECT_FALSE(flamer->FireParticle()->activeSelf());
    // Dropping the weapon has to undo the layer exclusion made at pickup, or a later user's flames
    // would go on sparing the previous holder.
    flamer->HumanDrop();
    EXPECT_NE(flamer->FlameMask() & LayermaskConfig::MaskOf(LayermaskConfig::Layer_Human3), 0u)
        << "dropped, its flames touch everyone again";
}

// --- tesla gun ----------------------------------------------------------------------

TEST_F(SpecialWeaponsTest, TheTeslaBoltStopsAtTheFirstThingInReachAndIsDrawnThatLong) {
    struct Case {
        const char* what;
        float targetX;  // 0: no target
        bool heldBySameLayer;
        float drawn;
    };
    // The muzzle is at x = 0.45.
    const Case cases[] = {
        {"a target in reach", 2.45f, false, 2.0f - 0.15f},
        {"nothing in reach", 0, false, kTeslaReach},
        {"a target just out of reach", 0.45f + kTeslaReach + 0.2f, false, kTeslaReach},
        {"a team mate of the holder", 2.45f, true, kTeslaReach},
    };
    // The bolt is measured from the muzzle to the target's near face. A target centred at 2.45 and
    // 0.3 wide begins at 2.30, which is 1.85 from the muzzle at 0.45. The one centred at 5.65
    // begins at 5.50, a distance of 5.05, so it lies just beyond the reach of 5 and the bolt is
    // drawn at full length.
    for (const Case& c : cases) {
        // A new scene for each case keeps an earlier target from standing in the next bolt's way.
        WeaponScene scene;
        ry::GameObject* go = scene.Spawn("Items/TeslaGun");
        auto* tesla = go->GetComponent<TeslaGunController>();
        go->GetComponent<ry::RigidBody>()->SetBodyType(ry::BodyType::Static);
        const int layer = Layer(LayermaskConfig::Layer_Human2);
        HitRecorder* target = c.targetX > 0 ? scene.Target({c.targetX, 0}, {0.3f, 1.0f}, c.heldBySameLayer ? layer : -1)
                                             : nullptr;
        // Picking the gun up with the target's own layer makes the two team mates, so the bolt
        // should ignore a target it would otherwise strike at 1.85.
        if (c.heldBySameLayer) tesla->HumanPickup(layer, nullptr);
        scene.host.RunFrames(1);
        tesla->Active();
        EXPECT_NEAR(tesla->BoltLength(), c.drawn, 0.01f) << c.what;
        if (target) {
            // Whether a hit is expected follows from the drawn length: anything shorter than the
            // full reach means something stopped the bolt.
            const bool struck = c.drawn < kTeslaReach;
            EXPECT_EQ(target->hits.size(), struck ? 1u : 0u) << c.what;
            if (struck) {
                EXPECT_FLOAT_EQ(target->hits[0].damage, 80) << "the row's damage at size 1";
                EXPECT_EQ(target->bleeds.size(), 1u);
            }
        }
    }
}

TEST_F(SpecialWeaponsTest, TheTeslaGunFiresEveryTickWhileHeld) {
    auto* tesla = Item<TeslaGunController>("TeslaGun");
    Hold(*tesla);
    HitRecorder* target = world.Target({2.45f, 0});
    // Heavy, so that the knock-back does not carry it out of reach.
    target->gameObject().GetComponent<ry::RigidBody>()->SetMass(1000);
    tesla->HoldActive();
    world.host.RunSeconds(1.0);
    tesla->StopHoldActive();
    // At once, then every 0.35 s: 0, 0.35, 0.7.
    EXPECT_GE(target->hits.size(), 3u);
    // The next shot would fall due at 1.05 s, just after the run ends, so the upper bound leaves
    // room for one shot more than the three listed.
    EXPECT_LE(target->hits.size(), 4u);
    const size_t hits = target->hits.size();
    // Another second is long enough for at least two more shots, so an unchanged count shows that
    // the release ended the firing.
    world.host.RunSeconds(1.0);
    EXPECT_EQ(target->hits.size(), hits);
}

// --- sonic gun ----------------------------------------------------------------------

TEST_F(SpecialWeaponsTest, TheSonicGunFiresThreeWavesATenthOfASecondApartAndKicksOnce) {
    auto* sonic = Item<SonicGunController>("SonicGun");
    ASSERT_NE(sonic, nullptr);
    EXPECT_FLOAT_EQ(sonic->forceImpact, 400);
    world.host.RunSeconds(1);
    // Inactive roots are skipped, so waves waiting in a pool do not count as fired.
    auto waves = [&] {
        int n = 0;
        for (int i = 0; i < world.scene().rootCount(); ++i)
            n += world.scene().root(i)->activeInHierarchy() && world.scene().root(i)->name().starts_with("sonicWave");
        return n;
    };
    sonic->Active();
    // The shot time is kept right after the first wave, so that any later wave that registers as a
    // new attack shows up as a difference.
    const double shot = sonic->LastTimeAttack();
    EXPECT_EQ(waves(), 1);
    EXPECT_TRUE(sonic->IsBursting());
    // Waves are due at 0, 0.1 and 0.2 s. Stopping at 0.11 s and then at 0.21 s looks just after
    // the second and the third, so a wave that comes too early or too late changes the count.
    world.host.RunSeconds(0.11);
    EXPECT_EQ(waves(), 2);
    world.host.RunSeconds(0.1);
    EXPECT_EQ(waves(), 3);
    EXPECT_FALSE(sonic->IsBursting());
    EXPECT_EQ(sonic->LastTimeAttack(), shot) << "the later waves neither kick nor restart the cooldown";
    // Unlike the lambda above, this loop does not ask whether a wave is active. A wave with no
    // collider, or with a disabled one, counts as not solid.
    int solid = 0;
    for (int i = 0; i < world.scene().rootCount(); ++i)
        if (world.scene().root(i)->name().starts_with("sonicWave"))
            if (auto* c = world.scene().root(i)->GetComponent<ry::Collider>(); c && c->enabled()) ++solid;
    EXPECT_EQ(solid, 1) << "only the first wave can touch anything";
}

}  // namespace
}  // namespace game
