#include "ShapeDrawing.h"

#include "swf/SwfShape.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace swf::testing {
namespace {

constexpr double kLargestCoordinate = (1 << 30) - 1;

std::optional<int64_t> twips(double units) {
    const double value = std::round(units * 20);
    if (!(std::fabs(value) <= kLargestCoordinate)) return std::nullopt;
    return static_cast<int64_t>(value);
}

std::optional<Point> twipsPoint(double x, double y) {
    const auto tx = twips(x), ty = twips(y);
    if (!tx || !ty) return std::nullopt;
    return Point{*tx, *ty};
}

struct Sample {
    double x, y;
};

Sample cubicAt(const Point& p0, const ExpectedCall& c, double t) {
    const double u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, d = 3 * u * t * t, e = t * t * t;
    return {a * p0.x + b * c.p1.x + d * c.p2.x + e * c.p3.x, a * p0.y + b * c.p1.y + d * c.p2.y + e * c.p3.y};
}

Sample pieceAt(const PathPiece& piece, double t) {
    if (piece.kind != PathPiece::Kind::Curve) {
        return {piece.from.x + t * (piece.to.x - piece.from.x),
                piece.from.y + t * (piece.to.y - piece.from.y)};
    }
    const double u = 1 - t;
    return {u * u * piece.from.x + 2 * u * t * piece.control.x + t * t * piece.to.x,
            u * u * piece.from.y + 2 * u * t * piece.control.y + t * t * piece.to.y};
}

// Squared distances throughout, one square root at the end: the samples are
// compared pairwise by the hundred thousand, and a square root each (let alone
// hypot's care for overflow, which twips never come near) cost most of the test.
double squaredDistanceToSegment(Sample p, Sample a, Sample b) {
    const auto squared = [](double dx, double dy) { return dx * dx + dy * dy; };
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = squared(dx, dy);
    double t = length == 0 ? 0 : ((p.x - a.x) * dx + (p.y - a.y) * dy) / length;
    t = std::clamp(t, 0.0, 1.0);
    return squared(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The largest of the points' distances to the polyline. A point's search
// stops once it is nearer than the largest found so far, since it can no
// longer change the answer; it starts at the segment nearest the point
// before, as samples follow each other along both curves, so most searches
// stop after a few segments. The minimum and the maximum do not depend on the
// order they are taken in, so the answer is the full comparison's, exactly.
double oneWay(const std::vector<Sample>& from, const std::vector<Sample>& to) {
    const auto squared = [](double dx, double dy) { return dx * dx + dy * dy; };
    double worst = 0;
    size_t hint = 1;
    for (const Sample& p : from) {
        double best = squared(p.x - to[0].x, p.y - to[0].y);
        const size_t start = hint;
        for (size_t k = 1; k < to.size() && best > worst; ++k) {
            const size_t i = (start - 1 + k - 1) % (to.size() - 1) + 1;
            const double distance = squaredDistanceToSegment(p, to[i - 1], to[i]);
            if (distance < best) best = distance, hint = i;
        }
        worst = std::max(worst, best);
    }
    return std::sqrt(worst);
}

// Depth-first matching of calls to pieces; a cubic may stop at any piece that reaches its end,
// so every such stop is tried. Pairs that failed once are not tried again.
class Matcher {
public:
    Matcher(const std::vector<PathPiece>& pieces, const std::vector<ExpectedCall>& calls)
        : pieces_(pieces), calls_(calls) {}

    bool match(size_t call, size_t piece, Point pen) {
        if (call == calls_.size()) {
            if (piece == pieces_.size()) return true;
            note("pieces follow the last call", call, piece);
            return false;
        }
        if (failed_.count({call, piece})) return false;
        const ExpectedCall& c = calls_[call];
        bool matched = false;
        switch (c.kind) {
        case ExpectedCall::Kind::Move:
            matched = piece < pieces_.size() && pieces_[piece].kind == PathPiece::Kind::Move &&
                      pieces_[piece].to == c.p3 && styled(piece, c) && match(call + 1, piece + 1, c.p3) &&
                      remember(call, piece);
            if (!matched) note("move", call, piece);
            break;
        case ExpectedCall::Kind::Line:
            matched = matchChain(call, piece, pen, true);
            if (!matched) note("line", call, piece);
            break;
        case ExpectedCall::Kind::Cubic:
            matched = matchChain(call, piece, pen, false);
            if (!matched) note("cubic", call, piece);
            break;
        }
        if (!matched) failed_.insert({call, piece});
        return matched;
    }

    std::vector<std::pair<size_t, size_t>> chosen;  // first piece of each call
    std::string failure;

private:
    bool styled(size_t piece, const ExpectedCall& c) const { return pieces_[piece].line == c.line; }

    bool matchChain(size_t call, size_t piece, Point pen, bool straightOnly) {
        const ExpectedCall& c = calls_[call];
        // A call that does not move the pen may stand for nothing.
        if (pen == c.p3 && match(call + 1, piece, pen)) return remember(call, piece);
        for (size_t end = piece; end < pieces_.size(); ++end) {
            const PathPiece& p = pieces_[end];
            if (p.kind == PathPiece::Kind::Move) return false;
            if (straightOnly && p.kind != PathPiece::Kind::Line) return false;
            if (!styled(end, c)) return false;
            if (p.to == c.p3 && match(call + 1, end + 1, c.p3)) return remember(call, piece);
        }
        return false;
    }

    bool remember(size_t call, size_t piece) {
        chosen.emplace_back(call, piece);
        return true;
    }

    void note(const char* what, size_t call, size_t piece) {
        if (!failure.empty()) return;
        failure = std::string(what) + " call " + std::to_string(call) + " does not match piece " +
                  std::to_string(piece) + " of " + std::to_string(pieces_.size());
    }

    const std::vector<PathPiece>& pieces_;
    const std::vector<ExpectedCall>& calls_;
    std::set<std::pair<size_t, size_t>> failed_;
};

}  // namespace

ShapeDrawing::ShapeDrawing(SwfShape& shape) : shape_(shape) {}

void ShapeDrawing::MoveTo(double x, double y) {
    shape_.MoveTo(x, y);
    const auto point = twipsPoint(x, y);
    if (!point) return;
    calls_.push_back({ExpectedCall::Kind::Move, {}, {}, *point, line_, halfWidth_});
    current_ = subPathStart_ = *point;
}

void ShapeDrawing::LineTo(double x, double y) {
    shape_.LineTo(x, y);
    const auto point = twipsPoint(x, y);
    if (!point) return;
    calls_.push_back({ExpectedCall::Kind::Line, {}, {}, *point, line_, halfWidth_});
    current_ = *point;
}

void ShapeDrawing::CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
    shape_.CurveTo(x1, y1, x2, y2, x3, y3);
    const auto p1 = twipsPoint(x1, y1), p2 = twipsPoint(x2, y2), p3 = twipsPoint(x3, y3);
    if (!p1 || !p2 || !p3) return;
    calls_.push_back({ExpectedCall::Kind::Cubic, *p1, *p2, *p3, line_, halfWidth_});
    current_ = *p3;
}

void ShapeDrawing::ClosePath() {
    shape_.ClosePath();
    calls_.push_back({ExpectedCall::Kind::Line, {}, {}, subPathStart_, line_, halfWidth_});
    current_ = subPathStart_;
}

void ShapeDrawing::SetLineStyle(const SwfLineStyle* style) {
    shape_.SetLineStyle(style);
    ExpectLineStyle(style);
}

void ShapeDrawing::ExpectLineStyle(const SwfLineStyle* style) {
    halfWidth_ = style ? style->width * 20.0f * 0.5f : 0.0f;
    if (style) line_ = ++lineStyles_;
}

PathMatch matchPath(const std::vector<PathPiece>& pieces, const std::vector<ExpectedCall>& calls) {
    PathMatch result;
    Matcher matcher(pieces, calls);
    if (!matcher.match(0, 0, Point{})) {
        result.failure = matcher.failure.empty() ? "no match" : matcher.failure;
        return result;
    }
    std::sort(matcher.chosen.begin(), matcher.chosen.end());
    double box[4] = {0, 0, 0, 0};  // xmin, xmax, ymin, ymax
    for (size_t i = 0; i < matcher.chosen.size(); ++i) {
        const auto [call, first] = matcher.chosen[i];
        const size_t end = i + 1 < matcher.chosen.size() ? matcher.chosen[i + 1].second : pieces.size();
        const ExpectedCall& c = calls[call];
        MatchedCubic cubic{c, first > 0 ? pieces[first - 1].to : Point{}, {}};
        if (first < pieces.size()) cubic.start = pieces[first].from;
        for (size_t p = first; p < end; ++p) {
            const double w = c.halfWidth;
            box[0] = std::trunc(std::min(box[0], pieces[p].to.x - w));
            box[1] = std::trunc(std::max(box[1], pieces[p].to.x + w));
            box[2] = std::trunc(std::min(box[2], pieces[p].to.y - w));
            box[3] = std::trunc(std::max(box[3], pieces[p].to.y + w));
        }
        // Only a cubic's chain is measured afterwards; a line's pieces, by
        // the hundred thousand in a shape of huge coordinates, are not kept.
        if (c.kind != ExpectedCall::Kind::Cubic || first >= end) continue;
        cubic.pieces.assign(pieces.begin() + first, pieces.begin() + end);
        result.cubics.push_back(std::move(cubic));
    }
    for (int i = 0; i < 4; ++i) result.bounds[i] = static_cast<int64_t>(box[i]);
    return result;
}

double chainDeviation(const MatchedCubic& cubic) {
    constexpr int kSamples = 400;
    std::vector<Sample> truth, chain;
    for (int i = 0; i <= kSamples; ++i)
        truth.push_back(cubicAt(cubic.start, cubic.call, double(i) / kSamples));
    for (const auto& piece : cubic.pieces) {
        for (int i = 0; i <= 40; ++i) chain.push_back(pieceAt(piece, i / 40.0));
    }
    return std::max(oneWay(truth, chain), oneWay(chain, truth));
}

}  // namespace swf::testing
