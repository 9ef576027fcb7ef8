#pragma once
// The time bomb: Active starts a countdown whose LED blinks white and red with
// a tick each time; it explodes when the count runs out.

#include "engine/core/ref.hpp"
#include "game/explosives/base_explosive_object.hpp"

namespace ry {
class AudioSource;
class SpriteRenderer;
}  // namespace ry

namespace game {

class TimeBombController : public BaseExplosiveObject {
public:
    TimeBombController() : BaseExplosiveObject(PrefabName::TimeBombExplosion, SoundID::TimeBombExplosion) {}

    void Active() override;

    // Template fields: objectID, spriteLedWarning, soundTick, ticks, countdownSeconds.
    static void ReadFields(ry::FieldReader& f, TimeBombController& c);

    ry::Ref<ry::SpriteRenderer> spriteLedWarning;
    ry::Ref<ry::AudioSource> soundTick;
    ry::RoutineHandle corouCountDown;
    int ticks = 35;
    float countdownSeconds = 2.5f;

    // How many times the LED has changed colour in this countdown (tests).
    int LedChanges() const { return ledChanges_; }

protected:
    void OnEnable() override;

private:
    ry::Routine CountDown();
    void ShowLed(bool on);

    int ledChanges_ = 0;
};

}  // namespace game
