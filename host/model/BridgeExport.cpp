/*
 * Exports a list of stories by handing them to a registered export provider that accepts them in
 * the wanted format, markup or interchange. The entry point first turns away an empty list and a
 * database without a store, then takes the caller's file or runs the export dialog command, whose
 * file and type data say where and how to write. Both ways end in the same search through the
 * providers. The stories travel there in a target object, so the user's selection plays no part in
 * what this code asks for.
 */
#include "BridgeExport.h"

#include "BridgeModelIDs.h"
#include "BridgeStoryFiles.h"
#include "ModelPart.h"
#include "WorkflowModel.h"
#include "lintel/CmdUtils.h"
#include "lintel/CommandData.h"
#include "lintel/ErrorUtils.h"
#include "lintel/FileTypes.h"
#include "lintel/ICommand.h"
#include "lintel/IExportProvider.h"
#include "lintel/IIntData.h"
#include "lintel/ISelection.h"
#include "lintel/IServiceRegistry.h"
#include "lintel/IWorkflowUI.h"
#include "lintel/ISession.h"

#include <cwctype>

namespace model {
namespace {

// The workflow plug-in's export dialog command and the data it carries, by
// the host's numbers.
constexpr ClassID kExportDialogCmdBoss{0x18F04};
constexpr std::int32_t kMarkupOnly = 1;
constexpr std::int32_t kBothFormats = 2;

std::wstring pathOf(const BVFile& file) {
    const auto text = file.GetPathText();
    return std::wstring(text.Data(), text.UnitLength());
}

BVFile fileAt(const std::wstring& path) { return BVFile(BVPath(path.c_str())); }

std::wstring extensionOf(bool markup) {
    return ToWide(FileTypeRegistry::GetCurrentFileTypeExtension(markup ? kScrivletMarkupFileType
                                                                       : kScrivletInterchangeFileType));
}

TSString formatName(bool markup) {
    return TSString(markup ? Scrivlet::kScrivletMarkupFormatName : Scrivlet::kScrivletInterchangeFormatName);
}

// Both arguments are copies, so they can be lowered in place. Characters are folded one at a time
// by the C locale's rules.
bool sameText(std::wstring a, std::wstring b) {
    for (auto* text : {&a, &b})
        for (wchar_t& c : *text) c = static_cast<wchar_t>(std::towlower(c));
    return a == b;
}

// Only the text after the last dot counts, in either case: with the extension xstx, "a.XSTX" is
// markup while "a.xstx.txt" and a name without a dot are not.
bool markupFileName(const std::wstring& path) {
    const std::wstring name = fileNameOf(path);
    const std::size_t dot = name.rfind(L'.');
    return dot != std::wstring::npos && sameText(name.substr(dot + 1), extensionOf(true));
}

// Choice 1 gives markup even for "plain.icsx". Choice 2 gives markup for "chosen.xstx" and
// interchange for a name without an extension. Choice 0 gives interchange whatever the name.
bool markupFor(const std::wstring& path, std::int32_t compatibility) {
    if (compatibility == kMarkupOnly) return true;
    return compatibility == kBothFormats && markupFileName(path);
}

// The exporters are told which stories to export by a target naming them.
InterfacePtr<IAttributeTarget> storyTarget(const BridgeStoryList& stories) {
    InterfacePtr<IAttributeTarget> target(CreateObject<IAttributeTarget>(kSelectionTargetBoss));
    if (target)
        target->Set(stories.database, stories.stories.data(), static_cast<std::int32_t>(stories.stories.size()));
    return target;
}

ErrorCode exportToFile(const BridgeStoryList& stories, const BVFile& file, bool markup) {
    const InterfacePtr<IServiceRegistry> registry(GetExecutionContextSession(), IServiceRegistry::kDefaultIID);
    const auto target = storyTarget(stories);
    if (!registry || !target) return kFailure;
    const TSString format = formatName(markup);
    const std::int32_t count = registry->GetServiceProviderCount(kExportProviderService);
    for (std::int32_t i = 0; i < count; ++i) {
        const InterfacePtr<ITSUnknown> provider(registry->QueryNthServiceProvider(kExportProviderService, i));
        const InterfacePtr<IExportProvider> exporter(provider, kExportProviderIID);
        // The first provider that takes the format for this target settles the matter: its result
        // is returned even when it is a failure, and no later provider is tried.
        if (exporter && exporter->CanExportThisFormat(stories.database, target.get(), format))
            return exporter->ExportToFile(file, stories.database, target.get(), format, kExportNoUI);
    }
    // Reached when no provider accepts the target, for instance when none of its stories is
    // managed.
    return kFailure;
}

// The first story's file name with the format's extension, beside it.
std::wstring proposedFile(const BridgeStoryList& stories, bool markup) {
    DocumentStore* store = storeOf(stories.database);
    const WorkflowRecord* record =
        store && !stories.stories.empty() ? managedRecord(store->state(), stories.stories.front()) : nullptr;
    const LinkRecord* link = record ? storyLinkRecord(store->state(), record->link) : nullptr;
    // Only the first story is looked at. If it is unmanaged or has no link the answer is empty,
    // and the caller fails before the dialog runs.
    if (!link) return {};
    const std::wstring path = storyFileOf(*link);
    std::wstring name = fileNameOf(path);
    // Lead.txt is cut to Lead and becomes Lead.icsx or Lead.xstx. A name whose only dot comes
    // first is kept whole, as cutting there would leave nothing.
    if (const std::size_t dot = name.rfind(L'.'); dot != std::wstring::npos && dot > 0) name.resize(dot);
    return folderOf(path) + L"\\" + name + L"." + extensionOf(markup);
}

ErrorCode exportThroughDialog(const BridgeStoryList& stories, std::int32_t compatibility) {
    const InterfacePtr<ICommand> dialog(CmdUtils::CreateCommand(kExportDialogCmdBoss));
    const InterfacePtr<IFileData> chosen(dialog.get(), kCommandFileIID);
    // Choice 2 proposes the interchange extension, because only choice 1 counts as markup here.
    const std::wstring proposed = proposedFile(stories, compatibility == kMarkupOnly);
    if (!dialog || !chosen || proposed.empty()) return kFailure;
    if (const InterfacePtr<IUIFlagData> flags(dialog.get(), kCommandUIFlagsIID); flags) flags->Set(kFullUI);
    if (const InterfacePtr<IIntData> choice(dialog.get(), kExportFormatChoiceIID); choice) choice->Set(compatibility);
    // The proposal must go in before the command runs; afterwards the same path is compared with
    // what the dialog left, to tell a choice from a cancel.
    chosen->Set(fileAt(proposed));
    if (CmdUtils::ProcessCommand(dialog.get()) != kSuccess) return kFailure;
    // A dialog that was accepted names the file in the bridge's export-file
    // data too; one that was cancelled changed nothing.
    const InterfacePtr<IScrivletExportFileData> accepted(dialog.get(), kScrivletExportFileDataIID);
    const BVFile file = chosen->Get();
    // Either sign is enough: a file in the bridge's own data, or a command file that differs from
    // the proposal. The first is what tells an accepted but unchanged proposal from a cancel.
    const bool taken = (accepted && !accepted->GetFile().IsEmpty()) || file != fileAt(proposed);
    if (!taken || file.IsEmpty()) return kBridgeExportCancelled;
    const InterfacePtr<IIntData> type(dialog.get(), kExportFileTypeIID);
    // The type the dialog left outranks both the choice and the extension, and any type but
    // markup, 0 included, means interchange. The extension is consulted only when the command
    // carries no type data.
    const bool markup = type ? type->Get() == static_cast<std::int32_t>(kScrivletMarkupFileType)
                             : markupFor(pathOf(file), compatibility);
    return exportToFile(stories, file, markup);
}

}  // namespace

ErrorCode exportBridgeStories(const BridgeStoryList& stories, const BVFile* file, std::int32_t compatibility) {
    const GlobalErrorStatePreserver preserved;
    if (!storeOf(stories.database) || stories.stories.empty()) return kFailure;
    if (!file) return exportThroughDialog(stories, compatibility);
    return exportToFile(stories, *file, markupFor(pathOf(*file), compatibility));
}

}  // namespace model
