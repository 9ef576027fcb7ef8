#pragma once
// Marks a page of the tutorial popup with the step it teaches.
//
//   { "type": "ItemUITutorialType", "tutType": "DropItem" }

#include "engine/core/component.hpp"
#include "game/core/enums/tutorial_type.hpp"

namespace ry {
class FieldReader;
}

namespace game {

class ItemUITutorialType : public ry::Component {
public:
    ItemUITutorialType() = default;

    // "tutType" is required and must name a step exactly.
    static void ReadFields(ry::FieldReader& f, ItemUITutorialType& c);

    TutorialType tutType = TutorialType::DropItem;
};

}  // namespace game
