#pragma once
// The small action bars shown while the finger holds an item: the same few
// actions of the held item's category on the left and on the right of
// "containMiniAction" (children 0 and 1), so that the other hand reaches one
// of them. Icons only; each button pair shares its action and its marker.

#include <map>
#include <utility>

#include "engine/core/ref.hpp"
#include "game/core/enums/action_object_type.hpp"
#include "game/core/enums/category_item_type.hpp"
#include "game/ui/action_button.hpp"

namespace ry {
class Component;
class GameObject;
class Scene;
class Template;
}  // namespace ry

namespace game {

class GameDataMgr;
class IBaseActionObject;

class MiniActionBar {
public:
    using ButtonPair = std::pair<ry::Ref<ry::GameObject>, ry::Ref<ry::GameObject>>;  // left, right

    // Seconds the bars take to open.
    static constexpr float kShowSeconds = 0.15f;
    // Side of a bar's square buttons, canvas units.
    static constexpr float kButtonSize = 58;

    struct Templates {
        const ry::Template* left = nullptr;    // "UI/leftMenuAction"
        const ry::Template* right = nullptr;   // "UI/rightMenuAction"
        const ry::Template* button = nullptr;  // "UI/ItemActionPrefab"
    };

    void Build(ry::Scene& scene, ry::GameObject& container, const GameDataMgr& data, const Templates& templates,
               const ActionButtonHandlers& handlers);
    // Opens the category's bars for `holding`, markers read from its states.
    void Show(CategoryItemType category, IBaseActionObject& holding);
    void Hide();
    bool IsShowing() const;

    // The held item, or null when none is held (or it has gone).
    IBaseActionObject* objectHolding() const;
    std::pair<ry::GameObject*, ry::GameObject*> ButtonsOf(CategoryItemType category, ActionObjectType action) const;
    void SetMarkers(CategoryItemType category, ActionObjectType action, bool on);
    void AllMarkersOff();

    std::map<CategoryItemType, std::pair<ry::Ref<ry::GameObject>, ry::Ref<ry::GameObject>>> dictMenuMiniActions;
    std::map<std::pair<CategoryItemType, ActionObjectType>, ButtonPair> dictButtonMiniActions;

private:
    ry::Ref<ry::GameObject> container_;
    IBaseActionObject* holding_ = nullptr;
    // The component behind holding_: a destroyed item reads as none.
    ry::Ref<ry::Component> holdingComponent_;
};

}  // namespace game
