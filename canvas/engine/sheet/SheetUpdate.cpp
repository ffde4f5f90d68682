/*
 * Computes a sheet in rounds: outputs held by no relate clause, then conditions, then clauses with
 * a single cell left to find. When a round changes nothing, the held cell whose input has the
 * highest priority is freed and the rounds go on. A cell's relation_count says how many clauses
 * still hold it, and a calculation that meets an undecided cell gives up with
 * unresolved_relation_t and is tried again later. Any other error leaves the update before
 * monitors are notified.
 */
#include "EvaluationEntry.h"
#include "SheetImplementation.h"

namespace tolvo {
inline namespace version_1 {

using implementation_t = sheet_t::implementation_t;

void implementation_t::update() {
    start_update();
    for (;;) {
        // The three steps are joined with |= so that each runs in every round; priority is asked
        // only when none of them made progress.
        bool changed = calculate_free_outputs();
        changed |= decide_conditions();
        changed |= resolve_relations();
        if (!changed && !decide_priority()) break;
    }
    // An error kept during notification is rethrown only at the end, after linked inputs are
    // copied and enabled states reported.
    notification_error_m = nullptr;
    notify(check_invariants());
    copy_linked_inputs();
    report_enabled_states();
    if (std::exception_ptr error = std::exchange(notification_error_m, nullptr))
        std::rethrow_exception(error);
}

void implementation_t::start_update() {
    // Reserves a rank for each input. With two inputs and priority_high at 5, it becomes 7, the
    // inputs computed first and second rank 6 and 5, and the next set hands out 8.
    priority_high += static_cast<std::uint32_t>(input_index.size());
    priority_low = priority_high - 1;

    if (!std::exchange(initialized, true)) {
        for (const relation_cell_t& relation : relations)
            for (const relation_term_t& term : relation.terms)
                ++require_output(term.name).initial_relation_count;
    }

    for (cell_t& cell : cells) {
        cell.enabled = false;
        cell.contested = false;
        cell.dirty = false;
        // The previous update lowered or zeroed these counts, so they start again from the clauses
        // counted at the first update.
        cell.relation_count = cell.initial_relation_count;
    }
    for (cell_t& cell : cells) cell.evaluated = !cell.calculator;
    for (relation_cell_t& relation : relations) {
        relation.resolved = false;
        relation.condition_known = relation.condition.empty();
    }
    condition_contributors = contributor_set_t();
    ++sweep;
}

bool implementation_t::calculate_free_outputs() {
    bool changed = false;
    for (const auto& entry : output_index) {
        cell_t& cell = *entry.second;
        if (cell.evaluated || cell.relation_count != 0) continue;
        evaluation_entry_t on_stack(evaluation_stack, cell.name);
        if (known_blocked(cell)) continue;
        try {
            calculate(cell);
        } catch (const unresolved_relation_t&) {
            continue;
        }
        cell.state.contributors |= condition_contributors;
        changed = true;
        rank_evaluated_input(cell.name);
    }
    return changed;
}

bool implementation_t::decide_conditions() {
    bool changed = false;
    for (relation_cell_t& relation : relations) {
        if (relation.condition_known) continue;
        tracked_value_t condition;
        try {
            condition = calculate_expression(relation.position, relation.condition);
        } catch (const unresolved_relation_t&) {
            continue;
        }
        relation.condition_known = true;
        // A false condition gives back one count per term and settles the clause. A true one need
        // not report a change, since resolve_relations runs next in the same round.
        if (!condition.value.cast<bool>()) {
            for (const relation_term_t& term : relation.terms) release_term(require_output(term.name));
            relation.resolved = true;
            changed = true;
        }
        condition_contributors |= condition.contributors;
    }
    return changed;
}

// A clause declared after the first update was never counted, so its false
// condition has nothing to take back.
void implementation_t::release_term(cell_t& cell) noexcept {
    // The count may also be 0 because decide_priority cleared it, and an unsigned 0 would wrap.
    if (cell.relation_count != 0) --cell.relation_count;
}

bool implementation_t::resolve_relations() {
    bool changed = false;
    for (relation_cell_t& relation : relations) {
        if (relation.resolved || !relation.condition_known) continue;

        cell_t* candidate = nullptr;
        const relation_term_t* candidate_term = nullptr;
        int unevaluated = 0;
        for (const relation_term_t& term : relation.terms) {
            cell_t& cell = require_output(term.name);
            if (cell.evaluated) continue;
            candidate = &cell;
            candidate_term = &term;
            if (++unevaluated == 2) break;
        }
        // With a = 2b, b = a / 2 and a known to be 10, only b is left and becomes 5; with two
        // unknown cells the clause has to wait.
        if (unevaluated != 1) continue;

        tracked_value_t result;
        try {
            evaluation_entry_t on_stack(evaluation_stack, candidate_term->name);
            result = calculate_expression(candidate_term->position, candidate_term->expression);
        } catch (const unresolved_relation_t&) {
            continue;
        }
        // Compared before the move below overwrites the old value.
        if (result.value != candidate->state.value) candidate->dirty = true;
        candidate->state = std::move(result);
        candidate->state.contributors |= condition_contributors;
        candidate->evaluated = true;
        ++sweep;
        rank_evaluated_input(candidate->name);
        relation.resolved = true;
        changed = true;
    }
    return changed;
}

bool implementation_t::decide_priority() {
    cell_t* winner = nullptr;
    std::uint32_t best = 0;
    for (const auto& entry : output_index) {
        cell_t& cell = *entry.second;
        if (cell.evaluated || cell.relation_count == 0) continue;
        cell_t* input = find_input(cell.name);
        if (!input) continue;
        input->contested = true;
        input->enabled = true;
        // Starting from 0 with a strict comparison, an input of priority 0 can never win, and the
        // first of equal inputs is kept.
        if (input->priority > best) {
            best = input->priority;
            winner = &cell;
        }
    }
    if (!winner) return false;
    // Clearing the count lets the next round compute this cell from its own input, after which its
    // clause can give the others.
    winner->relation_count = 0;
    return true;
}

contributor_set_t implementation_t::check_invariants() {
    contributor_set_t failed;
    for (cell_t* invariant : invariants) {
        // Nothing here catches unresolved_relation_t, so an invariant that meets an undecided cell
        // ends the update before notify runs.
        calculate(*invariant);
        if (!invariant->state.value.cast<bool>()) failed |= invariant->state.contributors;
    }
    return failed;
}

}  // namespace version_1
}  // namespace tolvo
