#include "game/characters/texture_spread.hpp"

#include <algorithm>

#include "engine/core/assert.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "game/core/config/game_config.hpp"

namespace game {
namespace {

constexpr int kMaxInjectionId = 1000000;  // ids are drawn from 0..999999
// Acid eats at a visible pace: a short pause after every pixel.
constexpr float kErosionPauseMin = 0.02f;
constexpr float kErosionPauseMax = 0.06f;
// Regrowth is quicker: it waits a frame after about half of its pixels.
constexpr int kRegrowthFramePercent = 50;

size_t KindIndex(SpreadKind kind) { return kind == SpreadKind::Erosion ? 0 : 1; }

}  // namespace

struct PartSpreads::Wave {
    SpreadKind kind;
    int id;
    int width, height;
    std::vector<Vector2Int> frontier, next;
    std::vector<bool> reached;
    size_t frontierIndex = 0;
    size_t neighbourIndex = 0;

    Wave(SpreadKind k, int i, Vector2Int start, int w, int h)
        : kind(k), id(i), width(w), height(h), frontier{start}, reached(static_cast<size_t>(w * h), false) {
        reached[Index(start)] = true;
    }

    size_t Index(Vector2Int p) const { return static_cast<size_t>(p.y * width + p.x); }

    // The next neighbour to visit, or false when the frontier is used up.
    bool NextNeighbour(Vector2Int& out) {
        while (frontierIndex < frontier.size()) {
            const Vector2Int p = frontier[frontierIndex];
            const GridOffset offset = GameConfig::IndexsAroundTile[neighbourIndex];
            if (++neighbourIndex == GameConfig::IndexsAroundTile.size()) {
                neighbourIndex = 0;
                ++frontierIndex;
            }
            out = {p.x + offset.x, p.y + offset.y};
            if (out.x >= 0 && out.y >= 0 && out.x < width && out.y < height) return true;
        }
        return false;
    }

    void Reach(Vector2Int p) {
        if (reached[Index(p)]) return;
        reached[Index(p)] = true;
        next.push_back(p);
    }

    // Moves on to the pixels reached last round, in a random order so the
    // front looks ragged; false when there are none.
    bool AdvanceFrontier() {
        UltilsFuntion::ShuffleList(next);
        frontier = std::move(next);
        next.clear();
        frontierIndex = 0;
        return !frontier.empty();
    }
};

PartSpreads::PartSpreads() = default;
PartSpreads::~PartSpreads() = default;

bool PartSpreads::Start(SpreadSite& self, SpreadKind kind, Vector2Int pixel, int id) {
    if (Knows(kind, id)) return false;
    BodyTexture& texture = self.SpreadTexture();
    if (kind == SpreadKind::Erosion && texture.IsTextureCleared()) return false;
    if (kind == SpreadKind::Regrowth && !self.OriginTexture()) return false;
    const Vector2Int start = UltilsFuntion::ClaimInsideMaxtrix(pixel.x, pixel.y, texture.width(), texture.height());
    ids_[KindIndex(kind)].push_back(id);
    waves_.push_back(std::make_unique<Wave>(kind, id, start, texture.width(), texture.height()));
    self.OnWaveStarted(kind, id);
    return true;
}

namespace {

void TouchPixel(SpreadSite& self, SpreadKind kind, Vector2Int p) {
    ry::Texture& texture = self.SpreadTexture().texture();
    if (kind == SpreadKind::Erosion) {
        texture.SetPixel(p.x, p.y, {0, 0, 0, 0});
        self.AddHealth(-static_cast<float>(ry::Random::Range(0, 2)));
    } else {
        // Checked again: the art may have gone since the wave started.
        if (const ry::Texture* origin = self.OriginTexture()) texture.SetPixel(p.x, p.y, origin->GetPixel(p.x, p.y));
        self.AddHealth(self.MaxHealth() / static_cast<float>(texture.width() * texture.height()));
    }
}

// A wave on a joint pixel carries on into the part on the other side, with the
// newest id that reached this part. The joint list is read afresh each time:
// a wave started next door runs its first step at once, and whatever that sets
// off may change this part's joints.
void CrossJoints(SpreadSite& self, SpreadKind kind, Vector2Int p, int newestId) {
    for (size_t i = 0; i < self.JointPixels().size(); ++i) {
        const JointPixel joint = self.JointPixels()[i];
        if (!(joint.own == p)) continue;
        if (SpreadSite* other = self.SiteAcrossJoint(i)) other->Spreads().Start(*other, kind, joint.neighbour, newestId);
    }
}

SpreadPause PauseAfterPixel(SpreadKind kind) {
    if (kind == SpreadKind::Erosion)
        return {SpreadPause::Kind::Seconds, ry::Random::Range(kErosionPauseMin, kErosionPauseMax)};
    const bool wait = ry::Random::Range(0, 100) < kRegrowthFramePercent;
    return {wait ? SpreadPause::Kind::Frame : SpreadPause::Kind::None, 0};
}

}  // namespace

SpreadPause PartSpreads::Step(SpreadSite& self, SpreadKind kind, int id) {
    Wave* wave = Find(kind, id);
    const std::vector<int>& ids = ids_[KindIndex(kind)];
    if (!wave || !RY_ASSERT(!ids.empty())) return {};  // a live wave's id is among them
    const int newestId = ids.back();
    Vector2Int p;
    if (!wave->NextNeighbour(p)) {
        if (wave->AdvanceFrontier()) return {SpreadPause::Kind::Frame, 0};
        Finish(wave);
        if (kind == SpreadKind::Regrowth) self.OnRegrowthDone();
        return {};
    }
    wave->Reach(p);
    TouchPixel(self, kind, p);
    self.SpreadTexture().texture().Apply();
    // Crossing may start waves elsewhere and, through them, stop waves here:
    // nothing of `wave` is used after it.
    CrossJoints(self, kind, p, newestId);
    return PauseAfterPixel(kind);
}

void PartSpreads::Finish(const Wave* wave) {
    ry::LogInfo(wave->kind == SpreadKind::Erosion ? "break erode" : "break revive");
    std::erase_if(waves_, [wave](const std::unique_ptr<Wave>& w) { return w.get() == wave; });
}

void PartSpreads::StopAll(SpreadKind kind) {
    std::erase_if(waves_, [kind](const std::unique_ptr<Wave>& w) { return w->kind == kind; });
    ids_[KindIndex(kind)].clear();
}

PartSpreads::Wave* PartSpreads::Find(SpreadKind kind, int id) {
    for (const std::unique_ptr<Wave>& w : waves_)
        if (w->kind == kind && w->id == id) return w.get();
    return nullptr;
}

int PartSpreads::FreshId(SpreadKind kind) const {
    int id = 0;
    do {
        id = ry::Random::Range(0, kMaxInjectionId);
    } while (Knows(kind, id));
    return id;
}

bool PartSpreads::Knows(SpreadKind kind, int id) const {
    const std::vector<int>& ids = ids_[KindIndex(kind)];
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

size_t PartSpreads::RunningCount(SpreadKind kind) const {
    return static_cast<size_t>(
        std::count_if(waves_.begin(), waves_.end(), [kind](const std::unique_ptr<Wave>& w) { return w->kind == kind; }));
}

}  // namespace game
