/*
 * Builds finished messages from a key and a parameter and shows them as alerts, reducing the
 * two-button questions to a bool.
 */
#include "Prompts.h"

#include "ModularyAccess.h"
#include "lintel/CAlert.h"
#include "lintel/StringUtils.h"

namespace modulary {
namespace {

// The answer is the number of the button, so anything but 1 counts as the second choice.
bool firstChosen(const TSString& message, const char* first, const char* second) {
    return CAlert::ModalAlert(message, TSString::FromUTF8(first), TSString::FromUTF8(second), TSString(), 1, 2) ==
           1;
}

}  // namespace

TSString MessageWith(const char* key, const TSString& parameter) {
    TSString message = translatedKey(key);
    StringUtils::ReplaceStringParameters(&message, userText(parameter));
    // The text now holds the parameter's words and is no longer a key, so it must not be looked up
    // again.
    message.SetTranslatable(kFalse);
    return message;
}

bool AskYesNo(const TSString& message) { return firstChosen(message, "Yes", "No"); }
bool AskOKCancel(const TSString& message) { return firstChosen(message, "OK", "Cancel"); }
void ShowError(const TSString& message) { CAlert::ErrorAlert(message); }
void ShowInformation(const TSString& message) { CAlert::WarningAlert(message); }

}  // namespace modulary
