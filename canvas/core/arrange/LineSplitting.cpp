#include "canvas_core/arrange/Arrangeable.h"

#include <limits>
#include <utility>

namespace zelcore::arrange::impl {

namespace {

using LineLengths = std::vector<std::size_t>;

struct WrapContext {
    IGroupParameters& group;
    CandidateSet& candidates;
    const CandidateSet& items;
    const SeparatorList& separators;
    const std::function<void(CandidateSet&, CandidateRef)>& offer;
    decltype(&makeArrangement<RowArrangement>) makeLine;
    decltype(&makeArrangement<RowArrangement>) makeStack;
};

// Lines take their separators one at a time from the end of the spare ones; the
// stack of lines gets those left over. Only the stack carries the group's
// margins, so one line is inset exactly as several are.
void buildSplit(const WrapContext& context, const LineLengths& lengths) {
    CandidateSet lines;
    lines.reserve(lengths.size());
    SeparatorList spare = context.separators;
    std::size_t start = 0;
    for (std::size_t length : lengths) {
        if (length == 1) {
            lines.push_back(context.items[start]);
        } else {
            SeparatorList lineSeparators;
            for (std::size_t j = 0; j + 1 < length && !spare.empty(); ++j) {
                lineSeparators.push_back(spare.back());
                spare.pop_back();
            }
            CandidateSet lineItems(context.items.begin() + start, context.items.begin() + start + length);
            lines.push_back(context.makeLine(std::move(lineItems), context.group, lineSeparators, false));
        }
        start += length;
    }
    context.offer(context.candidates, context.makeStack(std::move(lines), context.group, spare, true));
}

// Every split of the items left into the lines left, the longest next line first.
void buildEverySplit(const WrapContext& context, LineLengths& lengths, std::size_t itemsLeft,
                     std::size_t linesLeft) {
    if (linesLeft == 1) {
        lengths.push_back(itemsLeft);
        buildSplit(context, lengths);
        lengths.pop_back();
        return;
    }
    for (std::size_t length = itemsLeft - linesLeft + 1; length >= 1; --length) {
        lengths.push_back(length);
        buildEverySplit(context, lengths, itemsLeft - length, linesLeft - 1);
        lengths.pop_back();
    }
}

// Lines of equal length, the remainder going to the first lines.
LineLengths evenSplit(std::size_t items, std::size_t lines) {
    LineLengths lengths(lines, items / lines);
    for (std::size_t i = 0; i < items % lines; ++i) ++lengths[i];
    return lengths;
}

}  // namespace

void buildWrappedCandidates(AbstractArrangeableGroup& group, CandidateSet& candidates,
                            const CandidateSet& chosen, const SeparatorList& separators, bool evenSplitsOnly,
                            const std::function<void(CandidateSet&, CandidateRef)>& offer,
                            decltype(&makeArrangement<RowArrangement>) makeLine,
                            decltype(&makeArrangement<RowArrangement>) makeStack) {
    WrapContext context{group, candidates, chosen, separators, offer, makeLine, makeStack};
    std::size_t items = chosen.size();
    for (std::size_t lines = 1; lines <= items; ++lines) {
        if (evenSplitsOnly) {
            buildSplit(context, evenSplit(items, lines));
            continue;
        }
        LineLengths lengths;
        buildEverySplit(context, lengths, items, lines);
    }
}

std::uint64_t wrappedBuildCount(std::size_t items, bool evenSplitsOnly) {
    if (items == 0) return 0;
    if (evenSplitsOnly) return items;
    if (items - 1 >= 64) return std::numeric_limits<std::uint64_t>::max();
    return std::uint64_t{1} << (items - 1);
}

}  // namespace zelcore::arrange::impl
