/*
 * Registers the operation, snapshot and tutorial steps in one call, each through its own function.
 */
#include "game/shell/scenario_steps.hpp"

#include "game/shell/operation_step.hpp"
#include "game/shell/snapshot_step.hpp"
#include "game/shell/tutorial_step.hpp"

namespace game {

void RegisterScenarioSteps() {
    RegisterOperationStep();
    RegisterSnapshotStep();
    RegisterTutorialStep();
}

}  // namespace game
