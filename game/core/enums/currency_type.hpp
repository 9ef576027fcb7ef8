#pragma once
// Currencies; only their stored defaults and the gold icon refer to them.

#include "game/core/enums/enum_traits.hpp"

namespace game {

#define GAME_CURRENCY_TYPE_LIST(X) \
    X(Gold, 0) \
    X(Gem, 1)

GAME_DEFINE_ENUM(CurrencyType, GAME_CURRENCY_TYPE_LIST)

}  // namespace game
