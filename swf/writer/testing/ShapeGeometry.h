#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace swf {
class TagShape;
}  // namespace swf

namespace swf::testing {

// One shape record as the SWF checker decoded it.
struct DecodedRecord {
    enum class Kind { Change, Edge, Curve };
    Kind kind = Kind::Change;
    std::optional<int64_t> moveX, moveY, fill0, fill1, line;  // style changes
    int64_t dx = 0, dy = 0;                                   // edges: to the end (curves: to the anchor)
    int64_t controlDx = 0, controlDy = 0;                     // curves: to the control point
};

// One shape tag as the checker printed it.
struct DecodedShape {
    int64_t id = 0;
    std::array<int64_t, 4> bounds{};  // xmin, xmax, ymin, ymax
    std::optional<std::array<int64_t, 4>> edgeBounds;
    std::vector<std::string> fills;       // "solid r g b a", "bitmap ..."
    std::vector<std::string> lineStyles;  // "width startCap endCap join miter noClose hinting r g b a"
    std::vector<DecodedRecord> records;
};

// The records of a tag shape in the checker's terms, without going through bytes.
DecodedShape decodedShape(const TagShape& shape);

// What the checker printed of one movie: the codes of its top-level tags and its shapes.
struct DecodedMovie {
    std::vector<int> tagCodes;
    std::vector<DecodedShape> shapes;
};

// The movies in the order the checker took them.
std::vector<DecodedMovie> decodedMovies(const std::string& checkerOutput);
// Appends the record a checker line of the kind ("change", "edge" or "curve") describes, the rest
// of the line in `in`; false for a line of another kind.
bool readRecordLine(const std::string& kind, std::istringstream& in, DecodedShape& shape);

struct Point {
    int64_t x = 0;
    int64_t y = 0;
    bool operator==(const Point&) const = default;
};

// A piece of a rebuilt path with the styles in force where it was drawn.
struct PathPiece {
    enum class Kind { Move, Line, Curve };
    Kind kind = Kind::Move;
    Point from, control, to;
    int64_t fill0 = 0, fill1 = 0, line = 0;
};

// The path the records draw, from a pen that starts at the origin.
std::vector<PathPiece> rebuildPath(const DecodedShape& shape);

}  // namespace swf::testing
