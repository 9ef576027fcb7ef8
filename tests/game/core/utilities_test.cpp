/*
 * Tests the game's general helpers: time scale, angles, grid cells, enum parsing, shuffling,
 * impulses, body types, touches over the UI, and sprites. The plain calculations are checked
 * against small tables of inputs and results. Time scale and audio pause are global, so their test
 * resets both at the end. The sprite tests share SheetSprite, a tiny texture with known pixels,
 * and compare what the helpers make from it pixel by pixel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_mixer.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/enums/object_id.hpp"
#include "game/core/sprite_mgr.hpp"
#include "game/core/utilities.hpp"
#include "tests/engine/ui/ui_fixture.hpp"
#include "tests/game/core/scene_fixture.hpp"

namespace game::test {
namespace {

TEST(ChangeTimeScale, SetsPhysicsStepAndAudioPause) {
    struct Case {
        float scale;
        float fixedStep;
        bool audioPaused;
    };
    // The step follows the scale, 0.02 * 0.2 = 0.004, except at 0, where it stays 0.02 and audio
    // pauses instead. A negative scale acts as 0. The order of the cases matters because the state
    // carries over: the second 1 shows that leaving 0 starts the audio again.
    for (const Case& c : {Case{1, 0.02f, false}, Case{0.2f, 0.004f, false}, Case{0, 0.02f, true},
                          Case{1, 0.02f, false}, Case{-1, 0.02f, true}}) {
        UltilsFuntion::ChangeTimeScale(c.scale);
        EXPECT_FLOAT_EQ(ry::Time::TimeScale(), c.scale < 0 ? 0 : c.scale) << c.scale;
        EXPECT_FLOAT_EQ(ry::Time::FixedDeltaTime(), c.fixedStep) << c.scale;
        EXPECT_EQ(ry::AudioMixer::Main().paused(), c.audioPaused) << c.scale;
    }
    ry::Time::Reset();
    ry::AudioMixer::Main().Reset();
}

TEST(UtilitiesTest, NormalizeAngle) {
    struct Case {
        float angle, lo, hi, expected;
    };
    // Whole turns of 360 are added or taken away until the angle fits the range: 725 - 720 = 5 and
    // -190 + 360 = 170. An angle already at the upper bound, 180, is left there.
    const Case cases[] = {
        {725, -180, 180, 5},   {-190, -180, 180, 170}, {190, -180, 180, -170}, {360, -180, 180, 0},
        {-725, -180, 180, -5}, {350, 0, 360, 350},     {-10, 0, 360, 350},     {180, -180, 180, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_NEAR(UltilsFuntion::NormalizeAngle(c.angle, c.lo, c.hi), c.expected, 1e-4);
    }
}

TEST(UtilitiesTest, GridCellsInsideAndClamped) {
    struct Case {
        int x, y;
        bool inside;
        Vector2Int clamped;
    };
    // A 32 by 32 grid has cells 0 to 31, so 32 is already outside. Each axis is clamped by itself:
    // (-3, 40) becomes (0, 31), while (32, 5) keeps its 5.
    const Case cases[] = {
        {-3, 40, false, {0, 31}}, {0, 0, true, {0, 0}},     {31, 31, true, {31, 31}},
        {32, 5, false, {31, 5}},  {5, 32, false, {5, 31}},  {-1, -1, false, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(UltilsFuntion::IsInsideMatrix(c.x, c.y, 32, 32), c.inside);
        EXPECT_EQ(UltilsFuntion::ClaimInsideMaxtrix(c.x, c.y, 32, 32), c.clamped);
    }
}

TEST(UtilitiesTest, ParseEnumIgnoresCaseAndSpaces) {
    EXPECT_EQ(UltilsFuntion::ParseEnum<ObjectID>(" pistol "), ObjectID::Pistol);
    // An unknown name gives an empty optional, not a default item.
    EXPECT_EQ(UltilsFuntion::ParseEnum<ObjectID>("NotAnItem"), std::nullopt);
}

TEST(UtilitiesTest, ShuffleKeepsEveryElement) {
    std::vector<int> v = {1, 2, 3, 4, 5, 6, 7, 8};
    UltilsFuntion::ShuffleList(v);
    // The order after a shuffle is random, so only the sorted contents can be compared. A lost or
    // doubled element would show up here.
    std::vector<int> sorted = v;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(UtilitiesTest, TotalImpulseSumsNormalAndTangentParts) {
    // The tangent is the normal turned a quarter clockwise, (n.y, -n.x). The first contact adds 3
    // * (0, 1) + 2 * (1, 0) = (2, 3), the second 1 * (1, 0) + 4 * (0, -1) = (1, -4), together (3,
    // -1).
    ry::Collision c;
    c.contactCount = 2;
    c.contacts[0].normal = {0, 1};
    c.contacts[0].normalImpulse = 3;
    c.contacts[0].tangentImpulse = 2;  // tangent (1, 0)
    c.contacts[1].normal = {1, 0};
    c.contacts[1].normalImpulse = 1;
    c.contacts[1].tangentImpulse = 4;  // tangent (0, -1)
    ry::Vec2 j = UltilsFuntion::ComputeTotalImpulse(c);
    EXPECT_FLOAT_EQ(j.x, 2 + 1);
    EXPECT_FLOAT_EQ(j.y, 3 - 4);
    c.contactCount = 0;  // points past the count do not count
    EXPECT_EQ(UltilsFuntion::ComputeTotalImpulse(c), (ry::Vec2{0, 0}));
}

using BodyTypeTest = CoreSceneTest;

TEST_F(BodyTypeTest, ChangeReachesOnlyActiveBodies) {
    ry::PhysicsWorld world(scene);
    ry::GameObject* item = scene.CreateObject("item");
    ry::GameObject* part = scene.CreateObject("part", item);
    ry::GameObject* hidden = scene.CreateObject("hidden", item);
    ry::GameObject* underHidden = scene.CreateObject("underHidden", hidden);
    for (ry::GameObject* o : {item, part, hidden, underHidden}) o->AddComponent<ry::RigidBody>();
    // underHidden is not switched off itself but is inactive through its parent, so the Dynamic
    // expected for it below shows that the whole branch is left alone.
    hidden->SetActive(false);
    UltilsFuntion::SetRigibody2DTypeChilds(*item, ry::BodyType::Kinematic);
    EXPECT_EQ(item->GetComponent<ry::RigidBody>()->bodyType(), ry::BodyType::Kinematic);
    EXPECT_EQ(part->GetComponent<ry::RigidBody>()->bodyType(), ry::BodyType::Kinematic);
    EXPECT_EQ(hidden->GetComponent<ry::RigidBody>()->bodyType(), ry::BodyType::Dynamic);
    EXPECT_EQ(underHidden->GetComponent<ry::RigidBody>()->bodyType(), ry::BodyType::Dynamic);
}

// The name reads backwards: true means the touch is NOT over the screen UI.
using ClickOverUITest = ry::test::UITest;

TEST_F(ClickOverUITest, TrueWhenTheTouchIsMeantForTheWorld) {
    ry::Canvas* canvas = MakeCanvas("c");
    MakeRect(*canvas, "menu", {0, 0.5f}, {100, 0}, {200, 600});  // left strip x 0..200
    Frame();
    inject.FingerDown(0, {50, 300});  // on the menu
    // Each finger goes down in a frame of its own, so the one on the menu is touch 0 and the one
    // in the world touch 1.
    Frame();
    inject.FingerDown(1, {700, 300});  // in the world
    Frame();
    ASSERT_EQ(input.touchCount(), 2);
    // The form without an index gives false here even though the second finger is over the world.
    EXPECT_FALSE(UltilsFuntion::isClickOverUI());
    EXPECT_FALSE(UltilsFuntion::isClickOverUITouch(0));
    EXPECT_TRUE(UltilsFuntion::isClickOverUITouch(1));
}

// A 6 x 4 texture with a 4 x 3 sprite cut from its top-right, shaped like an L.
struct SheetSprite {
    // The filler is opaque on purpose: a helper that reads outside the sprite's rectangle picks up
    // solid pixels and fails the comparison.
    ry::TexturePtr texture = std::make_shared<ry::Texture>(6, 4, ry::Color32{9, 9, 9, 255});
    ry::Sprite sprite;
    SheetSprite() {
        // Rect x 2..5, rows 0..2 from the top: y-up rows 1..3.
        for (int y = 1; y <= 3; ++y)
            for (int x = 2; x <= 5; ++x) texture->SetPixel(x, y, {0, 0, 0, 0});
        for (int y = 1; y <= 3; ++y) texture->SetPixel(2, y, {200, 10, 10, 255});  // left column
        texture->SetPixel(3, 1, {10, 200, 10, 40});                               // bottom row
        // Alpha 1 is the faintest pixel that still counts as part of the shape, as the tests take
        // everything above 0 to be solid.
        texture->SetPixel(4, 1, {10, 10, 200, 1});
        // The rectangle counts y from the top while SetPixel counts from the bottom, so top 0 with
        // height 3 covers rows 3 down to 1 of the 4.
        sprite = ry::Sprite::Create(texture, ry::Rect{2, 0, 4, 3}, {0.25f, 0.6f}, 50);
        sprite.name = "ell";
    }
};

TEST(SpriteOverlayTest, CoversTheSourceExactlyUnderScaleAndMirroring) {
    SheetSprite src;
    const ry::Color tint{0.2f, 0.8f, 1.0f, 0.5f};
    ry::Sprite overlay = UltilsFuntion::CreateSpriteOverlay(src.sprite, tint);
    ASSERT_TRUE(overlay.valid());
    EXPECT_EQ(overlay.size(), src.sprite.size());
    EXPECT_EQ(overlay.pivotPixels(), src.sprite.pivotPixels());

    // The second pose turns by 30 degrees, mirrors x and stretches the axes differently, so a
    // wrong size or pivot cannot hide behind symmetry.
    for (ry::Pose pose : {ry::Pose{{0, 0}, 0, {1, 1}}, ry::Pose{{3, -1}, 30, {-2, 1.5f}}}) {
        SCOPED_TRACE(pose.scale.x);
        for (int j = 0; j < overlay.texture->height(); ++j) {
            for (int i = 0; i < overlay.texture->width(); ++i) {
                // Where the overlay draws this pixel's centre...
                ry::Vec2 local{(i + 0.5f - overlay.pivotPixels().x) / overlay.pixelsPerUnit,
                               (j + 0.5f - overlay.pivotPixels().y) / overlay.pixelsPerUnit};
                ry::Vec2 world = pose.TransformPoint(local);
                // ...and which source texel is drawn at that point.
                ry::Vec2 back = pose.InverseTransformPoint(world);
                // Turns the local point back into pixels from the sprite's corner, then into a
                // fraction of its rectangle. With the pivot 1 pixel in and 50 pixels per unit in
                // both sprites, pixel i = 1 has its centre at (1.5 - 1) / 50 = 0.01, which comes
                // back as 1.5 pixels, or 0.375 of the width 4.
                ry::Vec2 fraction{(back.x * src.sprite.pixelsPerUnit + src.sprite.pivotPixels().x) / src.sprite.rect.w,
                                  (back.y * src.sprite.pixelsPerUnit + src.sprite.pivotPixels().y) / src.sprite.rect.h};
                ry::Vec2 uv = src.sprite.UvAt(fraction);
                int tx = static_cast<int>(std::floor(uv.x * src.texture->width()));
                int tyTop = static_cast<int>(std::floor(uv.y * src.texture->height()));
                // The v coordinate runs from the top and GetPixel from the bottom, so the row is
                // flipped: row 2 from the top of 4 is 4 - 1 - 2 = 1.
                ry::Color32 source = src.texture->GetPixel(tx, src.texture->height() - 1 - tyTop);
                ry::Color32 got = overlay.texture->GetPixel(i, j);
                SCOPED_TRACE(testing::Message() << "pixel " << i << "," << j);
                if (source.a > 0)
                    EXPECT_EQ(got, ry::Color32::From(tint));
                else
                    EXPECT_EQ(got.a, 0);
            }
        }
    }
}

TEST(SpriteOverlayTest, ShapeFillAndCopyUseTheSpriteRectangle) {
    SheetSprite src;
    ry::TexturePtr copy = UltilsFuntion::ConvertSpriteToTexture(src.sprite);
    ASSERT_EQ(copy->width(), 4);
    ASSERT_EQ(copy->height(), 3);
    // Pixel (0, 2) of the copy is (2, 3) of the sheet, as the sprite starts at column 2, row 1.
    // Colour and alpha must come over unchanged, including the faint 40 below.
    EXPECT_EQ(copy->GetPixel(0, 2), (ry::Color32{200, 10, 10, 255}));  // top of the left column
    EXPECT_EQ(copy->GetPixel(1, 0), (ry::Color32{10, 200, 10, 40}));

    const int k = 2;
    ry::Texture ice(8, 6);
    // Each pixel's colour holds its own x and y, so a shifted or flipped fill would be noticed.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) ice.SetPixel(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 100, 255});
    ry::Sprite shape = UltilsFuntion::CreateSpriteFromShape(src.sprite, ice, k);
    ASSERT_EQ(shape.texture->width(), 8);
    ASSERT_EQ(shape.texture->height(), 6);
    // Twice the pixels at the same size in units means that the pixels per unit must have grown by
    // k too.
    EXPECT_EQ(shape.size(), src.sprite.size());  // lines up with the source
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            // Each source pixel covers a k by k block: (5, 1) looks at (2, 0), whose alpha of 1
            // makes it solid.
            bool solid = copy->GetPixel(x / k, y / k).a > 0;
            const ry::Color32 expected = solid ? ice.GetPixel(x, y) : ry::Color32{0, 0, 0, 0};
            EXPECT_EQ(shape.texture->GetPixel(x, y), expected) << x << "," << y;
        }
}

TEST(SpriteLoadingTest, SheetAndNameFormsAndTheTeamFlags) {
    // The part before the comma is the sheet, the part after it the sprite within that sheet.
    ry::Sprite red = UltilsFuntion::LoadSpriteFromPath("UI/flags,flags_red");
    ASSERT_TRUE(red.valid());
    EXPECT_EQ(red.name, "flags_red");
    EXPECT_EQ(red.rect.w, 64);
    ry::Sprite green = UltilsFuntion::LoadSubSprite("UI/flags", "flags_green");
    EXPECT_EQ(green.rect.x, 64);
    // An unknown name or an empty path gives an invalid sprite that the caller can test for.
    EXPECT_FALSE(UltilsFuntion::LoadSubSprite("UI/flags", "flags_purple").valid());
    EXPECT_FALSE(UltilsFuntion::LoadSpriteFromPath("").valid());
    EXPECT_TRUE(UltilsFuntion::LoadSpriteFromPath("UI/gold").valid());

    SpriteMgr sprites(nullptr);
    const ry::Sprite* yellow = sprites.GetSprite(TeamLivingType::Yellow);
    ASSERT_NE(yellow, nullptr);
    EXPECT_EQ(yellow->name, "flags_yellow");
    EXPECT_EQ(sprites.GetSprite(TeamLivingType::Yellow), yellow);  // kept after the first load
    EXPECT_FALSE(yellow->texture->isPlaceholder());
    EXPECT_EQ(sprites.GetSprite(TeamLivingType::None), nullptr);  // no team, no flag
}

}  // namespace
}  // namespace game::test
