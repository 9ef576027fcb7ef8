// The camera-follow routine of the sandbox and its arithmetic.

#include "game/sandbox/camera_follow.hpp"

#include "engine/render/camera.hpp"
#include "game/sandbox/gameplay_mgr.hpp"

namespace game {

namespace camera_follow {

std::optional<ry::Vec2> AverageOfLive(const ItemRegistry::Entries& targets) {
    ry::Vec2 sum;
    int live = 0;
    for (const auto& t : targets) {
        if (!ItemRegistry::Exists(t)) continue;
        sum = sum + t->position();
        ++live;
    }
    if (live == 0) return std::nullopt;
    return sum * (1.0f / static_cast<float>(live));
}

ry::Vec2 Step(ry::Vec2 camera, ry::Vec2 aim) { return camera + (aim - camera) * kStepShare; }

}  // namespace camera_follow

void GameplayMgr::MakeCameraFollow(const ItemRegistry::Entries& targets) {
    DisableCamFollow();
    isCamFollowingObject_ = true;
    corouCamFollow_ = StartRoutine(IeCamFollow(targets));
}

void GameplayMgr::DisableCamFollow() {
    if (corouCamFollow_) StopRoutine(corouCamFollow_);
    corouCamFollow_ = {};
    isCamFollowingObject_ = false;
}

ry::Routine GameplayMgr::IeCamFollow(ItemRegistry::Entries targets) {
    for (;;) {
        const std::optional<ry::Vec2> aim = camera_follow::AverageOfLive(targets);
        if (!aim) break;
        if (mainCam_) mainCam_->SetPosition(camera_follow::Step(mainCam_->position(), *aim));
        co_await ry::NextFrame();
    }
    // Nothing left to follow: the finger pans again. The handle is cleared
    // before the routine ends, so no one stops it from under itself.
    corouCamFollow_ = {};
    isCamFollowingObject_ = false;
}

}  // namespace game
