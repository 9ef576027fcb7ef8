#pragma once
// The chainsaw: Active starts the chain, Deactive stops it; it starts stopped.
// While it runs, its blade colliders ("saw", "saw_top", "saw_down") carry the
// tag "Saw", and each thing a blade touches takes the saw's damage at once and
// a tenth of it every para1 seconds until the touch ends, throws a grind effect
// of its material (blood, chips, splinters, sparks, grit) and is told it is
// being sawn (SawTrigger, then SawExit when the touch ends).
//
// One grinding entry per touching pair of colliders. Stopping the saw, or
// disabling or deleting it, ends every open touch as if it had come apart, so
// no timer or effect outlives the running chain; a touched thing that is
// deleted ends its own entries at the next tick.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/tween/tween_handle.hpp"
#include "game/core/enums/prefab_name.hpp"
#include "game/objects/base_object_controller.hpp"

namespace ry {
class Animator;
class AudioSource;
class Collider;
struct Collision;
}  // namespace ry

namespace game {

class ChainSawController final : public BaseObjectController {
public:
    static constexpr const char* kSawTag = "Saw";
    static constexpr const char* kOffTag = "Untagged";

    MaterialType GetMaterialObject() override { return MaterialType::Metal; }
    bool IsHumanCanHold() override { return !isHumanHolding; }
    void Active() override;
    void Deactive() override;
    void OnCollisionEnter(const ry::Collision& c) override;
    void OnCollisionExit(const ry::Collision& c) override;

    // The grind effect for a material, if it has one.
    static std::optional<PrefabName> GrindEffect(MaterialType material);

    float delayDamage = 0;  // para1
    bool IsRunning() const { return running_; }
    size_t OpenContacts() const { return dictEffectTrigger.size(); }
    const std::vector<ry::Ref<ry::Collider>>& SawColliders() const { return sawColliders; }

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // One touching pair: our blade's collider and what it touches.
    struct SawContact {
        // Names the entry to its timer, which outlives neither.
        uint64_t id = 0;
        ry::Ref<ry::Collider> own;
        ry::Ref<ry::Collider> other;
        ry::Ref<ry::GameObject> target;
        ry::Ref<ry::GameObject> effect;
        ry::TweenHandle timer;
        // Where the blade bites, in the target's own frame, so it moves with it.
        ry::Vec2 localPoint;
    };

    void TurnOn(bool on);
    SawContact* Find(const ry::Collider* own, const ry::Collider* other);
    void Grind(uint64_t id);
    void Close(size_t index, bool tellTarget);
    void CloseAll();

    std::vector<SawContact> dictEffectTrigger;
    std::vector<ry::Ref<ry::Collider>> sawColliders;
    ry::Ref<ry::Animator> mAnimator;
    ry::Ref<ry::AudioSource> soundActive;
    bool running_ = false;
    uint64_t lastId_ = 0;
};

}  // namespace game
