// Host path operations the capture needs: moving a path between device and
// user space, clipping one by another, outlining a stroke, and reading a
// port's current path and line settings.
#pragma once

#include "kiv/kiv_rov.h"
#include "vividoc/HostHandles.h"

namespace vividoc {

// The path mapped by the matrix; an error the host answers is raised.
CROVPath TransformPath(const CROVPath& path, const KIVMatrix& matrix);
// Mapped by the inverse of the matrix (the identity for one without an inverse).
CROVPath InverseTransformPath(const CROVPath& path, const KIVMatrix& matrix);
CROVPath IntersectPaths(const CROVPath& path, const CROVPath& other);
CROVPath OptimizePath(const CROVPath& path);
// The ink a stroke of the path with these settings leaves, as a path to fill
// (empty for an empty path); an error the host answers is raised.
CROVPath StrokeOutline(const CROVPath& path, const ROVStrokeParams& params);

// The port's matrix, six floats.
KIVMatrix GetGStateMatrix(const CROVGStatePort& port);
// The port's current path in device space, its even-odd flag as given.
CROVPath GetCurrentDevicePath(const CROVGStatePort& port, bool evenOdd);
// The port's line settings (the dash array is the port's, valid while its
// state stands); without a port, a solid line of width 1 with miter joins.
ROVStrokeParams GetGStateStrokeParams(const CROVGStatePort& port, bool* strokeAdjust = nullptr);

}  // namespace vividoc
