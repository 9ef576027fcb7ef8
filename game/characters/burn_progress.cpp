#include "game/characters/burn_progress.hpp"

#include "engine/core/random.hpp"

namespace game {
namespace {

// During the last stage the bone darkens by up to this much more, so it keeps
// changing while the flesh over it vanishes.
constexpr float kLastStageBoneDarkening = 0.2f;

std::vector<Vector2Int> VisiblePixels(const ry::Texture& texture) {
    std::vector<Vector2Int> out;
    for (int y = 0; y < texture.height(); ++y)
        for (int x = 0; x < texture.width(); ++x)
            if (texture.GetPixel(x, y).a > 0) out.push_back({x, y});
    return out;
}

}  // namespace

BurnProgress::BurnProgress(const ry::Texture& texture, const BodyMaterialFamily& family)
    : colours_(family.burnColours),
      blends_(family.burnBlends),
      stageShare_(family.burnStageShare),
      all_(VisiblePixels(texture)),
      waiting_(all_) {
    // Nothing to burn (or no stages to burn through): the fire is over at once.
    finished_ = all_.empty() || colours_.empty() || blends_.size() != colours_.size();
}

bool BurnProgress::Tick(ry::Texture& texture) {
    if (finished_) return false;
    const size_t pick = static_cast<size_t>(ry::Random::Range(0, static_cast<int>(waiting_.size())));
    const Vector2Int p = waiting_[pick];
    const ry::Color target = colours_[static_cast<size_t>(stage_)].ToColor();
    texture.SetPixel(p.x, p.y, ry::Color32::From(ry::Lerp(texture.GetPixel(p.x, p.y).ToColor(), target,
                                                          blends_[static_cast<size_t>(stage_)])));
    texture.Apply();
    waiting_[pick] = waiting_.back();
    waiting_.pop_back();
    ++burntThisStage_;
    AdvanceIfMostlyBurnt();
    if (AtLastStage() && waiting_.empty()) finished_ = true;
    return !finished_;
}

void BurnProgress::AdvanceIfMostlyBurnt() {
    if (AtLastStage()) return;
    // A share of 1 is never exceeded: the stage then ends when every pixel is done.
    const bool mostlyBurnt = static_cast<float>(burntThisStage_) / static_cast<float>(all_.size()) > stageShare_;
    if (!mostlyBurnt && !waiting_.empty()) return;
    ++stage_;
    burntThisStage_ = 0;
    waiting_ = all_;
}

ry::Color BurnProgress::BoneTint() const {
    const float stages = static_cast<float>(colours_.empty() ? 1 : colours_.size());
    float dark = static_cast<float>(stage_) / stages;
    if (AtLastStage() && !all_.empty())
        dark += kLastStageBoneDarkening * static_cast<float>(burntThisStage_) / static_cast<float>(all_.size());
    return ry::Lerp(ry::Color::White(), ry::Color::Black(), dark);
}

}  // namespace game
