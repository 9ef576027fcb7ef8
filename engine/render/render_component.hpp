#pragma once
// Base of every component that draws into the world list (sprite renderers,
// lines, world text, particle systems). While active and enabled it is listed
// here; each frame the Renderer of its scene calls Submit on it, in the order
// the components were enabled (which makes equal sort keys deterministic).

#include <vector>

#include "engine/core/component.hpp"
#include "engine/render/draw_list.hpp"

namespace ry {

class Camera;

class RenderComponent : public Component {
public:
    // Adds this component's triangles for the frame. `camera` is the rendering
    // camera (for culling or screen-constant sizes).
    virtual void Submit(DrawList& world, const Camera& camera) = 0;

    // An index into SortingLayers, 0 (the backmost) unless placed elsewhere.
    int sortingLayer() const { return layer_; }
    void SetSortingLayer(int layer) { layer_ = layer; }
    int sortingOrder() const { return order_; }
    void SetSortingOrder(int order) { order_ = order; }
    SortKey sortKey() const { return {layer_, order_}; }

    void OnEnable() override;
    void OnDisable() override;

    // Enabled render components of all scenes, in enable order.
    static const std::vector<RenderComponent*>& All();

protected:
    explicit RenderComponent(uint8_t updateFlags = kNone) : Component(updateFlags) {}

private:
    int layer_ = 0;
    int order_ = 0;
};

}  // namespace ry
