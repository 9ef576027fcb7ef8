#pragma once
// Pointer callbacks on a scene object without a component of its own: the
// object's EventTrigger (added when missing) gets one more entry.

#include <functional>

#include "engine/ui/pointer_events.hpp"

namespace ry {
class GameObject;
}

namespace game {

enum class EventTriggerType { PointerDown, PointerUp, PointerClick };

struct GameobjectExtension {
    static void AddEventTriggerEvent(ry::GameObject& origin, EventTriggerType eventTriggerType,
                                     std::function<void(ry::PointerEventData&)> callback);
};

}  // namespace game
