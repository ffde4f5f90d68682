#include "PathWalk.h"
#include "swf/SwfShape.h"
#include "vantryport/SWFGraphicsPort.h"

namespace vantry {
namespace {

class ShapeReplay final : public PathVisitor {
public:
    explicit ShapeReplay(swf::SwfShape& shape) : shape_(shape) {}
    void move(const float* p) override { shape_.MoveTo(p[0], p[1]); }
    void line(const float* p) override { shape_.LineTo(p[0], p[1]); }
    void curve(const float* c1, const float* c2, const float* e) override {
        shape_.CurveTo(c1[0], c1[1], c2[0], c2[1], e[0], e[1]);
    }
    void close() override { shape_.ClosePath(); }

private:
    swf::SwfShape& shape_;
};

}  // namespace

void AddPathToShape(swf::SwfShape& shape, const KIV_T_MT::CROVPath& path, bool* evenOddOut, bool keepOpen) {
    const KIV_T_MT::CROVPath::Data data = ReadHostPath(path, true);
    if (evenOddOut) *evenOddOut = (data.flags & kROVPathEvenOdd) != 0;
    if (data.count <= 0) return;
    ShapeReplay replay(shape);
    const bool closed = WalkPath(data.count, data.points, data.ops, replay);
    if (!closed && !keepOpen) shape.ClosePath();
}

void AddClosedPathToShape(swf::SwfShape& shape, const KIV_T_MT::CROVPath& path, bool* evenOddOut) {
    AddPathToShape(shape, path, evenOddOut, false);
}

}  // namespace vantry
