#pragma once
// Splits a polygon outline into convex pieces Box2D accepts (at most 8
// vertices, counter-clockwise, with real area). Concave outlines are
// triangulated by ear clipping and the triangles merged back into larger
// convex pieces; outlines that cross themselves or have no area are refused.

#include <string>
#include <vector>

#include "engine/core/math.hpp"

namespace ry {

inline constexpr int kMaxPieceVertices = 8;

// False (with a reason in `error`) when the outline cannot be used.
bool SplitIntoConvexPieces(const std::vector<Vec2>& outline, std::vector<std::vector<Vec2>>& pieces,
                           std::string* error);

// True when Box2D can take these points as one polygon without complaint.
bool IsUsableConvexPiece(const std::vector<Vec2>& piece);

}  // namespace ry
