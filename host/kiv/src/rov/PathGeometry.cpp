/*
 * Checks operator lists, maps paths through an affine matrix and measures tight bounds.
 * unitedBounds maps the control points first and then works on the mapped cubic, which gives the
 * same curve as mapping its every point. It relies on the operator order that wellFormed tests for
 * and does not check it again.
 */
#include "PathGeometry.h"

#include "kiv/kiv_rov.h"

#include <algorithm>
#include <cmath>

namespace kivhost {
namespace {

struct Point {
    double x, y;
};

Point mapped(const KIVMatrix* m, double x, double y) {
    if (m == nullptr) return {x, y};
    return {m->a * x + m->c * y + m->tx, m->b * x + m->d * y + m->ty};
}

struct Box {
    double x0 = 1, y0 = 1, x1 = 0, y1 = 0;  // empty
    bool empty() const { return x0 > x1 || y0 > y1; }
    void add(Point p) {
        // The first point replaces the inverted start values; min and max against them would leave
        // x0 at 1 for a point at x = 5.
        if (empty()) {
            x0 = x1 = p.x;
            y0 = y1 = p.y;
            return;
        }
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
};

double cubic(double p0, double p1, double p2, double p3, double t) {
    const double u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

// The parameters in (0, 1) where one coordinate of the cubic turns.
std::vector<double> turningPoints(double p0, double p1, double p2, double p3) {
    // Coefficients of the derivative a * t² + b * t + c. For 0, 1, 1, 0 they are 0, -6 and 3, so
    // the linear case gives t = 0.5, where the curve peaks at 0.75, below the controls' 1.
    const double a = 3 * (-p0 + 3 * p1 - 3 * p2 + p3);
    const double b = 6 * (p0 - 2 * p1 + p2);
    const double c = 3 * (p1 - p0);
    std::vector<double> roots;
    if (std::fabs(a) < 1e-12) {
        if (std::fabs(b) > 1e-12) roots.push_back(-c / b);
    } else {
        const double discriminant = b * b - 4 * a * c;
        if (discriminant >= 0) {
            const double root = std::sqrt(discriminant);
            roots.push_back((-b + root) / (2 * a));
            roots.push_back((-b - root) / (2 * a));
        }
    }
    std::vector<double> inside;
    for (double t : roots)
        if (t > 0 && t < 1) inside.push_back(t);
    return inside;
}

void addCurve(Box& box, const Point (&p)[4]) {
    // p[0] is left out because the caller has already added it as the previous operator's point.
    box.add(p[3]);
    for (double t : turningPoints(p[0].x, p[1].x, p[2].x, p[3].x))
        box.add({cubic(p[0].x, p[1].x, p[2].x, p[3].x, t), cubic(p[0].y, p[1].y, p[2].y, p[3].y, t)});
    for (double t : turningPoints(p[0].y, p[1].y, p[2].y, p[3].y))
        box.add({cubic(p[0].x, p[1].x, p[2].x, p[3].x, t), cubic(p[0].y, p[1].y, p[2].y, p[3].y, t)});
}

}  // namespace

bool wellFormed(const std::vector<KIVInt32>& ops) {
    // Stays true after a close, so drawing may go on without a new move.
    bool current = false;
    for (size_t i = 0; i < ops.size(); ++i) {
        switch (ops[i]) {
        case kROVPathMove:
            current = true;
            break;
        case kROVPathLine:
        case kROVPathClose:
            if (!current) return false;
            break;
        case kROVPathCurve:
            if (!current || i + 2 >= ops.size() || ops[i + 1] != kROVPathCurve || ops[i + 2] != kROVPathCurve)
                return false;
            i += 2;
            break;
        default:
            return false;
        }
    }
    return true;
}

PathData transformed(const PathData& path, const KIVMatrix* matrix) {
    PathData result = path;
    for (size_t i = 0; i + 1 < result.points.size(); i += 2) {
        const Point p = mapped(matrix, path.points[i], path.points[i + 1]);
        result.points[i] = static_cast<float>(p.x);
        result.points[i + 1] = static_cast<float>(p.y);
    }
    result.type = kROVPathComputed;
    return result;
}

void unitedBounds(const PathData& path, const KIVMatrix* matrix, float box[4]) {
    Box bounds;
    if (box[0] <= box[2] && box[1] <= box[3]) bounds = {box[0], box[1], box[2], box[3]};
    const auto at = [&](size_t i) { return mapped(matrix, path.points[2 * i], path.points[2 * i + 1]); };
    for (size_t i = 0; i < path.ops.size(); ++i) {
        if (path.ops[i] != kROVPathCurve) {
            bounds.add(at(i));
            continue;
        }
        // The curve starts from the point at i - 1, so a curve must not be the first operator.
        const Point curve[4] = {at(i - 1), at(i), at(i + 1), at(i + 2)};
        addCurve(bounds, curve);
        i += 2;
    }
    // With no points and an empty box coming in, the caller's box stays as it was.
    if (bounds.empty()) return;
    box[0] = static_cast<float>(bounds.x0);
    box[1] = static_cast<float>(bounds.y0);
    box[2] = static_cast<float>(bounds.x1);
    box[3] = static_cast<float>(bounds.y1);
}

}  // namespace kivhost
