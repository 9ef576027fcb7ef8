#pragma once
// One stream of notable game events (an item spawned, refused, deleted or undone,
// an analytics event logged), each a small JSON object with a "type". The
// scenario runner prints them as JSON lines; tests listen to check what happened.
//
//   GameEventLog::Emit("itemSpawned", {{"objectID", "Wall"}, {"x", 1.0}, {"y", 2.0}});

#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/event.hpp"

namespace game {

class GameEventLog {
public:
    static ry::Event<const nlohmann::json&>& OnEvent();
    // Adds "type" to the fields and raises OnEvent (only when someone listens).
    static void Emit(std::string_view type, nlohmann::json fields = nlohmann::json::object());
};

}  // namespace game
