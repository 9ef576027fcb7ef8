/*
 * Sets the stored tutorial progress for scripted runs. Marking as seen writes through PrefsMgr,
 * while forgetting deletes the stored keys, so a fresh state means absent keys rather than false
 * values.
 */
#include "game/shell/tutorial_step.hpp"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/scenario_actions.hpp"
#include "engine/resources/preference_store.hpp"
#include "game/core/enums/pref_key_declare.hpp"
#include "game/core/enums/tutorial_type.hpp"
#include "game/data/prefs_mgr.hpp"

namespace game {

namespace {
// Shared by the registration, the value lookup and the script scan, which must all agree on the
// name.
constexpr const char* kStep = "tutorial";

void Forget(PrefKeyDeclare key, std::vector<std::string> args) {
    const std::string text = PrefsMgr::KeyText(EnumKey::Of(key), args);
    if (!text.empty()) ry::PreferenceStore::Get().DeleteKey(text);
}
}  // namespace

void SetTutorialSeen(bool seen) {
    // Marking goes by the entry's value and forgetting by its name, so both must lead to the same
    // stored key.
    for (const auto& entry : EnumEntries<TutorialType>()) {
        if (seen)
            PrefsMgr::ShowTutDone(entry.value);
        else
            Forget(PrefKeyDeclare::ShowTutPart, {std::string(entry.name)});
    }
    if (seen)
        PrefsMgr::SetIsShowTutorial(true);
    else
        Forget(PrefKeyDeclare::ShowTut, {});
}

void PrepareTutorialForScript(const ry::Scenario& scenario) {
    // One tutorial step anywhere in the script, even the last, leaves the stored progress
    // untouched here.
    for (const ry::ScenarioStep& step : scenario.steps)
        if (step.kind == ry::ScenarioStep::Kind::Registered && step.text == kStep) return;
    SetTutorialSeen(true);
}

void RegisterTutorialStep() {
    ry::RegisterScenarioAction(
        kStep, {.keys = {},
                .check =
                    [](const nlohmann::json& step) -> std::string {
                        const nlohmann::json& v = step.at(kStep);
                        // A value that is not a string, such as true, compares unequal to both
                        // words and is refused too.
                        if (v != "fresh" && v != "seen") return "\"tutorial\" takes \"fresh\" or \"seen\", not " + v.dump();
                        return {};
                    },
                .run =
                    [](ry::EngineHost&, const nlohmann::json& step, std::string*) {
                        SetTutorialSeen(step.at(kStep) == "seen");
                        return true;
                    }});
}

}  // namespace game
