#pragma once
// Brick and stone walls and the single brick: they crack in steps as they lose
// health and burst into the pieces under "containPartBreak". Item data: para1
// the health, para2 the contact impulse that breaks the wall at once, para3 the
// impulse above which a contact hurts (3 health per unit of impulse).
//
// The template lists the looks: spriteState[0] is the intact art,
// spriteState[n-1] the first crack and spriteState[1] the worst, and
// percentHealthChangeState[i] the health fraction below which spriteState[i]
// is shown. Each change of health moves the look one step at most.

#include <string>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/render/sprite.hpp"
#include "game/objects/breakable_block.hpp"

namespace ry {
class SpriteRenderer;
struct Collision;
}  // namespace ry

namespace game {

class BrickwallController : public BreakableBlock {
public:
    static constexpr float kContactDamagePerImpulse = 3.0f;

    MaterialType GetMaterialObject() override { return MaterialType::Concrete; }
    void OnCollisionEnter(const ry::Collision& collision) override;

    // Template fields: the material fields, spriteState, percentHealthChangeState.
    static void ReadFields(ry::FieldReader& f, BrickwallController& c);

    int currentStateValue() const { return currentState; }
    float forceBreakValue() const { return forceBreak; }
    float forceImpactValue() const { return forceImpact; }

    std::vector<ry::Sprite> spriteState;
    std::vector<float> percentHealthChangeState;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnHealthChanged() override;
    ry::Vec2 PiecePush() override;
    SoundID BreakSound() const override { return SoundID::WallBreak; }
    const char* KindName() const override { return "brick wall"; }

    int currentState = 0;
    float forceBreak = 0.0f;
    float forceImpact = 0.0f;

private:
    ry::Ref<ry::SpriteRenderer> renderer_;
};

}  // namespace game
