/*
 * Builds and sends the notice that text frames came or went. A deletion's frames are packed as the
 * item list of a command object that is not run; the document's root subject then passes it to
 * observers as the changer. Observers can thus read made and deleted frames alike, as items of a
 * command.
 */
#include "FrameChanges.h"

#include "ModelIDs.h"
#include "ModelRegistration.h"
#include "lintel/CreateObject.h"
#include "lintel/ICommandState.h"
#include "lintel/ISubject.h"

namespace model {
namespace {

// Never processed: it only names what another command deleted.
class DeletedFramesCommand final : public Command {
public:
    // Marked as not undoable, since the deleting command owns the undo.
    explicit DeletedFramesCommand(ITSUnknown* boss) : Command(boss) { SetUndoability(kNoUndo); }

protected:
    void Do() override {}
    TSString CreateName() override { return TSString(L"Delete Frames"); }
};

// Made only after the deletion was done, so never pending.
class DeletedFramesState final : public CTSUnknown<ICommandState> {
public:
    using CTSUnknown::CTSUnknown;
    bool16 IsPending() const override { return kFalse; }
};

}  // namespace

InterfacePtr<ICommand> makeDeletedFramesChanger(IDataBase* database, const std::vector<UID>& frames) {
    InterfacePtr<ICommand> changer(static_cast<ICommand*>(CreateObject(kDeletedFramesBoss, kCommandIID)));
    // A null result can go straight to tellFrameChange, which ignores it.
    if (!changer) return changer;
    changer->SetTarget(database);
    changer->SetItemList(frames.data(), static_cast<std::int32_t>(frames.size()));
    return changer;
}

void tellFrameChange(IDataBase* database, MessageID change, ICommand* changer) {
    // An empty changer is not told, so a deletion that took no text frames stays silent.
    if (!database || !changer || changer->GetItemCount() == 0) return;
    InterfacePtr<ISubject> subject(static_cast<ISubject*>(database->Instantiate(kRootUID, kSubjectIID)));
    if (subject) subject->ModelChange(change, kFrameChangeProtocol, changer);
}

bool registerDeletedFramesChanger() {
    // Both implementations are registered before the class that refers to them; the first failure
    // stops the chain and returns false.
    return registerPart<DeletedFramesCommand>(kDeletedFramesCommandImpl) &&
           registerPart<DeletedFramesState>(kDeletedFramesStateImpl) &&
           defineClass(kDeletedFramesBoss,
                       {{kCommandIID, kDeletedFramesCommandImpl}, {kCommandStateIID, kDeletedFramesStateImpl}});
}

}  // namespace model
