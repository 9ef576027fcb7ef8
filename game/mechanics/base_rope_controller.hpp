#pragma once
// The rope: a line between its two attachment points that hangs in a curve
// while the ends are closer than the rope is long and runs straight once they
// are pulled apart (template "Tools/Rope"). Its joint only keeps the ends from
// going farther apart than the rope's length, so the rope slackens but never
// stretches.
//
// The line is every spline line under the piece (a dark outline under a lighter
// core), all bent alike; the children "endStart" and "endEnd" (a knot, a ring)
// sit on the attachment points. How deep it sags is `curveDeltaLength`, a curve from
// the slack ratio (L - span) / L to the sag in rope lengths.

#include <vector>

#include "engine/core/ref.hpp"
#include "game/mechanics/sag_curve.hpp"
#include "game/mechanics/tool_connection.hpp"

namespace ry {
class FieldReader;
class SplineLine;
}  // namespace ry

namespace game {

class BaseRopeController : public ToolConnection {
public:
    // Control points sit at a quarter and three quarters of the span, this many
    // rope lengths below it per unit of sag.
    static constexpr float kSagDepth = 0.75f;

    SagCurve curveDeltaLength;
    // The rope's length: the span between the attachment points when it was tied.
    float defLengthRope = 0;

    // The first line of the rope (null before the piece wakes).
    ry::SplineLine* ropeLine() const;
    // How deep the middle of the line hangs below the straight span now.
    float SagNow() const { return sagNow_; }

    static void ReadFields(ry::FieldReader& f, BaseRopeController& c);

protected:
    // Every frame while the ends are farther apart than the rope's length...
    virtual void OutOfInitDistance() {}
    // ... and every frame otherwise.
    virtual void InsideInitDistance() {}

    void OnConnected() override;
    void Follow(ry::Vec2 start, ry::Vec2 end) override;

private:
    // The lines and end sprites, looked up once the whole piece exists.
    void FindParts();
    void Bend(ry::Vec2 start, ry::Vec2 end, ry::Vec2 startControl, ry::Vec2 endControl);

    std::vector<ry::Ref<ry::SplineLine>> lines_;
    ry::Ref<ry::GameObject> endStart_;
    ry::Ref<ry::GameObject> endEnd_;
    float sagNow_ = 0;
    bool partsFound_ = false;
};

}  // namespace game
