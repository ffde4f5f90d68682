// The export dialog command: the bridge asks where a story goes and in which
// of its two formats, and reads back the file, its name and its type.
#include "AlertIds.h"
#include "AlertTexts.h"

#include "lintel/CommandData.h"
#include "lintel/CreateObject.h"
#include "lintel/FileTypes.h"
#include "lintel/ICommand.h"
#include "lintel/IFileDialogs.h"
#include "lintel/IIntData.h"
#include "lintel/IScrivletBridgeSuite.h"
#include "lintel/InterfacePtr.h"
#include "shell/RegisterImplementation.h"

#include <windows.h>
#include <commdlg.h>

using namespace scrivletlink;

namespace {

constexpr std::uint32_t kExportDialogOptions = OFN_NOREADONLYRETURN | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
// Guards the value handed to the dialog: 0x8000 for no read-only return, 0x4 for the hidden
// read-only box and 0x2 for the overwrite prompt add up to 0x8006.
static_assert(kExportDialogOptions == 0x8006);

// The format choices the bridge gives.
constexpr std::int32_t kMarkupOnly = 1;
constexpr std::int32_t kBothFormats = 2;

// The format name is translated for display, while the file type supplies the creator and the
// current extension.
void addFilter(IFileDialog* dialog, const wchar_t* formatName, std::uint32_t fileType) {
    TSString name(formatName);
    name.Translate();
    dialog->AddFilter(name, FileTypeRegistry::GetFileTypeCreator(fileType), 0,
                      FileTypeRegistry::GetCurrentFileTypeExtension(fileType));
}

void addFilters(IFileDialog* dialog, std::int32_t choice) {
    // Markup has to be added before interchange, because chosenFileType reads the chosen filter by
    // its position. Choice 2 adds both, 1 only markup, and another value, such as the 0 of a
    // missing choice, only interchange.
    if (choice == kBothFormats || choice == kMarkupOnly)
        addFilter(dialog, Scrivlet::kScrivletMarkupFormatName, kScrivletMarkupFileType);
    if (choice != kMarkupOnly)
        addFilter(dialog, Scrivlet::kScrivletInterchangeFormatName, kScrivletInterchangeFileType);
}

// The type the chosen file is written in; with both formats offered, the
// filter the user chose says (0 for none of them).
std::uint32_t chosenFileType(std::int32_t choice, std::int32_t filter) {
    // With a single format on offer the filter is not consulted at all. With both, positions count
    // from 0 in the order addFilters added them, so choice 2 with filter 1 gives the interchange
    // type.
    if (choice == kMarkupOnly) return kScrivletMarkupFileType;
    if (choice != kBothFormats) return kScrivletInterchangeFileType;
    if (filter == 0) return kScrivletMarkupFileType;
    if (filter == 1) return kScrivletInterchangeFileType;
    return 0;
}

}  // namespace

class SVBridgeExportDialogCmd final : public Command {
public:
    explicit SVBridgeExportDialogCmd(ITSUnknown* boss) : Command(boss) { SetUndoability(kNoUndo); }

protected:
    void Do() override {
        const InterfacePtr<IUIFlagData> uiFlags(this, kCommandUIFlagsIID);
        // A command without the flag interface counts as one with full user interface and shows
        // the dialog.
        if (uiFlags && uiFlags->Get() != kFullUI) return;
        const InterfacePtr<IFileData> file(this, kCommandFileIID);
        const InterfacePtr<IScrivletExportFileData> exportFile(this, UseDefaultIID());
        const InterfacePtr<IStringData> storyName(this, kExportStoryNameIID);
        // The three outputs are checked before the dialog opens, so the user is not asked for a
        // file that could not be reported back.
        if (!file || !exportFile || !storyName) return;
        const InterfacePtr<IIntData> formatChoice(this, kExportFormatChoiceIID);
        const std::int32_t choice = formatChoice ? formatChoice->Get() : 0;

        const InterfacePtr<ISaveFileDialog> dialog(CreateObject<ISaveFileDialog>(kSaveFileDialogBoss));
        if (!dialog) return;
        addFilters(dialog.get(), choice);
        dialog->SetOptions(kExportDialogOptions);
        // The path the caller put into the file data is the dialog's proposal; the same data
        // carries the chosen file back.
        dialog->SetDefaultFile(TSString(file->Get().GetPathText().Data()));
        SysFileList chosen;
        // Cancelling leaves the data as the caller set it, so the proposed file is still there
        // afterwards and does not prove a choice.
        if (!dialog->DoDialog(&chosen, translatedKey("Export Scrivlet Story")) || chosen.Length() == 0) return;

        const BVFile target = chosen.GetNthFile(0);
        file->Set(target);
        exportFile->SetFile(target);
        // The name is derived from the file just set, so SetFile has to come first.
        storyName->Set(exportFile->GetName());
        // The type is optional output: without this interface the file and the name are still
        // reported.
        if (const InterfacePtr<IIntData> fileType(this, kExportFileTypeIID); fileType)
            fileType->Set(static_cast<std::int32_t>(chosenFileType(choice, dialog->GetChosenFilter())));
    }
    TSString CreateName() override { return TSString(L"Create Export Scrivlet Story"); }
};

REGISTER_IMPLEMENTATION(SVBridgeExportDialogCmd, 0x18F09, false);
