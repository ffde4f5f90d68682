// Walks a host path's points by their operators. A curve takes its point and
// the two after it; a curve the arrays end inside ends the walk there, so
// nothing is read past the last point.
#pragma once

#include "kivhandles/PathHandles.h"

namespace vantry {

struct PathVisitor {
    virtual void move(const float* p) = 0;
    virtual void line(const float* p) = 0;
    virtual void curve(const float* c1, const float* c2, const float* end) = 0;
    virtual void close() = 0;

protected:
    ~PathVisitor() = default;
};

// The path's arrays: read with GetPathPoints when byType is set and the path
// was made from points (type 0), else with GetPathData.
KIV_T_MT::CROVPath::Data ReadHostPath(const KIV_T_MT::CROVPath& path, bool byType);

// Hands each segment to a target with MoveTo, LineTo, CurveTo and ClosePath of its own.
template <typename Target>
class ReplayInto final : public PathVisitor {
public:
    explicit ReplayInto(Target& target) : target_(target) {}
    void move(const float* p) override { target_.MoveTo(p[0], p[1]); }
    void line(const float* p) override { target_.LineTo(p[0], p[1]); }
    void curve(const float* c1, const float* c2, const float* e) override {
        target_.CurveTo(c1[0], c1[1], c2[0], c2[1], e[0], e[1]);
    }
    void close() override { target_.ClosePath(); }

private:
    Target& target_;
};

// True when the last operator handled was a close.
bool WalkPath(KIVInt32 count, const float* points, const KIVInt32* ops, PathVisitor& visitor);

}  // namespace vantry
