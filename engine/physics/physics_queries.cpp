// World queries: rays, shape casts and overlaps (conventions in physics_queries.hpp).

#include <box2d/box2d.h>
#include <box2d/b2_distance.h>

#include <algorithm>
#include <functional>

#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"

namespace ry {

namespace {

// Longest cast we hand to Box2D (an "infinite" ray).
constexpr float kMaxCastDistance = 100000.0f;

b2Vec2 B2(Vec2 v) { return {v.x, v.y}; }
Vec2 V(const b2Vec2& v) { return {v.x, v.y}; }

// Null comes back for a fixture whose user data was never set, so callers run Passes first and
// dereference the result only after it.
Collider* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }

// Bit n of the mask stands for layer n: mask 0b101 accepts layers 0 and 2 and rejects layer 1,
// because 0b101 >> 1 ends in a 0. The shift needs a layer from 0 to 31. The null check comes
// first, since the layer is read from the collider.
bool Passes(b2Fixture* f, const QueryFilter& filter) {
    Collider* c = ColliderOf(f);
    if (!c) return false;
    if (f->IsSensor() && !filter.includeTriggers) return false;
    return (filter.layerMask >> c->physicsLayer()) & 1u;
}

// The collider must not be null. The fraction is passed in rather than worked out from the
// distance, which would divide by zero for a hit at the start of a zero-length cast.
RaycastHit MakeHit(Collider* c, Vec2 point, Vec2 normal, float distance, float fraction) {
    RaycastHit h;
    h.point = point;
    h.normal = normal;
    h.distance = distance;
    h.fraction = fraction;
    h.collider = c;
    h.rigidbody = c->attachedRigidbody();
    h.gameObject = &c->hitObject();
    return h;
}

// Keeps the nearest hit per collider, then orders by distance.
void AddHit(std::vector<RaycastHit>& hits, const RaycastHit& h) {
    for (auto& old : hits) {
        // A collider with several fixtures, or a chain with several edges, can arrive here more
        // than once. On a tie the earlier hit stays, so a start hit at distance 0 is never
        // displaced by a later ray hit on the same collider.
        if (old.collider != h.collider) continue;
        if (h.distance < old.distance) old = h;
        return;
    }
    hits.push_back(h);
}

// Both branches keep hits of equal distance in the order they were added. The in-place one swaps
// neighbours only when the later is strictly nearer: 3, 1, 2 becomes 1, 3, 2 and then 1, 2, 3.
void SortHits(std::vector<RaycastHit>& hits) {
    auto nearer = [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; };
    // A ray meets a handful of colliders: sorting them in place keeps the
    // query free of the temporary buffer stable_sort asks for.
    constexpr size_t kSortInPlace = 16;
    if (hits.size() > kSortInPlace) {
        std::stable_sort(hits.begin(), hits.end(), nearer);
        return;
    }
    for (size_t i = 1; i < hits.size(); ++i)
        for (size_t j = i; j > 0 && nearer(hits[j], hits[j - 1]); --j) std::swap(hits[j], hits[j - 1]);
}

// The broad phase compares bounding boxes only, so the function receives candidates and has to do
// the exact shape test itself. Returning true keeps the query going to the last candidate.
class AabbQuery final : public b2QueryCallback {
public:
    explicit AabbQuery(std::function<void(b2Fixture*)> fn) : fn_(std::move(fn)) {}
    bool ReportFixture(b2Fixture* f) override {
        fn_(f);
        return true;
    }

private:
    std::function<void(b2Fixture*)> fn_;
};

void QueryBox(b2World& world, const b2AABB& box, const std::function<void(b2Fixture*)>& fn) {
    AabbQuery q(fn);
    world.QueryAABB(&q, box);
}

// r is half the side: p = (2, 3) with r = 0.5 gives the box from (1.5, 2.5) to (2.5, 3.5).
b2AABB BoxAround(Vec2 p, float r) { return {B2(p - Vec2{r, r}), B2(p + Vec2{r, r})}; }

// Box2D's AABB query with a callback of any type: a std::function of a lambda
// with several captures would allocate on every query.
template <class Fn>
class AabbVisit final : public b2QueryCallback {
public:
    // Only a reference is kept, so the visitor has to outlive the query. Both users declare it as
    // a local next to the query.
    explicit AabbVisit(Fn& fn) : fn_(fn) {}
    bool ReportFixture(b2Fixture* f) override {
        fn_(f);
        return true;
    }

private:
    Fn& fn_;
};

// Fixtures (passing the filter) whose shape contains the point.
template <class Fn>
void CollidersAtPoint(b2World& world, Vec2 p, const QueryFilter& filter, Fn&& fn) {
    // TestPoint settles what the box query only suggests. Edge and chain shapes have no inside, so
    // they never contain a point.
    auto visit = [&](b2Fixture* f) {
        if (Passes(f, filter) && f->TestPoint(B2(p))) fn(f);
    };
    AabbVisit<decltype(visit)> query(visit);
    // The tiny box only gathers candidates; its size does not widen the exact test above.
    world.QueryAABB(&query, BoxAround(p, 0.0005f));
}

// The value returned to Box2D steers the rest of the cast: -1 skips the fixture, 1 goes on at full
// length, and a fraction cuts the ray off at that hit.
class RayQuery final : public b2RayCastCallback {
public:
    RayQuery(const QueryFilter& filter, bool all, float length, std::vector<RaycastHit>& hits)
        : filter_(filter), all_(all), length_(length), hits_(hits) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        if (!Passes(f, filter_)) return -1.0f;  // ignore this fixture
        Collider* c = ColliderOf(f);
        AddHit(hits_, MakeHit(c, V(point), V(normal), fraction * length_, fraction));
        // Cutting the ray at a hit halfway along a 10 unit ray leaves 5 units to search, so
        // farther colliders drop out. Box2D reports fixtures in no particular order, so a farther
        // hit may already be in the list, and the nearest is known only after sorting.
        return all_ ? 1.0f : fraction;
    }

private:
    const QueryFilter& filter_;
    bool all_;
    float length_;
    std::vector<RaycastHit>& hits_;
};

// Into `hits` (cleared first), so that a caller keeping its list allocates nothing.
void CastRayInto(b2World& world, Vec2 origin, Vec2 direction, float distance, const QueryFilter& filter, bool all,
                 std::vector<RaycastHit>& hits) {
    // Start hits are gathered separately because a Box2D ray does not report a circle or polygon
    // that contains its start.
    hits.clear();
    const Vec2 dir = direction.Normalized();
    // Colliders around the start are hit at the start.
    CollidersAtPoint(world, origin, filter, [&](b2Fixture* f) { AddHit(hits, MakeHit(ColliderOf(f), origin, -dir, 0, 0)); });
    // An infinite distance becomes kMaxCastDistance. A negative or NaN one passes through and
    // fails the length > 0 test below, which leaves a point test.
    const float length = std::min(distance, kMaxCastDistance);
    // Box2D aborts on a ray whose ends coincide (a length lost in a far-off
    // origin's rounding, or a NaN origin): those stay point tests.
    const b2Vec2 start = B2(origin), end = B2(origin + dir * length);
    const bool hasLength = dir.SqrLength() > 0 && length > 0 && (end - start).LengthSquared() > 0;
    // Nothing can be nearer than a start hit at distance 0, so a nearest-only query that has one
    // skips the ray. A query for all hits still casts it.
    if (hasLength && (all || hits.empty())) {
        RayQuery q(filter, all, length, hits);
        world.RayCast(&q, start, end);
    }
    SortHits(hits);
}

std::vector<RaycastHit> CastRay(b2World& world, Vec2 origin, Vec2 direction, float distance,
                                const QueryFilter& filter, bool all) {
    std::vector<RaycastHit> hits;
    CastRayInto(world, origin, direction, distance, filter, all, hits);
    return hits;
}

// Sweeps `shape` (placed at `origin` with `angle` radians) along a direction.
std::vector<RaycastHit> CastShape(b2World& world, const b2Shape& shape, Vec2 origin, float angle, Vec2 direction,
                                  float distance, const QueryFilter& filter) {
    std::vector<RaycastHit> hits;
    const Vec2 dir = direction.Normalized();
    // Without a direction or a positive distance the length is 0, and only what overlaps at the
    // start is reported.
    const float length = dir.SqrLength() > 0 ? std::clamp(distance, 0.0f, kMaxCastDistance) : 0.0f;
    const Vec2 travel = dir * length;
    b2Transform start(B2(origin), b2Rot(angle));
    b2AABB box, end;
    shape.ComputeAABB(&box, start, 0);
    // The start box joined with the end box covers the whole straight path: x from -1 to 1 moved
    // by 5 gives -1 to 6. A diagonal cast also takes in fixtures beside the path, which the tests
    // per child drop.
    end = box;
    end.lowerBound += B2(travel);
    end.upperBound += B2(travel);
    box.Combine(end);
    QueryBox(world, box, [&](b2Fixture* f) {
        if (!Passes(f, filter)) return;
        Collider* c = ColliderOf(f);
        const b2Transform& xf = f->GetBody()->GetTransform();
        // A chain shape has one child per edge, and Box2D's overlap and cast functions handle one
        // child at a time. AddHit then reduces the results to one per collider.
        for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            if (b2TestOverlap(f->GetShape(), child, &shape, 0, xf, start)) {
                // Overlapping at the start: report the collider's point nearest the cast centre.
                b2DistanceInput in;
                in.proxyA.Set(f->GetShape(), child);
                in.proxyB.Set(&shape, 0);
                in.transformA = xf;
                in.transformB = start;
                // Without radii the distance is measured between the cores of the shapes, so for a
                // circle collider pointA is its centre and not a point on its rim.
                in.useRadii = false;
                b2SimplexCache cache;
                // b2Distance reads the cache as well as writing it; a count of 0 makes it start
                // from scratch.
                cache.count = 0;
                b2DistanceOutput out;
                b2Distance(&out, &cache, &in);
                // With the origin inside the collider the point is the origin itself. The
                // difference below is then zero and the normal falls back to facing the cast: a
                // cast along (1, 0) gets (-1, 0).
                Vec2 point = f->TestPoint(B2(origin)) ? origin : V(out.pointA);
                Vec2 normal = (origin - point).Normalized();
                if (normal.SqrLength() == 0) normal = -dir;
                AddHit(hits, MakeHit(c, point, normal, 0, 0));
                // This child already has a hit at distance 0, so sweeping against it could add
                // nothing nearer.
                continue;
            }
            if (length <= 0) continue;
            b2ShapeCastInput in;
            in.proxyA.Set(f->GetShape(), child);
            in.proxyB.Set(&shape, 0);
            in.transformA = xf;
            in.transformB = start;
            // Only the cast shape moves; the collider stays at its current pose. The resulting
            // lambda is a fraction of this travel, so 0.25 of a length of 8 is reported as
            // distance 2.
            in.translationB = B2(travel);
            b2ShapeCastOutput out;
            if (b2ShapeCast(&out, &in))
                AddHit(hits, MakeHit(c, V(out.point), V(out.normal), out.lambda * length, out.lambda));
        }
    });
    SortHits(hits);
    return hits;
}

void OverlapShapeInto(b2World& world, const b2Shape& shape, const b2Transform& xf, const QueryFilter& filter,
                      std::vector<Collider*>& out) {
    out.clear();
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    auto visit = [&](b2Fixture* f) {
        if (!Passes(f, filter)) return;
        Collider* c = ColliderOf(f);
        // Checked before the exact test, so further fixtures or chain edges of a collider already
        // found cost no more than a search. The results stay in the order Box2D reports them, not
        // by distance.
        if (std::find(out.begin(), out.end(), c) != out.end()) return;
        for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child)
            if (b2TestOverlap(f->GetShape(), child, &shape, 0, f->GetBody()->GetTransform(), xf)) {
                out.push_back(c);
                return;
            }
    };
    AabbVisit<decltype(visit)> query(visit);
    world.QueryAABB(&query, box);
}

std::vector<Collider*> OverlapShape(b2World& world, const b2Shape& shape, const b2Transform& xf,
                                    const QueryFilter& filter) {
    std::vector<Collider*> out;
    OverlapShapeInto(world, shape, xf, filter, out);
    return out;
}

b2PolygonShape BoxShape(Vec2 size) {
    b2PolygonShape box;
    // SetAsBox takes half extents: size (2, -4) gives 1 and 2, the sign being dropped. The lower
    // limit gives a zero size a polygon that still has some area.
    box.SetAsBox(std::max(std::fabs(size.x) * 0.5f, 0.001f), std::max(std::fabs(size.y) * 0.5f, 0.001f));
    return box;
}

b2CircleShape CircleShape(float radius) {
    b2CircleShape c;
    // A zero or negative radius becomes this tiny circle, which makes the query close to a point
    // test.
    c.m_radius = std::max(radius, 0.0005f);
    return c;
}

// A NaN position reads as inside every polygon Box2D has (all its comparisons
// fail), so a query from nowhere finds nothing instead of everything.
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool Finite(float f) { return std::isfinite(f); }

// The list must have gone through SortHits, or the front is not the nearest hit. The hit is
// returned by value, so the caller's list can be reused at once.
std::optional<RaycastHit> First(const std::vector<RaycastHit>& hits) {
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, QueryFilter filter) {
    // Objects moved since the last step are brought into Box2D first, so the query sees them where
    // they are now.
    SyncTransforms();
    if (!Finite(origin)) return std::nullopt;
    // One ray per particle per frame goes through here: its hit list is kept
    // between calls (queries run on the main thread, never from inside another),
    // with room from the start for a ray that crosses a corner of the map, so
    // that the first such ray does not grow it mid-game.
    static std::vector<RaycastHit> hits = [] {
        std::vector<RaycastHit> list;
        list.reserve(16);
        return list;
    }();
    CastRayInto(*world_, origin, direction, distance, filter, false, hits);
    return First(hits);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance, QueryFilter filter) {
    SyncTransforms();
    if (!Finite(origin)) return {};
    return CastRay(*world_, origin, direction, distance, filter, true);
}

void PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance, QueryFilter filter,
                              std::vector<RaycastHit>& hits) {
    SyncTransforms();
    // Cleared before the check, so that a non-finite origin leaves an empty list and not the
    // results of an earlier call.
    hits.clear();
    if (!Finite(origin)) return;
    CastRayInto(*world_, origin, direction, distance, filter, true, hits);
}

std::optional<RaycastHit> PhysicsWorld::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                                   QueryFilter filter) {
    // This sweeps against every candidate and then drops all but the nearest, so it costs as much
    // as CircleCastAll.
    return First(CircleCastAll(origin, radius, direction, distance, filter));
}

std::vector<RaycastHit> PhysicsWorld::CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance,
                                                    QueryFilter filter) {
    SyncTransforms();
    if (!Finite(origin) || !Finite(radius)) return {};
    return CastShape(*world_, CircleShape(radius), origin, 0, direction, distance, filter);
}

std::optional<RaycastHit> PhysicsWorld::BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                                                QueryFilter filter) {
    return First(BoxCastAll(origin, size, angle, direction, distance, filter));
}

std::vector<RaycastHit> PhysicsWorld::BoxCastAll(Vec2 origin, Vec2 size, float angle, Vec2 direction,
                                                 float distance, QueryFilter filter) {
    SyncTransforms();
    if (!Finite(origin) || !Finite(size) || !Finite(angle)) return {};
    // Callers give the angle in degrees and Box2D wants radians: 90 becomes about 1.5708.
    return CastShape(*world_, BoxShape(size), origin, angle * kDeg2Rad, direction, distance, filter);
}

std::vector<Collider*> PhysicsWorld::OverlapCircle(Vec2 center, float radius, QueryFilter filter) {
    SyncTransforms();
    if (!Finite(center) || !Finite(radius)) return {};
    return OverlapShape(*world_, CircleShape(radius), b2Transform(B2(center), b2Rot(0)), filter);
}

void PhysicsWorld::OverlapCircle(Vec2 center, float radius, std::vector<Collider*>& out, QueryFilter filter) {
    SyncTransforms();
    // The caller's list is emptied even when the centre or radius is not finite, so old colliders
    // never pass for new results.
    out.clear();
    if (!Finite(center) || !Finite(radius)) return;
    OverlapShapeInto(*world_, CircleShape(radius), b2Transform(B2(center), b2Rot(0)), filter, out);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(Vec2 center, Vec2 size, float angle, QueryFilter filter) {
    SyncTransforms();
    if (!Finite(center) || !Finite(size) || !Finite(angle)) return {};
    return OverlapShape(*world_, BoxShape(size), b2Transform(B2(center), b2Rot(angle * kDeg2Rad)), filter);
}

std::vector<Collider*> PhysicsWorld::OverlapPoint(Vec2 point, QueryFilter filter) {
    SyncTransforms();
    std::vector<Collider*> out;
    if (!Finite(point)) return out;
    CollidersAtPoint(*world_, point, filter, [&](b2Fixture* f) {
        Collider* c = ColliderOf(f);
        // Several fixtures of one collider can contain the same point, and the collider is listed
        // once.
        if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    });
    return out;
}

}  // namespace ry
