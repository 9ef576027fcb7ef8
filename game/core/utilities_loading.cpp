/*
 * Fetches text and sprites through the engine's resource loaders and tells whether a touch is
 * clear of the screen UI.
 */
#include <string>

#include "engine/core/scene.hpp"
#include "engine/resources/text_resources.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/core/utilities.hpp"

namespace game {

std::string UltilsFuntion::LoadTextFile(std::string_view path) { return ry::LoadText(path); }

ry::Sprite UltilsFuntion::LoadSubSprite(std::string_view imagePath, std::string_view spriteName) {
    const ry::SpriteSheet& sheet = ry::SpriteLibrary::Get().LoadSheet(imagePath);
    if (const ry::Sprite* s = sheet.Find(spriteName)) return *s;
    return {};
}

ry::Sprite UltilsFuntion::LoadSpriteFromPath(std::string_view path) {
    if (path.empty()) return {};
    // Later commas stay in the sprite name: "a,b,c" looks for "b,c" in sheet "a". Spaces beside
    // the comma are not trimmed.
    if (size_t comma = path.find(','); comma != std::string_view::npos)
        return LoadSubSprite(path.substr(0, comma), path.substr(comma + 1));
    return ry::SpriteLibrary::Get().LoadSprite(path);
}

bool UltilsFuntion::isClickOverUI() { return isClickOverUITouch(0); }

bool UltilsFuntion::isClickOverUITouch(int _index) {
    ry::Scene* scene = ry::Scene::Current();
    ry::UISystem* ui = scene ? scene->FindSystem<ry::UISystem>() : nullptr;
    // Without a current scene or a UI system the result is true.
    return !(ui && ui->IsPointerOverUI(_index));
}

}  // namespace game
