// What the shape writers ask the host of a path: its bounds under a matrix
// and where a rectangle lies against it.
#pragma once

#include "vividoc/HostHandles.h"
#include "vividoc_helpers/PageGeometry.h"

namespace vividoc {

// Raises an error the host answers.
void CheckHost(KIVErr error);
// {x0, y0, x1, y1}; x0 > x1 when the path has no extent.
FloatRect BoundsOf(const CROVPath& path, const KIVMatrix& matrix);
bool IsEmptyBox(const FloatRect& box);
// 0 the rectangle (taken to whole units outward) lies outside the path, 1 inside, 2 partly.
KIVInt32 InPath(const CROVPath& path, const FloatRect& box, const KIVMatrix& matrix);
// A closed rectangle at the flatness the writer's own shapes use.
CROVPath RectanglePath(float x0, float y0, float x1, float y1);

}  // namespace vividoc
