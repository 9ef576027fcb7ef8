#pragma once
// On an item button of the item menu: tells the sandbox that the button went
// down, so that a finger pulled sideways out of the menu drags a new item of
// that kind into the scene, and that it came up again (then the ads manager is
// asked whether an interstitial is due).

#include "engine/core/component.hpp"
#include "engine/ui/pointer_events.hpp"
#include "game/core/enums/object_id.hpp"

namespace ry {
class FieldReader;
}

namespace game {

class ItemUIEventController : public ry::Component, public ry::IPointerDownHandler, public ry::IPointerUpHandler {
public:
    ObjectID idItem = ObjectID::None;

    void OnPointerDown(ry::PointerEventData& e) override;
    void OnPointerUp(ry::PointerEventData& e) override;

    static void ReadFields(ry::FieldReader& f, ItemUIEventController& c);
};

}  // namespace game
