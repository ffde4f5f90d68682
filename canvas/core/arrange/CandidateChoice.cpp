#include "canvas_core/arrange/Arrangeable.h"

#include <algorithm>
#include <cmath>

namespace zelcore::arrange {

namespace {

// The single-precision golden ratio, as the 64-bit value the choice compares with.
constexpr double kGoldenRatio = 1.6180340051651;

// A candidate's minimum size, read once: a set is pruned by comparing each new
// candidate with every one kept, so its sizes would otherwise be asked for again
// at each comparison.
Size minSize(const impl::IArrangement& c) { return Size{c.MinWidth(), c.MinHeight()}; }

// No larger in either direction; a size that is not a number dominates nothing.
bool dominates(const Size& d, const Size& e) { return d.width <= e.width && d.height <= e.height; }

bool comparable(const Size& a, const Size& b) { return dominates(a, b) || dominates(b, a); }

bool fitsIn(const impl::IArrangement& c, const Size& size) {
    return c.MinWidth() <= size.width && c.MinHeight() <= size.height;
}

float minArea(const impl::IArrangement& c) { return c.MinWidth() * c.MinHeight(); }

float goldenDistance(const impl::IArrangement& c) {
    float proportion = c.NaturalWidth() / c.NaturalHeight();
    return static_cast<float>(std::fabs(static_cast<double>(proportion) - kGoldenRatio));
}

// Whether c should replace best when both fit: less waste, then less minimum area,
// then proportions nearer the golden ratio; earlier candidates win exact ties.
bool betterFitting(impl::IArrangement& best, impl::IArrangement& c, const Size& size) {
    float bestWaste = best.Waste(size), waste = c.Waste(size);
    if (bestWaste > waste) return true;
    if (bestWaste != waste) return false;
    float bestArea = minArea(best), area = minArea(c);
    if (bestArea > area) return true;
    if (bestArea != area) return false;
    return goldenDistance(c) < goldenDistance(best);
}

}  // namespace

void AddCandidate(CandidateSet& candidates, CandidateRef candidate) {
    if (!candidate) return;
    const Size added = minSize(*candidate);
    auto first = std::find_if(candidates.begin(), candidates.end(),
                              [&](const CandidateRef& old) { return comparable(minSize(*old), added); });
    if (first != candidates.end() && !dominates(added, minSize(**first))) return;
    candidates.erase(std::remove_if(first, candidates.end(),
                                    [&](const CandidateRef& old) { return dominates(added, minSize(*old)); }),
                     candidates.end());
    candidates.push_back(std::move(candidate));
}

CandidateRef ChooseCandidate(const CandidateSet& candidates, const Size& size) {
    if (candidates.empty()) return {};
    CandidateRef best = candidates.front();
    for (std::size_t i = 1; i < candidates.size(); ++i) {
        const CandidateRef& c = candidates[i];
        bool bestFits = fitsIn(*best, size), fits = fitsIn(*c, size);
        if (fits != bestFits) {
            if (fits) best = c;
            continue;
        }
        bool better = fits ? betterFitting(*best, *c, size) : best->Overflow(size) > c->Overflow(size);
        if (better) best = c;
    }
    return best;
}

}  // namespace zelcore::arrange
