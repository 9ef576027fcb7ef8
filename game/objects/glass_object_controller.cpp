#include "game/objects/glass_object_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/collision.hpp"
#include "engine/resources/component_registry.hpp"
#include "game/core/simple_pool.hpp"
#include "game/core/utilities.hpp"
#include "game/objects/item_stand_ins.hpp"
#include "game/objects/object_resources.hpp"
#include "game/services/game_event_log.hpp"

namespace game {

void GlassObjectController::ReadFields(ry::FieldReader& f, GlassObjectController& c) {
    ReadFieldsOfKind(f, c, MaterialType::Metal, "glass answers bullets as Metal");
}

void GlassObjectController::Awake() {
    BaseMaterialObject::Awake();
    const ry::Template* shards = ObjectResources::Prefab(PrefabName::GlassBreakEffect);
    if (shards && !SimplePool::FindPool(shards)) SimplePool::Preload(shards, 1);
    ObjectResources::WarmSound(SoundID::GlassShatter);
}

void GlassObjectController::TakeDamage(float, ry::Vec2, SourceTakeDamage sourceTakeDamage) {
    if (sourceTakeDamage == SourceTakeDamage::Bullet || sourceTakeDamage == SourceTakeDamage::Explosion) Break();
}

void GlassObjectController::OnCollisionEnter(const ry::Collision& collision) {
    if (UltilsFuntion::ComputeTotalImpulse(collision).Length() > kBreakImpulse) Break();
}

void GlassObjectController::Break() {
    // A bullet and a blast in one frame, or a hard landing besides, break it once.
    if (isBroken_) return;
    isBroken_ = true;
    ry::GameObject& go = gameObject();
    if (ry::GameObject* shards = SimplePool::Spawn(ObjectResources::Prefab(PrefabName::GlassBreakEffect),
                                                   go.position(), go.rotation()))
        shards->SetLocalScale(go.lossyScale());
    ObjectResources::PlaySound(SoundID::GlassShatter);
    // Building the event's fields is an allocation of its own: only for a listener.
    if (!GameEventLog::OnEvent().Empty()) GameEventLog::Emit("blockBroken", {{"objectID", EnumToString(objectID)}});
    if (auto& hide = ItemStandIns::Get().hideMenusIfSelected) hide(go);
    // A pane from a pool goes back to it; one placed by the player is destroyed.
    if (go.GetComponent<PoolMember>())
        SimplePool::Despawn(&go);
    else
        go.Destroy();
}

}  // namespace game
