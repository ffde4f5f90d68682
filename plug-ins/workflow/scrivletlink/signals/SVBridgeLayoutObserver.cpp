// The layout's watch on its document: changes to text frames, frame contents
// and assignments turn into the plug-in's layout signal or an adornment refresh.
#include "ScrivletIds.h"
#include "SignalRaising.h"
#include "WorkflowLookups.h"

#include "lintel/CTSUnknown.h"
#include "lintel/IAssignments.h"
#include "lintel/IDocument.h"
#include "lintel/IDocumentList.h"
#include "lintel/IItemRelation.h"
#include "lintel/ILayoutAction.h"
#include "lintel/ISVWorkgroupUIUtils.h"
#include "lintel/ISelection.h"
#include "lintel/ISession.h"
#include "lintel/ISubject.h"
#include "lintel/ITextModel.h"
#include "shell/RegisterImplementation.h"

using namespace scrivletlink;

namespace {

constexpr TSIID kObserverOnLayoutIID{kLayoutObserverIID};
constexpr TSIID kProtocols[] = {kFrameListIID, kFrameContentProtocol, kAssignmentProtocol};

// Whether the database is still an open document's (a closed one took its subject along).
bool isOpenDocument(IDataBase* database) {
    InterfacePtr<IDocumentList> documents(GetExecutionContextSession(), UseDefaultIID());
    for (std::int32_t i = 0; database && documents && i < documents->GetDocumentCount(); ++i) {
        InterfacePtr<IDocument> document(documents->QueryNthDocument(i));
        if (document && GetDataBase(document.get()) == database) return true;
    }
    return false;
}

InterfacePtr<ISubject> documentSubject(IDataBase* database) {
    return InterfacePtr<ISubject>(
        database ? static_cast<ISubject*>(database->Instantiate(database->GetRootUID(), kSubjectIID)) : nullptr);
}

std::vector<UID> itemsOf(ICommand* command) {
    std::vector<UID> items;
    for (std::int32_t i = 0; command && i < command->GetItemCount(); ++i) items.push_back(command->GetItem(i));
    return items;
}

}  // namespace

class SVBridgeLayoutObserver final : public CTSUnknown<IObserver> {
public:
    using CTSUnknown::CTSUnknown;
    // The view's own subject goes with the view; only the document's is left to leave.
    ~SVBridgeLayoutObserver() { watch(nullptr); }

    // Watches the document the layout shows until the layout closes. This
    // host's one layout view shows whichever document is in front, so the
    // watch moves with the view's selection to the document it is on.
    void AutoAttach() override {
        AutoDetach();
        if (InterfacePtr<ISubject> view(Boss(), kSubjectIID); view) view->AttachObserver(this, kActiveSelectionIID);
        watchFrontDocument();
    }
    void AutoDetach() override {
        if (InterfacePtr<ISubject> view(Boss(), kSubjectIID); view) view->DetachObserver(this, kActiveSelectionIID);
        watch(nullptr);
    }

    void Update(MessageID change, ISubject*, TSIID protocol, void* changedBy) override {
        if (protocol == kActiveSelectionIID) {
            if (change == kSelectionChangedMessage) watchFrontDocument();
            return;
        }
        auto* command = static_cast<ICommand*>(changedBy);
        const std::uint32_t kind = change.Get();
        if (protocol == kFrameListIID && (kind == 0x213 || kind == 0x204)) {
            if (commandDone(command)) raiseLayoutSignal(ClassID(kind), targetOf(command), itemsOf(command));
        } else if (protocol == kFrameContentProtocol && kind == 0x2C01) {
            if (commandDone(command)) raiseFrameContents(command);
        } else if (protocol == kFrameContentProtocol && kind == 0x22D) {
            raiseManagedItems(command);
        } else if (protocol == kAssignmentProtocol && (kind == 0x1BE4A || kind == 0x1BE4C || kind == 0x1BE4D)) {
            if (command) refreshAssignmentStories(command);
        }
    }

private:
    void watchFrontDocument() {
        const auto layout = queryUtils<ILayoutUtils>();
        InterfacePtr<ITSUnknown> document(layout ? layout->QueryFrontDocument() : nullptr);
        watch(document ? GetDataBase(document.get()) : nullptr);
    }

    // A document opened in a closed one's place may have its address: the
    // watch is put on again whenever it is asked for, once per protocol.
    void watch(IDataBase* database) {
        if (database_ != database && isOpenDocument(database_)) {
            if (const auto subject = documentSubject(database_))
                for (TSIID protocol : kProtocols) subject->DetachObserver(this, protocol);
        }
        database_ = database;
        if (const auto subject = documentSubject(database_))
            for (TSIID protocol : kProtocols)
                if (!subject->IsAttached(this, protocol)) subject->AttachObserver(this, protocol);
    }

    IDataBase* targetOf(ICommand* command) const {
        return command && command->GetTarget() ? command->GetTarget() : database_;
    }

    // The text frames whose items' contents changed, as the content's object.
    void raiseFrameContents(ICommand* command) {
        IDataBase* database = targetOf(command);
        for (UID item : itemsOf(command)) {
            const auto relation = instantiate<IItemRelation>(database, item);
            const UID related = relation ? relation->GetRelatedUID() : kInvalidUID;
            if (instantiate<ITextFrameCheck>(database, related))
                raiseLayoutSignal(ClassID(0x2C01), database, {related});
        }
    }

    // Items whose content belongs to a managed story, each raised by itself.
    void raiseManagedItems(ICommand* command) {
        IDataBase* database = targetOf(command);
        for (UID item : itemsOf(command)) {
            const auto frames = instantiate<IFrameList>(database, item);
            if (frames && isManaged(UIDRef{database, frames->GetStoryUID()}))
                raiseLayoutSignal(ClassID(0x22D), database, {item});
        }
    }

    void refreshAssignmentStories(ICommand* command) {
        IDataBase* database = targetOf(command);
        const UID first = command->GetItemCount() > 0 ? command->GetItem(0) : kInvalidUID;
        const auto list = instantiate<IAssignmentList>(database, first);
        const auto members = instantiate<IAssignmentMembers>(database, first);
        const auto workgroup = queryUtils<ISVWorkgroupUIUtils>();
        if (!list || !members || !workgroup) return;
        for (std::int32_t i = 0; i < list->GetMemberCount(); ++i) {
            const UIDRef story = members->GetStoryRef(list->GetNthMember(i));
            if (story.database && story.uid != kInvalidUID) workgroup->RefreshStoryAdornments(story.database, story.uid);
        }
    }

    IDataBase* database_ = nullptr;  // the watched document's; its subject is not held
};

class SVBridgeLayoutAction final : public CTSUnknown<ILayoutAction> {
public:
    using CTSUnknown::CTSUnknown;
    void ViewOpening(ITSUnknown*) override {}
    void ViewClosed(ITSUnknown*) override {}
    void Attach(ITSUnknown* layoutWidget, ITSUnknown*) override {
        if (InterfacePtr<IObserver> observer(layoutWidget, kObserverOnLayoutIID); observer) observer->AutoAttach();
    }
    void Detach(ITSUnknown* layoutWidget, ITSUnknown*) override {
        if (InterfacePtr<IObserver> observer(layoutWidget, kObserverOnLayoutIID); observer) observer->AutoDetach();
    }
};

REGISTER_IMPLEMENTATION(SVBridgeLayoutObserver, 0x18F0F, false);
REGISTER_IMPLEMENTATION(SVBridgeLayoutAction, 0x18F10, false);
