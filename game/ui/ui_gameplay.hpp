#pragma once
// The gameplay screen shown over the sandbox: the item menu (one tab and one
// menu of item buttons per category, "new" badges, the flip switch per
// category, the in-screen toast naming the chosen item), the action menu of
// the selection with its side panels, the small action bars of a held item
// (ui_gameplay_actions.cpp) and the toolbar (ui_gameplay_toolbar.cpp).
//
// The sandbox reads `categoryFlipStatus` to spawn items of a flipped category
// mirrored, and is told the chosen item through GameplayMgr::ClickItem; it
// opens the action menu through ShowMenuAction.

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"
#include "game/core/enums/category_item_type.hpp"
#include "game/core/enums/action_object_type.hpp"
#include "game/core/enums/object_id.hpp"
#include "game/ui/action_menu.hpp"
#include "game/ui/base_ui.hpp"
#include "game/ui/mini_action_bar.hpp"
#include "game/ui/side_panels.hpp"

namespace ry {
class Button;
class GameObject;
class RectTransform;
class Slider;
class Template;
class Text;
}  // namespace ry

namespace game {

class GameplayMgr;
class IBaseActionObject;

class UIGameplay : public BaseUI {
public:
    UIGameplay() : BaseUI(ry::Component::kUpdate) {}

    // One category: its tab button, its menu object and the menu's item grid.
    struct MenuGroup {
        ry::Ref<ry::GameObject> tab;
        ry::Ref<ry::GameObject> menu;
        ry::Ref<ry::RectTransform> groupItem;
    };

    // Shows the in-screen toast with `content` and restarts its timer.
    void ShowToast(const std::string& content);

    void OnClickTab(CategoryItemType groupID, bool forceActive);
    void OnClickItem(CategoryItemType categoryItem, ObjectID id);
    void ShowMenuItem(bool isShow);
    void OnClickFlip();
    // The first choice of an item (raised by PrefsMgr::ClickNewItem): its badge
    // goes, and the tab's badge once no item of the category shows one.
    void OnClickNewItem(ObjectID id);
    bool IsNewItem(ObjectID id) const;
    // Back to the state of a fresh visit (every time the screen shows).
    void ResetUI();

    // The item button of `id`, or nullptr when the item has none.
    ry::GameObject* ButtonOf(ObjectID id) const;
    // The category's menu object and tab button, or nullptr.
    ry::GameObject* MenuOf(CategoryItemType category) const;
    ry::GameObject* TabOf(CategoryItemType category) const;
    static bool IsRightSide(CategoryItemType category);
    // Height of a category menu holding `buttonCount` item buttons.
    static float MenuHeightFor(int buttonCount);

    // --- action menu and small action bars (ui_gameplay_actions.cpp) ----------------
    // Opens the category's action menu for the selection, markers read from the
    // selected item (one) or cleared (several).
    void ShowMenuAction(CategoryItemType categoryItem);
    void ShowMenuMiniAction(CategoryItemType categoryItem, IBaseActionObject& baseActionObject);
    void HideMenuMiniAction();
    // An action button: with no target it acts on the selection, from a small
    // bar on the held item.
    void OnClickAction(CategoryItemType categoryItem, ActionObjectType actionType,
                       IBaseActionObject* targetObjectAction);
    // Press and release of Active: the held fire of a weapon.
    void OnPointerDownAction(CategoryItemType categoryItem, ActionObjectType actionType,
                             IBaseActionObject* targetObjectAction);
    void OnPointerUpAction(CategoryItemType categoryItem, ActionObjectType actionType,
                           IBaseActionObject* targetObjectAction);
    void HideAllMenuControll() { sidePanels.HideAll(); }
    void HideMenuActionAndMenuItem();
    void HideMenuAction();
    // The action menu is open, or show/hide-all has put every menu away.
    bool IsShowingMenuAction() const;

    // --- toolbar (ui_gameplay_toolbar.cpp) ------------------------------------------
    void OnClickSetting();
    void OnClickClearLiving();
    void OnClickClearAll();
    void OnClickUndo();
    void OnClickShowHideAll();
    void OnClickPauseResume();
    void OnClickSlowMotion();
    void OnClickTutorial();
    // The pause and slow-motion icons as the run-wide flags say.
    void ShowTimeState();

    ActionMenu actionMenu;
    MiniActionBar miniActionBar;
    SidePanels sidePanels;

    ry::Ref<ry::GameObject> goContainTabItem;
    ry::Ref<ry::RectTransform> rectContainMenuItem;
    ry::Ref<ry::RectTransform> rectContainMenuAction;
    ry::Ref<ry::GameObject> goBottomLeft, goBottomRight, goTopRight;
    ry::Ref<ry::GameObject> panelResizeObject, panelChangeGravity, panelChangeRangeAttack, panelSetTeam;
    ry::Ref<ry::Slider> sliderGravity, sliderRangeAttack;
    ry::Ref<ry::Text> txt_Gravity, txt_radiusAttack;
    ry::Ref<ry::RectTransform> rectContainMenuTool;
    ry::Ref<ry::Button> bt_ShowHideMenuItem;
    ry::Ref<ry::Button> bt_ShowHideAll, bt_PauseResume;
    bool isShowingAllMenu = true;
    bool isShowingItemMenu = true;
    std::map<CategoryItemType, MenuGroup> dictMenuGroupItems;
    std::map<CategoryItemType, ry::Ref<ry::GameObject>> dictTabMenuRight, dictTabMenuLeft;
    const ry::Template* itemPrefab = nullptr;
    const ry::Template* menuItemPrefab = nullptr;
    const ry::Template* itemToolPrefab = nullptr;
    const ry::Template* menuToolPrefab = nullptr;
    const ry::Template* menuActionPrefab = nullptr;
    const ry::Template* groupItemPrefab = nullptr;
    const ry::Template* itemActionPrefab = nullptr;
    const ry::Template* groupItemAction = nullptr;
    std::vector<CategoryItemType> menuSideRight{CategoryItemType::Power, CategoryItemType::Tool};
    int targetYHideMenuItem = 550;
    int targetYShowMenuItem = -2;
    std::map<ObjectID, ry::Ref<ry::GameObject>> dictButtonWeapons;
    ObjectID lastWeaponSelected = ObjectID::None;
    bool cacheStatusMenuItem = false;
    ry::Ref<ry::GameObject> animatorToastText;  // "Toast"
    ry::Ref<ry::Text> txt_contentToast;        // "txt_toast"
    ry::Ref<ry::Button> bt_slowMotion;         // "bt_SlowMotion"
    ry::Ref<ry::GameObject> goContainMiniAction;  // "containMiniAction"
    const ry::Template* leftMenuActionPrefab = nullptr;
    const ry::Template* rightMenuActionPrefab = nullptr;
    // The category's menu is flipped: its items spawn mirrored.
    std::map<CategoryItemType, bool> categoryFlipStatus;
    ry::Ref<ry::Button> bt_flip;
    ry::Ref<ry::Button> btHome;  // "bt_home": temporary way back to the home screen
    CategoryItemType categorySelected = CategoryItemType::Living;

    // Seconds the in-screen toast stays up.
    static constexpr float kToastSeconds = 1.5f;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;
    void LoadPrefab() override;
    void GetAllComponents() override;
    void SetUIEvents() override;
    void AddDelegateEvent() override;
    void RemoveDelegateEvent() override;

private:
    ry::GameObject* Child(const char* name, bool required) const;
    void BuildCategoryMenu(CategoryItemType category);
    void SetMarker(ry::GameObject* owner, const char* child, bool visible) const;
    bool MarkerShown(ry::GameObject* owner, const char* child) const;
    void HookItemDragOut(ry::GameObject& button, ObjectID id);
    void UpdateToast();
    void SetToastAlpha(float alpha);
    void BuildActionMenus();
    void HookToolbar();
    void InstallKeys();
    void RemoveKeys();
    void RunPressedKeys();
    void ToggleSettings();
    bool IsSettingsOpen() const;
    ry::GameObject* ToolbarButton(const char* group, const char* name) const;
    GameplayMgr* Sandbox() const;
    // The target of an action: the given one, else the selected item's.
    IBaseActionObject* ActionTarget(IBaseActionObject* given) const;
    void ApplySingle(CategoryItemType category, ActionObjectType action, IBaseActionObject& target, bool fromMiniBar);
    void ApplyMulti(CategoryItemType category, ActionObjectType action);
    void ApplyToEverySelection(CategoryItemType category, ActionObjectType action);
    void ReadWalkAndSitMarkers(CategoryItemType category, IBaseActionObject& human);
    void FitActionMenuHolder(CategoryItemType category);

    float toastTimeLeft_ = 0;
    float toastBackgroundAlpha_ = 1;
    ry::EventToken newItemToken_ = 0;
    ry::EventToken escapeToken_ = 0;
    bool escapePressed_ = false;
    // Desktop keys of the toolbar, run in Update like Escape.
    bool pausePressed_ = false;
    bool slowMotionPressed_ = false;
    bool tutorialPressed_ = false;
    // The action menu holder's drawn height, the most a menu may take.
    float actionMenuMaxHeight_ = 540;
};

}  // namespace game
