#pragma once
// The four side panels of the gameplay screen that act on the selection: the
// gravity slider ("{0}%" of the normal gravity), the attack range slider
// (3 to 8 world units), the resize panel that holds the size handles, and the
// team panel (one button per team; tapping a human's own team again clears it).

#include <functional>
#include <map>

#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"
#include "game/core/enums/team_living_type.hpp"

namespace ry {
class GameObject;
class Slider;
class Text;
}  // namespace ry

namespace game {

class GameplayMgr;

class SidePanels {
public:
    static constexpr float kMinRangeAttack = 3;
    static constexpr float kMaxRangeAttack = 8;

    struct Parts {
        ry::Ref<ry::GameObject> resize, gravity, range, team;
        ry::Ref<ry::Slider> sliderGravity, sliderRangeAttack;
        ry::Ref<ry::Text> txtGravity, txtRangeAttack;
    };

    // Hooks the sliders and the team buttons; `sandbox` gives the selection.
    void Wire(const Parts& parts, std::function<GameplayMgr*()> sandbox);
    void Unwire();

    void HideAll();
    void ShowPanelChangeGravity();
    void ShowPanelChangeRangeAttack();
    void ShowPanelScale();
    void ShowPanelSetTeam();
    void HidePanelChangeGravity() { SetShown(parts_.gravity, false); }
    void HidePanelChangeRangeAttack() { SetShown(parts_.range, false); }
    void HidePanelScale() { SetShown(parts_.resize, false); }
    void HidePanelSetTeam() { SetShown(parts_.team, false); }
    bool IsShowingSetTeam() const;

    void UpdatePanelSetTeam(TeamLivingType targetTeam);
    void OnClickSetTeam(TeamLivingType teamType);

    // The gravity slider's text for a value: 1.234 → "123%".
    static std::string GravityText(float value);
    // The range slider's text: the value as a decimal number.
    static std::string RangeText(float value);

    std::map<TeamLivingType, ry::Ref<ry::GameObject>> dictButtonSetTeams;

private:
    static void SetShown(const ry::Ref<ry::GameObject>& panel, bool on);
    void OnGravityChanged(float value);
    void OnRangeChanged(float value);

    Parts parts_;
    std::function<GameplayMgr*()> sandbox_;
    ry::EventToken gravityToken_ = 0, rangeToken_ = 0;
};

}  // namespace game
