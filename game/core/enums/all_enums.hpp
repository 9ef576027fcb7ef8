#pragma once
// Every game enumeration, for code that needs many of them (tests, tools).

#include "game/core/enums/object_id.hpp"
#include "game/core/enums/category_item_type.hpp"
#include "game/core/enums/action_object_type.hpp"
#include "game/core/enums/category_action.hpp"
#include "game/core/enums/body_type.hpp"
#include "game/core/enums/material_type.hpp"
#include "game/core/enums/character_type.hpp"
#include "game/core/enums/team_living_type.hpp"
#include "game/core/enums/source_take_damage.hpp"
#include "game/core/enums/clothes_type.hpp"
#include "game/core/enums/tutorial_type.hpp"
#include "game/core/enums/hand_pointer_down_result.hpp"
#include "game/core/enums/action_apply_to_human.hpp"
#include "game/core/enums/prefab_name.hpp"
#include "game/core/enums/map_name.hpp"
#include "game/core/enums/ui_name.hpp"
#include "game/core/enums/canvas_type.hpp"
#include "game/core/enums/sound_id.hpp"
#include "game/core/enums/pref_key_declare.hpp"
#include "game/core/enums/currency_type.hpp"
#include "game/core/enums/around_type.hpp"
#include "game/core/enums/cause_leave_game.hpp"
#include "game/core/enums/ads_network.hpp"
#include "game/core/enums/ads_type.hpp"
#include "game/core/enums/addition_ads_type.hpp"
#include "game/core/enums/firebase_remote_key.hpp"

// Calls fn.template operator()<E>() once per enumeration type.
#define GAME_FOR_EACH_ENUM_TYPE(fn) \
    fn.template operator()<::game::ObjectID>(); \
    fn.template operator()<::game::CategoryItemType>(); \
    fn.template operator()<::game::ActionObjectType>(); \
    fn.template operator()<::game::CategoryAction>(); \
    fn.template operator()<::game::BodyType>(); \
    fn.template operator()<::game::MaterialType>(); \
    fn.template operator()<::game::CharacterType>(); \
    fn.template operator()<::game::TeamLivingType>(); \
    fn.template operator()<::game::SourceTakeDamage>(); \
    fn.template operator()<::game::ClothesType>(); \
    fn.template operator()<::game::TutorialType>(); \
    fn.template operator()<::game::HandPointerDownResult>(); \
    fn.template operator()<::game::ActionApplyToHuman>(); \
    fn.template operator()<::game::PrefabName>(); \
    fn.template operator()<::game::MapName>(); \
    fn.template operator()<::game::UIName>(); \
    fn.template operator()<::game::CanvasType>(); \
    fn.template operator()<::game::SoundID>(); \
    fn.template operator()<::game::PrefKeyDeclare>(); \
    fn.template operator()<::game::CurrencyType>(); \
    fn.template operator()<::game::AroundType>(); \
    fn.template operator()<::game::CauseLeaveGame>(); \
    fn.template operator()<::game::AdsNetwork>(); \
    fn.template operator()<::game::AdsType>(); \
    fn.template operator()<::game::AdditionAdsType>(); \
    fn.template operator()<::game::FirebaseRemoteKey>();
