// The warning command: the bridge names an alert by its key and the parties
// of a conflict, and reads back the untranslated label of the answer.
#include "AlertIds.h"
#include "AlertTexts.h"
#include "WarningAlerts.h"

#include "lintel/CAlert.h"
#include "lintel/CommandData.h"
#include "lintel/ICommand.h"
#include "lintel/InterfacePtr.h"
#include "lintel/StringUtils.h"
#include "shell/RegisterImplementation.h"

#include <array>

using namespace scrivletlink;

namespace {

// The texts the bridge gave, as the parameters ^1 to ^7 take them.
struct Parties {
    TSString name, user, application, document;

    const TSString* byLetter(char letter) const {
        switch (letter) {
        case 'N': return &name;
        case 'U': return &user;
        case 'A': return &application;
        case 'D': return &document;
        default: return nullptr;
        }
    }
};

TSString alertMessage(const WarningAlert& alert, const Parties& parties) {
    const bool named = !parties.application.IsEmpty() && !parties.document.IsEmpty();
    const std::string_view key = named && !alert.longKey.empty() ? alert.longKey : alert.key;
    TSString message = translatedKey(key);
    const TSString none;
    std::array<const TSString*, 7> parameters;
    parameters.fill(&none);
    for (std::size_t i = 0; i < alert.parameters.size() && i < parameters.size(); ++i)
        if (const TSString* text = parties.byLetter(alert.parameters[i])) parameters[i] = text;
    StringUtils::ReplaceStringParameters(&message, parameters.data(), static_cast<std::int32_t>(parameters.size()));
    return message;
}

// The button the user chose; the alert's default without a user interface.
std::int16_t chooseButton(const WarningAlert& alert, const TSString& message, std::int32_t uiMode) {
    if (uiMode != kFullUI) return alert.defaultButton;
    switch (alert.style) {
    case AlertStyle::kModal:
        return CAlert::ModalAlert(message, keyText(alert.buttons[0]), keyText(alert.buttons[1]),
                                  keyText(alert.buttons[2]), alert.defaultButton, 2);
    case AlertStyle::kWarning:
        return CAlert::WarningAlert(message);
    case AlertStyle::kUndoWarning:
        return CAlert::WarningAlertWithDontShowAgain(kNoUndoAlertID, message, 1, 2, TSString(), TSString(),
                                                     TSString(), alert.defaultButton);
    }
    return 0;
}

}  // namespace

class SVBridgeWarningCmd final : public Command {
public:
    explicit SVBridgeWarningCmd(ITSUnknown* boss) : Command(boss) { SetUndoability(kNoUndo); }

protected:
    void Do() override {
        const InterfacePtr<IStringData> fileName(this, kStoryFileNameIID), user(this, kOtherUserNameIID),
            application(this, kOtherApplicationNameIID), document(this, kOtherDocumentNameIID),
            key(this, kAlertKeyIID), answer(this, kAnswerIID);
        if (!fileName || !user || !application || !document || !key || !answer) return;
        // Without a file there is nothing to ask about, but the bridge still
        // reads an answer, and must not find the one a previous run left.
        const Parties parties{userText(fileName->Get()), userText(user->Get()), userText(application->Get()),
                              userText(document->Get())};
        if (parties.name.IsEmpty()) {
            answer->Set(TSString());
            return;
        }
        const InterfacePtr<IUIFlagData> uiFlags(this, kCommandUIFlagsIID);
        const std::int32_t uiMode = uiFlags ? uiFlags->Get() : kFullUI;
        const WarningAlert& alert = warningAlertFor(ToUTF8(key->Get()));
        const TSString message = alertMessage(alert, parties);
        answer->Set(keyText(answerFor(alert, chooseButton(alert, message, uiMode))));
    }
    TSString CreateName() override { return TSString(L"Create Scrivlet Warning"); }
};

REGISTER_IMPLEMENTATION(SVBridgeWarningCmd, 0x18F02, false);
