// Host path operations the capture needs: moving a path between device and
// user space, clipping one by another, and reading a port's current path.
#pragma once

#include "vividoc/HostHandles.h"

namespace vividoc {

// The path mapped by the matrix; an error the host answers is raised.
CROVPath TransformPath(const CROVPath& path, const KIVMatrix& matrix);
// Mapped by the inverse of the matrix (the identity for one without an inverse).
CROVPath InverseTransformPath(const CROVPath& path, const KIVMatrix& matrix);
CROVPath IntersectPaths(const CROVPath& path, const CROVPath& other);
CROVPath OptimizePath(const CROVPath& path);

// The port's matrix, six floats.
KIVMatrix GetGStateMatrix(const CROVGStatePort& port);
// The port's current path in device space, its even-odd flag as given.
CROVPath GetCurrentDevicePath(const CROVGStatePort& port, bool evenOdd);

}  // namespace vividoc
