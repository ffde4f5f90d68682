/*
 * Turns the SWF checker's text output, or a TagShape held in memory, into the same DecodedShape
 * records, so that tests can compare the two. decodedMovies walks the output line by line and uses
 * the indentation to tell movies, tags and shape details apart; details go to the latest shape of
 * the latest movie, so the order of the lines matters. decodedShape reaches the same record form
 * straight from the tag objects. rebuildPath then replays the relative records with a moving pen
 * and yields pieces in absolute coordinates.
 */
#include "ShapeGeometry.h"

#include "swf/TagShape.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <sstream>
#include <string_view>

namespace swf::testing {
namespace {

// Takes what is left of the line after formatted reads and drops the one space that separates it:
// after "fill" has been read, " solid 1 2 3 255" gives "solid 1 2 3 255".
std::string rest(std::istringstream& in) {
    std::string text;
    std::getline(in, text);
    return text.empty() ? text : text.substr(1);
}

// The next word of `text`, which loses it and the spaces before it.
std::string_view nextWord(std::string_view& text) {
    // At the end of the text the result is an empty word, not an error, so callers may ask for
    // more words than a line holds.
    const size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return text = {};
    const size_t end = std::min(text.find(' ', start), text.size());
    const std::string_view word = text.substr(start, end - start);
    text.remove_prefix(end);
    return word;
}

// A missing or non-numeric word reads as 0, because from_chars leaves `value` untouched when it
// fails.
int64_t number(std::string_view& text) {
    const std::string_view word = nextWord(text);
    int64_t value = 0;
    std::from_chars(word.data(), word.data() + word.size(), value);
    return value;
}

// A lone "-" stands for an absent value. The word is tried on a copy, so `text` moves on only when
// it matches; "-5" is left in place and read as a number.
std::optional<int64_t> optionalNumber(std::string_view& text) {
    std::string_view copy = text;
    if (nextWord(copy) == "-") {
        text = copy;
        return std::nullopt;
    }
    return number(text);
}

// A record line's words after its kind, read in place: a shape of huge
// coordinates prints a million records, and a string stream a line made
// reading them most of a random batch's time where Wine is emulated.
bool readRecordWords(std::string_view kind, std::string_view words, DecodedShape& shape) {
    DecodedRecord record;
    // The order of the reads is the order of the printed words: "10 -20 - 1 -" moves to (10, -20),
    // sets fill1 to 1 and leaves fill0 and line unset.
    if (kind == "change") {
        record.moveX = optionalNumber(words);
        record.moveY = optionalNumber(words);
        record.fill0 = optionalNumber(words);
        record.fill1 = optionalNumber(words);
        record.line = optionalNumber(words);
    } else if (kind == "edge") {
        record.kind = DecodedRecord::Kind::Edge;
        record.dx = number(words);
        record.dy = number(words);
    } else if (kind == "curve") {
        record.kind = DecodedRecord::Kind::Curve;
        record.controlDx = number(words);
        record.controlDy = number(words);
        record.dx = number(words);
        record.dy = number(words);
    } else {
        return false;
    }
    shape.records.push_back(record);
    return true;
}

// Expects "shape" to have been read already. What follows is the id, a label, four bounds, a
// second label, and then either "-" or four edge bounds; both labels land in `word` and are
// dropped.
DecodedShape shapeHeader(std::istringstream& in) {
    DecodedShape shape;
    std::string word, edges;
    in >> shape.id >> word >> shape.bounds[0] >> shape.bounds[1] >> shape.bounds[2] >> shape.bounds[3] >>
        word >> edges;
    if (edges != "-") {
        // The first edge bound was already taken as text to test it for "-", so it is converted
        // here and only the other three come from the stream.
        std::array<int64_t, 4> box{std::stoll(edges)};
        in >> box[1] >> box[2] >> box[3];
        shape.edgeBounds = box;
    }
    return shape;
}

}  // namespace

// Fills in only the records; id, bounds and style lists keep their defaults, so a comparison with
// a printed shape should look at the records alone.
DecodedShape decodedShape(const TagShape& shape) {
    DecodedShape decoded;
    for (const auto& record : shape.records) {
        DecodedRecord out;
        if (auto* change = dynamic_cast<const TagChangeRecord*>(record.get())) {
            // A value counts only when its flag is set; otherwise the optional stays empty, as a
            // "-" does in the printed form.
            if (change->flags & TagChangeRecord::kMoveTo)
                out.moveX = change->moveX, out.moveY = change->moveY;
            if (change->flags & TagChangeRecord::kFillStyle0) out.fill0 = change->fillStyle0;
            if (change->flags & TagChangeRecord::kFillStyle1) out.fill1 = change->fillStyle1;
            if (change->flags & TagChangeRecord::kLineStyle) out.line = change->lineStyle;
        } else if (auto* line = dynamic_cast<const TagStraightLineRecord*>(record.get())) {
            out.kind = DecodedRecord::Kind::Edge;
            out.dx = line->dx;
            out.dy = line->dy;
        } else if (auto* curve = dynamic_cast<const TagCurveRecord*>(record.get())) {
            out.kind = DecodedRecord::Kind::Curve;
            out.controlDx = curve->controlDx;
            out.controlDy = curve->controlDy;
            out.dx = curve->anchorDx;
            out.dy = curve->anchorDy;
        } else {
            continue;
        }
        decoded.records.push_back(out);
    }
    return decoded;
}

std::vector<DecodedMovie> decodedMovies(const std::string& checkerOutput) {
    std::vector<DecodedMovie> movies;
    std::istringstream lines(checkerOutput);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty()) continue;
        // An unindented line opens a new movie unless it starts with "OK " or "FAIL ", which is a
        // verdict and adds nothing.
        if (line[0] != ' ') {
            if (line.rfind("OK ", 0) != 0 && line.rfind("FAIL ", 0) != 0) movies.emplace_back();
            continue;
        }
        if (movies.empty()) continue;
        // Two spaces and a digit mark a top-level tag: "  21 2" has offset 21 and code 2, and only
        // the code is kept.
        if (line.rfind("  ", 0) == 0 && line.size() > 2 &&
            std::isdigit(static_cast<unsigned char>(line[2]))) {
            std::istringstream in(line);
            int offset = 0, code = 0;
            if (in >> offset >> code) movies.back().tagCodes.push_back(code);
            continue;
        }
        // Shape details sit at exactly four spaces; deeper lines are skipped. The size test comes
        // before line[4] is read.
        if (line.rfind("    ", 0) != 0 || line.size() < 5 || line[4] == ' ') continue;
        auto& shapes = movies.back().shapes;
        std::string_view words(line);
        const std::string_view kind = nextWord(words);
        // Records are the bulk of the lines, so they are read straight from the view; only the
        // rarer header and style lines pay for a string stream. Unknown kinds fall through here
        // too and are ignored.
        if (kind != "shape" && kind != "fill" && kind != "line") {
            if (!shapes.empty()) readRecordWords(kind, words, shapes.back());
            continue;
        }
        std::istringstream in(line);
        std::string skipped;
        in >> skipped;
        if (kind == "shape") {
            shapes.push_back(shapeHeader(in));
            continue;
        }
        if (shapes.empty()) continue;
        DecodedShape& shape = shapes.back();
        if (kind == "fill") {
            shape.fills.push_back(rest(in));
        } else {
            shape.lineStyles.push_back(rest(in));
        }
    }
    return movies;
}

bool readRecordLine(const std::string& kind, std::istringstream& in, DecodedShape& shape) {
    // The kind is tested before anything is read, so a false result leaves the stream where it was
    // for the caller to try something else.
    if (kind != "change" && kind != "edge" && kind != "curve") return false;
    std::string words;
    std::getline(in, words);
    return readRecordWords(kind, words, shape);
}

std::vector<PathPiece> rebuildPath(const DecodedShape& shape) {
    std::vector<PathPiece> pieces;
    // A record gives at most one piece, so this reservation is enough.
    pieces.reserve(shape.records.size());
    Point pen;
    int64_t fill0 = 0, fill1 = 0, line = 0;
    for (const auto& record : shape.records) {
        PathPiece piece;
        piece.from = pen;
        if (record.kind == DecodedRecord::Kind::Change) {
            // Styles stay in force until another change names them, so an absent value keeps the
            // previous one.
            fill0 = record.fill0.value_or(fill0);
            fill1 = record.fill1.value_or(fill1);
            line = record.line.value_or(line);
            // A change without a move only switches styles and makes no piece. With a move, moveY
            // must be set as well, since it is read unchecked.
            if (!record.moveX) continue;
            pen = {*record.moveX, *record.moveY};
            piece.kind = PathPiece::Kind::Move;
        } else if (record.kind == DecodedRecord::Kind::Edge) {
            pen = {pen.x + record.dx, pen.y + record.dy};
            piece.kind = PathPiece::Kind::Line;
        } else {
            // The anchor is relative to the control point, not to the pen: from (0, 0), control
            // (10, 0) and anchor (10, 10) end the curve at (20, 10).
            piece.control = {pen.x + record.controlDx, pen.y + record.controlDy};
            pen = {piece.control.x + record.dx, piece.control.y + record.dy};
            piece.kind = PathPiece::Kind::Curve;
        }
        piece.to = pen;
        piece.fill0 = fill0;
        piece.fill1 = fill1;
        piece.line = line;
        pieces.push_back(piece);
    }
    return pieces;
}

}  // namespace swf::testing
