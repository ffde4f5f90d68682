/*
 * Cuts a path into the open polylines that a dash pattern draws. The path is flattened in place
 * and split into figures; each figure walks its segments with a fresh DashPattern, and the drawn
 * stretches gather in the cutter's pieces. The caller must supply at least one positive length and
 * no negative ones, since the walk keeps turning until it finds a length to use up. The result is
 * empty of value when the turns over all figures pass the limit.
 */
#include "DashedFigures.h"

#include <cmath>

namespace kivhost {
namespace {

using namespace Gdiplus;

// More turns of the pattern than this would keep the widening busy for minutes.
constexpr size_t kMostTurns = 1 << 17;

// Where in the pattern a sub-path is: the entry, what is left of it, and
// whether it draws.
class DashPattern {
public:
    DashPattern(const std::vector<float>& lengths, float phase) : lengths_(lengths) {
        double period = 0;
        for (float length : lengths_) period += length;
        // With the single length 3 the true period is 6. Phase 4 then uses up the drawn 3 and
        // lands 1 into the gap, with 2 left; a period of 3 would wrongly start it in a dash.
        if (lengths_.size() % 2) period *= 2;  // on and off swap on every repeat
        // A negative or non-finite phase counts as zero. The remainder keeps the loop below short
        // for a large phase.
        double skip = std::isfinite(phase) && phase > 0 ? std::fmod(double(phase), period) : 0;
        left_ = lengths_[0];
        // Also runs with nothing to skip when the first entry is zero, so that the pattern starts
        // on an entry with length left.
        while (skip > 0 || left_ <= 0) {
            if (left_ > skip && left_ > 0) {
                left_ -= skip;
                break;
            }
            skip -= left_;
            next();
        }
    }

    bool on() const { return on_; }
    double left() const { return left_; }
    void use(double length) { left_ -= length; }
    void next() {
        index_ = (index_ + 1) % lengths_.size();
        left_ = lengths_[index_];
        // Flips by itself and not by the index, which is what makes an odd list swap dashes and
        // gaps on its next round.
        on_ = !on_;
    }

private:
    const std::vector<float>& lengths_;
    size_t index_ = 0;
    double left_ = 0;
    bool on_ = true;
};

class DashCutter {
public:
    DashCutter(const std::vector<float>& lengths, float phase) : lengths_(lengths), phase_(phase) {}

    // False when the figure turns the pattern more often than a widening can take.
    bool figure(const std::vector<PointF>& points) {
        // Every figure starts the pattern anew at the phase, but turns_ carries on, so the limit
        // holds for the whole path.
        DashPattern pattern(lengths_, phase_);
        std::vector<PointF> piece;
        if (pattern.on()) piece.push_back(points.front());
        for (size_t i = 1; i < points.size(); ++i) {
            const PointF from = points[i - 1], to = points[i];
            const double length = std::hypot(double(to.X) - from.X, double(to.Y) - from.Y);
            double done = 0;
            // Lengths 3, 2 on a segment of 10 draw 0 to 3 and 5 to 8. The strict test keeps the
            // remainder from going negative, and so a segment of zero length never gets in to
            // divide by its length.
            while (length - done > pattern.left()) {
                if (++turns_ > kMostTurns) return false;
                done += pattern.left();
                const PointF turn = along(from, to, done / length);
                if (pattern.on()) {
                    piece.push_back(turn);
                    finishPiece(piece);
                }
                // Zero lengths turn the pattern on the spot.
                do pattern.next();
                while (pattern.left() <= 0);
                // The turn just made may have passed several zero entries, so the state is asked
                // again. A zero-length dash leaves no piece.
                if (pattern.on()) piece.assign(1, turn);
            }
            // Carries the unused part of this entry into the next segment, so a dash can run round
            // a corner as one piece.
            pattern.use(length - done);
            if (pattern.on()) piece.push_back(to);
        }
        if (pattern.on()) finishPiece(piece);
        return true;
    }

    std::vector<std::vector<PointF>> pieces;

private:
    static PointF along(PointF from, PointF to, double t) {
        return PointF(float(from.X + (to.X - from.X) * t), float(from.Y + (to.Y - from.Y) * t));
    }
    void finishPiece(std::vector<PointF>& piece) {
        if (piece.size() >= 2) pieces.push_back(piece);
        piece.clear();
    }

    const std::vector<float>& lengths_;
    float phase_;
    size_t turns_ = 0;
};

}  // namespace

std::optional<std::vector<std::vector<PointF>>> cutDashes(GraphicsPath& figures, const std::vector<float>& lengths,
                                                          float phase, float flatness) {
    figures.Flatten(nullptr, flatness);
    const INT count = figures.GetPointCount();
    std::vector<PointF> points(count > 0 ? count : 0);
    std::vector<BYTE> types(points.size());
    if (count > 0) {
        figures.GetPathPoints(points.data(), count);
        figures.GetPathTypes(types.data(), count);
    }
    DashCutter cutter(lengths, phase);
    std::vector<PointF> figure;
    auto flush = [&] {
        // Fewer than two points have nothing to dash and count as success; this covers the empty
        // figure before the first start point.
        const bool kept = figure.size() < 2 || cutter.figure(figure);
        figure.clear();
        return kept;
    };
    for (INT i = 0; i < count; ++i) {
        if ((types[i] & PathPointTypePathTypeMask) == PathPointTypeStart && !flush()) return std::nullopt;
        figure.push_back(points[i]);
        if (types[i] & PathPointTypeCloseSubpath) {
            // Repeats the first point so that the closing edge is dashed like the others.
            figure.push_back(figure.front());
            if (!flush()) return std::nullopt;
        }
    }
    if (!flush()) return std::nullopt;
    // pieces is a member of a local, so without the move the whole list would be copied.
    return std::move(cutter.pieces);
}

}  // namespace kivhost
