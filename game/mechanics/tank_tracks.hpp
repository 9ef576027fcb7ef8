#pragma once
// The tank's drawn running gear: every physics step the drawn road wheels turn
// as far as the faster of the two physical wheels did, and the track segments
// creep along by the distance that turn rolls, jumping back by one tread
// length so they never run off their track.

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace ry {
class RigidBody;
}

namespace game {

class TankTracks : public ry::Component {
public:
    // Track scroll length (a whole number of treads).
    static constexpr float kMarkResetChain = 0.54f;
    // Track travel per degree of wheel turn for a wheel of radius 0.15; a
    // physical wheel with a circle collider sets its own (radius × π / 180),
    // so the tread keeps pace with the ground.
    static constexpr float kMappingWheelAndChain = 0.002617994f;

    TankTracks() : ry::Component(kFixedUpdate) {}

    void SetUp(ry::RigidBody* first, ry::RigidBody* last, std::vector<ry::Ref<ry::GameObject>> wheels,
               std::vector<ry::Ref<ry::GameObject>> chains);
    // Remembers where the physical wheels stand now (after a teleport or on enable).
    void CacheWheelRotations();
    float deltaAngleWheel() const { return deltaAngleWheel_; }
    float mappingWheelAndChain() const { return mappingWheelAndChain_; }

    void FixedUpdate() override;

protected:
    void OnEnable() override { CacheWheelRotations(); }

private:
    ry::Ref<ry::RigidBody> rigiMidWheelFirst_;
    ry::Ref<ry::RigidBody> rigiMidWheelLast_;
    std::vector<ry::Ref<ry::GameObject>> trWheels_;
    std::vector<ry::Ref<ry::GameObject>> trChains_;
    float cacheLastRotationFirstWheel_ = 0;
    float cacheLastRotationLastWheel_ = 0;
    float deltaAngleWheel_ = 0;
    float mappingWheelAndChain_ = kMappingWheelAndChain;
};

}  // namespace game
