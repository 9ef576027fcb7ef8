/*
 * Connects a toast to its text label when its components are gathered; if the label is missing,
 * that is logged and later calls to set the text do nothing. Despawning hands the whole object to
 * the pool.
 */
#include "game/ui/popup_text.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/text.hpp"
#include "game/core/simple_pool.hpp"

namespace game {

void PopupText::GetAllComponents() {
    BaseUI::GetAllComponents();
    ry::GameObject* label = gameObject().FindRecursive("txt_content");
    if (label) txt_content = label->GetComponent<ry::Text>();
    if (!txt_content) ry::LogError("UI/PopupText: no text label \"txt_content\"");
}

void PopupText::SetContent(const std::string& _content) {
    if (txt_content) txt_content->text = _content;
}

void PopupText::Despawn() { SimplePool::Despawn(&gameObject()); }

}  // namespace game
