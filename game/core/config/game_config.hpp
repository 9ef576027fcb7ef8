#pragma once
// Tuning constants and fixed tables shared by the sandbox, the menus and the
// tutorial. Read-only; the tables are built on first use.

#include <array>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/math.hpp"
#include "game/core/enums/action_object_type.hpp"
#include "game/core/enums/category_item_type.hpp"
#include "game/core/enums/object_id.hpp"
#include "game/core/enums/tutorial_type.hpp"

namespace game {

// One of the eight neighbours of a pixel or grid cell.
struct GridOffset {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const GridOffset&) const = default;
};

// The action-menu list and the small action-bar list of one item category.
struct CategoryActionLists {
    CategoryItemType category;
    std::span<const ActionObjectType> full;
    std::span<const ActionObjectType> mini;
};

struct GameConfig {
    using A = ActionObjectType;

    // Longest wait for the start-up ad, seconds.
    static constexpr float DelayEnterGame = 3.5f;
    // Item scale factor range of the resize handles.
    static constexpr float MinScaleObject = 0.3f;
    static constexpr float MaxScaleObject = 5.0f;
    // Longest gap between the taps of a double tap, seconds.
    static constexpr float deltaTimeDoubleClick = 0.4f;
    // Sideways pull that drags a new item out of the item menu, per 5 units of camera size.
    static constexpr float MinDistanceDragObject = 0.09f;
    // Smallest horizontal-to-vertical ratio of that pull.
    static constexpr float PercentXYDragObject = 0.2f;
    // Longest touch that still counts as a tap that places an item, seconds.
    static constexpr float MaxDeltaTimeTouchSpawnItem = 0.45f;
    // Largest finger movement of a tap, world units.
    static constexpr float MaxDeltaDistanceTouchClick = 0.035f;
    // Shortest connector, world units.
    static constexpr float MinDistanceConnectTool = 0.1f;
    static constexpr float TimeScaleSlowMotion = 0.2f;
    // Physics step at time scale 1, seconds.
    static constexpr float DefaultFixedDeltaTime = 0.02f;
    // Hold time before a drag becomes a rectangle selection, seconds.
    static constexpr float MaxDeltaTimeTouchDragSelect = 0.5f;
    // Range in which a syringe finds a target, world units.
    static constexpr float RadiusSyringeAutoFly = 1.5f;
    // Attack range shown when the selection is not exactly one human.
    static constexpr float MinRangeHumanAutoAttack = 3.0f;

    // The store page address is a setting ("LINK_RATE_ANDROID" in settings.json);
    // this is its built-in value.
    static constexpr std::string_view kLinkRateAndroidSetting = "LINK_RATE_ANDROID";
    static constexpr std::string_view kDefaultLinkRateAndroid =
        "https://play.google.com/store/apps/details?id=com.ragyard.sandbox";
    // The store page the rate prompt opens.
    static std::string LINK_RATE_ANDROID();
    static std::string LinkRateGame() { return LINK_RATE_ANDROID(); }

    // Action lists per item category, in menu order. Power and Tool have none.
    static constexpr std::array actionLiving = {A::Active, A::AutoAttack, A::Freeze, A::ChangeGravity,
                                                A::CameraFollow, A::Flip, A::SetTeam, A::Resize,
                                                A::Clean, A::Walk, A::Sit, A::CleanAnim};
    static constexpr std::array miniActionLiving = {A::Freeze};
    static constexpr std::array actionStabbing = {A::Active, A::Freeze, A::ChangeGravity, A::CameraFollow,
                                                  A::Flip, A::Resize, A::Clean};
    static constexpr std::array miniActionStabbing = {A::Active, A::Freeze};
    static constexpr std::array actionFireArm = {A::Active, A::AutoAim, A::Freeze, A::ChangeGravity,
                                                 A::CameraFollow, A::Flip, A::Resize, A::Clean};
    static constexpr std::array miniActionFireArm = {A::Active, A::AutoAim, A::Freeze};
    static constexpr std::array actionExplosive = {A::Active, A::Freeze, A::ChangeGravity, A::CameraFollow,
                                                   A::Flip, A::Resize, A::Clean};
    static constexpr std::array miniActionExplosive = {A::Active, A::Freeze};
    static constexpr std::array actionMaterial = {A::Freeze, A::ChangeGravity, A::CameraFollow, A::Flip,
                                                  A::Resize, A::Clean};
    static constexpr std::array miniActionMaterial = {A::Freeze};
    static constexpr std::array actionChemical = {A::Active, A::Freeze, A::ChangeGravity, A::CameraFollow,
                                                  A::Flip, A::Resize, A::Clean};
    static constexpr std::array miniActionChemical = {A::Active, A::Freeze};
    static constexpr std::array actionVehicle = {A::Active, A::Freeze, A::ChangeGravity, A::CameraFollow,
                                                 A::Flip, A::Resize, A::Clean};
    static constexpr std::array miniActionVehicle = {A::Active, A::Freeze};
    static constexpr std::array actionClothes = {A::Freeze, A::ChangeGravity, A::CameraFollow, A::Flip,
                                                 A::Resize, A::Clean};
    static constexpr std::array miniActionClothes = {A::Freeze};
    static constexpr std::array actionMechanics = {A::Active, A::Freeze, A::ChangeGravity, A::CameraFollow,
                                                   A::Flip, A::Resize, A::Clean};
    static constexpr std::array miniActionMechanics = {A::Active, A::Freeze};

    // The categories that have an action menu, with their two lists, in this order.
    static std::span<const CategoryActionLists> ActionListsByCategory();

    // When items of several categories are selected, the action menu is built for
    // the category of the highest rank. Power and Tool have no rank.
    static const std::map<CategoryItemType, int>& PriorityMenuActionCategory();

    // The eight neighbour offsets, in the order the wound and revive walks visit them.
    static constexpr std::array<GridOffset, 8> IndexsAroundTile = {
        GridOffset{-1, 1}, GridOffset{-1, 0}, GridOffset{-1, -1}, GridOffset{1, 1},
        GridOffset{1, 0},  GridOffset{1, -1}, GridOffset{0, -1},  GridOffset{0, 1}};

    // Highlight of a selected item.
    static constexpr ry::Color32 ColorHighlightYellow = {255, 255, 0, 50};
    // Highlight of items caught by the rectangle selection and of connector ends.
    static constexpr ry::Color32 ColorHighlightBlue = {0, 104, 255, 90};
    // The reference screen size of the user-interface layout.
    static constexpr ry::Vec2 OriginScreenResolution = {1100.0f, 600.0f};
    // Seconds a floating text toast ("UI/PopupText") stays up.
    static constexpr float TIME_HIDE_POPUP_TEXT = 3.0f;

    // Hint text of each tutorial step (shown to the player as is).
    static const std::map<TutorialType, std::string>& DescriptionTutorials();

    // Living items: they get the living-item treatment when spawned and touched.
    static constexpr std::array itemsLiving = {ObjectID::TomatoMan, ObjectID::PlasticMan, ObjectID::MetalMan,
                                               ObjectID::WoodMan, ObjectID::AlienBug};
    // The ragdoll humans; the human limit of the sandbox counts these.
    static constexpr std::array humansId = {ObjectID::TomatoMan, ObjectID::PlasticMan, ObjectID::MetalMan,
                                            ObjectID::WoodMan};

    static bool IsLivingItem(ObjectID id);
    static bool IsHuman(ObjectID id);
};

}  // namespace game
