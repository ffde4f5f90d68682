// An outline the host tells, kept in a path segment buffer after a matrix.
#pragma once

#include "kiv/kiv_types.h"
#include "lintel/IPathGeometry.h"
#include "vividoc/PathSegments.h"

namespace vividoc {

class PathBuilder final : public IOutlineInfo {
public:
    explicit PathBuilder(const KIVMatrix& matrix) : matrix_(matrix) {}

    void BeginOutline() override {}
    void EndOutline() override {}
    void MoveTo(double x, double y) override;
    void LineTo(double x, double y) override;
    void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) override;
    void ClosePath() override { buffer_.ClosePath(); }

    const PathSegmentBuffer& buffer() const { return buffer_; }
    // False once the buffer could not grow: the outline is then incomplete.
    bool valid() const { return buffer_.valid(); }

private:
    float mappedX(double x, double y) const { return float(matrix_.a * x + matrix_.c * y + matrix_.tx); }
    float mappedY(double x, double y) const { return float(matrix_.b * x + matrix_.d * y + matrix_.ty); }

    PathSegmentBuffer buffer_;
    KIVMatrix matrix_;
};

}  // namespace vividoc
