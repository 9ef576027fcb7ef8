#include "engine_demo.hpp"

#include <cmath>
#include <memory>

#include "demo_art.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/engine_host.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particles_emitter.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/spline_line.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text.hpp"
#include "engine/render/text_renderer.hpp"

namespace ry::app {

namespace {

constexpr float kGroundTop = -3.2f;
const Color32 kInk{40, 28, 24, 255};

// PHYSICS: stand-in until the demo is wired to engine/physics (RigidBody +
// BoxCollider / CircleCollider on a ground collider). Falls, spins, bounces on
// the ground line and settles.
class FallingBody : public Component {
public:
    explicit FallingBody(float halfHeight) : Component(kUpdate), halfHeight_(halfHeight) {}
    Vec2 velocity;
    float spin = 0;

    void Update() override {
        float dt = Time::DeltaTime();
        GameObject& go = gameObject();
        velocity.y -= 9.81f * dt;
        Vec2 p = go.position() + velocity * dt;
        float rot = go.rotation() + spin * dt;
        if (p.y - halfHeight_ < kGroundTop) {
            p.y = kGroundTop + halfHeight_;
            velocity.y = std::abs(velocity.y) * 0.35f;
            velocity.x *= 0.6f;
            spin *= 0.5f;
            if (velocity.y < 0.4f) {  // resting: sit flat on the nearest side
                velocity = {};
                spin = 0;
                rot = std::round(rot / 90.0f) * 90.0f;
            }
        }
        go.SetPositionAndRotation(p, rot);
    }

private:
    float halfHeight_;
};

// Swings a weight under a hook and keeps the rope spline between them, sagging
// a little towards the ground.
class RopeSwing : public Component {
public:
    RopeSwing(Vec2 hook, float length, SplineLine* rope, GameObject* weight)
        : Component(kUpdate), hook_(hook), length_(length), rope_(rope), weight_(weight) {}

    void Update() override {
        float t = static_cast<float>(Time::GameTime());
        float angle = 38.0f * std::sin(t * 2.0f) * kDeg2Rad;
        Vec2 end = hook_ + Vec2{std::sin(angle), -std::cos(angle)} * length_;
        weight_->SetPosition(end);
        rope_->SetPoints(hook_, end);
        Vec2 sag{0, -0.25f * length_};
        rope_->startControl = sag + Vec2{0.3f * std::sin(angle), 0};
        rope_->endControl = Vec2{-std::sin(angle), std::cos(angle)} * (0.35f * length_) + sag * 0.3f;
    }

private:
    Vec2 hook_;
    float length_;
    SplineLine* rope_;
    GameObject* weight_;
};

// Drops crates and balls from the sky, a few at a time.
class Dropper : public Component {
public:
    Dropper(Sprite crate, Sprite ball) : Component(kUpdate), crate_(std::move(crate)), ball_(std::move(ball)) {}

    void Update() override {
        timer_ -= Time::DeltaTime();
        if (timer_ > 0 || dropped_ >= 9) return;
        timer_ = 0.25f;
        bool isCrate = dropped_ % 3 != 2;
        GameObject* go = scene().CreateObject(isCrate ? "crate" : "ball");
        go->SetPosition({-3.2f + dropped_ * 0.65f + Random::Range(-0.2f, 0.2f), 5.8f + Random::Range(0.0f, 1.0f)});
        go->SetRotation(Random::Range(-30.0f, 30.0f));
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->SetSprite(isCrate ? crate_ : ball_);
        sr->SetSortingLayer(SortingLayer::Object);
        sr->SetSortingOrder(dropped_);
        auto* body = go->AddComponent<FallingBody>((isCrate ? crate_ : ball_).size().y * 0.5f);
        body->velocity = {Random::Range(-0.5f, 0.5f), 0};
        body->spin = Random::Range(-120.0f, 120.0f);
        ++dropped_;
    }

private:
    Sprite crate_, ball_;
    float timer_ = 0;
    int dropped_ = 0;
};

// UI: placeholder overlay drawn straight into the screen list. When the demo is
// wired to engine/ui, replace it with a Canvas holding a Button ("Drop crate")
// and a Slider ("Gravity"), and keep the two text blocks as UI texts.
class DemoOverlay : public DrawSource {
public:
    DemoOverlay() {
        panel_ = Sprite::Create(PaintRoundRect(48, 48, 12, {{255, 246, 226, 230}, {246, 226, 198, 230}, kInk, 3}));
        panel_.border = {16, 16, 16, 16};
        button_ = Sprite::Create(PaintRoundRect(48, 48, 14, {{236, 124, 60, 255}, {206, 96, 44, 255}, kInk, 3}));
        button_.border = {18, 18, 18, 18};
        track_ = Sprite::Create(PaintRoundRect(24, 16, 7, {{120, 86, 66, 255}, {100, 70, 54, 255}, kInk, 2}));
        track_.border = {8, 8, 8, 8};
        knob_ = Sprite::Create(PaintCircle(40, {{255, 214, 96, 255}, {236, 178, 60, 255}, kInk, 3}));
    }

    void SubmitScreen(DrawList& screen, Vec2 size) override {
        float k = size.y / 608.0f;  // layout drawn for a 608-pixel-high frame
        auto R = [k](float x, float y, float w, float h) { return Rect{x * k, y * k, w * k, h * k}; };
        TextStyle title;
        title.size = static_cast<int>(std::lround(24 * k));
        title.color = kInk.ToColor();
        TextStyle body = title;
        body.size = static_cast<int>(std::lround(19 * k));
        body.color = Color::FromBytes(90, 60, 44);

        DrawScreenSprite(screen, panel_, R(16, 16, 330, 118), Color::White(), {0, 0}, SpriteDrawMode::Sliced, k);
        DrawText(screen, "Ragyard engine demo", R(34, 28, 300, 30), title, {0, 1});
        DrawText(screen, "选择项目，点击屏幕放下\n“激活” “自动攻击” · Limit Human", R(34, 62, 300, 64), body, {0, 1});

        // Button, bottom right.
        Rect b{size.x - 236 * k, 530 * k, 216 * k, 58 * k};
        DrawScreenSprite(screen, button_, b, Color::White(), {0, 0}, SpriteDrawMode::Sliced, k);
        TextStyle label = title;
        label.size = static_cast<int>(std::lround(21 * k));
        label.color = Color::FromBytes(255, 246, 226);
        label.hAlign = HAlign::Center;
        label.vAlign = VAlign::Middle;
        DrawText(screen, "Drop crate 放下箱子", b, label, {0, 1});

        // Slider, bottom left.
        DrawText(screen, "Gravity 100%", R(24, 520, 200, 26), title, {0, 1});
        Rect track = R(24, 556, 260, 18);
        DrawScreenSprite(screen, track_, track, Color::White(), {0, 0}, SpriteDrawMode::Sliced, k);
        Rect fill{track.x, track.y, track.w * 0.62f, track.h};
        DrawScreenSprite(screen, track_, fill, Color::FromBytes(255, 190, 90), {0, 1}, SpriteDrawMode::Sliced, k);
        float knobX = track.x + track.w * 0.62f - 18 * k;
        Rect knob{knobX, track.y + track.h / 2 - 18 * k, 36 * k, 36 * k};
        DrawScreenSprite(screen, knob_, knob, Color::White(), {0, 2});
    }

private:
    Sprite panel_, button_, track_, knob_;
};

SpriteRenderer* AddSprite(Scene& scene, const char* name, const Sprite& s, Vec2 at, SortingLayer layer, int order,
                          GameObject* parent = nullptr) {
    GameObject* go = scene.CreateObject(name, parent);
    if (parent)
        go->SetLocalPosition(at);
    else
        go->SetPosition(at);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->SetSprite(s);
    sr->SetSortingLayer(layer);
    sr->SetSortingOrder(order);
    return sr;
}

void BuildBackdrop(Scene& scene) {
    // Default layer: sky, hills, ground, wall.
    auto* sky = AddSprite(scene, "sky", Sprite::Create(SkyGradient(), {0.5f, 0.5f}, 25.6f), {0, 0},
                          SortingLayer::Default, -100);
    sky->gameObject().SetLocalScale({130, 1.05f});
    auto* hills = AddSprite(scene, "hills", Sprite::Create(HillsBand(), {0.5f, 0}, 56), {0, kGroundTop - 0.1f},
                            SortingLayer::Default, -50);
    hills->gameObject().SetLocalScale({1.05f, 1});
    auto* ground = AddSprite(scene, "ground", Sprite::Create(GroundTile(), {0, 1}, 100), {-10, kGroundTop + 0.16f},
                             SortingLayer::Default, 0);
    ground->SetDrawMode(SpriteDrawMode::Tiled);
    ground->SetSize({20, 2.2f});
    auto* wall = AddSprite(scene, "wall", Sprite::Create(BrickTile(), {0, 0}, 100), {4.2f, kGroundTop},
                           SortingLayer::Default, 5);
    wall->SetDrawMode(SpriteDrawMode::Tiled);
    wall->SetSize({3, 2.5f});
    // World text on the wall (Effect layer so it sits over everything).
    GameObject* label = scene.CreateObject("wallLabel");
    label->SetPosition({5.7f, -0.35f});
    auto* text = label->AddComponent<TextRenderer>();
    text->SetText("砖墙 Brick wall");
    text->style().size = 30;
    text->style().color = kInk.ToColor();
    text->SetSortingLayer(SortingLayer::Effect);
}

void BuildHuman(Scene& scene, Vec2 feet) {
    // Human layer: a tomato-bodied figure from flat parts, back limbs darker.
    const Paint red{{226, 72, 52, 255}, {190, 50, 40, 255}, kInk, 3};
    const Paint redBack{{176, 52, 42, 255}, {150, 40, 34, 255}, kInk, 3};
    GameObject* root = scene.CreateObject("human");
    root->SetPosition(feet);
    Sprite limb = Sprite::Create(PaintRoundRect(22, 80, 10, red), {0.5f, 0.9f});
    Sprite limbBack = Sprite::Create(PaintRoundRect(22, 80, 10, redBack), {0.5f, 0.9f});
    Sprite torso = Sprite::Create(PaintRoundRect(44, 70, 16, red));
    Sprite head = Sprite::Create(PaintCircle(40, red));
    Sprite leaf = Sprite::Create(PaintRoundRect(22, 10, 5, {{110, 160, 60, 255}, {86, 130, 48, 255}, kInk, 2}));
    auto part = [&](const char* n, const Sprite& s, Vec2 at, float rot, int order) {
        auto* sr = AddSprite(scene, n, s, at, SortingLayer::Human, order, root);
        sr->gameObject().SetLocalRotation(rot);
    };
    part("ArmBack", limbBack, {0.06f, 1.40f}, -25, 0);
    part("UpperLegBack", limbBack, {0.05f, 0.78f}, 12, 1);
    part("UpperLegFront", limb, {-0.05f, 0.78f}, -8, 2);
    part("UpperBody", torso, {0, 1.12f}, 0, 3);
    part("Head", head, {0, 1.66f}, 0, 4);
    part("leaf", leaf, {0.02f, 1.87f}, 15, 5);
    part("ArmFront", limb, {-0.05f, 1.40f}, 30, 6);
}

void BuildRope(Scene& scene) {
    Vec2 hook{-0.4f, 4.3f};
    AddSprite(scene, "hook", Sprite::Create(PaintCircle(24, {{120, 126, 136, 255}, {92, 98, 108, 255}, kInk, 3})),
              hook, SortingLayer::Object, 50);
    auto* weight = AddSprite(scene, "weight",
                             Sprite::Create(PaintCircle(50, {{150, 158, 170, 255}, {112, 120, 134, 255}, kInk, 3})),
                             {0, 0}, SortingLayer::Object, 51);
    GameObject* ropeObj = scene.CreateObject("rope");
    auto* rope = ropeObj->AddComponent<SplineLine>();
    rope->startWidth = rope->endWidth = 0.06f;
    rope->color = Color::FromBytes(96, 62, 40);
    rope->SetSortingLayer(SortingLayer::Effect);
    rope->SetSortingOrder(30);
    ropeObj->AddComponent<RopeSwing>(hook, 2.6f, rope, &weight->gameObject());
}

void BuildEffects(Scene& scene) {
    // Effect layer: a selection rectangle grown up-left from its corner, sparks.
    Sprite frame = Sprite::Create(SelectionFrame(), {0, 0});
    frame.border = {8, 8, 8, 8};
    auto* sel = AddSprite(scene, "selection", frame, {2.9f, kGroundTop - 0.1f}, SortingLayer::Effect, 15);
    sel->SetDrawMode(SpriteDrawMode::Sliced);
    sel->SetSize({-3.0f, 2.2f});

    SpriteLibrary::Get().Insert("Demo/spark", SoftDot());
    GameObject* torch = scene.CreateObject("sparks");
    torch->SetPosition({6.9f, -0.6f});
    torch->SetRotation(90);  // cones emit along the object's x axis: point it up
    auto* e = torch->AddComponent<ParticleEmitter>();
    ParticleSettings& s = e->settings;
    s.sprite = "Demo/spark";
    s.maxParticles = 200;
    s.rateOverTime = 70;
    s.angle = 30;
    s.startSpeed = {2.5f, 4.5f};
    s.startLifetime = {0.6f, 1.1f};
    s.startSize = {0.06f, 0.14f};
    s.startColor = Color::FromBytes(255, 196, 80);
    s.gravityModifier = 0.6f;
    s.colorOverLifetime = true;
    s.fadeFrom = Color::White();
    s.fadeTo = Color::FromBytes(255, 80, 40, 0);
    s.simulationSpace = SimulationSpace::World;
    e->SetSortingOrder(20);
    e->Play();
}

}  // namespace

void BuildEngineDemo(EngineHost& host) {
    Scene& scene = host.scene();
    Renderer& renderer = host.renderer();
    GameObject* camObj = scene.CreateObject("Main Camera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->SetOrthographicSize(5);
    cam->SetBackgroundColor(Color::FromBytes(246, 178, 112));
    // A second camera that only converts coordinates (as the game's static camera does).
    scene.CreateObject("camStatic")->AddComponent<Camera>()->SetRendersScene(false);

    BuildBackdrop(scene);
    BuildHuman(scene, {-5.6f, kGroundTop + 0.02f});
    BuildRope(scene);
    BuildEffects(scene);

    Sprite crate = Sprite::Create(PaintRoundRect(60, 60, 6, {{206, 150, 88, 255}, {178, 122, 68, 255}, kInk, 4}));
    Sprite ball = Sprite::Create(PaintCircle(44, {{96, 150, 196, 255}, {70, 118, 164, 255}, kInk, 3}));
    scene.CreateObject("dropper")->AddComponent<Dropper>(crate, ball);

    static std::unique_ptr<DemoOverlay> overlay;  // outlives the scene's last frame
    overlay = std::make_unique<DemoOverlay>();
    renderer.AddSource(overlay.get());
}

}  // namespace ry::app
