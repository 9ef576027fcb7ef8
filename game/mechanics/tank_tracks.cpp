/*
 * Turns the drawn wheels and slides the track segments to match two physical wheels. SetUp
 * supplies the parts, and each FixedUpdate takes the wheels' rotation since the cached values,
 * applies it and caches again. The cache has to be fresh whenever motion starts, or the tracks
 * would leap.
 */
#include "game/mechanics/tank_tracks.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/rigid_body.hpp"

namespace game {

void TankTracks::SetUp(ry::RigidBody* first, ry::RigidBody* last, std::vector<ry::Ref<ry::GameObject>> wheels,
                       std::vector<ry::Ref<ry::GameObject>> chains) {
    rigiMidWheelFirst_ = first;
    rigiMidWheelLast_ = last;
    trWheels_ = std::move(wheels);
    trChains_ = std::move(chains);
    // Back to the default first, so a second SetUp does not keep an earlier wheel's radius.
    mappingWheelAndChain_ = kMappingWheelAndChain;
    if (first)
        if (auto* circle = first->gameObject().GetComponent<ry::CircleCollider>(); circle && circle->radius() > 0)
            mappingWheelAndChain_ = circle->radius() * ry::kDeg2Rad;
    // Without this the first step would take the wheels' whole rotation so far as one turn.
    CacheWheelRotations();
}

void TankTracks::CacheWheelRotations() {
    if (rigiMidWheelFirst_) cacheLastRotationFirstWheel_ = rigiMidWheelFirst_->rotation();
    if (rigiMidWheelLast_) cacheLastRotationLastWheel_ = rigiMidWheelLast_->rotation();
}

void TankTracks::FixedUpdate() {
    // A wheel that fell off no longer says how the track runs; the other does.
    const float d1 = rigiMidWheelFirst_ ? rigiMidWheelFirst_->rotation() - cacheLastRotationFirstWheel_ : 0.0f;
    const float d2 = rigiMidWheelLast_ ? rigiMidWheelLast_->rotation() - cacheLastRotationLastWheel_ : 0.0f;
    // The larger turn wins with its sign kept: -5 and 3 give -5.
    float delta = std::fabs(d1) > std::fabs(d2) ? d1 : d2;
    // Mirrored, the drawn wheels turn the other way round in their own frame.
    if (gameObject().localScale().x < 0) delta = -delta;
    deltaAngleWheel_ = delta;

    for (const auto& wheel : trWheels_)
        if (wheel) wheel->SetLocalRotation(wheel->localRotation() + delta);

    // At the default mapping a 10 degree turn moves the segments about 0.026.
    const float travel = delta * mappingWheelAndChain_;
    for (const auto& chain : trChains_)
        if (chain) chain->SetLocalPosition({chain->localPosition().x + travel, chain->localPosition().y});
    // The first segment decides for all of them, so they jump back together and keep their
    // alignment.
    if (!trChains_.empty() && trChains_.front()) {
        const float x = trChains_.front()->localPosition().x;
        if (x >= kMarkResetChain || x <= -kMarkResetChain)
            for (const auto& chain : trChains_)
                if (chain) chain->SetLocalPosition({0, 0});
    }
    // Comes last, so the next step measures only new rotation.
    CacheWheelRotations();
}

}  // namespace game
