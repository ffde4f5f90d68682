/*
 * Maps an alert key to a fixed description of its message, buttons and answers, and a pressed
 * button back to an answer string. A caller first gets a row from warningAlertFor and then hands
 * that row to answerFor with the button number. Both work on constant tables, so returned
 * references stay valid for the whole run and no state is kept between calls.
 */
#include "WarningAlerts.h"

namespace scrivletlink {
namespace {

using enum AlertStyle;

constexpr WarningAlert kAlerts[] = {
    {"ScrivletAlertPermissionDenied", "ScrivletAlertPermissionDeniedLong", "NUAD", kWarning, {}, 1, {}},
    {"ScrivletAlertExportUpdated", "", "N", kModal, {"Cancel", "Replace", ""}, 1, {"Cancel", "Replace", ""}},
    {"ScrivletAlertUnembedSave", "", "NN", kModal, {"Yes", "No", ""}, 2, {"Yes", "No", ""}},
    {"ScrivletAlertEditInPlaceOutOfDate", "", "N", kModal, {"Yes", "No", ""}, 1, {"Yes", "No", ""}},
    {"ScrivletAlertEditInPlaceOverride", "ScrivletAlertEditInPlaceOverrideLong", "NUADU", kModal,
     {"Yes", "No", ""}, 2, {"Override", "Cancel", ""}},
    {"ScrivletAlertSubmitNotCheckedOut", "", "N", kModal, {"Yes", "No", ""}, 2, {"Submit Changes", "Cancel", ""}},
    {"ScrivletAlertSubmitUpdated", "", "N", kModal, {"Yes", "No", "Cancel"}, 3,
     {"Discard Changes", "Submit Changes", "Continue Editing"}},
    {"ScrivletAlertSubmitOverride", "ScrivletAlertSubmitOverrideLong", "NUADNUU", kModal, {"Yes", "No", ""}, 2,
     {"Override & Save Version", "Save to New File...", ""}},
    {"ScrivletAlertRevertNotCheckedOut", "", "N", kModal, {"Yes", "No", ""}, 2, {"Revert Changes", "Cancel", ""}},
    {"ScrivletAlertRevertUpdated", "", "N", kModal, {"Yes", "No", ""}, 2, {"Discard Changes", "Continue Editing", ""}},
    {"Continue without undo?", "", "", kUndoWarning, {}, 1, {"OK", "OK", "Cancel"}},
};

// Unlike the table's row with the same key, this one has no long message and fills only two
// parameters.
constexpr WarningAlert kUnknownKey{"ScrivletAlertPermissionDenied", "", "NU", kWarning, {}, 1, {}};

}  // namespace

const WarningAlert& warningAlertFor(std::string_view key) {
    for (const WarningAlert& alert : kAlerts)
        if (alert.key == key) return alert;
    return kUnknownKey;
}

std::string_view answerFor(const WarningAlert& alert, std::int16_t button) {
    // Buttons count from 1 and the array from 0: button 3 of ScrivletAlertSubmitUpdated reads
    // answers[2], "Continue Editing".
    if (button < 1 || button > 3) return {};
    return alert.answers[static_cast<std::size_t>(button - 1)];
}

}  // namespace scrivletlink
