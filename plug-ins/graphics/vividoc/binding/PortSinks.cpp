/*
 * Sends path segments to a port after mapping their points through a matrix, and reports errors to
 * the next port in a chain.
 */
#include "vividoc/PortSinks.h"

namespace vividoc {
namespace {

using Rows = kivclient::ROVPortRows;

struct Point {
    float x, y;
};

// Worked through with a = d = 2, b = c = 0, tx = 10 and ty = 5, the point (3, 4) becomes (16, 13).
Point Map(const KIVMatrix& m, float x, float y) {
    return {static_cast<float>(m.a * x + m.c * y + m.tx), static_cast<float>(m.b * x + m.d * y + m.ty)};
}

}  // namespace

void TransformingPortSink::MoveTo(float x, float y) const {
    const Point p = Map(matrix_, x, y);
    port_.proc<Rows::MoveTo>()(port_.get(), p.x, p.y);
}

void TransformingPortSink::LineTo(float x, float y) const {
    const Point p = Map(matrix_, x, y);
    port_.proc<Rows::LineTo>()(port_.get(), p.x, p.y);
}

void TransformingPortSink::CurveTo(float x1, float y1, float x2, float y2, float x3, float y3) const {
    const Point p1 = Map(matrix_, x1, y1);
    const Point p2 = Map(matrix_, x2, y2);
    const Point p3 = Map(matrix_, x3, y3);
    port_.proc<Rows::CurveTo>()(port_.get(), p1.x, p1.y, p2.x, p2.y, p3.x, p3.y);
}

void TransformingPortSink::ClosePath() const { port_.proc<Rows::ClosePath>()(port_.get()); }

CKIVError ForwardingPort::ReportError(ErrorCode code) const {
    // Keeps the new error alive while the port is asked for its own. The answer is what the port
    // now holds, so it is empty if next_ is empty, even though an error was made.
    const CKIVError reported = ReportErrorToROVPort(next_, code);
    return GetPortError(next_);
}

}  // namespace vividoc
