/*
 * Loads a table's text through the engine by resource path and forms its name for messages.
 */
#include "game/data/data_text.hpp"

#include "engine/resources/text_resources.hpp"

namespace game {

std::string DataTableName(std::string_view resourcePath) { return std::string(resourcePath) + ".csv"; }

std::string ReadDataText(std::string_view resourcePath) { return ry::LoadText(resourcePath); }

}  // namespace game
