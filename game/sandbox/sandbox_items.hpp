#pragma once
// How the sandbox looks at an item's root object: through its interfaces only.

#include <string>

#include "engine/core/game_object.hpp"
#include "game/objects/i_general_object.hpp"
#include "game/objects/i_vehicle_part.hpp"

namespace game {

// The item interface on the object itself, else the nearest one above it.
inline IGeneralObject* ItemInterfaceOf(const ry::GameObject& go) { return go.GetComponentInParent<IGeneralObject>(); }

// The item a registry entry stands for: only an interface on the entry itself.
// A connector's joint carrier is listed too and sits under its first item, but
// it is not that item and must not be counted as one.
inline IGeneralObject* RegisteredItemOf(const ry::GameObject& entry) { return entry.GetComponent<IGeneralObject>(); }

// The object carrying an item interface (the item a touched collider belongs to).
inline ry::GameObject* ItemObjectOf(ry::GameObject& go) {
    auto* item = go.GetComponentInParent<IGeneralObject>();
    auto* component = dynamic_cast<ry::Component*>(item);
    return component ? &component->gameObject() : nullptr;
}

// What a double tap on `item` selects: the whole vehicle for a part still on
// its vehicle, otherwise the item itself.
inline ry::GameObject& SelectableItemOf(ry::GameObject& item) {
    if (auto* part = item.GetComponent<IVehiclePart>(); part && part->IsConnectedMainVehicle())
        if (ry::GameObject* vehicle = part->GetParentControll(); vehicle && vehicle->GetComponent<IGeneralObject>())
            return *vehicle;
    return item;
}

// The item's ObjectID name for logs and events ("None" for a non-item).
inline std::string ObjectName(const ry::GameObject& go) {
    IGeneralObject* item = ItemInterfaceOf(go);
    return EnumToString(item ? item->GetObjectId() : ObjectID::None);
}

}  // namespace game
