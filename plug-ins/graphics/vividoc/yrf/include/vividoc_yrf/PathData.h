// Path data of graphics-manager paths: the text of a YRF "Path" element and
// the path tests, read through the path's GetPathData.
#pragma once

#include "lintel/TSString.h"
#include "vividoc/HostHandles.h"
#include "vividoc_yrf/PathConverter.h"

namespace vividoc {

// The path's entries; empty for a null path. Raises the path's own error.
PathEntries GetPathEntries(const CROVPath& path);

// False when the data carries flag 2 or cannot be walked.
bool ConvertPathToCallback(const CROVPath& path, PathConverter::PathCallback& callback,
                           const PathDataOptions& options, bool closed);
bool PathToDataString(const CROVPath& path, TSString& out, const PathDataOptions& options, bool closed);

bool PathIsEmpty(const CROVPath& path);
bool HasZeroLengthSubpath(const CROVPath& path);
float MinCornerAngle(const CROVPath& path);

}  // namespace vividoc
