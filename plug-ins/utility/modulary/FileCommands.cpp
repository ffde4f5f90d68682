// The commands that read and write files or look at the disk: Import, Write
// Plug-in Set File and Rescan.
#include "ModularyAccess.h"
#include "PluginConfigFile.h"
#include "PluginRules.h"
#include "lintel/CommandData.h"
#include "lintel/ErrorUtils.h"
#include "lintel/ICommand.h"
#include "lintel/IIntData.h"
#include "lintel/ISubject.h"
#include "shell/RegisterImplementation.h"
#include "text/ExportFile.h"
#include "text/TextFile.h"

#include <vector>

using namespace modulary;

namespace {

// Makes a custom set for each set the export file names, disabling in it
// what the file lists under it.
class ImportSink final : public text::ConfigImporterSink {
public:
    explicit ImportSink(IDataBase* database) : database_(database) {}

    // The set's UID is recorded as soon as the set exists, so discard can delete it even if the
    // import breaks off later. Returning false reports that no set could be made.
    bool BeginConfig(const std::string& name) override {
        last_.reset(static_cast<IPluginConfig*>(CreateObject(database_, kCustomSetBoss, kPluginConfigIID)));
        if (!last_) return false;
        last_->SetName(fromCodePage(name));
        created_.push_back(database_->GetUID(last_.get()));
        return true;
    }
    void AddDisabled(std::uint32_t id) override {
        // Entries that come before any set was begun are ignored. Only the id is known from the
        // file, so the name is passed empty.
        if (last_) last_->SetEnabled(PluginID(id), TSString(), kFalse);
    }
    // Lets go of the last set but keeps the UIDs, which the command needs afterwards to append the
    // sets or discard them.
    void Finish(bool) override { last_.reset(); }

    const std::vector<UID>& created() const { return created_; }
    // Takes back every set it made, so a failed import leaves none behind.
    void discard() {
        for (const UID uid : created_) database_->DeleteUID(uid);
        created_.clear();
    }

private:
    IDataBase* database_;
    InterfacePtr<IPluginConfig> last_;
    std::vector<UID> created_;
};

}  // namespace

class ImportConfigCmd final : public Command {
public:
    using Command::Command;

protected:
    // Works in two stages: the file is read into sets that are not yet in the list, then each is
    // named and appended. The list is therefore untouched when the file cannot be read or parsed.
    void Do() override {
        InterfacePtr<IPluginConfigList> list(QuerySetList());
        InterfacePtr<IFileData> file(Boss(), UseDefaultIID());
        IDataBase* database = list ? GetDataBase(list.get()) : nullptr;
        if (!database || !file) {
            TSSetGlobalErrorCode(kFailure);
            return;
        }
        ImportSink sink(database);
        std::string bytes;
        const bool read =
            text::readTextFile(pathOf(file->Get()), &bytes) && text::importExportFile(bytes, sink);
        // A file that parses but names no set counts as a failure too. If parsing stopped after
        // two sets, both are deleted.
        if (!read || sink.created().empty()) {
            sink.discard();
            TSSetGlobalErrorCode(kFailure);
            return;
        }
        for (const UID uid : sink.created()) {
            InterfacePtr<IPluginConfig> set(
                static_cast<IPluginConfig*>(database->Instantiate(uid, kPluginConfigIID)));
            TSString name;
            if (set) set->GetName(&name);
            // Each set is appended before the next one is named, so the name is worked out against
            // a list that already holds the earlier sets of the same file.
            if (set) set->SetName(DuplicateSetName(list.get(), name));
            if (!set || list->Append(set.get()) < 0) {
                sink.discard();
                TSSetGlobalErrorCode(kFailure);
                return;
            }
        }
        // The new sets become the command's item list, where whoever ran the command can find
        // them.
        SetItemList(sink.created().data(), static_cast<std::int32_t>(sink.created().size()));
    }
    // One message is sent on the set list for the whole import; the dialog's observer refills its
    // drop-down on it.
    void DoNotify() override {
        InterfacePtr<ISubject> subject(QuerySetList().get(), UseDefaultIID());
        if (subject) subject->ModelChange(kSetsImportedMessage, kPluginConfigListIID);
    }
    TSString CreateName() override { return translatedKey("Import Plug-in Set"); }
};

class WritePluginConfigFileCmd final : public Command {
public:
    using Command::Command;

protected:
    void Do() override {
        const WriteResult result = WriteConfigFileForCurrentSet();
        // The result's own code is passed on rather than a general failure, so the caller can tell
        // the cause.
        if (result.code != kSuccess) TSSetGlobalErrorCode(result.code);
    }
    TSString CreateName() override { return translatedKey("Write Plug-in Set File"); }
};

class RescanPluginsCmd final : public Command {
public:
    // A rescan refreshes what the repository knows of the disk and edits no set, so the command is
    // kept out of undo.
    explicit RescanPluginsCmd(ITSUnknown* boss) : Command(boss) { SetUndoability(kNoUndo); }

protected:
    void Do() override {
        InterfacePtr<IPluginInfoRepository> repository(QueryRepository());
        InterfacePtr<IIntData> count(Boss(), UseDefaultIID());
        // The count goes back through the command's own integer data, and it is 0 when there is no
        // repository.
        const std::int32_t found = repository ? repository->Rescan() : 0;
        if (count) count->Set(found);
    }
};

REGISTER_IMPLEMENTATION(ImportConfigCmd, 0xB12B, false);
REGISTER_IMPLEMENTATION(WritePluginConfigFileCmd, 0xB12A, false);
REGISTER_IMPLEMENTATION(RescanPluginsCmd, 0xB12C, false);
