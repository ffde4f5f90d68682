// The geometry of a YRF "Path" element: a graphics-manager path (parallel
// arrays of points and operators) walked into move, line, cubic, quadratic
// and close commands, with degenerate pieces dropped and filled subpaths
// closed.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>

namespace vividoc {

struct PathDataOptions {
    std::int32_t precision = 0;  // decimals kept; 0 keeps twentieths
    bool commaSeparator = false;
    bool closeWithLine = false;
    bool curvesAsQuadratics = false;
    bool adaptiveCurveSplitting = false;
    double tolerance = 1.0;  // of the cubic-to-quadratic conversion, for filled paths
};

// A path's data as the graphics manager answers it: operators 0 move, 1 line,
// 2 cubic (its three points in three entries), 3 close (holding the start).
struct PathEntries {
    std::int32_t count = 0;
    const float* points = nullptr;  // count (x, y) pairs
    const std::int32_t* operators = nullptr;
    std::int32_t flags = 0;
};

class PathConverter {
public:
    class PathCallback {
    public:
        virtual ~PathCallback() = default;
        virtual void MoveTo(float x, float y) = 0;
        virtual void LineTo(float x, float y) = 0;
        virtual void CurveTo(float x1, float y1, float x2, float y2, float x3, float y3) = 0;
        virtual void QuadTo(float cx, float cy, float x, float y) = 0;
        virtual void ClosePath() = 0;
    };

    // `closed` is set for filled paths (fills, stroke outlines, text outlines).
    // False for an unknown operator or a cubic cut short by the end of the data.
    static bool Convert(std::int32_t count, const float* points, const std::int32_t* operators,
                        PathCallback& callback, const PathDataOptions& options, bool closed);
};

struct PathPoint {
    double x = 0;
    double y = 0;
};

// A cubic as quadratics within a tolerance: a fixed number of equal pieces
// found from the cubic's third difference, or halving until each half fits.
void CubicToQuadraticsFixed(PathPoint p0, PathPoint p1, PathPoint p2, PathPoint p3, double tolerance,
                            PathConverter::PathCallback& callback);
void CubicToQuadraticsAdaptive(PathPoint p0, PathPoint p1, PathPoint p2, PathPoint p3, double tolerance,
                               PathConverter::PathCallback& callback);

// Path data text: "M", "L", "C", "Q" with their numbers and "z".
class StringPathCallback final : public PathConverter::PathCallback {
public:
    explicit StringPathCallback(const PathDataOptions& options);

    void MoveTo(float x, float y) override;
    void LineTo(float x, float y) override;
    void CurveTo(float x1, float y1, float x2, float y2, float x3, float y3) override;
    void QuadTo(float cx, float cy, float x, float y) override;
    void ClosePath() override;

    std::string GetText() const { return stream_.str(); }

private:
    void command(char letter, const float* values, int count);
    float rounded(float value) const;

    std::ostringstream stream_;
    char separator_;
    std::int32_t precision_;
};

// Tests the shape writers use to choose how to write a stroke.
bool PathIsEmpty(const PathEntries& path);
// Some subpath is a move followed only by one line back to (within 1e-4 of) its start.
bool HasZeroLengthSubpath(const PathEntries& path);
// The sharpest corner of the path as an angle in radians (π for none).
float MinCornerAngle(const PathEntries& path);
float CornerAngle(PathPoint vertex, PathPoint a, PathPoint b);

}  // namespace vividoc
