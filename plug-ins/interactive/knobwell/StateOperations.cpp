/*
 * Checks and runs edits to the selected button's states. The functions given chosen states for
 * deletion or a content check share one gate, editableStates, whose empty result means there is
 * nothing to do. Deleting and adding each wrap their changes in a command sequence, so they undo
 * as one step.
 */
#include "StateOperations.h"

#include "FormFieldUIUtils.h"
#include "lintel/CmdUtils.h"
#include "lintel/CreateObject.h"
#include "lintel/IFormFields.h"
#include "lintel/ISelection.h"

namespace knobwell {

namespace {

constexpr std::int32_t kNoFreeState = -1;

bool hasFrontDocument() {
    const InterfacePtr<ILayoutUtils> layout(static_cast<ILayoutUtils*>(UtilsBoss::QueryUtils(ILayoutUtils::kDefaultIID)));
    return layout && InterfacePtr<ITSUnknown>(layout->QueryFrontDocument());
}

// The button suite of the selection when a document is in front and its
// states may be edited; empty otherwise.
InterfacePtr<IButtonStateSuite> editableStates(const std::vector<std::int32_t>& states) {
    // The vector is tested only for being empty; whether each state exists or may go is left to
    // the callers.
    if (states.empty() || !hasFrontDocument()) return {};
    auto suite = QueryButtonSuite();
    return suite && suite->CanEditStates() ? suite : InterfacePtr<IButtonStateSuite>();
}

bool isOptional(std::int32_t state) {
    const InterfacePtr<IFormFieldUtils> utils(static_cast<IFormFieldUtils*>(UtilsBoss::QueryUtils(IFormFieldUtils::kDefaultIID)));
    // Without the utils the answer is false, so no state counts as deletable.
    return utils && utils->IsDeletableState(state);
}

}  // namespace

bool CanDeleteStates(const std::vector<std::int32_t>& states) {
    const auto suite = editableStates(states);
    if (!suite) return false;
    // One missing or required state refuses the whole choice, whereas DeleteStates skips required
    // ones and deletes the rest.
    for (const std::int32_t state : states)
        if (!suite->HasState(state) || !isOptional(state)) return false;
    return true;
}

ErrorCode DeleteStates(const std::vector<std::int32_t>& states) {
    const auto suite = editableStates(states);
    if (!suite) return kSuccess;
    // Nothing may return between here and EndCommandSequence, or the sequence would stay open.
    ICommandSequence* sequence = CmdUtils::BeginCommandSequence();
    sequence->SetName(TSString(L"$$$/Command/DeleteStates"));
    for (const std::int32_t state : states)
        if (isOptional(state)) suite->DeleteState(state);
    return CmdUtils::EndCommandSequence(sequence);
}

bool AnyStateHasContent(const std::vector<std::int32_t>& states) {
    const auto suite = editableStates(states);
    if (!suite) return false;
    for (const std::int32_t state : states)
        if (suite->StateHasContent(state)) return true;
    return false;
}

bool CanAddState() {
    if (!hasFrontDocument()) return false;
    const auto suite = QueryButtonSuite();
    return suite && suite->GetNextNewState() != kNoFreeState;
}

ErrorCode AddState() {
    if (!hasFrontDocument()) return kSuccess;
    const auto suite = QueryButtonSuite();
    const std::int32_t state = suite ? suite->GetNextNewState() : kNoFreeState;
    // Having no suite and having no free slot both end here, before a sequence is opened.
    if (state == kNoFreeState) return kSuccess;
    ICommandSequence* sequence = CmdUtils::BeginCommandSequence();
    sequence->SetName(TSString(L"$$$/Command/NewState"));
    // The new state becomes active only if adding it succeeded.
    if (suite->AddState(state) == kSuccess) suite->SetActiveState(state);
    return CmdUtils::EndCommandSequence(sequence);
}

ErrorCode DuplicateStates(const std::vector<std::int32_t>& states) {
    if (!hasFrontDocument()) return kSuccess;
    // CanAddState is asked again on each pass because every added state uses a slot: three chosen
    // states with two free slots give two new ones.
    for (std::size_t n = 0; n < states.size() && CanAddState(); ++n) AddState();
    return kSuccess;
}

}  // namespace knobwell
