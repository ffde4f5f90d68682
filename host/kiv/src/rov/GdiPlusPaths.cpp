/*
 * Starts GDI+ once for the process and replays a host path into a GDI+ path, tracking the current
 * point itself because the GDI+ calls take explicit start points.
 */
#include "GdiPlusPaths.h"

#include "kiv/kiv_rov.h"

#include <mutex>

namespace kivhost {

using namespace Gdiplus;

void startGdiPlus() {
    static std::once_flag started;
    std::call_once(started, [] {
        ULONG_PTR token = 0;
        GdiplusStartupInput input;
        GdiplusStartup(&token, &input, nullptr);
    });
}

void addFigures(GraphicsPath& figures, const PathData& path, float scale) {
    PointF current;
    bool open = false;
    const size_t count = path.ops.size();
    // Points are indexed like ops, so each op needs a pair of its own, a close included.
    auto at = [&](size_t k) { return PointF(path.points[2 * k] * scale, path.points[2 * k + 1] * scale); };
    for (size_t i = 0; i < count; ++i) {
        const PointF p = at(i);
        switch (path.ops[i]) {
        case kROVPathMove:
            figures.StartFigure();
            current = p;
            open = true;
            break;
        case kROVPathLine:
            if (open) figures.AddLine(current, p);
            current = p;
            break;
        case kROVPathCurve: {
            // A curve spans three ops, i to i + 2: with 5 ops, one starting at 3 would need index
            // 5, so the copy ends there.
            if (!open || i + 2 >= count) return;
            const PointF c2 = at(i + 1);
            const PointF end = at(i + 2);
            figures.AddBezier(current, p, c2, end);
            current = end;
            i += 2;
            break;
        }
        case kROVPathClose:
            if (open) figures.CloseFigure();
            open = false;
            break;
        }
    }
}

}  // namespace kivhost
