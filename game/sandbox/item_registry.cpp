/*
 * Keeps the placed items and the pool of human layers in plain vectors of references that do not
 * keep the objects alive. An entry stays listed after its object dies, so the counts and the undo
 * lookup test Exists before using one. SetUpHumanLayers has to run before layers are handed out,
 * because RefillHumanLayers copies the array it fills.
 */
#include "game/sandbox/item_registry.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "game/core/config/layermask_config.hpp"
#include "game/sandbox/sandbox_items.hpp"

namespace game {

void ItemRegistry::SetUpHumanLayers() {
    configLayerHuman_[0] = LayermaskConfig::LayerOf(LayermaskConfig::Layer_Human);
    // Slot 0 is already taken, so numbered layer i goes to slot i + 1; the 13 slots leave room for
    // 12 numbered names at most.
    for (size_t i = 0; i < LayermaskConfig::kNumberedHumanLayers.size(); ++i)
        configLayerHuman_[i + 1] = LayermaskConfig::LayerOf(LayermaskConfig::kNumberedHumanLayers[i]);
    RefillHumanLayers();
}

bool ItemRegistry::Exists(const ry::Ref<ry::GameObject>& entry) {
    ry::GameObject* go = entry.Get();
    return go && !go->IsBeingDestroyed();
}

void ItemRegistry::Remove(const ry::GameObject* item, bool alsoLiving) {
    auto drop = [item](Entries& list) { std::erase_if(list, [item](const auto& r) { return r.Get() == item; }); };
    drop(allObjects_);
    if (alsoLiving) drop(livingObjects_);
}

// With A alive and B and C dead after it, C and B are popped and A is returned but stays listed;
// livingObjects_ is not touched.
ry::GameObject* ItemRegistry::LastExisting() {
    while (!allObjects_.empty() && !Exists(allObjects_.back())) allObjects_.pop_back();
    return allObjects_.empty() ? nullptr : allObjects_.back().Get();
}

void ItemRegistry::DestroyAll() {
    for (auto& entry : allObjects_)
        if (Exists(entry)) ry::Destroy(entry.Get());
}

// The free layer list is not restored here; that takes RefillHumanLayers.
void ItemRegistry::Clear() {
    allObjects_.clear();
    livingObjects_.clear();
    humanLayerOwners_.clear();
}

ry::GameObject* ItemRegistry::RegisteredRootOf(ry::GameObject& go) const {
    // The parent walk is the outer loop, so the closest listed ancestor wins whatever the
    // placement order.
    for (ry::GameObject* o = &go; o; o = o->parent())
        for (const auto& entry : allObjects_)
            if (entry.Get() == o) return o;
    return nullptr;
}

int ItemRegistry::CountObjectInMap(ObjectID id) const {
    int n = 0;
    for (const auto& entry : allObjects_)
        if (Exists(entry))
            if (IGeneralObject* item = RegisteredItemOf(*entry); item && item->GetObjectId() == id) ++n;
    return n;
}

int ItemRegistry::CountObjectInmapOfCategory(CategoryItemType category) const {
    int n = 0;
    for (const auto& entry : allObjects_)
        if (Exists(entry))
            if (IGeneralObject* item = RegisteredItemOf(*entry); item && item->GetCategoryItem() == category) ++n;
    return n;
}

void ItemRegistry::TakeHumanLayer(ry::GameObject& human, int layer) {
    auto it = std::find(layerHumanAvailables_.begin(), layerHumanAvailables_.end(), layer);
    if (it != layerHumanAvailables_.end()) layerHumanAvailables_.erase(it);
    humanLayerOwners_.emplace_back(&human, layer);
}

void ItemRegistry::ReturnHumanLayerOf(const ry::GameObject& human) {
    auto owner = std::find_if(humanLayerOwners_.begin(), humanLayerOwners_.end(),
                              [&human](const auto& o) { return o.first.Get() == &human; });
    if (owner == humanLayerOwners_.end()) return;
    const int layer = owner->second;
    // The owner record is kept, so a second call for the same human finds it again; this check
    // stops a free layer being listed twice.
    if (std::find(layerHumanAvailables_.begin(), layerHumanAvailables_.end(), layer) != layerHumanAvailables_.end())
        return;
    layerHumanAvailables_.push_back(layer);
}

void ItemRegistry::RefillHumanLayers() {
    layerHumanAvailables_.assign(configLayerHuman_.begin(), configLayerHuman_.end());
}

}  // namespace game
