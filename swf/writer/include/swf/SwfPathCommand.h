#pragma once

#include <array>
#include <cstdint>

namespace swf {

class SwfOutline;

// One recorded drawing step of a glyph. It is drawn through its own transform: scale, then
// rotation, then translation (row vectors), or a matrix set explicitly. A step whose transformed
// points an outline cannot hold is left out.
class SwfPathCommand {
public:
    using Matrix3 = std::array<double, 9>;
    static constexpr Matrix3 kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};

    virtual ~SwfPathCommand() = default;

    // Draws the step into the outline; a move starts a glyph's sub-path when `glyphStart` is set.
    void Apply(SwfOutline& outline, bool glyphStart);
    // Back to the identity.
    void Reset();
    void SetRotation(double angle);
    void SetScale(double x, double y);
    void SetTranslation(double x, double y);
    void SetMatrix(const Matrix3& m);

protected:
    struct Point {
        double x = 0;
        double y = 0;
    };
    virtual void draw(SwfOutline& outline, const Matrix3& m, bool glyphStart) const = 0;
    // The point through the matrix, or false when an outline cannot hold the result.
    static bool transformed(const Matrix3& m, Point point, Point& out);

private:
    Matrix3 combined() const;

    Matrix3 scale_ = kIdentity;
    Matrix3 rotation_ = kIdentity;
    Matrix3 translation_ = kIdentity;
    Matrix3 matrix_ = kIdentity;
    bool hasExplicitMatrix_ = false;
};

// A move to a point in whole units.
class SwfMoveTo : public SwfPathCommand {
public:
    SwfMoveTo(int32_t x, int32_t y) : x(x), y(y) {}
    int32_t x, y;

protected:
    void draw(SwfOutline& outline, const Matrix3& m, bool glyphStart) const override;
};

// A line to a point in whole units.
class SwfLineTo : public SwfPathCommand {
public:
    SwfLineTo(int32_t x, int32_t y) : x(x), y(y) {}
    int32_t x, y;

protected:
    void draw(SwfOutline& outline, const Matrix3& m, bool glyphStart) const override;
};

// A cubic curve through two control points, approximated within the tolerance.
class SwfCubicCurveTo : public SwfPathCommand {
public:
    SwfCubicCurveTo(const std::array<double, 6>& points, double tolerance)
        : points(points), tolerance(tolerance) {}
    std::array<double, 6> points;  // first control, second control, end
    double tolerance;

protected:
    void draw(SwfOutline& outline, const Matrix3& m, bool glyphStart) const override;
};

// A line back to the start of the sub-path.
class SwfClosePath : public SwfPathCommand {
protected:
    void draw(SwfOutline& outline, const Matrix3& m, bool glyphStart) const override;
};

}  // namespace swf
