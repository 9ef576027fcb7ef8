/*
 * Builds and runs the in-game screen: item menus by category, action menus, side panels, time
 * state and a toast. Awake loads the new-item data, then BaseUI::Awake runs the wiring steps,
 * which load the templates, find the children, build the menus and subscribe to the hub. OnEnable
 * afterwards puts everything back to its starting state. The maps filled during building are how
 * later clicks find their tab, menu or button. An item click passes through OnClickItem to the
 * sandbox, and marker children that are switched on and off hold what is chosen or new.
 */
#include "game/ui/ui_gameplay.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/assert.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/resources/asset_paths.hpp"
#include "engine/resources/instantiate.hpp"
#include "engine/resources/template_library.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/core/enums/tutorial_type.hpp"
#include "game/core/game_events.hpp"
#include "game/core/time_control.hpp"
#include "game/core/utilities.hpp"
#include "game/data/game_data_mgr.hpp"
#include "game/data/prefs_mgr.hpp"
#include "game/sandbox/gameplay_mgr.hpp"
#include "game/services/ads_mgr.hpp"
#include "game/services/analytics_log_mgr.hpp"
#include "game/shell/game_mgr.hpp"
#include "game/shell/scene_mgr.hpp"
#include "game/ui/fit_height.hpp"
#include "game/ui/icon_art.hpp"
#include "game/ui/menu_item_press.hpp"
#include "game/ui/popup_mgr.hpp"
#include "game/ui/ui_mgr.hpp"
#include "game/ui/ui_tutorial.hpp"

namespace game {

namespace {

using C = CategoryItemType;

// Where each category's tab button is found.
struct TabPlace {
    CategoryItemType category;
    const char* tabName;
};
// A category added to the enum needs a row here, because SetUIEvents builds a menu for each enum
// entry and finds its tab by this name. Power and Tool are looked up under "bottomRight", the
// others under "containTabItem".
constexpr std::array<TabPlace, 11> kTabs = {{
    {C::Living, "tabLive"},
    {C::Stabbing, "tabStabbing"},
    {C::FireArm, "tabGun"},
    {C::Explosive, "tabExplosive"},
    {C::Material, "tabMaterial"},
    {C::Power, "bt_power"},
    {C::Tool, "bt_tool"},
    {C::Chemical, "tabChemical"},
    {C::Vehicle, "tabVehicle"},
    {C::Clothes, "tabClothes"},
    {C::Mechanics, "tabMechanics"},
}};

const char* TabNameOf(CategoryItemType category) {
    for (const auto& t : kTabs)
        if (t.category == category) return t.tabName;
    return "";
}

// The slide, the flip and the toast fade all run on real time, so the menus keep working while the
// world is paused or slowed.
constexpr float kMenuSlideSeconds = 0.3f;
constexpr float kFlipSeconds = 0.2f;
constexpr float kToastFadeSeconds = 0.3f;
constexpr int kButtonsPerRow = 3;
constexpr float kRowHeight = 83;
constexpr float kMenuExtraHeight = 150;

template <class T>
ry::Ref<T> ComponentOf(ry::GameObject* o) {
    // A null object gives an empty Ref, so a lookup by Child can be passed straight in without a
    // test.
    return o ? ry::Ref<T>(o->GetComponent<T>()) : ry::Ref<T>();
}

GameMgr* Hub() { return GameMgr::instance; }

void AskInterstitial() {
    if (Hub() && Hub()->adsMgr)
        Hub()->adsMgr->ShowAds(AdsNetwork::Applovin, AdsType::Interstitial, AdditionAdsType::General);
}

void SetObjectActive(ry::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace

// These two categories have their own tabs, holder and templates, and opening one of them leaves
// the left item menu's category as it is.
bool UIGameplay::IsRightSide(CategoryItemType category) {
    return category == C::Power || category == C::Tool;
}

// Rounds the row count up, so a partly filled row gets its full height: 7 buttons make (7 + 2) / 3
// = 3 rows and 3 * 83 + 150 = 399 units. No buttons leave just the extra 150.
float UIGameplay::MenuHeightFor(int buttonCount) {
    const int rows = (buttonCount + kButtonsPerRow - 1) / kButtonsPerRow;
    return static_cast<float>(rows) * kRowHeight + kMenuExtraHeight;
}

// --- life cycle ---------------------------------------------------------------------

void UIGameplay::Awake() {
    GameMgr* hub = Hub();
    if (hub && hub->uiMgr) hub->uiMgr->uiGameplay = this;
    // Has to come before BaseUI::Awake: the menus are built in there, and IsNewItem asks this data
    // which buttons get a badge.
    if (hub && hub->gameDataMgr && hub->remoteConfigMgr) hub->gameDataMgr->LoadDataItemNew(*hub->remoteConfigMgr);
    BaseUI::Awake();
    // A first visit starts with how to drop an item.
    if (hub && !PrefsMgr::IsShowTutType(TutorialType::DropItem)) UITutorial::Open(*hub, TutorialType::DropItem, false);
    for (const auto& entry : EnumEntries<CategoryItemType>()) categoryFlipStatus[entry.value] = false;
}

// Sizes the menus once the wiring in Awake has filled their grids, since the height follows from
// the number of buttons.
void UIGameplay::Start() {
    if (bt_flip) bt_flip->gameObject().SetAsLastSibling();
    for (auto& [category, group] : dictMenuGroupItems) {
        if (!group.groupItem) continue;
        ry::GameObject& grid = group.groupItem->gameObject();
        // The height goes to the object around the grid, not to the grid itself.
        ry::GameObject* holder = grid.parent();
        auto* rect = holder ? holder->GetComponent<ry::RectTransform>() : nullptr;
        if (rect) rect->SetSizeWithCurrentAnchors(1, MenuHeightFor(grid.childCount()));
    }
}

// Runs at every showing, so a screen that was hidden and shown again starts from the same state as
// a new one.
void UIGameplay::OnEnable() {
    ResetUI();
    InstallKeys();
}

// Takes back the keys that OnEnable installed, so the two calls stay paired however often the
// screen is hidden and shown.
void UIGameplay::OnDisable() {
    RemoveKeys();
    miniActionBar.Hide();
}

void UIGameplay::OnDestroy() {
    GameMgr* hub = Hub();
    // Cleared only while it still points here: if another instance has registered itself in the
    // meantime, its entry must survive this one's end.
    if (hub && hub->uiMgr && hub->uiMgr->uiGameplay.Get() == this) hub->uiMgr->uiGameplay = nullptr;
    sidePanels.Unwire();
    BaseUI::OnDestroy();
}

void UIGameplay::Update() {
    RunPressedKeys();
    UpdateToast();
}

// --- wiring -------------------------------------------------------------------------

void UIGameplay::LoadPrefab() {
    // Runs first in the wiring order, because SetUIEvents instantiates from these pointers.
    // BuildCategoryMenu checks the four item menu templates for null before it uses them.
    itemPrefab = ry::LoadTemplate("UI/ItemPrefab");
    menuItemPrefab = ry::LoadTemplate("UI/menuItemPrefab");
    itemToolPrefab = ry::LoadTemplate("UI/ItemToolPrefab");
    menuToolPrefab = ry::LoadTemplate("UI/menuToolPrefab");
    groupItemPrefab = ry::LoadTemplate("UI/GroupItem");
    menuActionPrefab = ry::LoadTemplate("UI/menuActionPrefab");
    groupItemAction = ry::LoadTemplate("UI/GroupActionItem");
    itemActionPrefab = ry::LoadTemplate("UI/ItemActionPrefab");
    leftMenuActionPrefab = ry::LoadTemplate("UI/leftMenuAction");
    rightMenuActionPrefab = ry::LoadTemplate("UI/rightMenuAction");
}

// `required` only decides whether a missing child is logged. The result is null either way, so
// callers have to test it.
ry::GameObject* UIGameplay::Child(const char* name, bool required) const {
    ry::GameObject* o = gameObject().FindRecursive(name);
    if (!o && required) ry::LogError(std::string("UI/UIGameplay: no child \"") + name + "\"");
    return o;
}

void UIGameplay::GetAllComponents() {
    goContainTabItem = Child("containTabItem", true);
    rectContainMenuItem = ComponentOf<ry::RectTransform>(Child("containMenuItem", true));
    rectContainMenuAction = ComponentOf<ry::RectTransform>(Child("containMenuAction", false));
    if (rectContainMenuAction)
        if (auto* fit = rectContainMenuAction->gameObject().GetComponent<FitHeight>()) actionMenuMaxHeight_ = fit->maxHeight;
    goBottomLeft = Child("bottomLeft", false);
    goBottomRight = Child("bottomRight", true);
    goTopRight = Child("topRight", false);
    panelResizeObject = Child("panelResizeObject", false);
    panelChangeGravity = Child("panelChangeGravity", false);
    panelChangeRangeAttack = Child("panelChangeRangeAttack", false);
    panelSetTeam = Child("panelSetTeam", false);
    sliderGravity = ComponentOf<ry::Slider>(Child("SliderGravity", false));
    sliderRangeAttack = ComponentOf<ry::Slider>(Child("SliderRangeAttack", false));
    txt_Gravity = ComponentOf<ry::Text>(Child("txt_gravityScale", false));
    txt_radiusAttack = ComponentOf<ry::Text>(Child("txt_radiusAttack", false));
    rectContainMenuTool = ComponentOf<ry::RectTransform>(Child("containMenuTool", true));
    bt_ShowHideMenuItem = ComponentOf<ry::Button>(Child("bt_ShowHideMenuItem", true));
    bt_ShowHideAll = ComponentOf<ry::Button>(Child("bt_ShowHideAll", false));
    bt_PauseResume = ComponentOf<ry::Button>(Child("bt_PauseResume", false));
    bt_slowMotion = ComponentOf<ry::Button>(Child("bt_SlowMotion", false));
    goContainMiniAction = Child("containMiniAction", true);
    animatorToastText = Child("Toast", true);
    if (animatorToastText) {
        ry::GameObject* label = animatorToastText->FindRecursive("txt_toast");
        txt_contentToast = ComponentOf<ry::Text>(label);
        if (!txt_contentToast) ry::LogError("UI/UIGameplay: no text \"txt_toast\" under \"Toast\"");
        // Keeps the opacity the background was drawn with, because SetToastAlpha overwrites the
        // colour's alpha and needs the drawn value to scale from.
        if (auto* bg = animatorToastText->GetComponent<ry::Image>()) toastBackgroundAlpha_ = bg->color.a;
    }
    bt_flip = ComponentOf<ry::Button>(Child("bt_flip", true));
    btHome = ComponentOf<ry::Button>(Child("bt_home", false));
}

void UIGameplay::SetUIEvents() {
    // Goes through every enum entry, so a category without a tab shows up in the log instead of
    // being silently left out.
    for (const auto& entry : EnumEntries<CategoryItemType>()) BuildCategoryMenu(entry.value);
    if (bt_flip) bt_flip->onClick.Add([this] { OnClickFlip(); });
    // Reads the flag at the moment of the click, so the one button both opens and closes the menu.
    if (bt_ShowHideMenuItem) bt_ShowHideMenuItem->onClick.Add([this] { ShowMenuItem(!isShowingItemMenu); });
    if (btHome)
        btHome->onClick.Add([] {
            if (Hub()) Hub()->sceneMgr->LoadSceneHome();
        });
    BuildActionMenus();
    HookToolbar();
}

void UIGameplay::BuildActionMenus() {
    // These handlers pass no object, whereas the small bars' handlers below name the held item.
    // Both sets end in the same three methods.
    const ActionButtonHandlers menuHandlers{
        .click = [this](CategoryItemType c, ActionObjectType a) { OnClickAction(c, a, nullptr); },
        .press = [this](CategoryItemType c, ActionObjectType a) { OnPointerDownAction(c, a, nullptr); },
        .release = [this](CategoryItemType c, ActionObjectType a) { OnPointerUpAction(c, a, nullptr); }};
    // A small bar's buttons act on the item the finger holds; none held, nothing.
    auto onHeld = [this](void (UIGameplay::*op)(CategoryItemType, ActionObjectType, IBaseActionObject*)) {
        // The held item is looked up when the button is used, not when the handler is made: the
        // bars are built once, while the held item changes and may be destroyed at any time.
        return [this, op](CategoryItemType c, ActionObjectType a) {
            if (IBaseActionObject* held = miniActionBar.objectHolding()) (this->*op)(c, a, held);
        };
    };
    const ActionButtonHandlers miniHandlers{.click = onHeld(&UIGameplay::OnClickAction),
                                            .press = onHeld(&UIGameplay::OnPointerDownAction),
                                            .release = onHeld(&UIGameplay::OnPointerUpAction)};
    const GameDataMgr& data = *Hub()->gameDataMgr;
    if (rectContainMenuAction)
        actionMenu.Build(scene(), rectContainMenuAction->gameObject(), data,
                         {.menu = menuActionPrefab, .group = groupItemAction, .button = itemActionPrefab}, menuHandlers);
    if (goContainMiniAction)
        miniActionBar.Build(scene(), *goContainMiniAction, data,
                            {.left = leftMenuActionPrefab, .right = rightMenuActionPrefab, .button = itemActionPrefab},
                            miniHandlers);
    // The sandbox is passed as a function and not as a pointer, so the panels ask for the current
    // one each time they need it.
    sidePanels.Wire({.resize = panelResizeObject,
                     .gravity = panelChangeGravity,
                     .range = panelChangeRangeAttack,
                     .team = panelSetTeam,
                     .sliderGravity = sliderGravity,
                     .sliderRangeAttack = sliderRangeAttack,
                     .txtGravity = txt_Gravity,
                     .txtRangeAttack = txt_radiusAttack},
                    [this] { return Sandbox(); });
}

void UIGameplay::AddDelegateEvent() {
    GameMgr* hub = Hub();
    if (!hub || !hub->gameEvents) return;
    // The handler holds a Ref and not a bare `this`, so an event arriving after the screen is
    // destroyed finds it empty and does nothing.
    ry::Ref<UIGameplay> self(this);
    newItemToken_ = hub->gameEvents->onClickNewItem.Add([self](ObjectID id) {
        if (self) self->OnClickNewItem(id);
    });
}

void UIGameplay::RemoveDelegateEvent() {
    GameMgr* hub = Hub();
    // A token of 0 stands for no subscription. Resetting it below makes a second call harmless, as
    // is a call when AddDelegateEvent left early without a hub.
    if (hub && hub->gameEvents && newItemToken_) hub->gameEvents->onClickNewItem.Remove(newItemToken_);
    newItemToken_ = 0;
}

// --- building the item menu -----------------------------------------------------------

void UIGameplay::BuildCategoryMenu(CategoryItemType category) {
    // The side decides four things together: where the tab is searched, which holder receives the
    // menu, and which menu and button templates are used. The rest of the method is the same for
    // both sides.
    const bool right = IsRightSide(category);
    ry::GameObject* tabHolder = right ? goBottomRight.Get() : goContainTabItem.Get();
    ry::GameObject* holder = right ? (rectContainMenuTool ? &rectContainMenuTool->gameObject() : nullptr)
                                   : (rectContainMenuItem ? &rectContainMenuItem->gameObject() : nullptr);
    const ry::Template* menuTemplate = right ? menuToolPrefab : menuItemPrefab;
    const ry::Template* buttonTemplate = right ? itemToolPrefab : itemPrefab;
    ry::GameObject* tab = tabHolder ? tabHolder->FindRecursive(TabNameOf(category)) : nullptr;
    // One missing piece costs only this category its menu; the loop in SetUIEvents goes on with
    // the next one.
    if (!tab || !holder || !menuTemplate || !buttonTemplate) {
        ry::LogError("UI/UIGameplay: category " + EnumToString(category) + " has no tab \"" + TabNameOf(category) +
                     "\" or no menu template; it gets no menu");
        return;
    }
    (right ? dictTabMenuRight : dictTabMenuLeft)[category] = tab;
    // Passes false because this is a player's tap; ResetUI passes true and so opens its tabs
    // without asking for an ad.
    if (auto* b = tab->GetComponent<ry::Button>()) b->onClick.Add([this, category] { OnClickTab(category, false); });
    // The tab starts without a badge; the item loop below switches it on at the first new item it
    // meets.
    SetMarker(tab, "tagnew", false);

    ry::GameObject* menu = ry::Instantiate(*menuTemplate, scene(), holder);
    if (!menu) return;
    if (auto* rt = menu->GetComponent<ry::RectTransform>()) {
        // Anchors at both corners with zero offsets stretch the menu over its whole holder,
        // whatever size that takes later.
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetOffsetMin({0, 0});
        rt->SetOffsetMax({0, 0});
    }
    if (auto title = ComponentOf<ry::Text>(menu->FindRecursive("txt_group"))) title->text = EnumName(category);
    ry::GameObject* grid = menu->FindRecursive("GroupItem");
    if (!grid) {
        ry::LogError("UI/UIGameplay: category menu has no \"GroupItem\"");
        return;
    }

    const GameDataMgr& data = *Hub()->gameDataMgr;
    for (ObjectID id : data.GetWeaponsGroup(category)) {
        const std::optional<DataWeapon> found = data.GetDataWeapon(id);
        if (!RY_ASSERT(found)) continue;  // the group lists rows of the same table
        const DataWeapon& row = *found;
        if (row.spriteUIPath.empty()) continue;  // not offered in the menu
        // Missing art is only reported. The button is still built, so the item can be chosen
        // without its picture.
        if (!IconArtExists(row.spriteUIPath))
            ry::LogError("dataItems: item " + std::string(EnumName(id)) + ": spriteUIPath \"" + row.spriteUIPath +
                         "\" names no icon art (no art/" + row.spriteUIPath + ".png or .svg)");
        ry::GameObject* button = ry::Instantiate(*buttonTemplate, scene(), grid);
        if (!button) continue;
        button->SetName(std::string(EnumName(id)));  // findable by item, e.g. from scripted runs
        // A hidden item still gets a button, only a switched-off one, so ButtonOf finds it like
        // the others.
        button->SetActive(!row.isHideItem);
        if (auto icon = ComponentOf<ry::Image>(button->FindRecursive("icon"))) icon->sprite = row.spriteUIPath;
        SetMarker(button, "active", false);
        // A hidden item cannot be chosen, so it never shows (or keeps) a badge.
        const bool isNew = !row.isHideItem && IsNewItem(id);
        SetMarker(button, "tagnew", isNew);
        // A single new item is enough to badge the tab. OnClickNewItem takes the badge away again
        // once no button of the category has one.
        if (isNew) SetMarker(tab, "tagnew", true);
        if (auto* b = button->GetComponent<ry::Button>())
            b->onClick.Add([this, category, id] { OnClickItem(category, id); });
        HookItemDragOut(*button, id);
        // ButtonOf reads this map; an item that was skipped above has no entry and gives null
        // there.
        dictButtonWeapons[id] = button;
    }
    // Entered only when the menu is complete, so Start, OnClickTab and OnClickFlip do not meet a
    // half-built one. TabOf and MenuOf give null for a category that has no entry.
    dictMenuGroupItems[category] = MenuGroup{tab, menu, grid->GetComponent<ry::RectTransform>()};
    // Menus start closed; OnClickTab opens the chosen one, first through ResetUI when the screen
    // is enabled.
    menu->SetActive(false);
}

void UIGameplay::HookItemDragOut(ry::GameObject& button, ObjectID id) {
    // A press may turn into dragging a new item straight out of the menu: the
    // sandbox takes the finger over once the menu hands it to the scene.
    auto* press = button.GetComponent<ItemUIEventController>();
    // Uses the component the button's template already brought, so that a press is not announced
    // by two of them.
    if (!press) press = button.AddComponent<ItemUIEventController>();
    press->idItem = id;
}

// --- markers ----------------------------------------------------------------------------

void UIGameplay::SetMarker(ry::GameObject* owner, const char* child, bool visible) const {
    // Accepts a null owner and a missing child, so callers can pass ButtonOf or TabOf results
    // directly, and templates may leave a marker out.
    if (!owner) return;
    SetObjectActive(owner->FindRecursive(child), visible);
}

bool UIGameplay::MarkerShown(ry::GameObject* owner, const char* child) const {
    ry::GameObject* marker = owner ? owner->FindRecursive(child) : nullptr;
    // Reads the marker's own switch, not whether it can be seen, so a badge in a closed menu still
    // counts. OnClickNewItem depends on this.
    return marker && marker->activeSelf();
}

ry::GameObject* UIGameplay::ButtonOf(ObjectID id) const {
    auto it = dictButtonWeapons.find(id);
    return it == dictButtonWeapons.end() ? nullptr : it->second.Get();
}

ry::GameObject* UIGameplay::MenuOf(CategoryItemType category) const {
    auto it = dictMenuGroupItems.find(category);
    return it == dictMenuGroupItems.end() ? nullptr : it->second.menu.Get();
}

ry::GameObject* UIGameplay::TabOf(CategoryItemType category) const {
    auto it = dictMenuGroupItems.find(category);
    return it == dictMenuGroupItems.end() ? nullptr : it->second.tab.Get();
}

// --- reset ----------------------------------------------------------------------------

void UIGameplay::ResetUI() {
    // Living has to come before Tool: opening a left tab closes the menus of both sides and clears
    // the right tabs' markers. In the other order the Tool menu would be closed again straight
    // away.
    OnClickTab(C::Living, true);
    OnClickTab(C::Tool, true);
    sidePanels.HideAll();
    if (rectContainMenuAction) rectContainMenuAction->gameObject().SetActive(false);
    actionMenu.AllMarkersOff();
    miniActionBar.Hide();
    isShowingAllMenu = true;
    if (bt_ShowHideAll) {
        SetMarker(&bt_ShowHideAll->gameObject(), "icon_show", false);
        SetMarker(&bt_ShowHideAll->gameObject(), "icon_hide", true);
    }
    // The marker has to go before the id is forgotten, since the id is the only way to its button.
    // Forgetting it also makes the next tap on the same item a fresh choice.
    if (lastWeaponSelected != ObjectID::None) SetMarker(ButtonOf(lastWeaponSelected), "active", false);
    lastWeaponSelected = ObjectID::None;
    for (auto& group : {goBottomLeft, goBottomRight, goTopRight, goContainTabItem}) SetObjectActive(group.Get(), true);
    if (bt_ShowHideMenuItem) bt_ShowHideMenuItem->gameObject().SetActive(true);
    if (rectContainMenuTool) rectContainMenuTool->gameObject().SetActive(true);
    cacheStatusMenuItem = false;
    // Back to running at normal speed: a paused world is resumed (so whatever
    // froze hears of it), and the flags, the clock and the icons agree again.
    if (Hub() && Hub()->gameEvents && Hub()->generalVariables)
        TimeControl::BackToNormalSpeed(*Hub()->gameEvents, *Hub()->generalVariables);
    else
        UltilsFuntion::ChangeTimeScale(1);
    ShowTimeState();
    // Zero is the idle state for UpdateToast, so a toast cut short by the reset is not faded any
    // further.
    toastTimeLeft_ = 0;
    SetObjectActive(animatorToastText.Get(), false);
}

// --- tabs and menus --------------------------------------------------------------------

void UIGameplay::OnClickTab(CategoryItemType groupID, bool forceActive) {
    // `forceActive` marks a call from ResetUI and skips only the ad request; the category event is
    // logged in both cases.
    if (!forceActive) AskInterstitial();
    AnalyticsLogMgr::FireBaseLogEvent("ClickCategory", {{"Category", std::string(EnumName(groupID))}});
    if (IsRightSide(groupID)) {
        if (rectContainMenuTool) {
            ry::GameObject& holder = rectContainMenuTool->gameObject();
            // Closes just the menus in the right holder, so the left menu keeps its open category
            // while a tool or power is picked.
            for (int i = 0; i < holder.childCount(); ++i) holder.child(i)->SetActive(false);
        }
        for (auto& [category, tab] : dictTabMenuRight) SetMarker(tab.Get(), "active", false);
    } else {
        // Set only for left categories, so after a visit to a right tab OnClickFlip still turns
        // the items of the left menu.
        categorySelected = groupID;
        if (rectContainMenuItem) rectContainMenuItem->gameObject().SetActive(true);
        if (rectContainMenuAction) rectContainMenuAction->gameObject().SetActive(false);
        // This map holds the menus of both sides, so the right ones are closed here as well.
        for (auto& [category, group] : dictMenuGroupItems) SetObjectActive(group.menu.Get(), false);
        for (auto& [category, tab] : dictTabMenuLeft) SetMarker(tab.Get(), "active", false);
        // The right menus close too, so their buttons no longer show as open.
        for (auto& [category, tab] : dictTabMenuRight) SetMarker(tab.Get(), "active", false);
    }
    SetMarker(TabOf(groupID), "active", true);
    SetObjectActive(MenuOf(groupID), true);
    // Any tab click, on the right side too, slides the item menu back in if it was hidden.
    ShowMenuItem(true);
}

void UIGameplay::ShowMenuItem(bool isShow) {
    ry::TweenSystem& tweens = ry::Tweens::Of(scene());
    ry::GameObject* icon = bt_ShowHideMenuItem ? bt_ShowHideMenuItem->gameObject().FindRecursive("icon") : nullptr;
    if (icon) {
        // Stops a turn still running from the last tap; otherwise two tweens would pull the icon
        // towards different angles.
        tweens.KillAll(icon);
        tweens.LocalRotate(icon, isShow ? 0.0f : 180.0f, kMenuSlideSeconds).SetClock(ry::TweenClock::Real);
    }
    if (ry::RectTransform* rect = rectContainMenuItem.Get()) {
        tweens.KillAll(rect);
        const float y = static_cast<float>(isShow ? targetYShowMenuItem : targetYHideMenuItem);
        // Only the height is animated: x is read once and written back unchanged at every step.
        const float x = rect->anchoredPosition().x;
        // The tween's functions hold a Ref, so a step that comes after the menu is destroyed reads
        // 0 and writes nothing.
        ry::Ref<ry::RectTransform> r(rect);
        tweens.TweenFloat(
                  rect, [r] { return r ? r->anchoredPosition().y : 0.0f; },
                  [r, x](float v) {
                      if (r) r->SetAnchoredPosition({x, v});
                  },
                  y, kMenuSlideSeconds)
            .SetEase(ry::Ease::Linear)
            .SetClock(ry::TweenClock::Real);
    }
    // Changes at once and not at the end of the slide, so a second tap halfway turns the menu
    // around.
    isShowingItemMenu = isShow;
}

// --- choosing an item ------------------------------------------------------------------

bool UIGameplay::IsNewItem(ObjectID id) const {
    GameMgr* hub = Hub();
    // Both the saved prefs and the item data have to call the item new; without a hub or its data,
    // nothing is new.
    return PrefsMgr::IsNewItem(id) && hub && hub->gameDataMgr && hub->gameDataMgr->IsNewItem(id);
}

void UIGameplay::OnClickItem(CategoryItemType categoryItem, ObjectID id) {
    AnalyticsLogMgr::FireBaseLogEvent("ClickItem", {{"ItemId", std::string(EnumName(id))}});
    AskInterstitial();
    GameMgr* hub = Hub();
    GameplayMgr* sandbox = hub ? hub->gameplayMgr.Get() : nullptr;
    ry::GameObject* button = ButtonOf(id);
    // The id stays remembered after the item is switched off, so a third tap chooses it again. The
    // marker, not the id, tells whether it is chosen at present. This path shows no toast and
    // leaves the new-item record alone.
    if (id == lastWeaponSelected) {
        // The same button again switches the choice off and on.
        const bool wasChosen = MarkerShown(button, "active");
        if (sandbox) {
            if (wasChosen)
                sandbox->ClickItem(C::Living, ObjectID::None);
            else
                sandbox->ClickItem(categoryItem, id);
        }
        SetMarker(button, "active", !wasChosen);
        return;
    }
    PrefsMgr::ClickNewItem(id);
    if (hub && hub->gameDataMgr)
        if (std::optional<DataWeapon> row = hub->gameDataMgr->GetDataWeapon(id)) ShowToast(row->name);
    // At most one item is marked as chosen, so the previous marker goes out before the new one is
    // lit.
    if (lastWeaponSelected != ObjectID::None) SetMarker(ButtonOf(lastWeaponSelected), "active", false);
    SetMarker(button, "active", true);
    if (sandbox) sandbox->ClickItem(categoryItem, id);
    lastWeaponSelected = id;
}

void UIGameplay::OnClickNewItem(ObjectID id) {
    // The item's own badge has to go first, because the loop below looks for badges still showing.
    // With two new items in a category, the first click leaves the tab's badge on and the second
    // removes it.
    SetMarker(ButtonOf(id), "tagnew", false);
    GameMgr* hub = Hub();
    if (!hub || !hub->gameDataMgr) return;
    const CategoryItemType category = hub->gameDataMgr->GetCategoryWeapon(id);
    for (ObjectID other : hub->gameDataMgr->GetWeaponsGroup(category))
        if (MarkerShown(ButtonOf(other), "tagnew")) return;
    SetMarker(TabOf(category), "tagnew", false);
}

// --- flip switch --------------------------------------------------------------------------

void UIGameplay::OnClickFlip() {
    AnalyticsLogMgr::FireBaseLogEvent("FlipItemInMenu");
    // A reference into the map, so the toggle is stored and each category remembers its own
    // direction. OnClickTab does not touch it.
    bool& flipped = categoryFlipStatus[categorySelected];
    flipped = !flipped;
    auto it = dictMenuGroupItems.find(categorySelected);
    if (it == dictMenuGroupItems.end() || !it->second.groupItem) return;
    ry::TweenSystem& tweens = ry::Tweens::Of(scene());
    ry::GameObject& grid = it->second.groupItem->gameObject();
    for (int i = 0; i < grid.childCount(); ++i) {
        ry::GameObject* button = grid.child(i);
        tweens.KillAll(button);
        // The target is a fixed 1 or -1, not the current scale negated. Together with the KillAll
        // above, a tap in mid-flip therefore still ends at full size and not at a partial width.
        tweens.ScaleAxis(button, ry::TweenAxis::X, flipped ? -1.0f : 1.0f, kFlipSeconds)
            .SetClock(ry::TweenClock::Real);
    }
}

// --- the in-screen toast -----------------------------------------------------------------

void UIGameplay::ShowToast(const std::string& content) {
    if (!animatorToastText) return;
    animatorToastText->SetActive(true);
    if (txt_contentToast) txt_contentToast->text = content;
    // A new text simply restarts the time and the full opacity, so quick choices replace each
    // other in the one toast instead of queuing.
    toastTimeLeft_ = kToastSeconds;
    SetToastAlpha(1);
}

void UIGameplay::UpdateToast() {
    if (toastTimeLeft_ <= 0) return;
    // Counts real time, so the toast also goes away while the game clock is stopped.
    toastTimeLeft_ -= ry::Time::UnscaledDeltaTime();
    if (toastTimeLeft_ <= 0) {
        SetObjectActive(animatorToastText.Get(), false);
        return;
    }
    // The quotient stays at or above 1 until the last 0.3 seconds, so the toast is fully opaque up
    // to then. With 0.15 seconds left the alpha is 0.5.
    SetToastAlpha(std::min(1.0f, toastTimeLeft_ / kToastFadeSeconds));
}

void UIGameplay::SetToastAlpha(float alpha) {
    if (!animatorToastText) return;
    // The fade scales the drawn opacity: a background drawn at 0.6 shows 0.3 at half fade, while
    // the text goes from 1 to 0.5.
    if (auto* bg = animatorToastText->GetComponent<ry::Image>()) bg->color.a = alpha * toastBackgroundAlpha_;
    if (txt_contentToast) txt_contentToast->color.a = alpha;
}

}  // namespace game
