/*
 * Builds a host command for each request, fills the data interfaces it carries, processes it, and
 * reads the answers back from those same interfaces. Values placed before processing act as
 * markers, so a command that writes nothing can be told from one that answered. The save question
 * goes to a utility interface instead and creates no command here.
 */
#include "harness/BridgeRequests.h"

#include "lintel/CmdUtils.h"
#include "lintel/CommandData.h"
#include "lintel/ErrorUtils.h"
#include "lintel/IIntData.h"
#include "lintel/ISVWorkgroupUIUtils.h"
#include "lintel/IWorkflowUI.h"
#include "lintel/IScrivletBridgeSuite.h"
#include "lintel/InterfacePtr.h"

namespace harness {
namespace {

// An answer no alert gives: set before processing, so a command that writes
// none leaves it there.
const wchar_t* const kUnwritten = L"\x1F(unwritten)";

// A command without this interface is left alone, so one request can serve command classes that
// carry different sets of strings.
void setText(ICommand* command, std::uint32_t iid, const std::wstring& value) {
    if (const InterfacePtr<IStringData> data(command, TSIID(iid)); data) data->Set(TSString(value.c_str()));
}

// With no flags requested, the command keeps the ones it was created with.
void setFlags(ICommand* command, const std::optional<std::int32_t>& flags) {
    if (const InterfacePtr<IUIFlagData> data(command, kCommandUIFlagsIID); data && flags) data->Set(*flags);
}

// Data() may be null, which would be undefined behaviour in a std::wstring constructor, so it
// reads as an empty path.
std::wstring pathOf(const BVFile& file) {
    const auto text = file.GetPathText();
    return text.Data() ? text.Data() : L"";
}

// Processes it as the bridge does, leaving the host's error code as it found it.
void process(ICommand* command) {
    CmdUtils::ProcessCommand(command);
    TSSetGlobalErrorCode(kSuccess);
}

}  // namespace

std::string RequestWarning(const WarningRequest& request) {
    const InterfacePtr<ICommand> command(CmdUtils::CreateCommand(ClassID(request.commandClass)));
    // A class that cannot be created gives the same answer as a command that wrote none.
    if (!command) return kNoAnswerWritten;
    setText(command.get(), 0x18F02, request.file);
    setText(command.get(), 0x18F01, request.user);
    setText(command.get(), 0x18F07, request.application);
    setText(command.get(), 0x18F08, request.document);
    setText(command.get(), 0x18F04, request.key);
    setText(command.get(), 0x18F03, kUnwritten);
    setFlags(command.get(), request.uiFlags);
    process(command.get());
    const InterfacePtr<IStringData> answer(command, TSIID(0x18F03));
    // An answer of "" differs from the marker, so it is returned as empty text and not as
    // kNoAnswerWritten.
    if (!answer || answer->Get() == TSString(kUnwritten)) return kNoAnswerWritten;
    return ToUTF8(answer->Get());
}

ExportDialogAnswer RequestExportDialog(const ExportDialogRequest& request) {
    ExportDialogAnswer result;
    const InterfacePtr<ICommand> command(CmdUtils::CreateCommand(ClassID(request.commandClass)));
    if (!command) return result;
    result.made = true;
    const InterfacePtr<IFileData> file(command, kCommandFileIID);
    const InterfacePtr<IScrivletExportFileData> exportFile(command, UseDefaultIID());
    const InterfacePtr<IStringData> storyName(command, TSIID(0x18F03));
    const InterfacePtr<IIntData> fileType(command, kExportFileTypeIID);
    const InterfacePtr<IIntData> choice(command, kExportFormatChoiceIID);
    BVFile proposed;
    proposed.SetTString(request.proposedFile.c_str());
    if (file) file->Set(proposed);
    // Set before processing: a result of -1 means the command chose no file type.
    if (fileType) fileType->Set(-1);
    if (choice && request.formatChoice) choice->Set(*request.formatChoice);
    setFlags(command.get(), request.uiFlags);
    process(command.get());
    // This interface also carried the proposal in, so a command that leaves it untouched returns
    // the proposed path.
    if (file) result.file = pathOf(file->Get());
    if (exportFile) result.exportFile = pathOf(exportFile->GetFile());
    if (storyName) result.storyName = ToUTF8(storyName->Get());
    if (fileType) result.fileType = fileType->Get();
    return result;
}

std::int32_t AskToSaveStories(IDataBase* database, UID document, bool cancelAllowed) {
    const InterfacePtr<ISVWorkgroupUIUtils> utils(
        static_cast<ISVWorkgroupUIUtils*>(UtilsBoss::QueryUtils(kSVWorkgroupUIUtilsIID)));
    // Without the utility interface the result is -1 and nothing is asked.
    return utils ? utils->AskToSaveStories(database, document, cancelAllowed ? kTrue : kFalse) : -1;
}

}  // namespace harness
