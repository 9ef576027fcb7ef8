/*
 * Sets up the parts of a firearm that do not depend on its kind and gives subclasses the steps of
 * a shot. Awake finds the muzzle and flash and reads the cooldown and recoil. A subclass then
 * compares SinceLastAttack with delaySpawnBullet and, when it fires, calls PlayMuzzleFlash,
 * AddRecoil and MarkAttack. The muzzle helpers follow trPointSpawnBullet without a null check, so
 * Awake has to run before them.
 */
#include "game/weapons/base_gun_controller.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/particles_emitter.hpp"
#include "game/data/csv_values.hpp"

namespace game {

namespace {

// A row whose para1 or para2 is unusable still gives a gun that works.
constexpr float kFallbackCooldown = 0.5f;
constexpr float kFallbackHalfRecoil = 0.0f;

std::string Describe(const ry::GameObject& go) { return "gun \"" + go.name() + "\""; }

// A set CsvProblem means the cell cannot be used. An empty cell is not parsed at all, and every
// failure ends in one log line and the fallback.
float ReadPara(const std::string& cell, const char* column, float fallback, const ry::GameObject& go, ObjectID id) {
    float value = fallback;
    CsvProblem problem = cell.empty() ? CsvProblem("the cell is empty") : CsvReadValue(cell, value);
    // Written as a negated test so that a NaN, which fails every comparison, is refused as well.
    if (!problem && !(value >= 0)) problem = "\"" + cell + "\" is negative";
    if (!problem) return value;
    ry::LogError("dataItems, row " + EnumToString(id) + ", column " + column + ": " + *problem + "; " + Describe(go) +
                 " uses " + std::to_string(fallback));
    return fallback;
}

}  // namespace

void BaseGunController::Awake() {
    BaseObjectController::Awake();
    trPointSpawnBullet = gameObject().FindRecursive("pointSpawnBullet");
    if (!trPointSpawnBullet) {
        ry::LogError(Describe(gameObject()) + ": the template has no \"pointSpawnBullet\"; it fires from its centre");
        // The gun itself stands in for the muzzle, and FaceMuzzle recognises this case by
        // comparing the two objects.
        trPointSpawnBullet = &gameObject();
    }
    if (ry::GameObject* muzzle = gameObject().FindRecursive("MuzzleParticle"))
        particleMuzzle = muzzle->GetComponent<ry::ParticleEmitter>();
    if (!particleMuzzle) ry::LogError(Describe(gameObject()) + ": the template has no \"MuzzleParticle\" emitter");
    ReadFiringRow();
    // The cooldown starts now, so a gun that tests it has to wait one full delay before its first
    // shot.
    lastTimeAttack = ry::Time::GameTime();
    defEulerZPointSpawnbullet = trPointSpawnBullet.Get() == &gameObject() ? 0 : trPointSpawnBullet->localRotation();
}

void BaseGunController::ReadFiringRow() {
    delaySpawnBullet = kFallbackCooldown;
    forceBack = 2 * kFallbackHalfRecoil;
    // The missing row is already reported by the object base.
    if (auto row = ReadDataRow()) {
        delaySpawnBullet = ReadPara(row->para1, "para1", kFallbackCooldown, gameObject(), objectID);
        // The cell holds half the force: a para2 of 150 gives a forceBack of 300.
        forceBack = 2 * ReadPara(row->para2, "para2", kFallbackHalfRecoil, gameObject(), objectID);
    }
}

ry::Vec2 BaseGunController::MuzzlePosition() const { return trPointSpawnBullet->position(); }

float BaseGunController::MuzzleRotation() const { return trPointSpawnBullet->rotation(); }

void BaseGunController::PlayMuzzleFlash() {
    if (particleMuzzle) particleMuzzle->Play();
}

void BaseGunController::AddRecoil() {
    // Pushing at the muzzle instead of the centre of mass lets the kick turn the gun as well as
    // move it.
    if (mRigidbody2D) mRigidbody2D->AddForceAtPosition(trPointSpawnBullet->right() * -forceBack, MuzzlePosition());
}

double BaseGunController::SinceLastAttack() const { return ry::Time::GameTime() - lastTimeAttack; }

float BaseGunController::ReadRowPara(const std::string& cell, const char* column, float fallback) const {
    return ReadPara(cell, column, fallback, gameObject(), objectID);
}

void BaseGunController::MarkAttack() { lastTimeAttack = ry::Time::GameTime(); }

void BaseGunController::Flip() {
    // The base goes first because FaceMuzzle reads the scale it leaves behind.
    BaseObjectController::Flip();
    FaceMuzzle();
}

void BaseGunController::ForceSetScale(bool pivotXGreaterZero, bool pivotYGreaterZero) {
    BaseObjectController::ForceSetScale(pivotXGreaterZero, pivotYGreaterZero);
    FaceMuzzle();
}

void BaseGunController::FaceMuzzle() {
    // The flash needs nothing: an emitter mirrors with its parent, so it already
    // blows out of the barrel. A child's right axis does not turn with a mirrored
    // parent, so the spawn point is turned round by hand.
    const bool facesRight = gameObject().localScale().x > 0;
    // The angle is set from the stored rest angle, not added to the current one, so repeated flips
    // do not add up: a rest angle of 10 gives 190 when mirrored and 10 again afterwards. When the
    // gun is its own muzzle, this would turn the whole gun, so it is skipped.
    if (trPointSpawnBullet.Get() != &gameObject())
        trPointSpawnBullet->SetLocalRotation(facesRight ? defEulerZPointSpawnbullet : defEulerZPointSpawnbullet + 180);
}

}  // namespace game
