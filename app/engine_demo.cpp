#include "engine_demo.hpp"

#include <algorithm>
#include <cmath>
#include <deque>
#include <iterator>

#include "demo_art.hpp"
#include "demo_ui.hpp"
#include "engine/core/random.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input_injector.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/joints.hpp"
#include "engine/physics/physics_material.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/platform/engine_host.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particles_emitter.hpp"
#include "engine/render/sorting_layers.hpp"
#include "engine/render/spline_line.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_renderer.hpp"

namespace ry::app {

namespace {

constexpr float kGroundTop = -3.2f;  // the ground's surface line

// The demo draws on the game's sorting layers by name; without them everything
// shares the backmost layer and only the orders separate it.
int Layer(std::string_view name) { return SortingLayers::IndexOf(name).value_or(0); }
constexpr Vec2 kWallSize{3, 2.5f};
constexpr float kRopePushSpeed = 3.3f;  // m/s at the bottom: a swing of about 38 degrees

// Demo bodies: a crate is a box, a ball a circle, both sized to their sprites.
struct BodyKind {
    const char* name;
    bool box;  // else a circle
    float mass;
    PhysicsMaterial material;
    float linearDrag, angularDrag;
};
const BodyKind kCrateKind{kCrateName, true, 1.5f, {0.6f, 0.05f}, 0.0f, 0.05f};
// Balls roll to a stop instead of crossing the whole map.
const BodyKind kBallKind{kBallName, false, 0.5f, {0.4f, 0.45f}, 0.3f, 3.0f};

// The opening shower: low enough to have landed within the first two seconds,
// below the swinging weight, one crate on top of the brick wall.
struct OpeningDrop {
    Vec2 at;
    bool crate;
};
constexpr OpeningDrop kOpeningDrops[] = {
    {{-3.0f, -0.4f}, true}, {{-2.4f, 0.3f}, true},  {{-1.8f, -0.1f}, false}, {{-1.2f, 0.7f}, true},
    {{-0.5f, -0.3f}, true}, {{0.1f, 0.4f}, false},  {{0.8f, -0.2f}, true},   {{1.5f, 0.6f}, true},
    {{2.2f, 0.0f}, false},  {{4.9f, -0.1f}, true},
};
constexpr float kOpeningInterval = 0.06f;  // seconds between opening drops
constexpr size_t kMaxBodies = 40;          // the oldest goes when the button adds more
constexpr float kLostBelow = -20;          // bodies that fell off the map edge

// Drops crates and balls as physics bodies: the opening shower, then a crate
// from above the view for every press of the "Drop crate" button.
class Dropper : public Component {
public:
    Dropper(Sprite crate, Sprite ball) : Component(kUpdate), crate_(std::move(crate)), ball_(std::move(ball)) {}

    void DropCrate() { Spawn(kCrateKind, crate_, {Random::Range(-3.5f, 3.0f), 5.6f}); }

    void Update() override {
        timer_ -= Time::DeltaTime();
        while (timer_ <= 0 && opening_ < std::size(kOpeningDrops)) {
            const OpeningDrop& d = kOpeningDrops[opening_++];
            Spawn(d.crate ? kCrateKind : kBallKind, d.crate ? crate_ : ball_, d.at);
            timer_ += kOpeningInterval;
        }
        std::erase_if(bodies_, [](const Ref<GameObject>& b) {
            if (!b) return true;
            if (b->position().y > kLostBelow) return false;
            b->Destroy();
            return true;
        });
    }

private:
    void Spawn(const BodyKind& kind, const Sprite& sprite, Vec2 at) {
        while (bodies_.size() >= kMaxBodies) {
            if (GameObject* oldest = bodies_.front().Get()) oldest->Destroy();
            bodies_.pop_front();
        }
        GameObject* go = scene().CreateObject(kind.name);
        go->SetPositionAndRotation(at, Random::Range(-30.0f, 30.0f));
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->SetSprite(sprite);
        sr->SetSortingLayer(Layer("Object"));
        sr->SetSortingOrder(spawned_++ % 40);

        // The collider first, so the body finds it when it joins the world.
        Collider* collider = nullptr;
        if (kind.box) {
            auto* box = go->AddComponent<BoxCollider>();
            box->SetSize(sprite.size());
            collider = box;
        } else {
            auto* circle = go->AddComponent<CircleCollider>();
            circle->SetRadius(sprite.size().x * 0.5f);
            collider = circle;
        }
        collider->SetMaterial(kind.material);
        auto* body = go->AddComponent<RigidBody>();
        body->SetMass(kind.mass);
        body->SetLinearDrag(kind.linearDrag);
        body->SetAngularDrag(kind.angularDrag);
        body->SetVelocity({Random::Range(-0.5f, 0.5f), 0});
        body->SetAngularVelocity(Random::Range(-120.0f, 120.0f));
        bodies_.push_back(go);
    }

    Sprite crate_, ball_;
    float timer_ = 0;
    size_t opening_ = 0;
    int spawned_ = 0;
    std::deque<Ref<GameObject>> bodies_;
};

// Keeps the rope spline between the hook and the weight each frame: nearly
// straight while the rope is taut, hanging in a curve when it goes slack.
class RopeLine : public Component {
public:
    RopeLine(GameObject& hook, GameObject& weight, float length)
        : Component(kUpdate), hook_(&hook), weight_(&weight), length_(length) {}

    void Start() override { Update(); }

    void Update() override {
        auto* line = gameObject().GetComponent<SplineLine>();
        if (!line || !hook_ || !weight_) return;
        Vec2 a = hook_->position(), b = weight_->position();
        float span = (b - a).Length();
        // A parabola of sag h over a span d is about d + 8h^2 / (3d) long.
        float slack = std::max(0.0f, length_ - span);
        float sag = 0.03f * length_ + std::sqrt(3.0f * span * slack / 8.0f);
        // A cubic bends its middle by 3/4 of its control offset.
        Vec2 down{0, -sag / 0.75f};
        line->SetPoints(a, b);
        line->startControl = (b - a) / 3.0f + down;
        line->endControl = (a - b) / 3.0f + down;
    }

private:
    Ref<GameObject> hook_, weight_;
    float length_;
};

SpriteRenderer* AddSprite(Scene& scene, const char* name, const Sprite& s, Vec2 at, int layer, int order,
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
                          Layer("Default"), -100);
    sky->gameObject().SetLocalScale({130, 1.05f});
    auto* hills = AddSprite(scene, "hills", Sprite::Create(HillsBand(), {0.5f, 0}, 56), {0, kGroundTop - 0.1f},
                            Layer("Default"), -50);
    hills->gameObject().SetLocalScale({1.05f, 1});
    auto* ground = AddSprite(scene, "ground", Sprite::Create(GroundTile(), {0, 1}, 100), {-10, kGroundTop + 0.16f},
                             Layer("Default"), 0);
    ground->SetDrawMode(SpriteDrawMode::Tiled);
    ground->SetSize({20, 2.2f});
    auto* wall = AddSprite(scene, "wall", Sprite::Create(BrickTile(), {0, 0}, 100), {4.2f, kGroundTop},
                           Layer("Default"), 5);
    wall->SetDrawMode(SpriteDrawMode::Tiled);
    wall->SetSize(kWallSize);
    // Solid ground and wall: colliders without a body sit on static bodies.
    auto* wallBox = wall->gameObject().AddComponent<BoxCollider>();
    wallBox->SetSize(kWallSize);
    wallBox->SetOffset(kWallSize * 0.5f);  // the wall object is its bottom-left corner
    GameObject* groundEdge = scene.CreateObject("groundEdge");
    groundEdge->SetPosition({0, kGroundTop});
    groundEdge->AddComponent<EdgeCollider>()->SetPoints({{-12, 0}, {12, 0}});
    // World text on the wall (Effect layer so it sits over everything).
    GameObject* label = scene.CreateObject("wallLabel");
    label->SetPosition({5.7f, 0.15f});  // above a crate resting on the wall
    auto* text = label->AddComponent<TextRenderer>();
    text->SetText("砖墙 Brick wall");
    text->style().size = 30;
    text->style().color = kInk.ToColor();
    text->SetSortingLayer(Layer("Effect"));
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
        auto* sr = AddSprite(scene, n, s, at, Layer("Human"), order, root);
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

// A weight on a rope under a static hook: a distance joint in rope mode (it
// only stops the weight going further away), pushed sideways at the start.
void BuildRope(Scene& scene) {
    const Vec2 hook{-0.4f, 4.3f};
    const float length = 2.6f;
    auto* hookSprite = AddSprite(
        scene, "hook", Sprite::Create(PaintCircle(24, {{120, 126, 136, 255}, {92, 98, 108, 255}, kInk, 3})), hook,
        Layer("Object"), 50);
    GameObject& hookObj = hookSprite->gameObject();
    // No collider: falling crates pass the hook, only the weight is in their way.
    auto* hookBody = hookObj.AddComponent<RigidBody>();
    hookBody->SetBodyType(BodyType::Static);

    Sprite weightSprite = Sprite::Create(PaintCircle(50, {{150, 158, 170, 255}, {112, 120, 134, 255}, kInk, 3}));
    GameObject& weight =
        AddSprite(scene, "weight", weightSprite, hook + Vec2{0, -length}, Layer("Object"), 51)->gameObject();
    weight.AddComponent<CircleCollider>()->SetRadius(weightSprite.size().x * 0.5f);
    auto* weightBody = weight.AddComponent<RigidBody>();
    weightBody->SetMass(3);
    weightBody->SetAngularDrag(0.5f);
    auto* rope = weight.AddComponent<DistanceJoint>();
    rope->SetConnectedBody(hookBody);  // connected anchor: the hook's centre
    rope->SetAutoConfigureDistance(false);
    rope->SetDistance(length);
    rope->SetMaxDistanceOnly(true);
    weightBody->SetVelocity({kRopePushSpeed, 0});

    GameObject* ropeObj = scene.CreateObject("rope");
    auto* line = ropeObj->AddComponent<SplineLine>();
    line->startWidth = line->endWidth = 0.06f;
    line->color = Color::FromBytes(96, 62, 40);
    line->SetSortingLayer(Layer("Effect"));
    line->SetSortingOrder(30);
    ropeObj->AddComponent<RopeLine>(hookObj, weight, length);
}

void BuildEffects(Scene& scene) {
    // Effect layer: a selection rectangle grown up-left from its corner, sparks.
    Sprite frame = Sprite::Create(SelectionFrame(), {0, 0});
    frame.border = {8, 8, 8, 8};
    auto* sel = AddSprite(scene, "selection", frame, {2.9f, kGroundTop - 0.1f}, Layer("Effect"), 15);
    sel->SetDrawMode(SpriteDrawMode::Sliced);
    sel->SetSize({-3.0f, 2.2f});

    SpriteLibrary::Get().Insert("Demo/spark", SoftDot());
    GameObject* torch = scene.CreateObject("sparks");
    torch->SetPosition({6.9f, -0.6f});
    torch->SetRotation(90);  // cones emit along the object's x axis: point it up
    auto* e = torch->AddComponent<ParticleEmitter>();
    e->SetSortingLayer(Layer("Effect"));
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
    GameObject* camObj = scene.CreateObject("Main Camera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->SetOrthographicSize(5);
    cam->SetBackgroundColor(Color::FromBytes(246, 178, 112));
    // A second camera that only converts coordinates (as the game's static camera does).
    scene.CreateObject("camStatic")->AddComponent<Camera>()->SetRendersScene(false);
    host.injector().UseCamera(*cam);

    BuildBackdrop(scene);
    BuildHuman(scene, {-5.6f, kGroundTop + 0.02f});
    BuildRope(scene);
    BuildEffects(scene);

    Sprite crate = Sprite::Create(PaintRoundRect(60, 60, 6, {{206, 150, 88, 255}, {178, 122, 68, 255}, kInk, 4}));
    Sprite ball = Sprite::Create(PaintCircle(44, {{96, 150, 196, 255}, {70, 118, 164, 255}, kInk, 3}));
    Ref<Dropper> dropper = scene.CreateObject("dropper")->AddComponent<Dropper>(crate, ball);

    BuildDemoCanvas(scene, host.screenSize(), host.physics(), [dropper] {
        if (Dropper* d = dropper.Get()) d->DropCrate();
    });
}

}  // namespace ry::app
