#pragma once
// The rigid tools, the wood lath and the steel bar (templates "Tools/WoodLath",
// "Tools/SteelBar"): a bar sprite from the first attachment point to the second
// that turns and stretches with them. Between two items the bar also welds
// them (a fixed joint on the second item's body, breaking just before the
// sandbox's distance joint), so the two items keep their angle as well as
// their distance; hung from a world point it only keeps the distance.
//
// The piece's first child carries the art and is scaled by 1 / d at the start,
// with its "sprite" drawn d long, so that the piece scaled by the current span
// draws the bar exactly from end to end.

#include "engine/core/ref.hpp"
#include "game/mechanics/tool_connection.hpp"

namespace ry {
class FixedJoint;
}

namespace game {

class ToolFixedDistanceController : public ToolConnection {
public:
    // The weld breaks this much below the main joint's limits, so a bar pulled
    // too hard lets go of its angle first.
    static constexpr float kWeldMargin = 5.0f;

    ry::FixedJoint* fixedJointConnect() const { return fixedJointConnect_.Get(); }

protected:
    // Whether a bar between two items also welds them.
    virtual bool WeldsItems() const { return true; }

    void OnConnected() override;
    void Follow(ry::Vec2 start, ry::Vec2 end) override;
    void ReleaseJoints() override;

private:
    void AddWeld();
    void FitArt(float span);

    ry::Ref<ry::FixedJoint> fixedJointConnect_;
};

}  // namespace game
