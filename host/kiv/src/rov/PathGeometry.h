#pragma once

#include "kiv/kiv_types.h"

#include <vector>

namespace kivhost {

// A path as data: (x, y) float pairs with one operator per point (move, line,
// curve as three points, close whose point is the sub-path's start).
struct PathData {
    std::vector<float> points;
    std::vector<KIVInt32> ops;
    KIVInt32 flags = 0;
    float flatness = 0;
    KIVInt32 type = 0;
};

// True when every operator is known and every curve has its three points after a current point.
bool wellFormed(const std::vector<KIVInt32>& ops);
// The path mapped by the matrix (null: identity); curves stay curves.
PathData transformed(const PathData& path, const KIVMatrix* matrix);
// Exact bounds under the matrix (curve extrema, not the control hull), united
// with box ({x0, y0, x1, y1}; x0 > x1 is empty).
void unitedBounds(const PathData& path, const KIVMatrix* matrix, float box[4]);
// A copy of the data of a live path; false for anything else (logged).
bool pathDataOf(KIVContainer path, PathData& out, const char* procedure);
// A path container [new] over the data.
KIVContainer newHostPath(PathData path);
// Appends the operators and points to a live shared Bezier path; false for anything else (logged).
bool appendToSharedPath(KIVContainer sharedPath, const PathData& outline, const char* procedure);

}  // namespace kivhost
