// The save alert: whether to save a document's changes (or its stories, when
// the workflow is at work on it) before it closes.
#include "AlertTexts.h"

#include "lintel/CAlert.h"
#include "lintel/CTSUnknown.h"
#include "lintel/CommandData.h"
#include "lintel/IWorkflowUI.h"
#include "lintel/InterfacePtr.h"
#include "lintel/StringUtils.h"
#include "shell/RegisterImplementation.h"

using namespace scrivletlink;

namespace {

// "SaveStoriesAlert" only while the workflow flag of the document says no.
const char* saveAlertKey(IDataBase* document) {
    const InterfacePtr<IDocumentWorkflowFlag> flag(
        static_cast<IDocumentWorkflowFlag*>(
            document ? document->Instantiate(document->GetRootUID(), IDocumentWorkflowFlag::kDefaultIID) : nullptr));
    return !flag || flag->Get() ? "SaveChangesAlert" : "SaveStoriesAlert";
}

std::int32_t answerOf(std::int16_t button) {
    if (button == 1) return kSaveAlertSave;
    if (button == 2) return kSaveAlertDontSave;
    return kSaveAlertCancel;
}

}  // namespace

class ScrivletSaveAlertService final : public CTSUnknown<IAMUIService> {
public:
    using CTSUnknown::CTSUnknown;

    std::int32_t Run(IDataBase* document) override {
        const InterfacePtr<IKeyedData> data(this, kSaveAlertNameKeyIID);
        if (!data) return 1;
        TSString name;
        data->GetString(kSaveAlertNameKey, &name);
        TSString message = translatedKey(saveAlertKey(document));
        StringUtils::ReplaceStringParameters(&message, userText(name));
        // Without word on Cancel the close cannot be called off.
        const InterfacePtr<IBoolData> cancelAllowed(this, kSaveAlertCancelIID);
        const bool withCancel = cancelAllowed && cancelAllowed->Get();
        const std::int16_t button = CAlert::ModalAlert(message, keyText("Yes"), keyText("No"),
                                                       withCancel ? keyText("Cancel") : TSString(), 1, 2);
        data->SetInt(kSaveAlertAnswerKey, answerOf(button));
        return 0;
    }
};

REGISTER_IMPLEMENTATION(ScrivletSaveAlertService, 0x18F19, false);
