#pragma once

// The alerts the warning command shows for the bridge's keys: the message,
// its parameters, the buttons and the answer each button gives back.
#include <array>
#include <cstdint>
#include <string_view>

namespace scrivletlink {

enum class AlertStyle {
    kModal,         // up to three buttons; answers by the button chosen
    kWarning,       // the host's warning with one button; the answer stays empty
    kUndoWarning,   // the host's warning that may be silenced, "OK" and "Cancel"
};

struct WarningAlert {
    std::string_view key;
    // The message when both the application and the document are named; empty for none.
    std::string_view longKey;
    // What ^1, ^2, … stand for: N the story file name, U the user, A the
    // application, D the document; parameters past the end are empty.
    std::string_view parameters;
    AlertStyle style = AlertStyle::kModal;
    std::array<std::string_view, 3> buttons;
    std::int16_t defaultButton = 1;
    std::array<std::string_view, 3> answers;
};

// The alert for a key, compared untranslated; a key the table lacks gets the
// permission-denied warning with the file and user names.
const WarningAlert& warningAlertFor(std::string_view key);

// The answer a button gives; empty for a button the alert does not have.
std::string_view answerFor(const WarningAlert& alert, std::int16_t button);

}  // namespace scrivletlink
