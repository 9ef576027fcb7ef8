#pragma once
// Ties a projectile to the sandbox's reset: every instance, flying or waiting in
// its pool, goes when the sandbox clears. The handler holds a weak handle, so it
// skips a projectile that is already gone, and the pool keeps only weak handles
// too: nothing refers to a destroyed projectile afterwards.
//
//   resetHook_.Subscribe(*this);   // Awake; calls this->DestroyThis() on reset
//   resetHook_.Unsubscribe();      // OnDestroy

#include <functional>

#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"

namespace game {

class GameEvents;

class BulletResetHook {
public:
    BulletResetHook() = default;
    BulletResetHook(const BulletResetHook&) = delete;
    BulletResetHook& operator=(const BulletResetHook&) = delete;
    ~BulletResetHook() { Unsubscribe(); }

    template <class Projectile>
    void Subscribe(Projectile& projectile) {
        Add([weak = ry::Ref<Projectile>(&projectile)] {
            if (Projectile* p = weak.Get()) p->DestroyThis();
        });
    }
    void Unsubscribe();

private:
    void Add(std::function<void()> destroy);

    // The event lists subscribed to; compared, never followed, once the hub may be gone.
    const GameEvents* events_ = nullptr;
    ry::EventToken token_ = 0;
};

}  // namespace game
