#pragma once
// Small helpers shared across the game. Each helper is a static member of
// UltilsFuntion and lives in its own source file beside this header
// (change_time_scale.cpp, ...); other utilities are added here beside it.

namespace game {

struct UltilsFuntion {
    // Time scale for pause (0), slow motion and normal play (1): also sets the
    // physics step (0.02 s at scale 0, else 0.02 s x scale, so physics keeps
    // stepping 50 times per real second) and pauses all audio at scale 0.
    static void ChangeTimeScale(float targetTimeScale);

    // Other utilities are declared below this line by their own files.
};

}  // namespace game
