#pragma once
// Writes the player's preferences a moment after they change: add one to the
// scene with Scene::AddSystem. Pause and quit save on their own (AppLifecycle).

#include "engine/core/scene_system.hpp"
#include "engine/core/time.hpp"
#include "engine/resources/preference_store.hpp"

namespace ry {

class PreferenceAutosaveSystem final : public SceneSystem {
public:
    // Real time, so the save still happens while the game is paused.
    void OnLateUpdate() override { PreferenceStore::TickIfOpen(Time::UnscaledDeltaTime()); }
};

}  // namespace ry
