#pragma once
// The connections that run against the layers: the sandbox sits below the
// screens and may not include them, so the shell, which sees both, hands the
// sandbox what it needs of them once the sandbox has woken.

namespace game {

class GameMgr;

void WireSandboxToScreens(GameMgr& hub);
// The ad rules read InterDelay and the ad switches from the remote values.
void WireAdsToRemoteConfig(GameMgr& hub);
// Scripted runs start with the tutorial seen (tutorial_step.hpp); once per run of the app.
void WireScenarioRunsToTutorial();

}  // namespace game
