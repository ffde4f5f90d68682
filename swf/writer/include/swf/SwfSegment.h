#pragma once

#include <cstdint>
#include <string>

namespace swf {

class TagShape;

// A point of an outline in whole twips.
struct SwfPoint {
    double x = 0;
    double y = 0;
    bool operator==(const SwfPoint&) const = default;
};

// One piece of a sub-path: a move, a straight line or a quadratic curve, in whole twips.
class SwfSegment {
public:
    enum class SegmentKind : int32_t { Move = 1, Straight = 2, Curve = 3 };

    virtual ~SwfSegment() = default;
    // Appends the segment's shape records; edges longer than a record can hold are split.
    virtual void WriteRecords(TagShape& shape) const = 0;
    // The segment for the authoring package: "M x,y", "L x,y" or "Q cx,cy x,y" in drawing units.
    virtual std::string PathString() const = 0;
    virtual SwfPoint EndPoint() const = 0;
    virtual void Translate(double dx, double dy) = 0;
    virtual SegmentKind Kind() const = 0;
};

class SwfDisplacement : public SwfSegment {
public:
    SwfDisplacement(SwfPoint target, bool glyphStart) : target(target), glyphStart(glyphStart) {}
    void WriteRecords(TagShape& shape) const override;
    std::string PathString() const override;
    SwfPoint EndPoint() const override { return target; }
    void Translate(double dx, double dy) override;
    SegmentKind Kind() const override { return SegmentKind::Move; }

    SwfPoint target;
    bool glyphStart;
};

class SwfStraightSegment : public SwfSegment {
public:
    SwfStraightSegment(SwfPoint start, SwfPoint end) : start(start), end(end) {}
    void WriteRecords(TagShape& shape) const override;
    std::string PathString() const override;
    SwfPoint EndPoint() const override { return end; }
    void Translate(double dx, double dy) override;
    SegmentKind Kind() const override { return SegmentKind::Straight; }

    SwfPoint start;
    SwfPoint end;
};

class SwfCurveSegment : public SwfSegment {
public:
    SwfCurveSegment(SwfPoint start, SwfPoint end, SwfPoint control)
        : start(start), end(end), control(control) {}
    void WriteRecords(TagShape& shape) const override;
    std::string PathString() const override;
    SwfPoint EndPoint() const override { return end; }
    void Translate(double dx, double dy) override;
    SegmentKind Kind() const override { return SegmentKind::Curve; }

    SwfPoint start;
    SwfPoint end;
    SwfPoint control;
};

}  // namespace swf
