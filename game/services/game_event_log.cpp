/*
 * Announces game events to listeners through a single shared event, created on first use.
 */
#include "game/services/game_event_log.hpp"

namespace game {

ry::Event<const nlohmann::json&>& GameEventLog::OnEvent() {
    static ry::Event<const nlohmann::json&> event;
    return event;
}

void GameEventLog::Emit(std::string_view type, nlohmann::json fields) {
    if (OnEvent().Empty()) return;
    // Setting a key on an array or number would throw.
    if (!fields.is_object()) fields = nlohmann::json::object();
    fields["type"] = std::string(type);
    OnEvent().Invoke(fields);
}

}  // namespace game
