/*
 * Makes the two scenario step kinds, operation and snapshot, available through one call.
 */
#include "game/scripting/scenario_steps.hpp"

#include "game/scripting/operation_step.hpp"
#include "game/scripting/snapshot_step.hpp"

namespace game {

void RegisterScenarioSteps() {
    RegisterOperationStep();
    RegisterSnapshotStep();
}

}  // namespace game
