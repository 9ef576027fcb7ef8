#include "engine/render/render_component.hpp"

#include <algorithm>

namespace ry {

namespace {
// Room for a busy scene from the start: switching drawn things on in the middle
// of play (pooled effects, a wall's pieces) never grows the list.
constexpr size_t kReservedRenderers = 4096;

std::vector<RenderComponent*>& Registry() {
    static std::vector<RenderComponent*> list = [] {
        std::vector<RenderComponent*> v;
        v.reserve(kReservedRenderers);
        return v;
    }();
    return list;
}
}  // namespace

const std::vector<RenderComponent*>& RenderComponent::All() { return Registry(); }

void RenderComponent::OnEnable() { Registry().push_back(this); }

void RenderComponent::OnDisable() {
    auto& r = Registry();
    // Keep the order of the others: it is the tie-break of equal sort keys.
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

}  // namespace ry
