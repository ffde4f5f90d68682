// The commands that change the workspace's list of sets: New, Delete,
// Duplicate, Select and Rename.
#include "ModularyAccess.h"
#include "lintel/CommandData.h"
#include "lintel/ErrorUtils.h"
#include "lintel/ICommand.h"
#include "lintel/IIntData.h"
#include "lintel/ISubject.h"
#include "shell/RegisterImplementation.h"

using namespace modulary;

namespace {

// Reads the command's data through the given interface. A boss without that interface yields a
// value-initialized result, so a missing integer reads as 0.
template <class Data>
auto commandData(ITSUnknown* boss) {
    InterfacePtr<Data> data(boss, UseDefaultIID());
    return data ? data->Get() : decltype(data->Get()){};
}

void setIndex(ITSUnknown* boss, std::int32_t index) {
    InterfacePtr<IIntData> data(boss, UseDefaultIID());
    if (data) data->Set(index);
}

void tell(ITSUnknown* object, MessageID message, TSIID protocol) {
    InterfacePtr<ISubject> subject(object, UseDefaultIID());
    if (subject) subject->ModelChange(message, protocol);
}

// Looks up the set that the command's UID data refers to. The callers wrap the raw pointer in an
// InterfacePtr, and their Do methods turn null into kFailure.
IPluginConfig* targetSet(ITSUnknown* boss) {
    const UIDRef ref = commandData<IUIDData>(boss);
    return static_cast<IPluginConfig*>(InstantiateFromUIDRef(ref, kPluginConfigIID));
}

// A new set of the command's class in the workspace, appended to the list
// and made the command's item; kInvalidUID when it cannot be made.
InterfacePtr<IPluginConfig> newSet(ITSUnknown* boss, IPluginConfigList* list) {
    ClassID setClass = commandData<IClassIDData>(boss);
    if (setClass == kInvalidClass) setClass = kCustomSetBoss;
    // The set is created in the database that holds the list, which is where appendAsItem later
    // asks for its UID.
    IDataBase* database = GetDataBase(list);
    return InterfacePtr<IPluginConfig>(
        database ? static_cast<IPluginConfig*>(CreateObject(database, setClass, kPluginConfigIID)) : nullptr);
}

// Runs last in New and Duplicate, once the set is named and filled. The index from Append goes
// into the command's integer data and the UID becomes its single item, so both can be read from
// the command afterwards. The database needs no check, because newSet could not have made the set
// without it.
void appendAsItem(Command& command, ITSUnknown* boss, IPluginConfigList* list, IPluginConfig* set) {
    const std::int32_t index = list->Append(set);
    setIndex(boss, index);
    IDataBase* database = GetDataBase(list);
    const UID uid = database->GetUID(set);
    command.SetItemList(&uid, 1);
}

}  // namespace

class NewPluginConfigCmd final : public Command {
public:
    using Command::Command;

protected:
    void Do() override {
        InterfacePtr<IPluginConfigList> list(QuerySetList());
        InterfacePtr<IPluginConfig> set(list ? newSet(Boss(), list.get()) : InterfacePtr<IPluginConfig>());
        if (!set) {
            TSSetGlobalErrorCode(kFailure);
            return;
        }
        set->SetName(userText(commandData<IStringData>(Boss())));
        appendAsItem(*this, Boss(), list.get(), set.get());
    }
    // The temporary from QuerySetList lives until the end of the statement, so the pointer stays
    // valid throughout tell.
    void DoNotify() override { tell(QuerySetList().get(), kSetCreatedMessage, kPluginConfigListIID); }
    TSString CreateName() override { return translatedKey("New Plug-in Set"); }
};

// Removes the set given as the command's first item, then deletes its object. Only a set that
// cannot be instantiated raises an error here; a built-in set, or one not in the list, is left
// alone without one.
class DeletePluginConfigCmd final : public Command {
public:
    using Command::Command;

protected:
    void Do() override {
        InterfacePtr<IPluginConfigList> list(QuerySetList());
        IDataBase* database = list ? GetDataBase(list.get()) : nullptr;
        InterfacePtr<IPluginConfig> set(
            database ? static_cast<IPluginConfig*>(database->Instantiate(GetItem(0), kPluginConfigIID))
                     : nullptr);
        if (!set) {
            TSSetGlobalErrorCode(kFailure);
            return;
        }
        // A built-in set stays, in the list and in the workspace.
        if (set->IsBuiltIn()) return;
        const std::int32_t index = list->IndexOf(GetItem(0));
        if (index < 0 || !list->RemoveAt(index)) return;
        // The list entry is already gone, so the list is not left holding a deleted UID. The local
        // pointer is released before its object is deleted.
        set.reset();
        database->DeleteUID(GetItem(0));
    }
    void DoNotify() override { tell(QuerySetList().get(), kSetDeletedMessage, kPluginConfigListIID); }
    TSString CreateName() override { return translatedKey("Delete Plug-in Set"); }
};

class DupPluginConfigCmd final : public Command {
public:
    using Command::Command;

protected:
    void Do() override {
        InterfacePtr<IPluginConfigList> list(QuerySetList());
        InterfacePtr<IPluginConfig> source(targetSet(Boss()));
        // The source is looked up before anything is created, so a missing source fails without
        // leaving an unlisted set in the database.
        InterfacePtr<IPluginConfig> set(list && source ? newSet(Boss(), list.get())
                                                       : InterfacePtr<IPluginConfig>());
        if (!set) {
            TSSetGlobalErrorCode(kFailure);
            return;
        }
        // The copy disables what the source disables; a built-in source
        // enumerates every plug-in.
        const std::int32_t count = source->CountEntries();
        for (std::int32_t n = 0; n < count; ++n) {
            TSString name;
            const PluginID id = source->GetEntry(n, &name);
            // The state is written for enabled entries too. The copy joins the list only after
            // this loop, when it is complete.
            set->SetEnabled(id, name, source->IsEnabled(id, name));
        }
        set->SetName(userText(commandData<IStringData>(Boss())));
        appendAsItem(*this, Boss(), list.get(), set.get());
    }
    void DoNotify() override { tell(QuerySetList().get(), kSetDuplicatedMessage, kPluginConfigListIID); }
    TSString CreateName() override { return translatedKey("Duplicate Plug-in Set"); }
};

class SelectPluginConfigCmd final : public Command {
public:
    using Command::Command;

protected:
    void Do() override {
        InterfacePtr<IPluginConfigList> list(QuerySetList());
        const std::int32_t index = commandData<IIntData>(Boss());
        // With three sets, indices 0, 1 and 2 pass, while -1 and 3 fail and leave the current set
        // unchanged.
        if (!list || index < 0 || index >= list->Count()) {
            TSSetGlobalErrorCode(kFailure);
            return;
        }
        list->SetCurrent(index);
    }
    void DoNotify() override { tell(QuerySetList().get(), kSetSelectedMessage, kPluginConfigListIID); }
    TSString CreateName() override { return translatedKey("Select Plug-in Set"); }
};

class RenamePluginConfigCmd final : public Command {
public:
    using Command::Command;

protected:
    void Do() override {
        InterfacePtr<IPluginConfig> set(targetSet(Boss()));
        if (!set) {
            TSSetGlobalErrorCode(kFailure);
            return;
        }
        set->SetName(userText(commandData<IStringData>(Boss())));
    }
    void DoNotify() override {
        // Do keeps no pointer, so the set is looked up again. This message goes out on the set
        // itself, while the other commands here notify on the list.
        InterfacePtr<IPluginConfig> set(targetSet(Boss()));
        tell(set.get(), kSetRenamedMessage, kPluginConfigIID);
    }
    TSString CreateName() override { return translatedKey("Rename Plug-in Set"); }
};

REGISTER_IMPLEMENTATION(NewPluginConfigCmd, 0xB11E, false);
REGISTER_IMPLEMENTATION(DeletePluginConfigCmd, 0xB120, false);
REGISTER_IMPLEMENTATION(DupPluginConfigCmd, 0xB122, false);
REGISTER_IMPLEMENTATION(SelectPluginConfigCmd, 0xB124, false);
REGISTER_IMPLEMENTATION(RenamePluginConfigCmd, 0xB128, false);
