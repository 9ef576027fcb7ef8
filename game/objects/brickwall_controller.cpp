/*
 * Turns contact impulses and lost health into cracks, then into a burst of pieces. Enabling loads
 * the health and both impulse limits from the data row, refills the health and puts the intact
 * look back. A contact then lowers health through SetHealth or breaks the wall outright, and
 * OnHealthChanged walks currentState down from the last look towards 0. That index is shared
 * state: it names the next crack to show, not the one on screen.
 */
#include "game/objects/brickwall_controller.hpp"

#include <limits>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/collision.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/resources/component_registry.hpp"
#include "game/core/utilities.hpp"
#include "game/data/data_weapon.hpp"
#include "game/objects/object_resources.hpp"

namespace game {

namespace {

// Pieces fly off with an impulse of a whole number from 80 to 119.
constexpr int kPushMin = 80;
constexpr int kPushEnd = 120;

}  // namespace

void BrickwallController::ReadFields(ry::FieldReader& f, BrickwallController& c) {
    ReadFieldsOfKind(f, c, MaterialType::Concrete, "a brick wall is Concrete");
    c.spriteState.clear();
    for (const std::string& path : f.Strings("spriteState"))
        c.spriteState.push_back(ry::SpriteLibrary::Get().LoadSprite(path));
    c.percentHealthChangeState = f.Floats("percentHealthChangeState");
    if (c.spriteState.empty()) f.Error("spriteState", "needs at least the intact look");
    if (c.percentHealthChangeState.size() != c.spriteState.size())
        f.Error("percentHealthChangeState", "needs one health fraction for each entry of spriteState (" +
                                                std::to_string(c.spriteState.size()) + ")");
    // Written as a negated range test so that NaN is rejected too.
    for (float p : c.percentHealthChangeState)
        if (!(p >= 0 && p <= 1)) f.Error("percentHealthChangeState", "health fractions lie from 0 to 1");
}

void BrickwallController::Awake() {
    BreakableBlock::Awake();
    ObjectResources::WarmSound(SoundID::WallCrack);
    renderer_ = gameObject().GetComponent<ry::SpriteRenderer>();
    if (!renderer_)
        if (ry::GameObject* main = gameObject().FindRecursive("mainSprite"))
            renderer_ = main->GetComponent<ry::SpriteRenderer>();
}

void BrickwallController::OnEnable() {
    const Column columns[] = {
        {"para1 (maxHealth)", &DataWeapon::para1, &maxHealth, kFallbackHealth},
        {"para2 (forceBreak)", &DataWeapon::para2, &forceBreak, kNeverByContact},
        {"para3 (forceImpact)", &DataWeapon::para3, &forceImpact, kNeverByContact},
    };
    // Must come before ResetBlock, which fills health up to the maxHealth read here.
    ReadColumns(columns);
    ResetBlock();
    // Keep the two lists in step even for a hand-built wall that has none.
    if (percentHealthChangeState.size() != spriteState.size()) percentHealthChangeState.resize(spriteState.size(), 0);
    // With no looks this is -1, which OnHealthChanged's first test turns away before it indexes
    // the lists.
    currentState = static_cast<int>(spriteState.size()) - 1;
    if (renderer_ && !spriteState.empty() && spriteState.front().valid()) renderer_->SetSprite(spriteState.front());
}

// With forceImpact 20, an impulse of 30 takes 90 health, while one of exactly 20 takes none. Both
// tests can pass for one contact; Break acts only once.
void BrickwallController::OnCollisionEnter(const ry::Collision& collision) {
    const float m = UltilsFuntion::ComputeTotalImpulse(collision).Length();
    if (m > forceImpact) SetHealth(currentHealth - kContactDamagePerImpulse * m);
    if (m > forceBreak) Break();
}

// With four looks and a fraction of 0.75 at index 3, health 70 of 100 shows look 3 and moves
// currentState to 2. A hit that passes several fractions still shows one crack.
void BrickwallController::OnHealthChanged() {
    if (currentState <= 0 || maxHealth <= 0) return;
    const size_t i = static_cast<size_t>(currentState);
    if (!(percentHealthChangeState[i] > currentHealth / maxHealth)) return;
    if (renderer_ && spriteState[i].valid()) renderer_->SetSprite(spriteState[i]);
    --currentState;
    // At zero health the break sound plays instead.
    if (currentHealth > 0) ObjectResources::PlaySound(SoundID::WallCrack);
}

// The disc point's length scales the impulse: half a radius with 100 drawn gives 50.
ry::Vec2 BrickwallController::PiecePush() {
    return RandomInsideUnitCircle() * static_cast<float>(ry::Random::Range(kPushMin, kPushEnd));
}

}  // namespace game
