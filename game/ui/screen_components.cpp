/*
 * Teaches the component registry to build the screen components that a template can name. Each
 * entry pairs a type name with a factory, which adds the component to the given object and returns
 * it. Types without fields ignore the reader; the others fill their fields from it. The names are
 * the keys templates use, so changing one here means changing the templates as well.
 */
#include "game/ui/screen_components.hpp"

#include "engine/resources/component_registry.hpp"
#include "game/ui/fit_height.hpp"
#include "game/ui/item_ui_tutorial_type.hpp"
#include "game/ui/menu_item_press.hpp"
#include "game/ui/popup_rate.hpp"
#include "game/ui/popup_setting_gameplay.hpp"
#include "game/ui/popup_text.hpp"
#include "game/ui/resize_handle.hpp"
#include "game/ui/ui_gameplay.hpp"
#include "game/ui/ui_home.hpp"
#include "game/ui/ui_tutorial.hpp"

namespace game {

void RegisterScreenComponents(ry::ComponentRegistry& r) {
    r.Register("PopupText", [](ry::FieldReader&, ry::GameObject& go) -> ry::Component* {
        return go.AddComponent<PopupText>();
    });
    r.Register("UIGameplay", [](ry::FieldReader&, ry::GameObject& go) -> ry::Component* {
        return go.AddComponent<UIGameplay>();
    });
    r.Register("UIHome", [](ry::FieldReader&, ry::GameObject& go) -> ry::Component* {
        return go.AddComponent<UIHome>();
    });
    r.Register("PopupSettingGameplay", [](ry::FieldReader&, ry::GameObject& go) -> ry::Component* {
        return go.AddComponent<PopupSettingGameplay>();
    });
    r.Register("PopupRate", [](ry::FieldReader&, ry::GameObject& go) -> ry::Component* {
        return go.AddComponent<PopupRate>();
    });
    r.Register("UITutorial", [](ry::FieldReader&, ry::GameObject& go) -> ry::Component* {
        return go.AddComponent<UITutorial>();
    });
    r.RegisterReading<ItemUITutorialType>("ItemUITutorialType", ItemUITutorialType::ReadFields);
    r.Register("PivotScaleEventController", [](ry::FieldReader&, ry::GameObject& go) -> ry::Component* {
        return go.AddComponent<PivotScaleEventController>();
    });
    r.Register("ItemUIEventController", [](ry::FieldReader& f, ry::GameObject& go) -> ry::Component* {
        auto* c = go.AddComponent<ItemUIEventController>();
        ItemUIEventController::ReadFields(f, *c);
        return c;
    });
    r.Register("FitHeight", [](ry::FieldReader& f, ry::GameObject& go) -> ry::Component* {
        auto* fit = go.AddComponent<FitHeight>();
        fit->top = f.Float("top", 0);
        fit->bottom = f.Float("bottom", 0);
        fit->minHeight = f.Float("minHeight", 0);
        // The other three fields fall back to 0, but an upper limit has to be written in the
        // template.
        fit->maxHeight = f.RequireFloat("maxHeight");
        // Gives one error for the pair: when both are negative, only "top" is named.
        if (fit->top < 0 || fit->bottom < 0) f.Error(fit->top < 0 ? "top" : "bottom", "must not be negative");
        if (fit->minHeight < 0) f.Error("minHeight", "must not be negative");
        // The component is still returned after this error. With a minimum of 200 and a maximum of
        // 150, HeightFor raises the upper bound to 200, so its clamp keeps ordered bounds.
        if (fit->maxHeight < fit->minHeight) f.Error("maxHeight", "is smaller than minHeight");
        return fit;
    });
}

}  // namespace game
