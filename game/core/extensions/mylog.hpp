#pragma once
// The game's developer log (shown with verbose logging on).

#include <string>
#include <string_view>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"

namespace game {

struct Mylog {
    static void Log(std::string_view mess) { ry::LogInfo(mess); }
    // Names the object the line is about.
    static void Log(std::string_view mess, const ry::GameObject* context) {
        if (!context) return Log(mess);
        ry::LogInfo(std::string(mess) + " [" + context->name() + "]");
    }
};

}  // namespace game
