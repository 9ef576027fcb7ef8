/*
 * Runs the countdown as a coroutine instead of using the base's fuse. Active() shows the LED and
 * starts CountDown(), which colours, ticks and waits in turn and then calls Explosion(). The
 * isActived flag keeps a second Active() from restarting the count.
 */
#include "game/explosives/time_bomb_controller.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/resources/component_registry.hpp"

namespace game {

namespace {
const ry::Color kLedWhite = ry::Color::White();
const ry::Color kLedRed{1.0f, 0.15f, 0.1f, 1.0f};
}  // namespace

void TimeBombController::OnEnable() {
    BaseExplosiveObject::OnEnable();
    ShowLed(false);
}

void TimeBombController::Active() {
    if (isActived) return;
    // The handle is overwritten below, so a count it may still name is stopped first; otherwise
    // two could run at once.
    StopRoutine(corouCountDown);
    ShowLed(true);
    ledChanges_ = 0;
    corouCountDown = StartRoutine(CountDown());
    isActived = true;
}

ry::Routine TimeBombController::CountDown() {
    // The defaults give 2.5 / 35, about 0.071 s a tick; the test avoids dividing by zero.
    const double step = ticks > 0 ? countdownSeconds / static_cast<double>(ticks) : 0.0;
    // The start time is taken after this frame, so the frame is not part of the count.
    co_await ry::NextFrame();
    // Each wait runs to a deadline counted from the start, so the frames that
    // every wait rounds up to do not add up over the count.
    const double start = ry::Time::GameTime();
    for (int i = 0; i < ticks; ++i) {
        // Even steps are white, so the default 35 ticks begin and end on white.
        if (spriteLedWarning) spriteLedWarning->SetColor(i % 2 == 0 ? kLedWhite : kLedRed);
        ++ledChanges_;
        if (soundTick) soundTick->Play();
        // With a 0.1 s step, a first wait that ends at 0.12 s makes the second only 0.08 s long.
        co_await ry::WaitSeconds(static_cast<float>(start + (i + 1) * step - ry::Time::GameTime()));
    }
    corouCountDown = {};
    Explosion();
}

void TimeBombController::ShowLed(bool on) {
    if (spriteLedWarning) spriteLedWarning->gameObject().SetActive(on);
}

void TimeBombController::ReadFields(ry::FieldReader& f, TimeBombController& c) {
    BaseObjectController::ReadFields(f, c);
    f.Ref("spriteLedWarning", c.spriteLedWarning);
    f.Ref("soundTick", c.soundTick);
    c.ticks = f.Int("ticks", c.ticks);
    c.countdownSeconds = f.Float("countdownSeconds", c.countdownSeconds);
    if (c.ticks < 1) f.Error("ticks", "the countdown needs at least one tick");
    if (!(c.countdownSeconds >= 0)) f.Error("countdownSeconds", "must be 0 or more");
}

}  // namespace game
