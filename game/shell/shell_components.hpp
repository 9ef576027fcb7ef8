#pragma once
// Template component types of the shell:
//   "GameMgr":    gameplayObject, mainCamera (object paths)
//   "LoadingMgr": timeFakeLoading, percentFakeLoading

namespace ry {
class ComponentRegistry;
}

namespace game {

void RegisterShellComponents(ry::ComponentRegistry& registry);

}  // namespace game
