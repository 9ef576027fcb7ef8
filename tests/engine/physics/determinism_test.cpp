/*
 * Runs one fixed physics script twice in the same process and compares a hash of the final poses.
 * Each run builds its own scene and world, drops twenty bodies on a walled ground and steps 200
 * frames, destroying one object and mirroring another on the way. Contact callbacks push the other
 * body, so a change in contact order can also reach the final poses and the hash.
 */
#include <cstring>

#include "physics_fixture.hpp"

namespace ry::test {
namespace {

// Hash of every object's pose: two runs of the same script must agree bit for bit.
uint64_t StateHash(const Scene& scene) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](float f) {
        uint32_t bits;
        // Hashes the raw bits, so there is no tolerance: even 0.0 and -0.0 count as different.
        std::memcpy(&bits, &f, sizeof bits);
        h = (h ^ bits) * 1099511628211ull;
    };
    std::vector<const GameObject*> stack;
    for (int i = 0; i < scene.rootCount(); ++i) stack.push_back(scene.root(i));
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        mix(o->position().x);
        mix(o->position().y);
        mix(o->rotation());
        for (int i = 0; i < o->childCount(); ++i) stack.push_back(o->child(i));
    }
    return h;
}

class Bouncer : public Component {
public:
    int hits = 0;
    void OnCollisionEnter(const Collision& c) override {
        ++hits;
        if (c.otherRigidbody) c.otherRigidbody->AddImpulse({0.3f, 1.0f});
    }
};

uint64_t RunScript() {
    // Time is static and outlives the scene; without the reset the second run would start from the
    // first one's clock.
    Time::Reset();
    Scene scene;
    PhysicsWorld world(scene);
    GameObject* g = scene.CreateObject("ground");
    g->AddComponent<EdgeCollider>()->SetPoints({{-10, 0}, {-10, 10}, {-10, 0}, {10, 0}, {10, 10}});
    for (int i = 0; i < 20; ++i) {
        GameObject* o = scene.CreateObject("item" + std::to_string(i));
        // Item 7, for example, starts at x = 2 - 2 + 0.7 = 0.7 and y = 8.
        o->SetPosition({static_cast<float>(i % 5) - 2.0f + 0.1f * static_cast<float>(i), 1.0f + static_cast<float>(i)});
        o->SetRotation(static_cast<float>(i * 17));
        if (i % 2)
            o->AddComponent<CircleCollider>()->SetRadius(0.3f);
        else
            o->AddComponent<BoxCollider>()->SetSize({0.6f, 0.4f});
        o->AddComponent<RigidBody>();
        o->AddComponent<Bouncer>();
        if (i == 7) {
            auto* h = o->AddComponent<HingeJoint>();
            h->SetAnchor({0, 0.5f});
        }
    }
    for (int f = 0; f < 200; ++f) {
        if (f == 50) scene.Find("item3")->Destroy();
        if (f == 80) scene.Find("item4")->SetLocalScale({-1.5f, 1});
        scene.Frame(0.02);
    }
    return StateHash(scene);
}

TEST(DeterminismTest, SameScriptGivesTheSameStateTwice) {
    const uint64_t first = RunScript();
    const uint64_t second = RunScript();
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace ry::test
