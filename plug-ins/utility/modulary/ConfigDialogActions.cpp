/*
 * Carries out the plug-in set dialog's buttons and the import of a set file. Perform picks a local
 * function, which asks the user for a name, a confirmation or a file before it acts. Creating,
 * deleting, duplicating and renaming pass their command's result to KeepSessionGoing, so a failure
 * does not stay behind as the global error. An import first reads the file just for its set names,
 * then deletes the sets it replaces and imports the new ones in a single abortable sequence.
 */
#include "ConfigDialogActions.h"

#include "ModularyAccess.h"
#include "PluginConfigFile.h"
#include "PluginInfoDialog.h"
#include "PluginRules.h"
#include "Prompts.h"
#include "SetCommands.h"
#include "SetNameDialog.h"
#include "lintel/CmdUtils.h"
#include "lintel/CommandData.h"
#include "lintel/CreateObject.h"
#include "lintel/ErrorUtils.h"
#include "lintel/FileUtils.h"
#include "lintel/IFileDialogs.h"
#include "modulary/ConfigDialogIDs.h"
#include "modulary/ModularyIDs.h"
#include "text/ExportFile.h"
#include "text/TextFile.h"
#include "trellis/ActionManager.h"

#include <vector>

namespace modulary {
namespace {

// Only the names: nothing is made while the file is screened.
class PreScreenImportSink final : public text::ConfigImporterSink {
public:
    bool BeginConfig(const std::string& name) override {
        // Converted from the file's code page so that the names can be looked up in the set list.
        // Repeated names are kept.
        names.push_back(fromCodePage(name));
        return true;
    }
    void AddDisabled(std::uint32_t) override {}
    void Finish(bool) override {}

    std::vector<TSString> names;
};

void newSet() {
    const auto list = QuerySetList();
    if (!list) return;
    TSString name = UniqueSetName(list.get(), "New Set ^1");
    if (AskSetName(TSString(L"New Plug-in Set"), &name))
        KeepSessionGoing(CreateSetAndSelect(name, kCustomSetBoss));
}

// The parameter only guards against built-in sets. What is deleted is the set at the list's
// current index, so the caller must pass that same set.
void deleteSet(IPluginConfig* current) {
    const auto list = QuerySetList();
    if (!list || !AskOKCancel(translatedKey("Delete this set?"))) return;
    if (current && !current->IsBuiltIn()) KeepSessionGoing(DeleteSetAndReselect(list->GetCurrentIndex()));
}

// There is no built-in test here, unlike in renameSet: a built-in set may be duplicated, and the
// copy is made as a custom set.
void duplicateSet(IPluginConfig* current) {
    const auto list = QuerySetList();
    if (!list || !current) return;
    TSString name = DuplicateSetName(list.get(), SetNameOf(current));
    if (AskSetName(TSString(L"Duplicate Plug-in Set"), &name))
        KeepSessionGoing(DuplicateSetAndSelect(name, current, kCustomSetBoss));
}

// The filter of both file dialogs: the host's type of exported sets.
void addSetsFileFilter(IFileDialog* dialog) {
    FileTypeInfo info;
    FileUtils::GetFileTypeInfo(kPlugInSetFileType, &info);
    dialog->AddFilter(translatedKey("Modulary-Import Files family"), info.creator, info.type,
                      userText(TSString(info.extension)));
}

void importSets() {
    const InterfacePtr<IOpenFileDialog> dialog(CreateObject<IOpenFileDialog>(kImportOpenDialogBoss));
    if (!dialog) return;
    addSetsFileFilter(dialog.get());
    SysFileList chosen;
    if (dialog->DoDialog(&chosen, translatedKey("Import Plug-in Set")) && chosen.Length() > 0)
        ImportReplacingSets(chosen.GetNthFile(0));
}

// The current set, or with the dialog's box ticked every custom set.
void exportSets(IPluginConfig* current) {
    if (!current) return;
    const InterfacePtr<ISaveFileDialog> dialog(CreateObject<ISaveFileDialog>(kExportSaveDialogBoss));
    if (!dialog) return;
    const InterfacePtr<IBoolData> everySet(dialog, kExportAllSetsIID);
    // Cleared before the dialog opens, so exporting every set has to be ticked each time.
    if (everySet) everySet->Set(kFalse);
    dialog->SetDefaultFile(SetNameOf(current));
    addSetsFileFilter(dialog.get());
    SysFileList chosen;
    if (!dialog->DoDialog(&chosen, translatedKey("Export Plug-in Set")) || chosen.Length() == 0) return;
    // The second argument is true for the current set only. A ticked box gives false; an unticked
    // box, or a dialog without the flag, gives true. The parameter current just supplies the
    // suggested file name.
    if (!ExportConfigs(pathOf(chosen.GetNthFile(0)), !(everySet && everySet->Get())))
        ShowError(translatedKey("Modulary-Bad write"));
}

void renameSet(IPluginConfig* current) {
    // Refused before the user is asked, because SetName on a built-in set does nothing.
    if (!current || current->IsBuiltIn()) return;
    TSString name = SetNameOf(current);
    if (AskSetName(TSString(L"Rename Plug-in Set"), &name)) KeepSessionGoing(RenameSet(name, current));
}

}  // namespace

void KeepSessionGoing(ErrorCode result) {
    // A success leaves the global error code alone, so an error set elsewhere is not wiped.
    if (result != kSuccess) TSSetGlobalErrorCode(kSuccess);
}

bool IsAltHeldForPluginList() { return IsOptionAltKeyPressed() != kFalse; }

std::wstring DefaultPluginListPath() {
    std::wstring folder = pathOf(FileUtils::GetApplicationFolder());
    if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
    return folder + translatedKey("Default Plug-in List Name").GrabTString() + L".csv";
}

// The set functions that receive current test it for null themselves. An unknown button does
// nothing.
void ConfigDialogActions::Perform(WidgetID button) {
    switch (button) {
    case kNewButton:
        return newSet();
    case kDeleteButton:
        return deleteSet(current);
    case kDuplicateButton:
        return duplicateSet(current);
    case kRenameButton:
        return renameSet(current);
    case kImportButton:
        return importSets();
    case kExportButton:
        return exportSets(current);
    case kShowInfoButton:
        if (selected != kInvalidPlugin) ShowPluginInfo(selected, current);
        return;
    default:
        return;
    }
}

// False covers both a failed rescan and one that found nothing. The result is kept in a local
// because KeepSessionGoing clears the global error.
bool ConfigDialogActions::Rescan() {
    std::int32_t found = 0;
    const ErrorCode result = RescanPlugins(&found);
    KeepSessionGoing(result);
    return result == kSuccess && found > 0;
}

void ConfigDialogActions::SavePluginList() { WritePluginList(DefaultPluginListPath()); }

void ImportReplacingSets(const BVFile& file) {
    const auto list = QuerySetList();
    if (!list) return;
    std::string bytes;
    PreScreenImportSink screen;
    // An unreadable file, an invalid export and one without sets all end here with the same
    // message, before any set is touched.
    if (!text::readTextFile(pathOf(file), &bytes) || !text::importExportFile(bytes, screen) ||
        screen.names.empty()) {
        ShowError(translatedKey("Modulary-Null import"));
        return;
    }
    std::vector<TSString> replaced;
    TSString joined;
    for (const TSString& name : screen.names) {
        const InterfacePtr<IPluginConfig> existing(list->FindByName(name));
        // A built-in set is never replaced: the import names its copy apart.
        if (!existing || existing->IsBuiltIn()) continue;
        if (!replaced.empty()) joined.Append(L" ");
        joined.Append(name);
        replaced.push_back(name);
    }
    // If no custom set shares a name with the file, the import goes ahead without a question.
    if (!replaced.empty() && !AskYesNo(MessageWith("Modulary-Replace config", joined))) return;
    ICommandSequence* sequence = CmdUtils::BeginAbortableCmdSeq();
    if (!sequence) return;
    sequence->SetName(translatedKey("Import Plug-in Set"));
    ErrorCode result = kSuccess;
    for (const TSString& name : replaced) {
        const InterfacePtr<IPluginConfig> existing(list->FindByName(name));
        // A name that the file lists twice is in replaced twice, and its set may be gone by the
        // second turn.
        if (!existing) continue;
        std::int32_t index = -1;
        // The index is searched anew for each name, as a deletion can shift the others: with sets
        // at 3 and 5, deleting 3 moves the second to 4.
        for (std::int32_t n = 0; n < list->Count() && index < 0; ++n) {
            const InterfacePtr<IPluginConfig> set(list->GetConfig(n));
            if (set.get() == existing.get()) index = n;
        }
        if (index < 0) continue;
        result = DeleteSetAndReselect(index);
        if (result != kSuccess) break;
    }
    // Runs only when every deletion succeeded; a failed one goes straight to the rollback.
    if (result == kSuccess) result = ImportSetsAndSelect(file);
    if (result != kSuccess) {
        // The file changed or vanished since it was screened: nothing is lost.
        sequence->Abort();
        // The abort has undone the deletions, so the error is cleared for the session to go on.
        // The sequence must still be ended on this path, as on the successful one.
        TSSetGlobalErrorCode(kSuccess);
        CmdUtils::EndCommandSequence(sequence);
        ShowError(translatedKey("Modulary-Null import"));
        return;
    }
    CmdUtils::EndCommandSequence(sequence);
}

}  // namespace modulary
