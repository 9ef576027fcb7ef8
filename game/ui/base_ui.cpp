#include "game/ui/base_ui.hpp"

namespace game {

// Screens live in the one scene of the game, so "kept across scene loads"
// needs nothing here.
void BaseUI::Awake() {
    LoadPrefab();
    GetAllComponents();
    SetUIEvents();
    AddDelegateEvent();
}

void BaseUI::OnDestroy() { RemoveDelegateEvent(); }

}  // namespace game
