#pragma once
// The sandbox's registries of live items: every item the player placed, in
// placement order (the undo stack, allObjects), the living items among them
// (livingObjects), and the 13 human layers that limit how many humans a map
// holds. Entries are the items' root objects and may outlive them (an
// explosion, a clear): every walk skips entries whose object is gone.

#include <array>
#include <utility>
#include <vector>

#include "engine/core/ref.hpp"
#include "game/core/enums/category_item_type.hpp"
#include "game/core/enums/object_id.hpp"

namespace ry {
class GameObject;
}

namespace game {

class ItemRegistry {
public:
    static constexpr int kHumanLayerCount = 13;
    using Entries = std::vector<ry::Ref<ry::GameObject>>;
    // Room for a busy map from the start: a blast that breaks a few blocks
    // lists their pieces without growing the list in the middle of a fight.
    static constexpr size_t kReservedItems = 512;

    ItemRegistry() { allObjects_.reserve(kReservedItems); }

    // The layer numbers of "Human", "Human1" ... "Human12", all of them free.
    void SetUpHumanLayers();

    const Entries& allObjects() const { return allObjects_; }
    const Entries& livingObjects() const { return livingObjects_; }
    const std::array<int, kHumanLayerCount>& configLayerHuman() const { return configLayerHuman_; }
    // Free human layers; a human takes the first.
    const std::vector<int>& layerHumanAvailables() const { return layerHumanAvailables_; }

    void Add(ry::GameObject& item) { allObjects_.emplace_back(&item); }
    void AddLiving(ry::GameObject& item) { livingObjects_.emplace_back(&item); }
    // Drops `item` from allObjects, and from livingObjects when `alsoLiving`.
    void Remove(const ry::GameObject* item, bool alsoLiving);
    // The most recently placed item that still exists, dropping the dead
    // entries after it; null when there is none.
    ry::GameObject* LastExisting();
    void PopLast() { allObjects_.pop_back(); }
    // Destroys every listed object; the lists keep their (now dead) entries.
    void DestroyAll();
    // Empties both lists and forgets which human had which layer.
    void Clear();

    // The nearest object at or above `go` that allObjects lists, or null.
    ry::GameObject* RegisteredRootOf(ry::GameObject& go) const;
    int CountObjectInMap(ObjectID id) const;
    int CountObjectInmapOfCategory(CategoryItemType category) const;

    // `human` takes `layer` off the free list and owns it for its life.
    void TakeHumanLayer(ry::GameObject& human, int layer);
    // The layer `human` took goes back to the end of the free list. A human on
    // a team layer still owns its human layer: that one goes back, never the
    // team layer.
    void ReturnHumanLayerOf(const ry::GameObject& human);
    // Every human layer free again, in the configured order.
    void RefillHumanLayers();

    // An entry whose object still exists (not destroyed, not being destroyed).
    static bool Exists(const ry::Ref<ry::GameObject>& entry);

private:
    Entries allObjects_;
    Entries livingObjects_;
    std::array<int, kHumanLayerCount> configLayerHuman_{};
    std::vector<int> layerHumanAvailables_;
    std::vector<std::pair<ry::Ref<ry::GameObject>, int>> humanLayerOwners_;
};

}  // namespace game
