// The Open File panel's browse button: a press asks the host's open-file
// dialog for a file, and the chosen file's path goes into the path field as if
// typed, so the panel writes it into the action. A cancelled dialog changes
// nothing. The button keeps the creator and type codes its view gives it;
// the dialog offers every file and does not use them.
#include "FormFieldUIUtils.h"
#include "lintel/CreateObject.h"
#include "lintel/IFileDialogs.h"
#include "lintel/ITSStream.h"
#include "shell/RegisterImplementation.h"
#include "trellis/CObserver.h"
#include "trellis/IControlData.h"

#include <cstdint>

namespace {

constexpr WidgetID kPathField = 0x15966;
constexpr ClassID kOpenFileDialogBoss{0xE11};
// Win32's OFN_HIDEREADONLY: the read-only box is not offered.
constexpr std::uint32_t kDialogOptions = 4;

class OpenFileBrowseObserver final : public CObserver {
public:
    using CObserver::CObserver;

    void AutoAttach() override { AttachToWidget(kInvalidWidgetID, kButtonProtocol); }
    void AutoDetach() override { DetachFromWidget(kInvalidWidgetID, kButtonProtocol); }
    void Update(MessageID change, ISubject*, TSIID protocol, void*) override {
        if (protocol == kButtonProtocol && change == kTurnedOnMessage) chooseFile();
    }
    void ReadWrite(ITSStream* stream, ImplementationID) {
        stream->XferInt32(creator_);
        stream->XferInt32(type_);
    }

private:
    void chooseFile() const {
        const InterfacePtr<IOpenFileDialog> dialog(CreateObject<IOpenFileDialog>(kOpenFileDialogBoss));
        const auto path = knobwell::QueryRelatedWidget<ITextControlData>(Boss(), kPathField);
        if (!dialog || !path) return;
        dialog->SetOptions(kDialogOptions);
        SysFileList chosen;
        if (!dialog->DoDialog(&chosen, Translated("$$$/Dialog/Behaviors/OpenFile/Select File to be Opened")) ||
            chosen.Length() == 0)
            return;
        TSString file(chosen.GetNthFile(0).GetPathText().Data());
        file.SetTranslatable(kFalse);
        path->SetString(file, kTrue, kTrue);
    }

    std::int32_t creator_ = 0;
    std::int32_t type_ = 0x50444620;  // "PDF "
};

}  // namespace

REGISTER_IMPLEMENTATION(OpenFileBrowseObserver, 0x159EB, true);
