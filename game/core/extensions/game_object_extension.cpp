/*
 * Routes a pointer callback into one of three event lists on the object's EventTrigger, chosen by
 * the requested event type.
 */
#include "game/core/extensions/game_object_extension.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/event_trigger.hpp"

namespace game {

void GameobjectExtension::AddEventTriggerEvent(ry::GameObject& origin, EventTriggerType eventTriggerType,
                                               std::function<void(ry::PointerEventData&)> callback) {
    // An empty std::function would throw when invoked. Leaving here also avoids adding a component
    // for nothing.
    if (!callback) return;
    auto* trigger = origin.GetComponent<ry::EventTrigger>();
    // Later calls find this component again, so callbacks accumulate.
    if (!trigger) trigger = origin.AddComponent<ry::EventTrigger>();
    switch (eventTriggerType) {
        case EventTriggerType::PointerDown: trigger->onPointerDown.Add(std::move(callback)); break;
        case EventTriggerType::PointerUp: trigger->onPointerUp.Add(std::move(callback)); break;
        case EventTriggerType::PointerClick: trigger->onPointerClick.Add(std::move(callback)); break;
    }
}

}  // namespace game
