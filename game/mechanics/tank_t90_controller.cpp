/*
 * Runs a tank that aims and fires two guns by itself. Active starts a looping tween whose laps
 * call Retarget, which picks a target and stores an angle for each gun, and whose updates call
 * AimStep, which turns one gun towards its stored angle and fires through FireGun. Angles are kept
 * in the world's sense, relative to the way the hull faces, so Flip has to negate limits, current
 * and target angles together. Health running out leads to BreakTank, which ends the loop and sets
 * the flag that blocks further shots.
 */
#include "game/mechanics/tank_t90_controller.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/particles_emitter.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/resources/component_registry.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/core/config/layermask_config.hpp"
#include "game/core/simple_pool.hpp"
#include "game/mechanics/tank_tracks.hpp"
#include "game/mechanics/vehicle_data.hpp"
#include "game/mechanics/vehicle_part.hpp"
#include "game/mechanics/vehicle_prefabs.hpp"
#include "game/objects/i_bullet.hpp"
#include "game/objects/i_live_object.hpp"
#include "game/objects/item_stand_ins.hpp"

namespace game {

namespace {

// A row without a usable para4 still gives a tank that can be destroyed.
constexpr float kFallbackHealth = 1000.0f;
// Rotation changes on the game clock and the game clock's sums differ by a
// hair; that much early still counts as cooled down.
constexpr double kClockSlack = 1e-4;

std::string Describe(const ry::GameObject& go) { return "tank \"" + go.name() + "\""; }

// Degrees from one direction to the other, counterclockwise positive, within -180 to 180. The
// vectors need not be unit length: (1, 0) to (0, 2) has cross 2 and dot 0, giving 90.
float SignedAngle(ry::Vec2 from, ry::Vec2 to) {
    const float cross = from.x * to.y - from.y * to.x;
    const float dot = from.x * to.x + from.y * to.y;
    return std::atan2(cross, dot) * ry::kRad2Deg;
}

}  // namespace

// --- creation --------------------------------------------------------------------------

void TankT90Controller::Awake() {
    FindParts();
    bulletMainGunPrefab = VehiclePrefab(PrefabName::BulletNavalTurret);
    bulletMiniGunPrefab = VehiclePrefab(PrefabName::BulletAk47);
    BaseVehicleController::Awake();
    currentHealth = kFallbackHealth;
    // Assigned directly rather than through SetHealth, so loading the value neither logs nor
    // breaks the tank.
    if (auto row = ReadDataRow())
        currentHealth = ReadVehiclePara(row->para4, "para4", kFallbackHealth, {0.0f, 1e9f, true}, gameObject(), objectID);
    SetUpTracks();
    // Room for the two guns and the hull, so that filling the list for each shot does not
    // allocate.
    excludeShooter_.reserve(3);
}

void TankT90Controller::FindParts() {
    mainGun_ = FindGun("mainGun");
    miniGun_ = FindGun("mingun");
    trMainGun = mainGun_.transform;
    trMiniGun = miniGun_.transform;
    pointFindTarget = gameObject().FindRecursive("pointFindTarget");
    if (pointFindTarget) {
        // The marker's local x doubles as the search radius; the template value is kept so that
        // Resize can scale from it.
        findTargetLocalX_ = pointFindTarget->localPosition().x;
        radiusAutoAttack = findTargetLocalX_;
    } else {
        ry::LogError(Describe(gameObject()) + ": the template has no \"pointFindTarget\"; it looks from its centre");
    }
    breakEffect = gameObject().FindRecursive("breakEffect");
    if (breakEffect) breakEffect->SetActive(false);
}

// A missing gun comes back with an empty transform, which the aiming and firing code checks before
// using it.
TankT90Controller::Gun TankT90Controller::FindGun(const char* name) {
    Gun gun;
    gun.transform = gameObject().FindRecursive(name);
    if (!gun.transform) {
        ry::LogError(Describe(gameObject()) + ": the template has no \"" + name + "\"; that gun never fires");
        return gun;
    }
    gun.pointSpawnBullet = gun.transform->FindRecursive("pointSpawnBullet");
    // Falling back to the gun itself means that a gun with a transform also has a spawn point,
    // which FireGun relies on when it dereferences it.
    if (!gun.pointSpawnBullet) gun.pointSpawnBullet = gun.transform;
    if (ry::GameObject* muzzle = gun.transform->FindRecursive("MuzzleParticle"))
        gun.muzzle = muzzle->GetComponent<ry::ParticleEmitter>();
    gun.sound = gun.transform->GetComponent<ry::AudioSource>();
    gun.animator = gun.transform->GetComponent<ry::Animator>();
    return gun;
}

void TankT90Controller::SetUpTracks() {
    auto body = [this](const char* name) -> ry::RigidBody* {
        ry::GameObject* go = gameObject().FindRecursive(name);
        return go ? go->GetComponent<ry::RigidBody>() : nullptr;
    };
    std::vector<ry::Ref<ry::GameObject>> wheels;
    for (const char* name : {"midWheel0", "midWheel1", "midWheel2", "midWheel3", "midWheel4", "midWheel5",
                             "backWheel", "frontWheel"})
        if (ry::GameObject* w = gameObject().FindRecursive(name)) wheels.emplace_back(w);
    std::vector<ry::Ref<ry::GameObject>> chains;
    // The first child is what slides; the named chain object stays put as its frame.
    for (const char* name : {"midChain", "frontChain", "backChain"})
        if (ry::GameObject* c = gameObject().FindRecursive(name); c && c->childCount() > 0) chains.emplace_back(c->child(0));
    auto* tracks = gameObject().GetComponent<TankTracks>();
    if (!tracks) tracks = gameObject().AddComponent<TankTracks>();
    tracks->SetUp(body("midWheelFirst"), body("midWheelLast"), std::move(wheels), std::move(chains));
    tracks_ = tracks;
}

void TankT90Controller::CreateMainHighlightObject() {
    BaseObjectController::CreateMainHighlightObject();
    // Sprites under a VehiclePart, the treads and the highlight itself are passed over; the rest
    // get an overlay that stays hidden until ShowHighLight.
    for (ry::SpriteRenderer* sprite : gameObject().GetComponentsInChildren<ry::SpriteRenderer>(true)) {
        ry::GameObject& go = sprite->gameObject();
        const ry::GameObject* parent = go.parent();
        const bool tread = parent && (parent->name() == "midChain" || parent->name() == "frontChain" ||
                                      parent->name() == "backChain");
        // The hull has the base's silhouette; parts have their own.
        if (tread || go.name() == "mainSprite" || go.name() == "highlight" || go.GetComponentInParent<VehiclePart>())
            continue;
        ry::GameObject* overlay = CreateHighLightSprite(*sprite);
        overlay->SetActive(false);
        goHightLightChilds.emplace_back(overlay);
    }
}

void TankT90Controller::ShowHighLight(ry::Color colorOverlay) {
    BaseVehicleController::ShowHighLight(colorOverlay);
    for (const auto& go : goHightLightChilds) {
        // An overlay already showing is left alone, so its colour is set only at the moment it is
        // switched on.
        if (!go || go->activeSelf()) continue;
        go->SetActive(true);
        if (auto* r = go->GetComponent<ry::SpriteRenderer>()) r->SetColor(colorOverlay);
    }
}

void TankT90Controller::HideHighLight() {
    BaseVehicleController::HideHighLight();
    for (const auto& go : goHightLightChilds)
        if (go && go->activeSelf()) go->SetActive(false);
}

void TankT90Controller::OnDestroy() {
    tweenAutoAttack.Kill();
    BaseVehicleController::OnDestroy();
}

void TankT90Controller::ReadFields(ry::FieldReader& f, TankT90Controller& c) {
    BaseObjectController::ReadFields(f, c);
    c.minAngleMainGun = f.Float("minAngleMainGun", c.minAngleMainGun);
    c.maxAngleMainGun = f.Float("maxAngleMainGun", c.maxAngleMainGun);
    c.minAngleMiniGun = f.Float("minAngleMiniGun", c.minAngleMiniGun);
    c.maxAngleMiniGun = f.Float("maxAngleMiniGun", c.maxAngleMiniGun);
    // AngleTo hands these limits to std::clamp, which requires the lower not to exceed the upper.
    // Equal limits are allowed and fix the gun at one angle.
    if (c.minAngleMainGun > c.maxAngleMainGun) f.Error("maxAngleMainGun", "must not be below minAngleMainGun");
    if (c.minAngleMiniGun > c.maxAngleMiniGun) f.Error("maxAngleMiniGun", "must not be below minAngleMiniGun");
}

// --- health ----------------------------------------------------------------------------

void TankT90Controller::TakeDamage(float _damage, ry::Vec2, SourceTakeDamage) {
    // A NaN would stick in the health and make the test for zero false from then on, so the tank
    // could no longer be destroyed by damage.
    if (!std::isfinite(_damage)) return;
    SetHealth(currentHealth - _damage);
}

// Raising the health of a destroyed tank changes the number only; the broken state stays.
void TankT90Controller::SetHealth(float value) {
    ry::LogInfo(Describe(gameObject()) + ": health was " + std::to_string(currentHealth));
    currentHealth = value;
    if (currentHealth <= 0) BreakTank();
}

void TankT90Controller::BreakTank() {
    // Hits go on arriving after destruction and each brings health below zero again; the flag lets
    // the break happen once.
    if (isDestroyed_) return;
    isDestroyed_ = true;
    tweenAutoAttack.Kill();
    target_ = nullptr;
    // The engine force of the moment stays: a burning tank rolls on.
    isBreaked = true;
    if (breakEffect) breakEffect->SetActive(true);
}

// --- switching on ------------------------------------------------------------------------

void TankT90Controller::Active() {
    BaseVehicleController::Active();
    StartAutoAttack();
}

void TankT90Controller::Deactive() {
    BaseVehicleController::Deactive();
    tweenAutoAttack.Kill();
}

// The first target comes after one full lap, and until then AimStep does nothing. The last shot
// times are left as they were, so switching off and on does not shorten a cooldown.
void TankT90Controller::StartAutoAttack() {
    if (isBreaked) return;
    target_ = nullptr;
    targetAngleMainGun_ = targetAngleMiniGun_ = 0;
    tweenAutoAttack.Kill();
    // Owned by this component, so it dies with the tank.
    tweenAutoAttack = ry::Tweens::Of(scene())
                          .DelayedCall(kRetargetSeconds, [this] { Retarget(); }, this)
                          .SetEase(ry::Ease::Linear)
                          .SetLoops(-1)
                          .OnUpdate([this] { AimStep(); });
}

// --- aiming --------------------------------------------------------------------------------

void TankT90Controller::Retarget() {
    ry::GameObject& from = pointFindTarget ? *pointFindTarget : gameObject();
    auto& find = ItemStandIns::Get().findNearestLiveObject;
    // The search is a replaceable hook; when none is set the tank simply has no target.
    ry::GameObject* found = find ? find(from, radiusAutoAttack) : nullptr;
    target_ = found;
    if (!found) return;
    targetPoint_ = found->position();
    // A living target offers a random point on its body, so the aim shifts from one pick to the
    // next. Between picks the guns keep turning to the stored angles even if the target moves.
    if (auto* live = found->GetComponent<ILiveObject>()) targetPoint_ = live->GetRandomPosBody();
    targetAngleMainGun_ = AngleTo(mainGun_, targetPoint_, minAngleMainGun, maxAngleMainGun);
    targetAngleMiniGun_ = AngleTo(miniGun_, targetPoint_, minAngleMiniGun, maxAngleMiniGun);
}

// The result is clamped to the gun's limits: a point 30 degrees up gives the main gun 16 with the
// default limits. AimGun treats that as on target, so the gun also fires from the end of its
// reach.
float TankT90Controller::AngleTo(const Gun& gun, ry::Vec2 point, float minAngle, float maxAngle) const {
    if (!gun.transform) return 0;
    // Measured from the way the hull faces, so a tank on a slope aims true.
    const ry::Vec2 facing = gameObject().right() * Facing();
    return std::clamp(SignedAngle(facing, point - gun.transform->position()), minAngle, maxAngle);
}

// Measured from the muzzle, not the pivot, so something beside the barrel does not count as in
// front.
bool TankT90Controller::InFrontOf(const Gun& gun, ry::Vec2 point) const {
    if (!gun.pointSpawnBullet) return false;
    const ry::Vec2 facing = gameObject().right() * Facing();
    return ry::Dot(point - gun.pointSpawnBullet->position(), facing) > 0;
}

// One gun at most acts per update. The main gun has first claim; the minigun gets its turn only
// when the target is not ahead of the main muzzle, and if it is ahead of neither, both hold still.
void TankT90Controller::AimStep() {
    if (!target_ || isBreaked) return;
    const ry::Vec2 at = target_->position();
    if (InFrontOf(mainGun_, at)) {
        AimGun(mainGun_, currentAngleMainGun, targetAngleMainGun_, lastTimeAttackMainGun, delaySpawnBulletMainGun,
               kLerpMainGun, true);
    } else if (InFrontOf(miniGun_, at)) {
        AimGun(miniGun_, currentAngleMiniGun, targetAngleMiniGun_, lastTimeAttackMiniGun, delaySpawnBulletMiniGun,
               kLerpMiniGun, false);
    }
}

void TankT90Controller::AimGun(Gun& gun, float& current, float target, double& lastShot, float delay, float lerp,
                               bool isMainGun) {
    if (!gun.transform) return;
    // The last shot times start far in the past, so the first shot need not wait.
    const bool cooled = ry::Time::GameTime() - lastShot > delay - kClockSlack;
    // Tested before the turn below, so the shot leaves along the angle the barrel has at this
    // moment.
    if (cooled && std::fabs(current - target) <= kAimToleranceDegrees) {
        if (isMainGun)
            MaingunAttack();
        else
            MinigunAttack();
    }
    // Closes a fixed share of the remaining gap on each call, fast at first and then slower. With
    // a steady target 16 degrees away, the main gun at 0.02 comes within 2 degrees after 103
    // calls, the minigun at 0.1 after 20.
    current = std::lerp(current, target, lerp);
    // A mirrored hull turns its children the other way round: the angle is
    // measured in the world's sense, the child's turn in the hull's.
    gun.transform->SetLocalRotation(current * Facing());
}

// --- firing --------------------------------------------------------------------------------

void TankT90Controller::MaingunAttack() {
    // Called directly, this skips the aim and cooldown tests, but the shot still restarts the
    // cooldown for automatic fire.
    if (isBreaked) return;
    FireGun(mainGun_, bulletMainGunPrefab, damage, forceImpulseMainGun, lastTimeAttackMainGun);
}

void TankT90Controller::MinigunAttack() {
    if (isBreaked) return;
    // A minigun bullet carries a tenth of the damage: 10 where the shell does 100.
    FireGun(miniGun_, bulletMiniGunPrefab, damage / 10, forceImpulseMiniGun, lastTimeAttackMiniGun);
}

// Switches the vehicle on through the base's Active, because this class's own would restart the
// aiming loop and drop the target with every shot.
void TankT90Controller::FireGun(Gun& gun, const ry::Template* prefab, float bulletDamage, float recoil,
                                double& lastShot) {
    if (!gun.transform) return;
    // Firing counts as switched on (the menu shows it so).
    BaseVehicleController::Active();
    if (gun.muzzle) gun.muzzle->Play();
    ry::GameObject& spawn = *gun.pointSpawnBullet;
    // Without a bullet the flash, kick, cooldown and sound still happen.
    if (ry::GameObject* bullet = prefab ? SimplePool::Spawn(prefab, spawn.position(), spawn.rotation()) : nullptr) {
        if (auto* flight = bullet->GetComponent<IBullet>()) {
            // Stays -1 unless the tank's own layer is one of the human team's.
            int excludeLayer = -1;
            for (int teamLayer : LayermaskConfig::layerTeamHuman())
                if (teamLayer == gameObject().layer()) excludeLayer = teamLayer;
            // The shell must never strike the tank that fired it.
            excludeShooter_.assign({trMainGun.Get(), trMiniGun.Get(), &gameObject()});
            flight->StartMove(bulletDamage, std::fabs(gameObject().localScale().x), excludeLayer, excludeShooter_);
        }
    }
    // The push runs against the spawn point's right axis and acts at the gun's pivot, so it can
    // rock the hull as well as shove it back.
    if (mRigidbody2D) mRigidbody2D->AddForceAtPosition(spawn.right() * -recoil, gun.transform->position());
    lastShot = ry::Time::GameTime();
    if (gun.sound) gun.sound->Play();
    if (gun.animator && gun.animator->HasState("Attack")) gun.animator->Play("Attack");
}

// --- mirroring and size ----------------------------------------------------------------------

void TankT90Controller::Flip() {
    BaseVehicleController::Flip();
    isFlipLeft = !isFlipLeft;
    // Swaps and negates the limits: -8 to 16 becomes -16 to 8, and a second flip restores them.
    // The old lower value is saved because the first assignment overwrites it.
    auto mirror = [](float& lo, float& hi) {
        const float oldLo = lo;
        lo = -hi;
        hi = -oldLo;
    };
    mirror(minAngleMainGun, maxAngleMainGun);
    mirror(minAngleMiniGun, maxAngleMiniGun);
    // Negated together with Facing(), the product used for the local rotation is unchanged (10 × 1
    // = -10 × -1), so the barrels do not jump on a flip.
    currentAngleMainGun = -currentAngleMainGun;
    currentAngleMiniGun = -currentAngleMiniGun;
    targetAngleMainGun_ = -targetAngleMainGun_;
    targetAngleMiniGun_ = -targetAngleMiniGun_;
    FaceGuns();
}

void TankT90Controller::FaceGuns() {
    // A child's right axis does not turn with a mirrored parent: the spawn
    // points are turned round by hand so shells leave the barrel's way. The
    // flashes mirror with their guns already.
    for (Gun* gun : {&mainGun_, &miniGun_}) {
        // When the gun serves as its own spawn point it is left out: turning it would swing the
        // barrel, whose rotation AimGun sets.
        if (gun->pointSpawnBullet && gun->pointSpawnBullet.Get() != gun->transform.Get())
            gun->pointSpawnBullet->SetLocalRotation(isFlipLeft ? 180.0f : 0.0f);
    }
}

void TankT90Controller::Resize(float _scale) {
    BaseVehicleController::Resize(_scale);
    // Scaled from the template value, so resizes do not add up, and by the absolute scale because
    // a mirrored hull has a negative x: 10 at x scale -1.5 and initial scale 1 gives 15.
    radiusAutoAttack = findTargetLocalX_ * std::fabs(gameObject().localScale().x) / initScaleObject;
}

}  // namespace game
