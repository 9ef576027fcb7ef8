#pragma once
// Base of every screen and popup component. It fixes the order in which a
// screen wires itself up when it is created: LoadPrefab (extra templates),
// GetAllComponents (child look-ups by name), SetUIEvents (button handlers),
// AddDelegateEvent (hub events); RemoveDelegateEvent runs when it is destroyed.
// A screen overriding Awake or OnDestroy calls the base version.

#include <cstdint>

#include "engine/core/component.hpp"

namespace game {

class BaseUI : public ry::Component {
public:
    // Kept for screens that will move their bottom content clear of a banner.
    virtual void MoveUpContent() {}

protected:
    explicit BaseUI(uint8_t updateFlags = kNone) : ry::Component(updateFlags) {}

    void Awake() override;
    void OnDestroy() override;

    virtual void LoadPrefab() {}
    virtual void GetAllComponents() {}
    virtual void SetUIEvents() {}
    virtual void ButtonOnclickDefaultEvent() {}
    virtual void AddDelegateEvent() {}
    virtual void RemoveDelegateEvent() {}
    virtual void AlignFooterWithBanner() {}
};

}  // namespace game
