// "Ragdoll pile": N fourteen-body hinge chains with limits dropped with 300
// boxes into a bin, stepped through our physics layer (scene frames with
// transform write-back, layer filter, contact records) against the same bodies
// built and stepped with raw Box2D in the same run. Printed as ratios.
//
//   physics_bench            N = 13, 50, 100; 600 steps each
//   physics_bench --short    the same with 150 steps (a quicker look)
//   physics_bench --quick    N = 13 only, 30 steps (CI smoke)
// (--full, the old name of the default, is still accepted.)

#include <box2d/box2d.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/joints.hpp"
#include "engine/physics/layers.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// Both builds read these constants, so a change here alters the raw and the engine scene together
// and the ratio still compares like with like. A chain is 14 * 0.25 = 3.5 long, which the column
// spacing in ChainStart has to exceed.
constexpr int kLinks = 14;
constexpr int kBoxes = 300;
constexpr float kLinkLength = 0.25f;
constexpr float kLinkWidth = 0.12f;
constexpr float kBoxSize = 0.3f;
constexpr float kBinHalfWidth = 10.0f;
constexpr float kLimitDegrees = 45.0f;

// Where things start: chains in rows of five, boxes in rows of twenty above them.
ry::Vec2 ChainStart(int chain) {
    // The 3.9 column pitch leaves 0.4 between 3.5-long chains, and the fifth column ends at 6.1 +
    // 3.5 = 9.6, just inside the wall at 10. Chain 7 falls in column 2, row 1, and starts at
    // (-1.7, 1.6).
    return {-kBinHalfWidth + 0.5f + static_cast<float>(chain % 5) * 3.9f, 1.0f + static_cast<float>(chain / 5) * 0.6f};
}
ry::Vec2 BoxStart(int n, int box) {
    // (n + 4) / 5 rounds the number of chain rows up, so a part-filled row still counts. With n =
    // 13 that is 3 rows, and the lowest boxes start at 1 + 1.8 + 0.5 = 3.3, clear of the top chain
    // row at 2.2.
    const float top = 1.0f + static_cast<float>((n + 4) / 5) * 0.6f + 0.5f;
    return {-kBinHalfWidth + 0.5f + static_cast<float>(box % 20) * 0.95f, top + static_cast<float>(box / 20) * 0.5f};
}

// --- raw Box2D -----------------------------------------------------------------------

double RunRaw(int chains, int steps) {
    // Everything is built before the clock starts, so the result holds stepping time alone.
    b2World world(b2Vec2(0, -9.81f));
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    b2EdgeShape edge;
    const b2Vec2 corners[] = {{-kBinHalfWidth, 40}, {-kBinHalfWidth, 0}, {kBinHalfWidth, 0}, {kBinHalfWidth, 40}};
    // Four corners give three edges: left wall, floor and right wall. The top stays open because
    // the bodies start inside the bin.
    for (int i = 0; i < 3; ++i) {
        edge.SetTwoSided(corners[i], corners[i + 1]);
        ground->CreateFixture(&edge, 0);
    }
    // One filter category per chain group keeps a chain's links apart, like our human layers.
    for (int c = 0; c < chains; ++c) {
        // Bits 1 to 13 are used in turn, leaving bit 0, Box2D's default category, to the bin and
        // boxes. Chains 0 and 13 both get bit 1, so they pass through each other as well as
        // through their own links.
        const uint16 category = static_cast<uint16>(1u << (1 + c % 13));
        b2Body* prev = nullptr;
        const ry::Vec2 start = ChainStart(c);
        for (int i = 0; i < kLinks; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = {start.x + kLinkLength * (static_cast<float>(i) + 0.5f), start.y};
            b2Body* body = world.CreateBody(&def);
            b2PolygonShape box;
            box.SetAsBox(kLinkLength * 0.5f, kLinkWidth * 0.5f);
            b2FixtureDef fd;
            fd.shape = &box;
            fd.density = 1.0f / (kLinkLength * kLinkWidth);  // 1 kg, like our default mass
            fd.friction = 0.4f;
            fd.filter.categoryBits = category;
            // Clearing only its own bit lets a link hit the bin, the boxes and chains of the other
            // twelve categories.
            fd.filter.maskBits = static_cast<uint16>(~category);
            body->CreateFixture(&fd);
            if (prev) {
                b2RevoluteJointDef jd;
                // The world anchor is the link's left end, where it meets the previous link.
                // Initialize takes the current pose as the zero angle, so both bodies must already
                // be in place for the limits to be measured from a straight chain.
                jd.Initialize(prev, body, {def.position.x - kLinkLength * 0.5f, start.y});
                jd.enableLimit = true;
                // Box2D takes radians, while SetLimits in RunOurs is given the same constant in
                // degrees.
                jd.lowerAngle = -kLimitDegrees * ry::kDeg2Rad;
                jd.upperAngle = kLimitDegrees * ry::kDeg2Rad;
                world.CreateJoint(&jd);
            }
            prev = body;
        }
    }
    for (int b = 0; b < kBoxes; ++b) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        const ry::Vec2 p = BoxStart(chains, b);
        def.position = {p.x, p.y};
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(kBoxSize * 0.5f, kBoxSize * 0.5f);
        b2FixtureDef fd;
        fd.shape = &box;
        // Density is the inverse of the area, so each box weighs 1 kg like a link.
        fd.density = 1.0f / (kBoxSize * kBoxSize);
        fd.friction = 0.4f;
        body->CreateFixture(&fd);
    }
    const auto t0 = Clock::now();
    for (int s = 0; s < steps; ++s) world.Step(0.02f, 8, 3);
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// --- our layer -------------------------------------------------------------------------

class ContactCounter : public ry::Component {
public:
    int touches = 0;
    void OnCollisionEnter(const ry::Collision& c) override { touches += c.contactCount; }
    void OnCollisionExit(const ry::Collision&) override { --touches; }
};

double RunOurs(int chains, int steps, bool listeners) {
    // The clock is static and outlives a single run, so it is reset before each scene is built.
    ry::Time::Reset();
    // The scene is declared before the world that refers to it, so it is destroyed after it.
    ry::Scene scene;
    ry::PhysicsWorld world(scene);
    ry::GameObject* bin = scene.CreateObject("bin");
    bin->SetLayer(ry::Layers::NameToLayer("Ground"));
    bin->AddComponent<ry::EdgeCollider>()->SetPoints(
        {{-kBinHalfWidth, 40}, {-kBinHalfWidth, 0}, {kBinHalfWidth, 0}, {kBinHalfWidth, 40}});
    for (int c = 0; c < chains; ++c) {
        // Like a ragdoll: the first link is the root, the others are its children.
        const int layer = ry::Layers::NameToLayer(c % 13 == 0 ? "Human" : "Human" + std::to_string(c % 13));
        const ry::Vec2 start = ChainStart(c);
        ry::GameObject* root = nullptr;
        ry::RigidBody* prev = nullptr;
        for (int i = 0; i < kLinks; ++i) {
            ry::GameObject* link = scene.CreateObject("link" + std::to_string(i), root);
            // The thirteen layer names repeat like the category bits in RunRaw: chain 0 gets
            // "Human", chain 1 "Human1" and chain 13 "Human" again.
            link->SetLayer(layer);
            link->SetPosition({start.x + kLinkLength * (static_cast<float>(i) + 0.5f), start.y});
            link->AddComponent<ry::BoxCollider>()->SetSize({kLinkLength, kLinkWidth});
            auto* rb = link->AddComponent<ry::RigidBody>();
            // Raw bodies keep Box2D's default angular damping of 0, so drag is set to 0 here to
            // make both sides move under the same rules.
            rb->SetAngularDrag(0);
            if (listeners) link->AddComponent<ContactCounter>();
            if (prev) {
                auto* hinge = link->AddComponent<ry::HingeJoint>();
                hinge->SetConnectedBody(prev);
                // This anchor is in the link's own space: half a length left of its centre, the
                // same joint point RunRaw gives in world coordinates.
                hinge->SetAnchor({-kLinkLength * 0.5f, 0});
                hinge->SetUseLimits(true);
                hinge->SetLimits(-kLimitDegrees, kLimitDegrees);
            }
            // Set after the first link is made, so that link is created with a null parent and the
            // other thirteen under it.
            if (!root) root = link;
            prev = rb;
        }
    }
    for (int b = 0; b < kBoxes; ++b) {
        ry::GameObject* box = scene.CreateObject("box");
        box->SetPosition(BoxStart(chains, b));
        box->AddComponent<ry::BoxCollider>()->SetSize({kBoxSize, kBoxSize});
        box->AddComponent<ry::RigidBody>()->SetAngularDrag(0);
        if (listeners) box->AddComponent<ContactCounter>();
    }
    world.SyncTransforms();  // build the joints before timing
    const auto t0 = Clock::now();
    // Each frame is given exactly one 0.02 s step, the length RunRaw uses, so both loops should do
    // equal numbers of steps.
    for (int s = 0; s < steps; ++s) scene.Frame(0.02);
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    // If frames and steps drifted apart, the two times would cover different amounts of work. The
    // mismatch is only printed; the time is still returned and used in the ratio.
    if (world.stepCount() != static_cast<uint64_t>(steps))
        std::printf("  (warning: %llu steps instead of %d)\n", static_cast<unsigned long long>(world.stepCount()),
                    steps);
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    int steps = 600;
    std::vector<int> sizes{13, 50, 100};
    // Options apply in order and the last one sets the step count. The size list is only ever
    // shrunk, so "--quick --short" runs N = 13 with 150 steps.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--full") == 0) {
            steps = 600;
        } else if (std::strcmp(argv[i], "--short") == 0) {
            steps = 150;
        } else if (std::strcmp(argv[i], "--quick") == 0) {
            steps = 30;
            sizes = {13};
        } else {
            std::fprintf(stderr, "physics_bench: unknown option '%s' (use --quick or --short)\n", argv[i]);
            return 2;
        }
    }
    std::printf("ragdoll pile: %d-link hinge chains + %d boxes, %d steps of 0.02 s\n", kLinks, kBoxes, steps);
    std::printf("%6s %7s %10s %10s %7s %12s %7s\n", "chains", "bodies", "raw ms", "ours ms", "ratio", "listen ms",
                "ratio");
    for (int n : sizes) {
        // The three runs build the same starting layout from scratch, and the raw time is the
        // divisor of both ratios. The listening run differs from the one before it only by a
        // ContactCounter on each link and box, so the gap between them is the cost of contact
        // callbacks.
        const double raw = RunRaw(n, steps);
        const double ours = RunOurs(n, steps, false);
        const double listen = RunOurs(n, steps, true);
        // Times come back in seconds and are printed in milliseconds. The body count leaves out
        // the bin: 13 chains give 13 * 14 + 300 = 482.
        std::printf("%6d %7d %10.1f %10.1f %7.2f %12.1f %7.2f\n", n, n * kLinks + kBoxes, raw * 1000, ours * 1000,
                    ours / raw, listen * 1000, listen / raw);
    }
    return 0;
}
