/*
 * Lays chains of line pieces along a newly randomised path each time the object is enabled, then
 * fades them out with a tween. Awake gathers the strands and their authored colours once; DrawPath
 * builds the main path first, because branches start from its corners. Every change of brightness
 * goes through SetAlpha, which works from the authored colours, so a reused bolt flashes as
 * brightly as a new one.
 */
#include "game/mechanics/lightning_bolt.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/resources/component_registry.hpp"
#include "engine/tween/tween_system.hpp"

namespace game {

namespace {
// Corners of a branch: short forks read as cracks of the main stroke.
constexpr int kBranchCorners = 4;
}  // namespace

void LightningBolt::ReadFields(ry::FieldReader& f, LightningBolt& c) {
    c.skyHeight = f.Float("skyHeight", c.skyHeight);
    c.jitter = f.Float("jitter", c.jitter);
    c.fadeSeconds = f.Float("fadeSeconds", c.fadeSeconds);
    if (!(c.skyHeight > 0)) f.Error("skyHeight", "must be more than 0");
    if (!(c.jitter >= 0)) f.Error("jitter", "must be 0 or more");
    if (!(c.fadeSeconds > 0)) f.Error("fadeSeconds", "must be more than 0 seconds");
}

void LightningBolt::Awake() {
    ry::GameObject& self = gameObject();
    for (int i = 0; i < self.childCount(); ++i) {
        ry::GameObject* group = self.child(i);
        Strand strand;
        strand.main = group->name() == "core" || group->name() == "glow";
        for (int j = 0; j < group->childCount(); ++j)
            if (auto* line = group->child(j)->GetComponent<ry::SplineLine>()) {
                // Piece and colour are pushed together, as SetAlpha matches them by index.
                strand.pieces.emplace_back(line);
                strand.colours.push_back(line->color);
            }
        if (!strand.pieces.empty()) strands_.push_back(std::move(strand));
    }
}

void LightningBolt::OnEnable() {
    DrawPath();
    // Has to come before the tween, which reads alpha_ as its start; the last fade may have left
    // it at 0.
    SetAlpha(1);
    fade_.Kill();
    fade_ = ry::Tweens::Of(scene())
                .TweenFloat(this, [this] { return alpha_; }, [this](float a) { SetAlpha(a); }, 0.0f, fadeSeconds)
                .SetEase(ry::Ease::InQuad);
}

void LightningBolt::OnDisable() {
    fade_.Kill();
    fade_ = {};
}

// A chain of n pieces needs n + 1 corners, so the longest main strand sets the count; the minimum
// of 2 keeps the division by corners - 1 valid. At the default height of 12 the top leans up to
// 0.9 units to either side.
void LightningBolt::DrawPath() {
    const ry::Vec2 ground = gameObject().position();
    size_t corners = 2;
    for (const Strand& s : strands_)
        if (s.main) corners = std::max(corners, s.pieces.size() + 1);
    // Straight down with a random lean, each corner stepping sideways; the
    // steps shrink towards the ground so the bolt lands on the point.
    const ry::Vec2 sky = ground + ry::Vec2{ry::Random::Range(-0.3f, 0.3f) * skyHeight * 0.25f, skyHeight};
    path_.assign(corners, ground);
    for (size_t i = 0; i < corners; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(corners - 1);
        ry::Vec2 p = sky + (ground - sky) * t;
        // The two ends stay put. The offset is taken from the straight line, not from the previous
        // corner, so it does not add up: with jitter 0.6, a corner halfway down moves at most
        // 0.42.
        if (i > 0 && i + 1 < corners) p.x += ry::Random::Range(-jitter, jitter) * (1.2f - t);
        path_[i] = p;
    }
    // Counts branches only, to spread them out: with 10 corners they fork from corners 3, 5, 7 and
    // then 8, the last above the ground, on alternating sides.
    int branches = 0;
    for (Strand& s : strands_) {
        if (s.main) {
            LayStrand(s, path_);
            continue;
        }
        // Each branch forks from a corner in the middle third, away to one side.
        const size_t from = std::clamp<size_t>(corners / 3 + static_cast<size_t>(branches) * 2, 1, corners - 2);
        const float side = branches % 2 == 0 ? 1.0f : -1.0f;
        // Each corner steps on from the one before. With the default fields a step goes 0.27 to
        // 0.72 sideways and 0.36 to 0.72 down.
        branch_.assign(kBranchCorners, path_[from]);
        for (int k = 1; k < kBranchCorners; ++k)
            branch_[k] = branch_[k - 1] + ry::Vec2{side * ry::Random::Range(0.3f, 0.8f) * jitter * 1.5f,
                                                   -ry::Random::Range(0.5f, 1.0f) * skyHeight * 0.06f};
        LayStrand(s, branch_);
        ++branches;
    }
}

void LightningBolt::LayStrand(Strand& strand, const std::vector<ry::Vec2>& corners) {
    for (size_t i = 0; i < strand.pieces.size(); ++i) {
        ry::SplineLine* line = strand.pieces[i].Get();
        if (!line) continue;
        // Piece i joins corners i and i + 1, so a branch of four corners uses three pieces and any
        // further ones are switched off.
        const bool used = i + 1 < corners.size();
        line->gameObject().SetActive(used);
        if (!used) continue;
        line->useWorldSpace = true;
        line->SetPoints(corners[i], corners[i + 1]);
        line->startControl = line->endControl = {0, 0};
    }
}

void LightningBolt::SetAlpha(float a) {
    alpha_ = a;
    for (Strand& s : strands_)
        for (size_t i = 0; i < s.pieces.size(); ++i)
            if (ry::SplineLine* line = s.pieces[i].Get()) {
                // Starts from the stored colour; scaling the line's current one would compound the
                // fade at every step.
                ry::Color c = s.colours[i];
                c.a *= a;
                line->color = c;
            }
}

}  // namespace game
