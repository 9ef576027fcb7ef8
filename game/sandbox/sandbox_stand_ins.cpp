/*
 * Holds one shared set of hooks, built on first use, and sends a tutorial step to the installed
 * hook or else to the log.
 */
#include "game/sandbox/sandbox_stand_ins.hpp"

#include <string>

#include "engine/core/log.hpp"

namespace game {

SandboxStandIns& SandboxStandIns::Get() {
    static SandboxStandIns hooks;
    return hooks;
}

void SandboxStandIns::ShowTutorial(TutorialType step) {
    if (Get().showTutorial) {
        Get().showTutorial(step);
        return;
    }
    ry::LogInfo(std::string("sandbox: tutorial step ") + EnumToString(step));
}

}  // namespace game
