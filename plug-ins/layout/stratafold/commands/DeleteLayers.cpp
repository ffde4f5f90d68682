/*
 * Decides whether the target layers can be deleted, and deletes them after any alert that is due.
 * Targets arrive as UIDs and are turned into layer-list indices, by which the document's facts are
 * read and the deletion is planned. The plan says which alert to show and which layers go; only a
 * plan the user lets through reaches the command runner. The deletion does not repeat the checks
 * that enable it, so a caller asks those first.
 */
#include "DeleteLayers.h"

#include "LayerCommandRunner.h"
#include "LayerDeletion.h"
#include "lintel/CAlert.h"
#include "lintel/StringUtils.h"
#include "trellis/IDragDropManagerState.h"

namespace stratafold {
namespace {

// A target the document does not know is dropped, so the result can be shorter than the targets;
// canDeleteLayers relies on this to notice such a target.
std::vector<std::size_t> indicesOf(const LayerDocument& document, const std::vector<UID>& targets) {
    std::vector<std::size_t> indices;
    for (const UID target : targets)
        if (const auto index = document.indexOf(target)) indices.push_back(*index);
    return indices;
}

// Whether the user goes on.
bool confirmed(const DeletionPlan& plan) {
    if (plan.prompt == DeletePrompt::None) return true;
    TSString message = Translated(promptKey(plan.prompt));
    // This alert offers only OK and ends the deletion whatever is pressed.
    if (plan.prompt == DeletePrompt::PlaceCursorNeedsLayer) {
        CAlert::ModalAlert(message, Translated("OK"), TSString(), TSString(), 1, 1);
        return false;
    }
    StringUtils::ReplaceStringParameters(&message, TSString::FromUTF8(plan.firstUsedName.c_str()));
    // The answer is the number of the button: OK is the first, so only 1 goes on.
    return CAlert::ModalAlert(message, Translated("OK"), Translated("Cancel"), TSString(), 1, 2) == 1;
}

}  // namespace

bool canDeleteLayers(const LayerDocument& document, const std::vector<UID>& targets) {
    // At least one user layer has to remain: of three user layers two may be targets, three may
    // not.
    if (!document.database || targets.empty() || static_cast<int>(targets.size()) >= document.userLayers())
        return false;
    for (const std::size_t index : indicesOf(document, targets))
        if (!document.facts[index].deletable) return false;
    // Fewer indices than targets means that a target is not in this document, and then nothing may
    // be deleted.
    return indicesOf(document, targets).size() == targets.size();
}

bool canDeleteTargetLayers(const LayerDocument& document, const std::vector<UID>& targets) {
    return !IsDragDropManagerBusy() && canDeleteLayers(document, targets);
}

bool deleteLayers(const LayerDocument& document, const std::vector<UID>& targets, bool confirm) {
    const DeletionPlan plan =
        planDeleteLayers(document.facts, indicesOf(document, targets), document.deletableUserLayers(), confirm);
    // Only a plan with neither a prompt nor layers ends here in silence. One with a prompt goes on
    // even if it lists no layers, so that its alert is shown.
    if (plan.prompt == DeletePrompt::None && plan.deleted.empty()) return false;
    if (!confirmed(plan)) return false;
    return runDeleteLayers(document, plan.deleted, "Layer Deletion");
}

}  // namespace stratafold
