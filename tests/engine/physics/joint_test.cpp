#include "physics_fixture.hpp"

namespace ry::test {
namespace {

using JointTest = PhysicsTest;

// A horizontal chain of links hanging from a world pivot at `origin`; each
// link is hinged to the one before it (the first to the world) with limits.
struct Chain {
    std::vector<GameObject*> links;
    std::vector<HingeJoint*> hinges;
};

Chain MakeChain(Scene& scene, Vec2 origin, int count, float lower, float upper, Vec2 rootScale = {1, 1}) {
    Chain chain;
    GameObject* root = scene.CreateObject("chain");
    root->SetPosition(origin);
    root->SetLocalScale(rootScale);
    for (int i = 0; i < count; ++i) {
        GameObject* link = scene.CreateObject("link" + std::to_string(i), root);
        link->SetLocalPosition({0.5f + static_cast<float>(i), 0});
        link->AddComponent<BoxCollider>()->SetSize({1, 0.2f});
        link->AddComponent<RigidBody>();
        auto* hinge = link->AddComponent<HingeJoint>();
        hinge->SetAnchor({-0.5f, 0});
        if (i > 0) {
            hinge->SetConnectedBody(chain.links.back()->GetComponent<RigidBody>());
            hinge->SetUseLimits(true);
            hinge->SetLimits(lower, upper);
        }
        chain.links.push_back(link);
        chain.hinges.push_back(hinge);
    }
    return chain;
}

TEST_F(JointTest, HingeChainSwingsWithinItsLimitsAndAMirroredChainWithFlippedLimitsBendsTheMirroredWay) {
    // The engine mirrors the anchors only: the mirrored chain's limits come flipped by its caller.
    Chain plain = MakeChain(scene, {0, 10}, 4, -10, 30);
    Chain mirrored = MakeChain(scene, {-20, 10}, 4, -30, 10, {-1, 1});
    // Links in one chain do not touch each other: put each chain on a human layer.
    for (auto* chain : {&plain, &mirrored})
        for (auto* l : chain->links) l->SetLayer(Layers::NameToLayer("Human1"));
    float minPlain = 1e9f, maxPlain = -1e9f, minMirror = 1e9f, maxMirror = -1e9f;
    for (int f = 0; f < 150; ++f) {
        scene.Frame(0.02);
        for (size_t i = 1; i < 4; ++i) {
            // Relative world turn of each link against the one before it.
            const float p = DeltaAngle(plain.links[i - 1]->rotation(), plain.links[i]->rotation());
            const float m = DeltaAngle(mirrored.links[i - 1]->rotation(), mirrored.links[i]->rotation());
            minPlain = std::min(minPlain, p);
            maxPlain = std::max(maxPlain, p);
            minMirror = std::min(minMirror, m);
            maxMirror = std::max(maxMirror, m);
            EXPECT_NEAR(plain.hinges[i]->jointAngle(), p, 0.5f);
            EXPECT_NEAR(mirrored.hinges[i]->jointAngle(), m, 0.5f) << "read in the same sense as the limits";
        }
    }
    // Hanging under gravity the plain chain bends down (negative turn) to its lower limit...
    // (Box2D lets a limit give by up to its 2 degree slop under load.)
    EXPECT_GE(minPlain, -10.0f - 2.5f);
    EXPECT_LE(maxPlain, 30.0f + 2.5f);
    EXPECT_LT(minPlain, -9.0f) << "the limit is actually reached";
    // ...and the mirrored chain, hanging the other way, bends down too: a positive
    // turn, held by the flipped upper limit.
    EXPECT_GE(minMirror, -30.0f - 2.5f);
    EXPECT_LE(maxMirror, 10.0f + 2.5f);
    EXPECT_GT(maxMirror, 9.0f);
    EXPECT_LT(mirrored.links.back()->position().x, -20.0f) << "hangs to the left of its pivot";
}

TEST_F(JointTest, FlippingAChainAtRunTimeWithItsLimitsFlippedMirrorsItsSwing) {
    Chain c = MakeChain(scene, {0, 10}, 3, -10, 30);
    for (auto* l : c.links) l->SetLayer(Layers::NameToLayer("Human1"));
    Frames(100);  // hangs bent down to the lower limit
    ASSERT_LT(c.hinges[1]->jointAngle(), -9.0f);
    // Flip the whole chain in place and its limits with it (as facing the other way does).
    GameObject* root = scene.Find("chain");
    root->SetLocalScale({-1, 1});
    for (size_t i = 1; i < 3; ++i) c.hinges[i]->SetLimits(-30, 10);
    world.SyncTransforms();
    EXPECT_NEAR(c.hinges[1]->jointAngle(), DeltaAngle(c.links[0]->rotation(), c.links[1]->rotation()), 0.5f)
        << "the bent pose is mirrored with the chain: no jump";
    for (int f = 0; f < 100; ++f) {
        scene.Frame(0.02);
        for (size_t i = 1; i < 3; ++i) {
            const float turn = DeltaAngle(c.links[i - 1]->rotation(), c.links[i]->rotation());
            EXPECT_GE(turn, -30.0f - 2.5f) << "flipped range is [-30, 10]";
            EXPECT_LE(turn, 10.0f + 2.5f);
            EXPECT_NEAR(c.hinges[i]->jointAngle(), turn, 0.5f);
        }
    }
    EXPECT_LT(c.links.back()->position().x, 0.0f) << "hangs to the left now";
}

TEST_F(JointTest, AFlippedBentLimbHoldsTheMirroredBend) {
    // The rest angle is the rest pose's, and a flip mirrors the pose: a limb
    // made bent 30 degrees, flipped with its limits, stays bent -30 degrees.
    world.SetGravity({0, 0});
    GameObject* body = scene.CreateObject("body");
    GameObject* upper = Box("upper", {0.5f, 0}, {1, 0.2f}, body, BodyType::Static);
    GameObject* lower = Box("lower", Vec2{1, 0} + Rotate({0.5f, 0}, 30), {1, 0.2f}, body);
    lower->SetRotation(30);
    auto* elbow = lower->AddComponent<HingeJoint>();
    elbow->SetAnchor({-0.5f, 0});
    elbow->SetConnectedBody(upper->GetComponent<RigidBody>());
    elbow->SetUseLimits(true);
    elbow->SetLimits(-5, 15);
    Frames(20);
    EXPECT_NEAR(DeltaAngle(upper->rotation(), lower->rotation()), 30.0f, 0.5f);
    body->SetLocalScale({-1, 1});
    elbow->SetLimits(-15, 5);
    Frames(50);
    EXPECT_NEAR(DeltaAngle(upper->rotation(), lower->rotation()), -30.0f, 0.5f);
    EXPECT_NEAR(elbow->jointAngle(), 0.0f, 0.5f);
    EXPECT_LT(Distance(elbow->worldAnchor(), elbow->worldConnectedAnchor()), 0.01f);
}

TEST_F(JointTest, MirroredBladeWithMirroredSliderLimitsHoldsASkeweredBoxOnTheBladeSide) {
    world.SetGravity({0, 0});
    constexpr float kMin = 0.5f, kMax = 2.0f;
    struct Case {
        float scaleY, rotation;
    };
    for (Case c : {Case{1, 0}, Case{-1, 0}, Case{-1, 90}, Case{1, -30}}) {
        SCOPED_TRACE(testing::Message() << "scale y " << c.scaleY << ", turned " << c.rotation);
        // The blade runs along its local +y from its origin; mirrored, that is world -y.
        GameObject* blade = Box("blade", {0, 0}, {0.1f, 2.5f}, nullptr, BodyType::Static);
        blade->SetRotation(c.rotation);
        blade->SetLocalScale({1, c.scaleY});
        const Vec2 tipward = blade->TransformVector({0, 1});
        GameObject* box = Box("box", blade->TransformPoint({0, 1}), {0.3f, 0.3f});
        box->SetLayer(Layers::NameToLayer("Human1"));
        blade->SetLayer(Layers::NameToLayer("Human1"));  // skewered: the two pass through each other
        auto* slider = blade->AddComponent<SliderJoint>();
        slider->SetAngle(90);
        slider->SetAutoConfigureConnectedAnchor(false);
        slider->SetConnectedBody(box->GetComponent<RigidBody>());
        slider->SetConnectedAnchor({0, 0});
        slider->SetUseLimits(true);
        if (c.scaleY > 0)
            slider->SetLimits(kMin, kMax);
        else
            slider->SetLimits(-kMax, -kMin);
        Frames(5);
        EXPECT_NEAR(slider->jointTranslation(), c.scaleY * 1, 0.02f) << "measured along the unmirrored axis";
        auto* rb = box->GetComponent<RigidBody>();
        for (float along : {kMin, kMax}) {
            rb->SetVelocity(tipward * (along < 1 ? -3.0f : 3.0f));
            Frames(60);
            EXPECT_NEAR(Distance(box->position(), blade->TransformPoint({0, along})), 0.0f, 0.03f)
                << "stops on the blade at " << along;
            EXPECT_NEAR(slider->jointTranslation(), c.scaleY * along, 0.03f);
        }
        blade->Destroy();
        box->Destroy();
        scene.FlushDestroys();
    }
}

TEST_F(JointTest, MotorsDriveTheSameWorldWayOnAMirroredObject) {
    world.SetGravity({0, 0});
    for (Vec2 scale : {Vec2{1, 1}, Vec2{-1, 1}, Vec2{1, -1}}) {
        SCOPED_TRACE(testing::Message() << "scale " << scale.x << ", " << scale.y);
        GameObject* wheel = Box("wheel", {0, 0});
        wheel->SetLocalScale(scale);
        auto* axle = wheel->AddComponent<HingeJoint>();
        axle->SetMotor(true, 90, 1000);
        // A slider along the object's +y, driving the box on it outwards.
        GameObject* rail = Box("rail", {5, 0}, {0.1f, 4}, nullptr, BodyType::Static);
        rail->SetLocalScale(scale);
        rail->SetLayer(Layers::NameToLayer("Human2"));
        GameObject* car = Box("car", {5, 0}, {0.3f, 0.3f});
        car->SetLayer(Layers::NameToLayer("Human2"));
        auto* slider = rail->AddComponent<SliderJoint>();
        slider->SetAngle(90);
        slider->SetConnectedBody(car->GetComponent<RigidBody>());
        slider->SetMotor(true, 1.5f, 1000);
        Frames(10);
        EXPECT_NEAR(wheel->GetComponent<RigidBody>()->angularVelocity(), 90.0f, 0.5f) << "counter-clockwise";
        EXPECT_NEAR(axle->jointSpeed(), 90.0f, 0.5f);
        EXPECT_NEAR(car->GetComponent<RigidBody>()->velocity().y, 1.5f, 0.01f) << "world +y";
        EXPECT_NEAR(slider->jointSpeed(), 1.5f, 0.01f);
        for (GameObject* o : {wheel, rail, car}) o->Destroy();
        scene.FlushDestroys();
    }
}

TEST_F(JointTest, RuntimeLimitChangesApplyToTheLiveJoint) {
    Chain c = MakeChain(scene, {0, 10}, 2, -10, 10);
    Frames(50);
    c.hinges[1]->SetLimits(-45, -40);
    for (int f = 0; f < 100; ++f) {
        scene.Frame(0.02);
        if (f < 20) continue;  // swinging over from the old range
        // Within the new range (give or take the limit's slop under the swing), far from the old one.
        EXPECT_GE(c.hinges[1]->jointAngle(), -45.0f - 3.0f);
        EXPECT_LE(c.hinges[1]->jointAngle(), -40.0f + 3.0f);
    }
}

TEST_F(JointTest, MaxDistanceRopeGoesSlackButABarDoesNot) {
    world.SetGravity({0, -9.81f});
    GameObject* rope = Box("rope", {0, 8}, {0.2f, 0.2f});
    auto* rj = rope->AddComponent<DistanceJoint>();
    rj->SetMaxDistanceOnly(true);  // world point above: (0, 10)
    rj->SetAutoConfigureConnectedAnchor(false);
    rj->SetConnectedAnchor({0, 10});
    GameObject* bar = Box("bar", {5, 8}, {0.2f, 0.2f});
    auto* bj = bar->AddComponent<DistanceJoint>();
    bj->SetAutoConfigureConnectedAnchor(false);
    bj->SetConnectedAnchor({5, 10});
    Frames(1);
    EXPECT_NEAR(rj->distance(), 2.0f, 1e-4f);
    // Throw both upwards: the rope slackens, the bar holds its length.
    rope->GetComponent<RigidBody>()->SetVelocity({0, 3});
    bar->GetComponent<RigidBody>()->SetVelocity({0, 3});
    Frames(10);
    EXPECT_LT(rj->currentLength(), 1.8f);
    EXPECT_NEAR(bj->currentLength(), 2.0f, 0.02f);
    Frames(100);  // falls back and hangs at full length
    EXPECT_NEAR(rj->currentLength(), 2.0f, 0.02f);
}

TEST_F(JointTest, JointBreaksUnderALoadAboveItsLimitAndHoldsBelowIt) {
    struct Case {
        float breakForce;
        bool breaks;
    };
    // A 2 kg mass hangs on the joint: about 19.6 N.
    for (Case c : {Case{10, true}, Case{40, false}, Case{0, true}, Case{kInfinity, false}}) {
        SCOPED_TRACE(c.breakForce);
        GameObject* weight = Box("weight", {0, 5}, {0.5f, 0.5f});
        weight->GetComponent<RigidBody>()->SetMass(2);
        auto* log = weight->AddComponent<ContactLog>();
        auto* pin = weight->AddComponent<HingeJoint>();
        pin->SetAnchor({0, 1});
        pin->SetBreakForce(c.breakForce);
        Ref<HingeJoint> ref(pin);
        Frames(30);
        EXPECT_EQ(ref.Get() == nullptr, c.breaks);
        EXPECT_EQ(log->jointsBroken.size(), c.breaks ? 1u : 0u);
        if (c.breaks) {
            EXPECT_LT(weight->position().y, 4.0f) << "it fell";
        } else {
            EXPECT_NEAR(weight->position().y, 5.0f, 0.05f);
            EXPECT_NEAR(ref->reactionForce().Length(), 2 * 9.81f, 0.2f);
        }
        weight->Destroy();
        scene.FlushDestroys();
    }
}

TEST_F(JointTest, LimitsBox2DWouldAbortOnAreTamed) {
    // Debian's Box2D keeps its asserts: a negative or infinite force limit, or
    // a NaN angle limit, on a live joint would end the process.
    world.SetGravity({0, 0});
    GameObject* base = Box("base", {0, 0}, {1, 1}, nullptr, BodyType::Static);
    GameObject* r = Box("relative", {-3, 0});
    auto* rel = r->AddComponent<RelativeJoint>();
    rel->SetConnectedBody(base->GetComponent<RigidBody>());
    GameObject* f = Box("friction", {3, 0});
    auto* fr = f->AddComponent<FrictionJoint>();
    GameObject* h = Box("hinge", {0, 3});
    auto* hinge = h->AddComponent<HingeJoint>();
    hinge->SetUseLimits(true);
    hinge->SetLimits(-20, 20);
    GameObject* sl = Box("slider", {0, -3});
    auto* slider = sl->AddComponent<SliderJoint>();
    slider->SetLimits(0, 1);
    Frames(1);
    for (float bad : {-1.0f, kInfinity, std::nanf("")}) {
        rel->SetMaxForce(bad);
        rel->SetMaxTorque(bad);
        rel->SetCorrectionScale(bad);
        fr->SetMaxForce(bad);
        fr->SetMaxTorque(bad);
        hinge->SetLimits(bad, 10);
        slider->SetLimits(0, bad);
        slider->SetAngle(bad);
        Frames(1);
    }
    hinge->SetLimits(-20, 20);
    slider->SetLimits(0, 1);
    slider->SetAngle(0);
    hinge->SetLimits(std::nanf(""), 10);
    slider->SetLimits(0, std::nanf(""));
    slider->SetAngle(kInfinity);
    EXPECT_FLOAT_EQ(hinge->lowerAngle(), -20.0f) << "NaN limits are refused";
    EXPECT_FLOAT_EQ(slider->upperTranslation(), 1.0f);
    EXPECT_FLOAT_EQ(slider->angle(), 0.0f) << "so is an axis angle that is no number";
    // An unlimited friction joint holds its body still against a push.
    fr->SetMaxForce(kInfinity);
    f->GetComponent<RigidBody>()->AddImpulse({5, 0});
    Frames(5);
    EXPECT_NEAR(f->position().x, 3.0f, 0.01f);
    // Rebuilding from the definition takes the same limits.
    fr->SetEnabled(false);
    fr->SetEnabled(true);
    rel->SetEnabled(false);
    rel->SetEnabled(true);
    Frames(1);
    EXPECT_NE(fr->b2joint(), nullptr);
}

TEST_F(JointTest, DisabledJointIsGoneAndComesBackFromItsDefinition) {
    GameObject* weight = Box("weight", {0, 5}, {0.5f, 0.5f});
    auto* pin = weight->AddComponent<FixedJoint>();
    Frames(10);
    EXPECT_NEAR(weight->position().y, 5.0f, 0.01f);
    pin->SetEnabled(false);
    EXPECT_EQ(pin->b2joint(), nullptr);
    Frames(10);
    const float dropped = weight->position().y;
    EXPECT_LT(dropped, 4.9f);
    pin->SetEnabled(true);  // pins again where it is now
    Frames(10);
    EXPECT_NEAR(weight->position().y, dropped, 0.05f);
}

TEST_F(JointTest, AnchorsAreInTheScaledLocalSpaceOfTheObject) {
    world.SetGravity({0, 0});
    GameObject* a = Box("a", {0, 0});
    a->SetLocalScale({-2, 1});
    auto* hinge = a->AddComponent<HingeJoint>();
    hinge->SetAnchor({1, 0});  // mirrored and doubled: world (-2, 0)
    world.SyncTransforms();
    auto* j = hinge->b2joint();
    ASSERT_NE(j, nullptr);
    EXPECT_NEAR(j->GetAnchorB().x, -2.0f, 1e-4f);
    EXPECT_NEAR(hinge->connectedAnchor().x, -2.0f, 1e-4f);
    // Changing the scale rebuilds the joint with the new anchor.
    a->SetLocalScale({1, 1});
    world.SyncTransforms();
    EXPECT_NEAR(hinge->b2joint()->GetAnchorB().x, 1.0f, 1e-4f);
}

TEST_F(JointTest, SpringSliderRelativeAndFrictionJointsBuild) {
    world.SetGravity({0, 0});
    GameObject* base = Box("base", {0, 0}, {1, 1}, nullptr, BodyType::Static);
    GameObject* s = Box("spring", {0, 3});
    auto* spring = s->AddComponent<SpringJoint>();
    spring->SetConnectedBody(base->GetComponent<RigidBody>());
    spring->SetSpring(1, 1);
    GameObject* sl = Box("slider", {3, 0});
    auto* slider = sl->AddComponent<SliderJoint>();
    slider->SetAngle(90);
    slider->SetUseLimits(true);
    // A world slider measures the world point from the object: moving up lowers it.
    slider->SetLimits(-1, 0);
    GameObject* r = Box("relative", {-3, 0});
    auto* rel = r->AddComponent<RelativeJoint>();
    rel->SetConnectedBody(base->GetComponent<RigidBody>());
    GameObject* f = Box("friction", {0, -3});
    f->AddComponent<FrictionJoint>()->SetMaxForce(5);
    Frames(1);
    EXPECT_NEAR(spring->distance(), 3.0f, 1e-4f);
    EXPECT_NEAR(rel->linearOffset().x, 3.0f, 1e-4f) << "the base seen from the relative joint's body";
    // The slider moves along the object's y axis only, up to its limit.
    sl->GetComponent<RigidBody>()->SetVelocity({2, 2});
    Frames(50);
    EXPECT_NEAR(sl->position().x, 3.0f, 0.01f);
    EXPECT_NEAR(sl->position().y, 1.0f, 0.02f);
    EXPECT_NEAR(slider->jointTranslation(), -1.0f, 0.02f);
    // The relative joint pulls its body back to the offset.
    r->GetComponent<RigidBody>()->SetPosition({-3, 2});
    Frames(100);
    EXPECT_NEAR(r->position().y, 0.0f, 0.05f);
    // Spring pulled out oscillates back towards its rest length.
    s->GetComponent<RigidBody>()->SetPosition({0, 5});
    Frames(200);
    EXPECT_NEAR(s->position().y, 3.0f, 0.2f);
}

}  // namespace
}  // namespace ry::test
