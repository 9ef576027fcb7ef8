/*
 * Redraws the rope from the two points that ToolConnection passes to Follow() on connecting and on
 * each update. OnConnected() has to run first, as it finds the lines and measures the length that
 * every later span is compared with. Follow() then works out the curve, and Bend() applies it to
 * the lines and end pieces.
 */
#include "game/mechanics/base_rope_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/spline_line.hpp"
#include "engine/resources/component_registry.hpp"

namespace game {

void BaseRopeController::ReadFields(ry::FieldReader& f, BaseRopeController& c) {
    ToolConnection::ReadFields(f, c);
    // Without this field the curve stays empty and evaluates to 0, so the rope is drawn straight
    // even when slack.
    if (!f.Has("curveDeltaLength")) return;
    const std::string problem = SagCurve::FromFlat(f.Floats("curveDeltaLength"), c.curveDeltaLength);
    if (!problem.empty()) f.Error("curveDeltaLength", problem);
}

void BaseRopeController::FindParts() {
    // A second search would add the same lines to the list again.
    if (partsFound_) return;
    partsFound_ = true;
    for (ry::SplineLine* line : gameObject().GetComponentsInChildren<ry::SplineLine>()) {
        // The points passed to Bend() are world positions.
        line->useWorldSpace = true;
        lines_.emplace_back(line);
    }
    endStart_ = gameObject().FindRecursive("endStart");
    endEnd_ = gameObject().FindRecursive("endEnd");
}

ry::SplineLine* BaseRopeController::ropeLine() const { return lines_.empty() ? nullptr : lines_.front().Get(); }

void BaseRopeController::OnConnected() {
    FindParts();
    defLengthRope = ry::Distance(StartPoint(), EndPoint());
}

void BaseRopeController::Follow(ry::Vec2 p1, ry::Vec2 p2) {
    const float dist = ry::Distance(p1, p2);
    const float length = defLengthRope;
    // A span equal to the length counts as inside. The length test keeps a rope tied at zero
    // length from dividing by zero.
    if (dist <= length && length > 0) {
        InsideInitDistance();
        // A rope of length 4 spanning 3 has a slack ratio of 0.25; a sag of 0.2 there gives a drop
        // of 0.75 * 4 * 0.2 = 0.6.
        const float sag = curveDeltaLength.Evaluate((length - dist) / length);
        const ry::Vec2 drop{0, kSagDepth * length * sag};
        sagNow_ = drop.y * 0.75f;  // a cubic with both controls lowered by h dips 3h/4 at its middle
        // Each control is an offset from its own end: for a level span of 3 and a drop of 0.6 they
        // are (0.75, -0.6) and (-0.75, -0.6).
        Bend(p1, p2, p1 + (p2 - p1) * 0.25f - drop - p1, p1 + (p2 - p1) * 0.75f - drop - p2);
    } else {
        OutOfInitDistance();
        sagNow_ = 0;
        Bend(p1, p2, {}, {});
    }
}

void BaseRopeController::Bend(ry::Vec2 start, ry::Vec2 end, ry::Vec2 startControl, ry::Vec2 endControl) {
    for (auto& line : lines_) {
        if (!line) continue;
        line->SetPoints(start, end);
        line->startControl = startControl;
        line->endControl = endControl;
    }
    if (endStart_) endStart_->SetPosition(start);
    if (endEnd_) endEnd_->SetPosition(end);
}

}  // namespace game
