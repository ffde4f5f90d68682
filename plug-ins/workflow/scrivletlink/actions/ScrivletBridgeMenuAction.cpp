// The component of the plug-in's menu actions: which actions are enabled for
// the front document and selection, and which bridge operation each performs,
// through the selection's suite or the links-panel suite of its own class.
#include "ActionIds.h"
#include "ActionSupport.h"
#include "ScrivletIds.h"
#include "WorkflowLookups.h"

#include "lintel/IAssignmentStories.h"
#include "lintel/IItemRelation.h"
#include "lintel/ILinksPanel.h"
#include "lintel/ISession.h"
#include "lintel/ITextFrameUtils.h"
#include "lintel/IWorkflowUI.h"
#include "shell/RegisterImplementation.h"
#include "trellis/IActionComponent.h"

using namespace scrivletlink;

namespace {

// In the companion product a document the workflow is changing may not be
// touched unless its layout may be edited or it stands for no managed story.
bool documentWithheld(IDataBase* document) {
    // Each test below can only release the document, so the order matters for cost alone: the
    // product first, then the document's own flags, and the story lookup last.
    if (!isCompanionProduct()) return false;
    const UID root = document->GetRootUID();
    const auto flag = instantiate<IDocumentWorkflowFlag>(document, root);
    // A document without the flag interface is treated like one whose flag is off.
    if (!flag || !flag->Get()) return false;
    const auto layout = instantiate<IDocumentLayoutEditing>(document, root);
    if (layout && layout->IsLayoutEditable()) return false;
    const auto stories = queryUtils<IStoryRefUtils>();
    // Without the story utilities the reference gets an invalid UID, so the last line answers
    // false and the document is not withheld.
    const UIDRef story = stories ? stories->GetStoryRef({document, root}) : UIDRef{document, kInvalidUID};
    return story.database && story.uid != kInvalidUID && isManaged(story);
}

// Whether a managed story of the document may be edited (its story-state
// query answers no for layout editing).
bool hasEditableManagedStory(IDataBase* document) {
    for (const UID story : managedStories(document)) {
        const auto editability = instantiate<IStoryEditability>(document, story);
        // One editable story settles the answer. A story that lacks the editability interface does
        // not count as editable.
        if (editability && !editability->IsReadOnly(kStoryLayoutEditing)) return true;
    }
    return false;
}

InterfacePtr<IAssignmentStoryUtils> assignmentUtils() { return queryUtils<IAssignmentStoryUtils>(); }

// The suites of one update, each obtained once and kept for the later actions.
class UpdateSuites {
public:
    // Lives for one UpdateActionStates call and keeps plain pointers to the component and the
    // context. The context must not be null, because selectionAtPoint uses it unchecked;
    // UpdateActionStates has returned by then if there is none.
    UpdateSuites(ITSUnknown* component, IActiveContext* context, const TSPoint& given)
        : component_(component), context_(context), given_(given) {}

    // The links-panel suite; switched to the client only when first obtained.
    IScrivletBridgeSelectionSuite* component(std::uint32_t client) {
        if (!componentTried_) {
            // Set before the lookup so that a null result is remembered too and not looked up
            // again for each action. As the first caller's client stays, a links action followed
            // by an assignment action leaves the suite on the links panel for the whole update.
            componentTried_ = true;
            componentSuite_ = componentSuite(component_);
            if (componentSuite_) componentSuite_->SetClient(client);
        }
        return componentSuite_.get();
    }
    // Only reports whether an earlier action obtained the suite; it must not obtain it itself,
    // since kUpdateContent chooses between two suites by this answer.
    bool componentPrepared() const { return componentTried_ && componentSuite_; }

    IScrivletBridgeSelectionSuite* selection() {
        if (!selectionTried_) {
            selectionTried_ = true;
            selectionSuite_ = selectionSuite();
        }
        return selectionSuite_.get();
    }
    // The selection's suite, told the mouse point first when there was one.
    IScrivletBridgeSelectionSuite* selectionAtPoint() {
        IScrivletBridgeSelectionSuite* suite = selection();
        if (!suite) return nullptr;
        // The point is converted once per update, but handed to the suite again at each call.
        if (!mouseTried_) {
            mouseTried_ = true;
            mouse_ = mousePoint(context_->GetContextView(), given_);
        }
        if (mouse_.valid) suite->SetViewPoint(context_->GetContextView(), mouse_.point);
        return suite;
    }

private:
    ITSUnknown* component_;
    IActiveContext* context_;
    TSPoint given_;
    bool componentTried_ = false, selectionTried_ = false, mouseTried_ = false;
    InterfacePtr<IScrivletBridgeSelectionSuite> componentSuite_, selectionSuite_;
    MousePoint mouse_;
};

}  // namespace

// The host calls UpdateActionStates to enable or disable the actions and PerformAction to carry
// one out. Updating shares one UpdateSuites among all actions in the list, while performing looks
// its suite up afresh and relies on nothing kept from the update.
class ScrivletBridgeMenuAction final : public CActionComponent {
public:
    using CActionComponent::CActionComponent;

    void UpdateActionStates(IActiveContext* context, IActionStateList* list, const TSPoint& mouse,
                            IControlView*) override {
        if (!list) return;
        IDataBase* document = context ? context->GetContextDocument() : nullptr;
        // Without a document, or with a withheld one, the plug-in's own actions are switched off
        // as a group; the host-owned action and foreign actions keep their state.
        if (!document || documentWithheld(document)) {
            for (std::int32_t n = 0; n < list->Length(); ++n) {
                const std::uint32_t action = list->GetNthAction(n);
                if (isOwnAction(action) && action != kHostOwnedAction) list->SetNthActionState(n, kActionDisabled);
            }
            return;
        }
        UpdateSuites suites(this, context, mouse);
        for (std::int32_t n = 0; n < list->Length(); ++n) {
            const std::uint32_t action = list->GetNthAction(n);
            // The name depends on the product alone and is set even when the action then turns out
            // disabled.
            if (action == kSaveContent)
                list->SetNthActionName(n, TSString(isCompanionProduct() ? L"Save Story" : L"Save Story in Brivane"));
            const Decision decision = decide(action, suites, context, document);
            // kKeep leaves the state in the list untouched, which is what actions unknown to
            // decide get.
            if (decision != Decision::kKeep)
                list->SetNthActionState(n, decision == Decision::kEnable ? kActionEnabled : kActionDisabled);
        }
    }

    void PerformAction(IActiveContext* context, std::uint32_t action, const TSPoint& mouse, IControlView*) override {
        ITSUnknown* view = context ? context->GetContextView() : nullptr;
        const auto atMouse = [&](IScrivletBridgeSelectionSuite* suite) {
            // Unlike the update, this hands the point over even when it could not be converted;
            // the suite then receives kInvalidPoint.
            suite->SetViewPoint(view, mousePoint(view, mouse).point);
        };
        // The actions of the two panels and both check-in-all actions return from this switch. The
        // rest fall through to the selection's suite below, so a missing selection suite stops
        // only those.
        switch (action) {
        case kLinksCheckOut:
            return onComponent(kLinksPanelClient, false, &IScrivletBridgeSelectionSuite::EditInPlace);
        case kLinksCancelCheckOut:
            return onComponent(kLinksPanelClient, false, &IScrivletBridgeSelectionSuite::RevertChanges);
        case kLinksCheckIn:
            return onComponent(kLinksPanelClient, true, &IScrivletBridgeSelectionSuite::Submit);
        case kAssignmentCheckOut:
            return onComponent(kAssignmentPanelClient, false, &IScrivletBridgeSelectionSuite::EditInPlace);
        case kAssignmentCancelCheckOut:
            return onComponent(kAssignmentPanelClient, false, &IScrivletBridgeSelectionSuite::RevertChanges);
        case kAssignmentCheckIn:
            return onComponent(kAssignmentPanelClient, true, &IScrivletBridgeSelectionSuite::Submit);
        case kAssignmentUpdate:
            return onComponent(kAssignmentPanelClient, false, &IScrivletBridgeSelectionSuite::UpdateStory);
        case kAssignmentCheckInAll:
            return checkInAllFromAssignments();
        case kCheckInAll:
            return checkInAll();
        default:
            break;
        }
        const auto suite = selectionSuite();
        if (!suite) return;
        switch (action) {
        case kCheckOut:
            atMouse(suite.get());
            suite->EditInPlace();
            break;
        case kCancelCheckOut:
            atMouse(suite.get());
            suite->RevertChanges();
            break;
        case kCheckIn:
            // The question comes before the point is handed over, so cancelling leaves the suite
            // as it was.
            if (!confirmWithoutUndo()) return;
            atMouse(suite.get());
            suite->Submit();
            break;
        case kExportSelection:
        case kExportSelectionToFile:
            suite->Export(nullptr, 2);
            break;
        case kSaveContent:
            suite->SaveVersion();
            break;
        case kUpdateContent:
            atMouse(suite.get());
            suite->UpdateStory();
            break;
        default:
            break;
        }
    }

private:
    // kKeep is distinct from kDisable so that actions this component does not decide are left to
    // whatever state they already have.
    enum class Decision { kEnable, kDisable, kKeep };
    static Decision of(bool enabled) { return enabled ? Decision::kEnable : Decision::kDisable; }

    // Decides a single action. The result can depend on the actions before it in the list, because
    // the suites and the client chosen for them are shared through UpdateSuites.
    Decision decide(std::uint32_t action, UpdateSuites& suites, IActiveContext* context, IDataBase* document) {
        using Suite = IScrivletBridgeSelectionSuite;
        const auto component = [&](bool16 (Suite::*test)()) {
            Suite* suite = suites.component(kLinksPanelClient);
            return of(suite && (suite->*test)());
        };
        const auto selection = [&](bool16 (Suite::*test)()) {
            Suite* suite = suites.selectionAtPoint();
            return of(suite && (suite->*test)());
        };
        const auto assignments = [&](bool16 (IAssignmentStoryUtils::*test)(IActiveContext*)) {
            // Called for its effect and not its result: it obtains the links-panel suite and sets
            // its client if no earlier action did. The enabling itself is answered by the
            // assignment utilities.
            suites.component(kAssignmentPanelClient);
            const auto utils = assignmentUtils();
            return of(utils && (utils.get()->*test)(context));
        };
        switch (action) {
        case kLinksCheckOut:
            return component(&Suite::CanEditInPlace);
        case kLinksCancelCheckOut:
            return component(&Suite::CanRevertChanges);
        case kLinksCheckIn:
            return component(&Suite::CanSubmit);
        case kCheckOut:
            return selection(&Suite::CanEditInPlace);
        case kCancelCheckOut:
            return selection(&Suite::CanRevertChanges);
        case kCheckIn:
            return selection(&Suite::CanSubmit);
        case kExportSelection:
        case kExportSelectionToFile: {
            const auto exporter = storyExporter(document);
            // Export needs an exporter for the current selection that can also write to a file;
            // only then is the selection's suite asked.
            if (!exporter || !exporter->CanExportToFile()) return Decision::kDisable;
            return selection(&Suite::CanExport);
        }
        case kSaveContent:
            return selection(&Suite::CanSave);
        case kUpdateContent: {
            // A selection suite is required even when the other suite answers. If kLinksCheckOut
            // came earlier in the list and found the component's suite, that one is asked
            // IsOutOfDate; if kUpdateContent comes first, the selection's suite is.
            Suite* selected = suites.selectionAtPoint();
            // The links-panel suite answers when this update already has it.
            Suite* asked = suites.componentPrepared() ? suites.component(kLinksPanelClient) : selected;
            return of(selected && asked && asked->IsOutOfDate());
        }
        case kCheckInAll: {
            // The selection's suite is preferred and gets the mouse point; the component's suite
            // stands in only when there is none.
            Suite* suite = suites.selection() ? suites.selectionAtPoint() : suites.component(kLinksPanelClient);
            // With nothing to check in the action is off, not left as it was.
            return of(suite && hasEditableManagedStory(document));
        }
        case kAssignmentCheckOut:
            return assignments(&IAssignmentStoryUtils::CanEdit);
        case kAssignmentCancelCheckOut:
            return assignments(&IAssignmentStoryUtils::CanRevert);
        case kAssignmentCheckIn:
            return assignments(&IAssignmentStoryUtils::CanSubmit);
        case kAssignmentUpdate:
            return assignments(&IAssignmentStoryUtils::CanUpdate);
        case kAssignmentCheckInAll:
            // Prepares the component's suite as the other assignment actions do, but the state
            // rests on the document's stories alone, so a missing suite does not disable the
            // action.
            suites.component(kAssignmentPanelClient);
            return of(hasEditableManagedStory(document));
        default:
            return Decision::kKeep;
        }
    }

    // An operation of the links-panel suite of this class for a client, asked
    // first when it cannot be undone.
    void onComponent(std::uint32_t client, bool confirmFirst, bool16 (IScrivletBridgeSelectionSuite::*operation)()) {
        const auto suite = componentSuite(this);
        if (!suite) return;
        // Asked only once a suite is known to exist, so the user never confirms an operation that
        // has nothing to run on.
        if (confirmFirst && !confirmWithoutUndo()) return;
        // Must precede the operation: the suite picks its route by the client set last.
        suite->SetClient(client);
        (suite.get()->*operation)();
    }

    void checkInAll() {
        auto suite = selectionSuite();
        // Recorded before suite is replaced, since afterwards a suite from the component could not
        // be told from the selection's; only the component's suite is given a client.
        const bool fromComponent = !suite;
        if (fromComponent) suite = componentSuite(this);
        if (!suite || !confirmWithoutUndo()) return;
        if (fromComponent) suite->SetClient(kLinksPanelClient);
        suite->SubmitAll();
    }

    void checkInAllFromAssignments() {
        const auto suite = componentSuite(this);
        if (!suite || !confirmWithoutUndo()) return;
        suite->SubmitAll();
        const InterfacePtr<IAssignmentPanel> panel(GetExecutionContextSession(), kAssignmentPanelIID);
        // The panel is told after the submission, whatever SubmitAll answered; after a cancelled
        // question it is not told.
        if (panel) panel->Tell(kAssignmentPanelStoriesChanged);
    }
};

REGISTER_IMPLEMENTATION(ScrivletBridgeMenuAction, 0x18F01, false);
