#pragma once

#include "hostdoc/Document.h"

#include <vector>

namespace hostdoc {

// `first` then `second`: maps a point through first, then through second.
Matrix concat(const Matrix& first, const Matrix& second);
// The inverse; the identity when the matrix cannot be inverted.
Matrix invert(const Matrix& m);
void transformPoint(const Matrix& m, double& x, double& y);
// The bounds of the rectangle's four corners after the matrix.
Rect transformedBounds(const Rect& r, const Matrix& m);
// The bounds of every point of the outline (control points included).
Rect outlineBounds(const std::vector<PathSegment>& outline);
// A rectangle's outline: move, three lines, close.
std::vector<PathSegment> rectangleOutline(const Rect& r);

}  // namespace hostdoc
