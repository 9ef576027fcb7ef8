#pragma once
// What the brick wall and the wood box share: health read from the item data
// each time the block is enabled, hits, saw cuts, and breaking into the loose
// pieces kept under its child "containPartBreak". Each kind adds how hard
// contacts hurt, what its pieces are pushed by and what it sounds like.
//
// A block breaks once. Its repeating saw and burn damage die with it: a tick
// after the break would break it again and play the sound twice.

#include <limits>
#include <span>
#include <string>

#include "engine/core/ref.hpp"
#include "engine/tween/tween_handle.hpp"
#include "game/core/enums/sound_id.hpp"
#include "game/objects/base_material_object.hpp"
#include "game/objects/i_damage.hpp"

namespace ry {
class GameObject;
}

namespace game {

struct DataWeapon;

class BreakableBlock : public BaseMaterialObject, public IDamage {
public:
    // Seconds between two saw bites, and the health each bite takes.
    static constexpr float kSawInterval = 0.2f;
    static constexpr float kSawDamage = 15.0f;

    // --- IDamage: any source takes health ------------------------------------------
    void TakeDamage(float _damage, ry::Vec2 _posTrigger, SourceTakeDamage sourceTakeDamage) override;

    // --- IGeneralObject ------------------------------------------------------------
    void SawTrigger(ry::Vec2 posTrigger, ry::Object* source) override;
    void SawExit(ry::Object* source) override;
    // The pieces keep the ground-only layer, so once loose they fall through
    // everything but the ground instead of jamming against what broke them.
    void EndDrag() override;

    // --- for the sandbox and tests -------------------------------------------------
    float currentHealthValue() const { return currentHealth; }
    float maxHealthValue() const { return maxHealth; }
    bool IsBroken() const { return isBroken_; }
    bool IsSawing() const { return tweenTakeDamage.IsActive(); }
    ry::GameObject* ContainBreak() const { return trContainBreak.Get(); }

protected:
    // The numbers a data column holds: its name for messages, its cell of the
    // row, and where it goes, with the value used when the cell is not a number.
    struct Column {
        const char* name;
        std::string DataWeapon::*cell;
        float* value;
        float fallback;
    };

    // A row without usable numbers still gives a block that weapons break and
    // that contacts never hurt.
    static constexpr float kFallbackHealth = 100.0f;
    static constexpr float kNeverByContact = std::numeric_limits<float>::max();

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Full health, the container hidden, not broken: every time the block is
    // enabled (also when taken again from a pool).
    void ResetBlock();
    // Reads each column from the block's data row, looked up once; a missing
    // row is reported once, a missing or unusable cell naming the row and
    // column, and the fallback stands.
    void ReadColumns(std::span<const Column> columns);

    // Health becomes h; at or below 0 the block breaks. A broken block takes no
    // more health.
    void SetHealth(float h);
    // Once: sound, pieces loose as items of the sandbox, menus closed, block gone.
    void Break();

    // The kind's own reaction to a change of health (the wall's cracks).
    virtual void OnHealthChanged() {}
    // Just before the pieces go loose (the box stops burning and stops colliding).
    virtual void OnBreaking() {}
    // The push one loose piece gets, an impulse.
    virtual ry::Vec2 PiecePush() = 0;
    virtual SoundID BreakSound() const = 0;
    // What the kind is called in messages ("brick wall").
    virtual const char* KindName() const = 0;

    // A uniformly random point of the unit disc: the pieces' directions and strengths.
    static ry::Vec2 RandomInsideUnitCircle();

    // Kills the repeating damage the block runs (saw; the box adds its fire).
    virtual void StopTimers();

    float currentHealth = 0.0f;
    float maxHealth = 0.0f;
    ry::TweenHandle tweenTakeDamage;
    ry::Ref<ry::GameObject> trContainBreak;

private:
    bool isBroken_ = false;
};

}  // namespace game
