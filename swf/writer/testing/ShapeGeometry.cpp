#include "ShapeGeometry.h"

#include "swf/TagShape.h"

#include <cctype>
#include <sstream>

namespace swf::testing {
namespace {

std::optional<int64_t> optionalNumber(const std::string& word) {
    if (word == "-") return std::nullopt;
    return std::stoll(word);
}

std::string rest(std::istringstream& in) {
    std::string text;
    std::getline(in, text);
    return text.empty() ? text : text.substr(1);
}

DecodedShape shapeHeader(std::istringstream& in) {
    DecodedShape shape;
    std::string word, edges;
    in >> shape.id >> word >> shape.bounds[0] >> shape.bounds[1] >> shape.bounds[2] >> shape.bounds[3] >>
        word >> edges;
    if (edges != "-") {
        std::array<int64_t, 4> box{std::stoll(edges)};
        in >> box[1] >> box[2] >> box[3];
        shape.edgeBounds = box;
    }
    return shape;
}

}  // namespace

DecodedShape decodedShape(const TagShape& shape) {
    DecodedShape decoded;
    for (const auto& record : shape.records) {
        DecodedRecord out;
        if (auto* change = dynamic_cast<const TagChangeRecord*>(record.get())) {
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
        if (line[0] != ' ') {
            if (line.rfind("OK ", 0) != 0 && line.rfind("FAIL ", 0) != 0) movies.emplace_back();
            continue;
        }
        if (movies.empty()) continue;
        std::istringstream in(line);
        if (line.rfind("  ", 0) == 0 && line.size() > 2 &&
            std::isdigit(static_cast<unsigned char>(line[2]))) {
            int offset = 0, code = 0;
            if (in >> offset >> code) movies.back().tagCodes.push_back(code);
            continue;
        }
        if (line.rfind("    ", 0) != 0 || line.size() < 5 || line[4] == ' ') continue;
        std::string kind;
        in >> kind;
        auto& shapes = movies.back().shapes;
        if (kind == "shape") {
            shapes.push_back(shapeHeader(in));
            continue;
        }
        if (shapes.empty()) continue;
        DecodedShape& shape = shapes.back();
        if (kind == "fill") {
            shape.fills.push_back(rest(in));
        } else if (kind == "line") {
            shape.lineStyles.push_back(rest(in));
        } else {
            readRecordLine(kind, in, shape);
        }
    }
    return movies;
}

bool readRecordLine(const std::string& kind, std::istringstream& in, DecodedShape& shape) {
    DecodedRecord record;
    if (kind == "change") {
        std::string words[5];
        for (auto& word : words) in >> word;
        record.moveX = optionalNumber(words[0]);
        record.moveY = optionalNumber(words[1]);
        record.fill0 = optionalNumber(words[2]);
        record.fill1 = optionalNumber(words[3]);
        record.line = optionalNumber(words[4]);
    } else if (kind == "edge") {
        record.kind = DecodedRecord::Kind::Edge;
        in >> record.dx >> record.dy;
    } else if (kind == "curve") {
        record.kind = DecodedRecord::Kind::Curve;
        in >> record.controlDx >> record.controlDy >> record.dx >> record.dy;
    } else {
        return false;
    }
    shape.records.push_back(record);
    return true;
}

std::vector<PathPiece> rebuildPath(const DecodedShape& shape) {
    std::vector<PathPiece> pieces;
    Point pen;
    int64_t fill0 = 0, fill1 = 0, line = 0;
    for (const auto& record : shape.records) {
        PathPiece piece;
        piece.from = pen;
        if (record.kind == DecodedRecord::Kind::Change) {
            fill0 = record.fill0.value_or(fill0);
            fill1 = record.fill1.value_or(fill1);
            line = record.line.value_or(line);
            if (!record.moveX) continue;
            pen = {*record.moveX, *record.moveY};
            piece.kind = PathPiece::Kind::Move;
        } else if (record.kind == DecodedRecord::Kind::Edge) {
            pen = {pen.x + record.dx, pen.y + record.dy};
            piece.kind = PathPiece::Kind::Line;
        } else {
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
