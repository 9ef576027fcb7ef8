/*
 * Turns a polygon outline into convex, counter-clockwise point lists that Box2D accepts.
 * SplitIntoConvexPieces first cleans the outline, refuses crossing or flat ones and fixes the
 * winding, and the later steps rely on that order. From then on pieces are lists of indices into
 * the one cleaned point array, so shared edges are found by equal indices. A convex outline stays
 * whole or is cut into a fan; a concave one goes through Triangulate and MergePieces.
 * IsUsableConvexPiece filters the result.
 */
#include "engine/physics/convex_pieces.hpp"

#include <algorithm>

namespace ry {

namespace {

// Points closer than this are one point to Box2D (half its linear slop).
constexpr float kWeldDistance = 0.0025f;
// Applied to the whole outline and again to each piece, in square units: a 0.003 by 0.003 square
// has corners far enough apart but an area of 9e-6, so it is refused.
constexpr float kMinArea = 1e-5f;

// Shoelace sum, positive for counter-clockwise order: the unit square from (0,0) through (1,0)
// adds 0 + 1 + 1 + 0 and halves to 1. Walked the other way it gives -1.
float SignedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) a += Cross(p[i], p[(i + 1) % p.size()]);
    return a * 0.5f;
}

bool IsConvexCcw(const std::vector<Vec2>& p) {
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = p[i], b = p[(i + 1) % n], c = p[(i + 2) % n];
        if (Cross(b - a, c - b) < -1e-7f) return false;
    }
    return true;
}

// Drops repeated points and points on a straight line between their neighbours.
std::vector<Vec2> Clean(const std::vector<Vec2>& in) {
    std::vector<Vec2> p;
    for (Vec2 v : in)
        if (p.empty() || Distance(p.back(), v) > kWeldDistance) p.push_back(v);
    while (p.size() > 1 && Distance(p.front(), p.back()) <= kWeldDistance) p.pop_back();
    bool removed = true;
    while (removed && p.size() >= 3) {
        removed = false;
        for (size_t i = 0; i < p.size(); ++i) {
            Vec2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
            if (std::fabs(Cross(b - a, c - b)) <= 1e-7f * std::max(1.0f, (c - a).SqrLength())) {
                p.erase(p.begin() + static_cast<long>(i));
                removed = true;
                break;
            }
        }
    }
    return p;
}

// Each segment must have its ends strictly on opposite sides of the other, so segments that merely
// touch or lie on one line do not count.
bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    auto side = [](Vec2 p, Vec2 q, Vec2 r) { return Cross(q - p, r - p); };
    float d1 = side(c, d, a), d2 = side(c, d, b), d3 = side(a, b, c), d4 = side(a, b, d);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool SelfIntersects(const std::vector<Vec2>& p) {
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
        }
    return false;
}

// Needs a counter-clockwise triangle. Points on an edge count as inside, so a corner touching a
// candidate ear blocks it.
bool PointInTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

// Ear clipping of a simple counter-clockwise polygon into triangles (as index triples).
std::vector<std::vector<int>> Triangulate(const std::vector<Vec2>& p) {
    std::vector<int> idx(p.size());
    for (size_t i = 0; i < p.size(); ++i) idx[i] = static_cast<int>(i);
    std::vector<std::vector<int>> tris;
    size_t guard = 0;
    while (idx.size() > 3 && guard++ < p.size() * p.size()) {
        bool clipped = false;
        for (size_t i = 0; i < idx.size(); ++i) {
            int ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
            Vec2 a = p[static_cast<size_t>(ia)], b = p[static_cast<size_t>(ib)], c = p[static_cast<size_t>(ic)];
            if (Cross(b - a, c - b) <= 0) continue;  // reflex corner
            bool empty = true;
            for (int o : idx) {
                if (o == ia || o == ib || o == ic) continue;
                if (PointInTriangle(p[static_cast<size_t>(o)], a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            tris.push_back({ia, ib, ic});
            idx.erase(idx.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;
    }
    // Each clip removes one corner, so n corners end as n - 2 triangles: an L shape with 6 gives
    // 4.
    if (idx.size() == 3) tris.push_back(idx);
    return tris;
}

std::vector<Vec2> Points(const std::vector<int>& piece, const std::vector<Vec2>& p) {
    std::vector<Vec2> out;
    for (int i : piece) out.push_back(p[static_cast<size_t>(i)]);
    return out;
}

// Merges neighbouring pieces across a shared edge while the result stays convex
// and small enough for Box2D.
void MergePieces(std::vector<std::vector<int>>& pieces, const std::vector<Vec2>& p) {
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < pieces.size() && !merged; ++i) {
            for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                auto& A = pieces[i];
                auto& B = pieces[j];
                // The two shared corners are counted twice: two triangles join into 3 + 3 - 2 = 4
                // corners.
                if (A.size() + B.size() - 2 > static_cast<size_t>(kMaxPieceVertices)) continue;
                for (size_t ea = 0; ea < A.size() && !merged; ++ea) {
                    int u = A[ea], v = A[(ea + 1) % A.size()];
                    for (size_t eb = 0; eb < B.size(); ++eb) {
                        // Both pieces run counter-clockwise, so their common edge appears in
                        // opposite directions.
                        if (B[eb] != v || B[(eb + 1) % B.size()] != u) continue;
                        // Walk A from v round to u, then B from u round to v.
                        std::vector<int> joined;
                        for (size_t k = 0; k < A.size(); ++k) joined.push_back(A[(ea + 1 + k) % A.size()]);
                        // Starts at 2 to skip the shared corners: {0,1,2} and {0,2,3} share the
                        // edge 2-0 and join as 0,1,2 plus 3.
                        for (size_t k = 2; k < B.size(); ++k) joined.push_back(B[(eb + k) % B.size()]);
                        if (!IsConvexCcw(Points(joined, p))) break;
                        // Written before the erase, and j is above i, so A still refers to a valid
                        // element; the loops then restart because the indices have shifted.
                        A = std::move(joined);
                        pieces.erase(pieces.begin() + static_cast<long>(j));
                        merged = true;
                        break;
                    }
                }
            }
        }
    }
}

}  // namespace

bool IsUsableConvexPiece(const std::vector<Vec2>& piece) {
    if (piece.size() < 3 || piece.size() > static_cast<size_t>(kMaxPieceVertices)) return false;
    for (size_t i = 0; i < piece.size(); ++i)
        for (size_t j = i + 1; j < piece.size(); ++j)
            if (Distance(piece[i], piece[j]) <= kWeldDistance) return false;
    return SignedArea(piece) > kMinArea && IsConvexCcw(piece);
}

// Appends to pieces without clearing it, and the final emptiness check counts what was there, so
// callers should pass an empty list.
bool SplitIntoConvexPieces(const std::vector<Vec2>& outline, std::vector<std::vector<Vec2>>& pieces,
                           std::string* error) {
    auto fail = [error](const char* why) {
        if (error) *error = why;
        return false;
    };
    std::vector<Vec2> p = Clean(outline);
    if (p.size() < 3) return fail("polygon needs at least 3 distinct points");
    // Comes before the area test because the lobes of a figure of eight can cancel to zero and
    // would be reported as having no area.
    if (SelfIntersects(p)) return fail("polygon outline crosses itself");
    float area = SignedArea(p);
    if (std::fabs(area) < kMinArea) return fail("polygon has no area");
    if (area < 0) std::reverse(p.begin(), p.end());  // mirrored outlines come in clockwise

    std::vector<std::vector<int>> idxPieces;
    if (IsConvexCcw(p)) {
        std::vector<int> all(p.size());
        for (size_t i = 0; i < p.size(); ++i) all[i] = static_cast<int>(i);
        if (p.size() <= static_cast<size_t>(kMaxPieceVertices)) {
            idxPieces.push_back(all);
        } else {
            // Fan of pieces around vertex 0, each sharing an edge with the next.
            for (size_t start = 1; start + 1 < p.size(); start += kMaxPieceVertices - 2) {
                // Vertex 0 plus up to seven more; start then advances by six, so the last vertex
                // is used again. Ten points give 0,1-7 and 0,7,8,9.
                std::vector<int> piece{0};
                for (size_t k = start; k < p.size() && piece.size() < static_cast<size_t>(kMaxPieceVertices); ++k)
                    piece.push_back(static_cast<int>(k));
                idxPieces.push_back(piece);
            }
        }
    } else {
        idxPieces = Triangulate(p);
        MergePieces(idxPieces, p);
    }
    // Slivers are dropped silently; the call fails only when no piece is left.
    for (auto& piece : idxPieces) {
        std::vector<Vec2> pts = Points(piece, p);
        if (IsUsableConvexPiece(pts)) pieces.push_back(std::move(pts));
    }
    if (pieces.empty()) return fail("polygon is too thin to collide");
    return true;
}

}  // namespace ry
