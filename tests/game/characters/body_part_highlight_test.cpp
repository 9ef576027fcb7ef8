// A body part's highlight: a hidden white silhouette over the part, tinted
// when shown, that keeps the shape of what the wounds have left.

#include "engine/render/sprite_renderer.hpp"
#include "game/core/config/game_config.hpp"
#include "game/core/config/sorting_layer_config.hpp"
#include "tests/game/characters/human_fixture.hpp"

namespace game::testing {
namespace {

using BodyPartHighlightTest = HumanTest;

// Places a standing human, takes one arm's highlight object and follows it through being shown,
// wounded and hidden. The tint is read from the overlay's renderer and the shape from its texture,
// so the two are checked apart.
TEST_F(BodyPartHighlightTest, TheHighlightIsAHiddenSilhouetteThatFollowsTheWounds) {
    HumanController* human = PlaceStanding(ObjectID::TomatoMan);
    ASSERT_NE(human, nullptr);
    BaseBodyPartController& arm = Part(*human, "ArmFront");
    ry::GameObject* highlight = arm.HighlightObject();
    ASSERT_NE(highlight, nullptr);
    EXPECT_EQ(highlight->name(), "highlight");
    EXPECT_FALSE(highlight->activeSelf());
    auto* overlay = highlight->GetComponent<ry::SpriteRenderer>();
    EXPECT_EQ(overlay->color(), GameConfig::ColorHighlightYellow.ToColor());
    EXPECT_EQ(overlay->sortingLayer(), SortingLayerConfig::LayerOf(SortingLayerConfig::Layer_Effect));
    EXPECT_EQ(overlay->sortingOrder(), 0);

    const ry::Vec2 centre = arm.gameObject().position();
    // The pixel is noted before anything is painted, so the white check and the hole check look at
    // the same spot.
    const Vector2Int at = arm.PixelOfWorld(centre);
    const ry::Color red{1, 0, 0, 0.5f};
    arm.ShowHighLight(red);
    EXPECT_TRUE(highlight->activeSelf());
    EXPECT_EQ(overlay->color(), red);
    // Still white though shown in red: the tint lives in the renderer's colour, not in the pixels.
    EXPECT_EQ(overlay->sprite().texture->GetPixel(at.x, at.y), (ry::Color32{255, 255, 255, 255}));
    // Painted while the highlight is showing, so the overlay has to follow the wound without being
    // shown again.
    arm.ApplyEffectToTexture(centre, {255, 0, 0, 255}, 3, 1.0f);
    EXPECT_EQ(overlay->sprite().texture->GetPixel(at.x, at.y).a, 0) << "the hole shows in the highlight";
    arm.HideHighLight();
    EXPECT_FALSE(highlight->activeSelf());
}

}  // namespace
}  // namespace game::testing
