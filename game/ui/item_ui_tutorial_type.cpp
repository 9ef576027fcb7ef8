/*
 * Turns the step name in a tutorial page's template into the enum value, leaving the default step
 * when the name is missing or unknown.
 */
#include "game/ui/item_ui_tutorial_type.hpp"

#include "engine/resources/component_registry.hpp"

namespace game {

void ItemUITutorialType::ReadFields(ry::FieldReader& f, ItemUITutorialType& c) {
    const std::string name = f.RequireString("tutType");
    if (name.empty()) return;  // the reader has reported it missing
    if (auto step = EnumFromName<TutorialType>(name))
        c.tutType = *step;
    else
        f.Error("tutType", "'" + name + "' is not a tutorial step");
}

}  // namespace game
