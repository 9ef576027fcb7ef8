#pragma once
// A lightning bolt drawn from the sky down to its object: each child of the
// bolt's object is one strand, a chain of straight line pieces (its children's
// SplineLines). The strands named "core" and "glow" follow the main path, a
// jagged line from `skyHeight` above; every other strand is a branch forking
// off the main path part way down. Each spawn draws a new path, flashes and
// fades out over `fadeSeconds`.
//
// Template fields: skyHeight, jitter (largest sideways step), fadeSeconds.

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/spline_line.hpp"
#include "engine/tween/tween_handle.hpp"

namespace ry {
class FieldReader;
}

namespace game {

class LightningBolt final : public ry::Component {
public:
    float skyHeight = 12.0f;
    float jitter = 0.6f;
    float fadeSeconds = 0.5f;

    static void ReadFields(ry::FieldReader& f, LightningBolt& c);

    // The main path's corners in world space, from the sky down to the object.
    const std::vector<ry::Vec2>& path() const { return path_; }
    // How visible the bolt is now: 1 at the flash, 0 once faded.
    float alpha() const { return alpha_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Strand {
        std::vector<ry::Ref<ry::SplineLine>> pieces;
        std::vector<ry::Color> colours;  // as authored, before fading
        bool main = false;
    };

    void DrawPath();
    void LayStrand(Strand& strand, const std::vector<ry::Vec2>& corners);
    void SetAlpha(float a);

    std::vector<Strand> strands_;
    std::vector<ry::Vec2> path_;
    std::vector<ry::Vec2> branch_;
    float alpha_ = 0.0f;
    ry::TweenHandle fade_;
};

}  // namespace game
