#pragma once

#include "ModelState.h"
#include "hostdoc/Geometry.h"
#include "lintel/IHierarchy.h"

#include <optional>

namespace model {

// Where objects lie: a spread's pages side by side from its left, spreads on
// the pasteboard one below the other with a gap between them.
inline constexpr double kSpreadGap = 36;

// The matrices of a spread, page or item (from its inner coordinates), and its
// inner bounds; nothing for a UID the state does not hold.
std::optional<hostdoc::Matrix> innerToParent(const ModelState& state, UID uid);
std::optional<hostdoc::Matrix> innerToSpread(const ModelState& state, UID uid);
std::optional<hostdoc::Matrix> innerToPasteboard(const ModelState& state, UID uid);
std::optional<hostdoc::Rect> innerBounds(const ModelState& state, UID uid);
std::optional<hostdoc::Rect> boundsByMode(const ModelState& state, UID uid, std::int32_t mode);
// The outline of an item in its inner coordinates (a rectangle's for items without a path).
std::vector<hostdoc::PathSegment> outlineOf(const ModelState& state, UID uid);

// The spread and the page an object stands in; kInvalidUID when none.
UID containingSpread(const ModelState& state, UID uid);
UID containingPage(const ModelState& state, UID uid);

TSRect toTSRect(const hostdoc::Rect& r);
TSMatrix toTSMatrix(const hostdoc::Matrix& m);

// The point the matrix maps to (x, y); nothing when the matrix cannot be
// undone (it flattens the plane to a line or a point).
std::optional<TSPoint> unmapped(const TSMatrix& m, double x, double y);

}  // namespace model
