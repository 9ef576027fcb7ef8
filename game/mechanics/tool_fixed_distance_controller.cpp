/*
 * Draws a rigid bar between two attachment points and, when both ends are items, adds a second
 * joint that locks their angle. Connecting sizes the art once for the starting span; after that
 * each frame only moves, stretches and turns the piece. On release the added joint goes first,
 * then the base class removes the main one.
 */
#include "game/mechanics/tool_fixed_distance_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/joints.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/core/extensions/transform_extension.hpp"

namespace game {

namespace {

// Bars shorter than this are drawn this long (a zero span cannot be divided by).
constexpr float kShortestSpan = 0.01f;

}  // namespace

void ToolFixedDistanceController::OnConnected() {
    if (!toWorld() && WeldsItems()) AddWeld();
    FitArt(ry::Distance(StartPoint(), EndPoint()));
}

void ToolFixedDistanceController::AddWeld() {
    ry::Joint* main = jointConnect();
    // (The joint learns its own body when it is first built; that is later.)
    ry::RigidBody* first = main ? main->gameObject().GetComponentInParent<ry::RigidBody>() : nullptr;
    ry::RigidBody* second = main ? main->connectedBody() : nullptr;
    // A main joint with no connected body has no second item to weld, so the bar then relies on
    // that joint alone.
    if (!first || !second) return;
    auto* weld = second->gameObject().AddComponent<ry::FixedJoint>();
    weld->SetConnectedBody(first);
    weld->SetEnableCollision(main->enableCollision());
    // With a main break force of 100 the weld gives way at 95.
    weld->SetBreakForce(main->breakForce() - kWeldMargin);
    weld->SetBreakTorque(main->breakTorque() - kWeldMargin);
    fixedJointConnect_ = weld;
}

void ToolFixedDistanceController::FitArt(float span) {
    // A starting span of 4 scales the art by 0.25 and draws the sprite 4 long, so it fills one
    // unit of the piece; when Follow later scales the piece to 5, the bar shows 5 long.
    const float d = std::max(span, kShortestSpan);
    if (gameObject().childCount() > 0) {
        ry::GameObject* art = gameObject().child(0);
        art->SetLocalScale({1.0f / d, art->localScale().y});
    }
    if (ry::GameObject* sprite = gameObject().FindRecursive("sprite"))
        if (auto* renderer = sprite->GetComponent<ry::SpriteRenderer>())
            renderer->SetSize({d, renderer->size().y});
}

void ToolFixedDistanceController::Follow(ry::Vec2 start, ry::Vec2 end) {
    gameObject().SetPosition(start);
    gameObject().SetLocalScale({std::max(ry::Distance(start, end), kShortestSpan), gameObject().localScale().y});
    TransformExtension::LookAtPivotX(gameObject(), end);
}

void ToolFixedDistanceController::ReleaseJoints() {
    // A weld already being destroyed must not be destroyed a second time.
    if (ry::FixedJoint* weld = fixedJointConnect_.Get(); weld && !weld->IsBeingDestroyed()) ry::Destroy(weld);
    fixedJointConnect_ = nullptr;
    ToolConnection::ReleaseJoints();
}

}  // namespace game
