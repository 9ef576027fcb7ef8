#pragma once
// The hydraulic ladder: a scissor lift whose platform ("topLadder") rises on
// Active and sinks on Deactive at 0.4 units per second, between 0.3 and 1.0 of
// the height it has in its template. The scissor stages under "containPart"
// (two crossing arms each) close up and open out with it, and the middle
// collider ("trMiddeCollider") grows with it. Pinning pauses the platform.

#include <vector>

#include "engine/core/ref.hpp"
#include "engine/tween/tween_handle.hpp"
#include "game/objects/base_object_controller.hpp"

namespace ry {
class SpriteRenderer;
}

namespace game {

class HydraulicLadderController : public BaseObjectController {
public:
    // Platform speed (units per second) and the share of the full height it sinks to.
    static constexpr float kSpeed = 0.4f;
    static constexpr float kMinShare = 0.3f;

    void Active() override;
    void Deactive() override;
    void Pin(bool isPin) override;
    void ShowHighLight(ry::Color colorOverlay) override;
    void HideHighLight() override;

    // Lays the stages, arms and middle collider out for the platform's height.
    void UpdateLadder();

    // The platform's height over the base (its local y).
    float Height() const;
    bool IsMoving() const { return tweenTop_.IsPlaying(); }

    // The length of one scissor segment.
    const float sizeLadderPart = 0.165f;
    float maxHeight = 0.0f;
    // Length of an arm's art at scale 1 (template field "armLength").
    float armLength = 0.44f;
    float minHeight = 0.0f;

    static void ReadFields(ry::FieldReader& f, HydraulicLadderController& c);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void MoveTop(float to);
    // The pump's sound, on while the deck travels.
    void Hum(bool on);
    // Distance between two stages in the template.
    float StageSpacing() const;

    ry::Ref<ry::GameObject> trTop;
    ry::Ref<ry::GameObject> trContainPart;
    ry::Ref<ry::GameObject> trMiddleCollider;
    std::vector<float> defLocalPosYPart;
    std::vector<ry::Ref<ry::SpriteRenderer>> spriteChilds;
    std::vector<ry::Color> spriteColours_;
    ry::TweenHandle tweenTop_;
};

}  // namespace game
