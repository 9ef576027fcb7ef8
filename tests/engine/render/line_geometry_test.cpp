// Geometry of lines: spline strips (ropes, springs) and sprites stretched
// between two points (aim previews, tool bars).

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/scene.hpp"
#include "engine/render/spline_line.hpp"
#include "engine/render/stretched_sprite.hpp"

namespace ry {
namespace {

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// Centre and width of the strip across its i-th edge (the left and right
// points the triangles share there).
struct StripEdge {
    Vec2 left, right;
    Vec2 centre() const { return (left + right) * 0.5f; }
    float width() const { return Distance(left, right); }
};

std::vector<StripEdge> EdgesOf(const std::vector<DrawVertex>& mesh) {
    // Each segment is the quad (a, b, e, a, e, d): a/b the left/right of its
    // start, d/e those of its end.
    std::vector<StripEdge> edges;
    for (size_t q = 0; q + 6 <= mesh.size(); q += 6) {
        if (q == 0) edges.push_back({mesh[0].pos, mesh[1].pos});
        edges.push_back({mesh[q + 5].pos, mesh[q + 2].pos});
    }
    return edges;
}

class LineGeometryTest : public ::testing::Test {
protected:
    SplineLine* Line() { return scene.CreateObject("line")->AddComponent<SplineLine>(); }
    Scene scene;
};

TEST_F(LineGeometryTest, SplineStripFollowsItsCurveWithInterpolatedWidth) {
    SplineLine* line = Line();
    line->SetPoints({0, 0}, {4, 0});
    line->startControl = {1, 2};
    line->endControl = {-1, 2};
    line->startWidth = 0.2f;
    line->endWidth = 0.6f;
    line->segments = 8;
    ExpectNear(line->PointAt(0), {0, 0});
    ExpectNear(line->PointAt(1), {4, 0});
    // Cubic Bezier through (0,0), (1,2), (3,2), (4,0) at its middle: (p0 + 3 p1 + 3 p2 + p3) / 8.
    ExpectNear(line->PointAt(0.5f), {2, 1.5f});
    std::vector<DrawVertex> mesh;
    line->BuildMesh(mesh);
    ASSERT_EQ(mesh.size(), 8u * 6u);
    const std::vector<StripEdge> edges = EdgesOf(mesh);
    ASSERT_EQ(edges.size(), 9u);
    for (size_t i = 0; i < edges.size(); ++i) {
        SCOPED_TRACE(i);
        const float t = static_cast<float>(i) / 8;
        ExpectNear(edges[i].centre(), line->PointAt(t));
        EXPECT_NEAR(edges[i].width(), 0.2f + 0.4f * t, 1e-4f);
        EXPECT_NEAR(mesh[i == 0 ? 0 : i * 6 - 1].uv.x, t, 1e-5f) << "u runs along the line";
    }
    // Left is on the left of the travel: at the start the curve heads up and right.
    EXPECT_LT(edges[0].left.x, edges[0].right.x);
}

TEST_F(LineGeometryTest, StraightAndDegenerateLinesAreOneFiniteQuad) {
    struct Case {
        Vec2 from, to;
    };
    for (Case c : {Case{{0, 0}, {0, 3}}, Case{{1, 1}, {1, 1}}}) {
        SCOPED_TRACE(testing::Message() << c.to.x << ", " << c.to.y);
        SplineLine* line = Line();
        line->SetPoints(c.from, c.to);
        line->startWidth = line->endWidth = 0.5f;
        std::vector<DrawVertex> mesh;
        line->BuildMesh(mesh);
        ASSERT_EQ(mesh.size(), 6u) << "no bend: one quad";
        for (const DrawVertex& v : mesh) EXPECT_TRUE(std::isfinite(v.pos.x) && std::isfinite(v.pos.y));
        const std::vector<StripEdge> edges = EdgesOf(mesh);
        ExpectNear(edges[0].centre(), c.from);
        ExpectNear(edges[1].centre(), c.to);
        EXPECT_NEAR(edges[0].width(), 0.5f, 1e-5f);
    }
}

TEST_F(LineGeometryTest, LocalSplineMovesWithItsObject) {
    SplineLine* line = Line();
    line->useWorldSpace = false;
    line->SetPoints({0, 0}, {2, 0});
    line->gameObject().SetPosition({10, 5});
    line->gameObject().SetRotation(90);
    std::vector<DrawVertex> mesh;
    line->BuildMesh(mesh);
    const std::vector<StripEdge> edges = EdgesOf(mesh);
    ExpectNear(edges.front().centre(), {10, 5});
    ExpectNear(edges.back().centre(), {10, 7});
}

TEST_F(LineGeometryTest, StretchedBarSpansFromItsStartToItsEndUnderAnyParent) {
    struct Case {
        const char* parent;
        Vec2 parentScale;
        float parentRotation;
        Vec2 from, to;
    };
    const Case cases[] = {
        {"none", {1, 1}, 0, {1, 1}, {4, 5}},
        {"scaled", {2, 0.5f}, 0, {0, 0}, {-3, 0}},
        {"mirrored and turned", {-1, 1}, 30, {1, 2}, {3, -1}},
        {"mirrored upside down", {1.5f, -1}, 0, {0, 0}, {0, 2}},
    };
    constexpr float kSpriteWidth = 0.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parent);
        GameObject* holder = scene.CreateObject("gun");
        holder->SetLocalScale(c.parentScale);
        holder->SetRotation(c.parentRotation);
        GameObject* bar = scene.CreateObject("aim", std::string_view(c.parent) == "none" ? nullptr : holder);
        bar->SetLocalScale({1, 0.1f});
        StretchBetween(*bar, c.from, c.to, kSpriteWidth);
        // The sprite's pivot is at its left-middle and it is kSpriteWidth wide.
        ExpectNear(bar->TransformPoint({0, 0}), c.from);
        ExpectNear(bar->TransformPoint({kSpriteWidth, 0}), c.to);
        EXPECT_FLOAT_EQ(bar->localScale().y, 0.1f) << "its thickness is kept";
        holder->Destroy();
        if (bar->parent() == nullptr) bar->Destroy();
        scene.FlushDestroys();
    }
    // From a point to itself: no length, no NaN.
    GameObject* bar = scene.CreateObject("bar");
    bar->SetRotation(20);
    StretchBetween(*bar, {1, 1}, {1, 1}, kSpriteWidth);
    EXPECT_FLOAT_EQ(bar->localScale().x, 0.0f);
    EXPECT_FLOAT_EQ(bar->rotation(), 20.0f);
}

}  // namespace
}  // namespace ry
