/*
 * Connects the graphics library's path handles with the code that works on flat entries.
 * GetPathEntries obtains the arrays, and the other functions pass them on to the converter or to
 * the shape tests. A library error is raised from GetPathEntries, so false from a conversion means
 * that the path could not be walked, not that the library failed.
 */
#include "vividoc_yrf/PathData.h"

#include "kiv/kiv_rov.h"
#include "kivclient/KIV_NT_NMT.h"

namespace vividoc {
namespace {

// What the graphics manager marks in the flags of data that is not walked.
constexpr std::int32_t kUnwalkablePathFlag = 2;

}  // namespace

PathEntries GetPathEntries(const CROVPath& path) {
    PathEntries entries;
    // An empty handle gives default entries and raises nothing.
    if (path.empty()) return entries;
    const KIVErr error = path.proc<kivclient::ROVPathRows::GetPathData>()(
        path.get(), &entries.count, &entries.points, &entries.operators, &entries.flags);
    if (error) KIV_NT_NMT::RaiseKIVError(error);
    return entries;
}

bool ConvertPathToCallback(const CROVPath& path, PathConverter::PathCallback& callback,
                           const PathDataOptions& options, bool closed) {
    const PathEntries entries = GetPathEntries(path);
    // This tests one bit, not equality: flags of 3 are refused as well as 2, while 1 passes.
    if (entries.flags & kUnwalkablePathFlag) return false;
    return PathConverter::Convert(entries.count, entries.points, entries.operators, callback, options, closed);
}

bool PathToDataString(const CROVPath& path, TSString& out, const PathDataOptions& options, bool closed) {
    StringPathCallback callback(options);
    // The text is built up in the callback, so out keeps its old value when conversion stops
    // halfway.
    if (!ConvertPathToCallback(path, callback, options, closed)) return false;
    const std::string text = callback.GetText();
    out = TSString::FromUTF8(text.data(), static_cast<std::int32_t>(text.size()));
    return true;
}

bool PathIsEmpty(const CROVPath& path) { return PathIsEmpty(GetPathEntries(path)); }
bool HasZeroLengthSubpath(const CROVPath& path) { return HasZeroLengthSubpath(GetPathEntries(path)); }
float MinCornerAngle(const CROVPath& path) { return MinCornerAngle(GetPathEntries(path)); }

}  // namespace vividoc
