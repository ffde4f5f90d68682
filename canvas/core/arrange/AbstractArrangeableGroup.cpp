/*
 * Builds a group's layout candidates from those of its children. Prepare collects the children,
 * becomes their parent, keeps one separator between neighbours, sets a budget and then enumerates
 * combinations of child candidates. Each combination goes to BuildCandidates together with the
 * separators, and the results are measured at the end. planBudget must run before enumerate, which
 * reads its per-child limits, and the children's prepared candidates must be available to both.
 */
#include "canvas_core/arrange/Arrangeable.h"

#include <limits>

namespace zelcore::arrange::impl {

namespace {

std::uint64_t saturatingProduct(std::uint64_t a, std::uint64_t b) {
    // Dividing tests for overflow without causing it. A product that wrapped round could look
    // small and pass the budget check.
    if (a != 0 && b > std::numeric_limits<std::uint64_t>::max() / a)
        return std::numeric_limits<std::uint64_t>::max();
    return a * b;
}

}  // namespace

void AbstractArrangeableGroup::Prepare() {
    candidates_.clear();
    builtCandidates_ = 0;
    std::vector<IArrangeable*> collected;
    VisitChildren(Visitor([&collected](IArrangeable& child) {
        collected.push_back(&child);
        return true;
    }));
    for (IArrangeable* child : collected) child->setParent(this);
    children_ = std::move(collected);

    // No children is a case of its own, because size() - 1 would wrap to a huge number.
    bool separatorsMismatch =
        children_.empty() ? !separators_.empty() : separators_.size() != children_.size() - 1;
    if (separatorsMismatch) RebuildSeparators();

    planBudget();
    CandidateSet combination;
    enumerate(combination, 0);
    for (const CandidateRef& candidate : candidates_) candidate->Measure();
}

void AbstractArrangeableGroup::RebuildSeparators() {
    RemoveSeparators();
    // The host has just taken the old separators away: keep none of them.
    separators_.clear();
    if (children_.empty()) return;
    separators_.resize(children_.size() - 1, nullptr);
    for (std::size_t i = 0; i < separators_.size(); ++i) {
        if (children_[i]) separators_[i] = CreateSeparator();
    }
}

// Within the budget every candidate of every child takes part. Past it, wrapping
// keeps only even splits when its full splits alone exceed the budget, and the
// children from the first one that would exceed it on offer only their first
// candidate.
void AbstractArrangeableGroup::planBudget() {
    std::vector<std::size_t> counts(children_.size(), 0);
    std::size_t items = 0;
    std::uint64_t combinations = 1;
    for (std::size_t k = 0; k < children_.size(); ++k) {
        if (!children_[k]) break;
        counts[k] = children_[k]->GetPreparedCandidates().size();
        // A child without candidates takes no part: it is not an item, and counting it would make
        // the product zero.
        if (counts[k] == 0) continue;
        ++items;
        combinations = saturatingProduct(combinations, counts[k]);
    }
    choicesPerChild_ = counts;
    evenSplitsOnly_ = false;
    if (saturatingProduct(combinations, buildCount(items, false)) <= kBuildBudget) return;

    evenSplitsOnly_ = buildCount(items, false) > kBuildBudget;
    std::uint64_t perCombination = buildCount(items, evenSplitsOnly_);
    std::uint64_t product = 1;
    bool limited = false;
    for (std::size_t k = 0; k < counts.size(); ++k) {
        if (counts[k] == 0) continue;
        std::uint64_t next = saturatingProduct(product, counts[k]);
        // Once one child is limited, all later ones are too, even if they would fit. With a budget
        // of 100, 5 builds per combination and counts 4, 10 and 2, the first child fits at 20, the
        // second would need 200 and drops to 1, and so does the third.
        if (!limited && saturatingProduct(next, perCombination) <= kBuildBudget) {
            product = next;
            continue;
        }
        limited = true;
        choicesPerChild_[k] = 1;
    }
}

void AbstractArrangeableGroup::enumerate(CandidateSet& combination, std::size_t child) {
    // With no children this is reached at once, and BuildCandidates gets an empty combination.
    if (child == children_.size()) {
        BuildCandidates(candidates_, combination, separators_);
        return;
    }
    // A null child ends the branch before anything is built, so the group gets no candidates.
    if (!children_[child]) return;
    const CandidateSet& choices = children_[child]->GetPreparedCandidates();
    if (choices.empty()) {
        enumerate(combination, child + 1);
        return;
    }
    std::size_t taken = std::min(choices.size(), choicesPerChild_[child]);
    for (std::size_t j = 0; j < taken; ++j) {
        combination.push_back(choices[j]);
        enumerate(combination, child + 1);
        // Restores the shared combination, so the next choice starts from the same prefix.
        combination.pop_back();
    }
}

void AbstractArrangeableGroup::offer(CandidateSet& candidates, CandidateRef candidate) {
    // Counted before AddCandidate takes over, so the tally covers every candidate offered,
    // whatever becomes of it.
    ++builtCandidates_;
    AddCandidate(candidates, std::move(candidate));
}

}  // namespace zelcore::arrange::impl
