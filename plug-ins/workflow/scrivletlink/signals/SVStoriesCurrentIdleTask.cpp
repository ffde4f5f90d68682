// The story currency task: in idle time, a slice at a time, it checks whether
// the front document's managed stories are still current, records lock
// changes, marks stories out of date and raises the story-lock signal.
#include "ScrivletIds.h"
#include "SignalRaising.h"
#include "WorkflowLookups.h"
#include "WorkflowSchedule.h"

#include "lintel/CmdUtils.h"
#include "lintel/CommandData.h"
#include "lintel/CreateObject.h"
#include "lintel/IDocumentStatus.h"
#include "lintel/IIdleTask.h"
#include "lintel/IItemRelation.h"
#include "lintel/ILinksPanel.h"
#include "lintel/ISelection.h"
#include "lintel/ISession.h"
#include "lintel/ISVWorkgroupUIUtils.h"
#include "lintel/IScrivletBridge.h"
#include "lintel/IServiceRegistry.h"
#include "lintel/ISubject.h"
#include "shell/RegisterImplementation.h"

#include <string>

using namespace scrivletlink;

namespace {

constexpr TSIID kDocumentCheckProtocol{0x18E06};
constexpr const char* kStoryOutOfDateKey = "kStoryOutOfDate";

// The document's links panel, fetched once per slice.
class PanelRows {
public:
    // Holds the pointer without fetching anything. The panel is queried at the first redrawRowOf,
    // so a slice in which no story changed never asks for it.
    explicit PanelRows(IDataBase* document) : document_(document) {}
    void redrawRowOf(UID story) {
        if (!fetched_) {
            // Set before the query rather than after it, so a document without a links panel is
            // remembered too and is not asked again for each later story in the slice.
            fetched_ = true;
            const auto panels = queryUtils<ILinksPanelUtils>();
            InterfacePtr<ITSUnknown> panel(panels ? panels->QueryPanelData(UIDRef{document_, document_->GetRootUID()})
                                                  : nullptr);
            list_ = InterfacePtr<ILinksPanelList>(panel, UseDefaultIID());
        }
        if (!list_) return;
        const std::int32_t row = list_->FindRow(story);
        // A negative row means the list has no row for this story, and there is nothing to redraw.
        if (row < 0) return;
        // The current row is read before the redraw and put back after it, so refreshing a row
        // from idle time leaves the user's place in the list as it was.
        const std::int32_t current = list_->GetCurrentRow();
        list_->RedrawRow(row);
        list_->SetCurrentRow(current);
    }

private:
    IDataBase* document_;
    bool fetched_ = false;
    InterfacePtr<ILinksPanelList> list_;
};

// `bridge` is the task's own bridge utilities (null when its class has none).
void checkStory(IDataBase* document, ILink* link, UID resource, ILockInfo* lockInfo, IScrivletBridgeUtils* bridge,
                PanelRows& rows) {
    const UID story = link->GetObjectUID();
    bool changed = false, newlyOutOfDate = false, tellBridge = false;
    {
        // The scope ends with this block, before the row redraw and the signal below. Both
        // therefore run after the sequence of this check has closed, and raiseStoryLockSignal
        // opens one of its own.
        CmdSequenceScope sequence;
        const auto status = instantiate<IBridgeStatus>(document, story);
        // The mark is only ever set here, never cleared. A story that is already marked does not
        // count as newly out of date, so later passes do not redraw its row or signal it again for
        // the same reason.
        if (status && !status->IsMarked() && !link->IsUpToDate()) {
            status->SetMarked(kTrue);
            newlyOutOfDate = true;
        }
        InterfacePtr<ILockState> lock(lockInfo, UseDefaultIID());
        InterfacePtr<ILockOwner> owner(lockInfo, UseDefaultIID());
        std::int32_t current = 0;
        if (lock) {
            // A resource without a lock state keeps changed at false and takes the else branch.
            // With one, any difference counts: recorded 0 and current kLockEditing gives changed,
            // and so does the way back.
            const std::int32_t recorded = lock->GetRecordedState(story);
            current = lock->GetCurrentState(story, 0);
            changed = recorded != current;
        }
        const auto workgroup = queryUtils<ISVWorkgroupUIUtils>();
        if (changed) {
            // The new state is stored on the story before anyone is notified, so observers that
            // read it during NotifyStoryChanged find the current value.
            if (const auto state = instantiate<IBridgeState>(document, story); state) state->SetState(current);
            const auto storySubject = instantiate<ISubject>(document, story);
            if (status && storySubject && workgroup) {
                InterfacePtr<ITSUnknown> root(document->Instantiate(document->GetRootUID(), kSubjectIID));
                workgroup->NotifyStoryChanged(root.get(), document, story);
            }
            // A lock this user took here changes nothing in the file's link.
            if (current != kLockEditing) {
                if (const auto manager = instantiate<ILinkManager>(document, document->GetRootUID()); manager)
                    manager->CheckResource(resource);
            }
            InterfacePtr<ILockOwnerNotice> notice(lockInfo, UseDefaultIID());
            if (owner && notice) {
                notice->OwnerChanged(owner.get(), story, 1);
                // Noted here and acted on at the end of the sequence. The bridge hears of a story
                // only when its lock changed and the resource has both an owner and an owner
                // notice.
                tellBridge = true;
            }
        } else {
            const auto resourceState = instantiate<ILinkResourceState>(document, resource);
            const bool missing = resourceState && resourceState->GetState() == kResourceMissing;
            InterfacePtr<IBoolData> refreshed(owner, kLockOwnerFlagIID);
            // Stories carry no subject of their own: the story is reached by its text.
            InterfacePtr<ITSUnknown> storyObject(document->Instantiate(story, kTextModelIID));
            // The links are refreshed once when the file goes and once when it is back.
            if (refreshed && missing != (refreshed->Get() != kFalse)) {
                if (workgroup && storyObject) workgroup->RefreshLinksOfObject(storyObject.get());
                refreshed->Set(missing ? kTrue : kFalse);
            }
            const std::int32_t state = lock ? lock->GetCurrentState(story, 0) : 0;
            const auto editability = instantiate<IStoryEditability>(document, story);
            // Applies to a story whose lock did not change: if this user is not editing it, yet
            // its layout editing is not read-only, the workflow utilities are told to look at it.
            if (state != kLockEditing && editability && !editability->IsReadOnly(kStoryLayoutEditing)) {
                if (const auto utils = queryUtils<IStoryWorkflowUtils>(); utils)
                    utils->StoryChanged(UIDRef{document, story}, 0);
            }
        }
        // Last, so the bridge sees the story as this check leaves it.
        if (tellBridge && bridge) bridge->StoryChanged(UIDRef{document, story});
    }
    // Both kinds of finding need the row and the signal. A story with neither costs no redraw and
    // wakes no responder.
    if (changed || newlyOutOfDate) {
        rows.redrawRowOf(story);
        raiseStoryLockSignal(document, {story});
    }
}

bool containsText(const TSString& text, const TSString& part) {
    const std::wstring whole(text.GrabTString()), piece(part.GrabTString());
    // The test for an empty piece is needed because find reports an empty string as present in
    // every text.
    return !piece.empty() && whole.find(piece) != std::wstring::npos;
}

// After a complete pass: the document's status texts say that stories are out of date.
void checkDocument(IDataBase* document) {
    const UIDRef root{document, document->GetRootUID()};
    const auto accepts = queryUtils<IWorkflowDocumentUtils>();
    const auto statusUtils = queryUtils<IDocumentStatusUtils>();
    if (!accepts || !statusUtils || !accepts->AcceptsDocument(root)) return;
    CmdSequenceScope sequence;
    InterfacePtr<IDocumentStatus> status(statusUtils->QueryDocumentStatus(root));
    if (!status) return;
    const TSString outOfDate = Translated(kStoryOutOfDateKey);
    TSString texts[3] = {status->GetText(0), status->GetText(1), status->GetText(2)};
    const auto subject = instantiate<ISubject>(document, document->GetRootUID());
    bool any = false;
    // Iterates by reference, so the appended words land in the array handed to SetTexts. A text
    // "Saved" becomes "Saved" plus a space and the translated words. On the next complete pass
    // containsText finds them and the text is skipped, which keeps the words from piling up.
    for (TSString& text : texts) {
        if (containsText(text, outOfDate)) continue;
        if (subject) subject->ModelChange(MessageID(kDocumentCheckProtocol.Get()), kDocumentCheckProtocol);
        text.Append(L" ");
        text.Append(outOfDate);
        any = true;
    }
    // The three texts are written back together, and not at all when each already had the words.
    if (any) status->SetTexts(texts);
}

}  // namespace

class SVStoriesCurrentIdleTask final : public CIdleTask {
public:
    explicit SVStoriesCurrentIdleTask(ITSUnknown* boss) : CIdleTask(boss, L"SVStoriesCurrentIdleTask") {}

    // Each call does one step. The document and its links are settled first, because idleStepFor
    // decides from them and from pass_; the answer for that step goes back to the host.
    std::uint32_t RunTask(std::uint32_t flags, IdleTimeCheck* timeCheck) override {
        const auto layout = queryUtils<ILayoutUtils>();
        InterfacePtr<ITSUnknown> front(layout && !(flags & idle::kBusyFlags) ? layout->QueryFrontDocument() : nullptr);
        IDataBase* document = front ? GetDataBase(front.get()) : nullptr;
        if (document && (document != linksOf_ || pass_.position >= links_.size())) {
            // A different document starts a new pass from nothing. Reaching the end of the same
            // document's list only reloads it: loadLinks resets the position but leaves
            // pass_.complete alone, so a finished pass can still lead to its document check.
            if (document != linksOf_) pass_ = CurrencyPass{};
            loadLinks(document);
        }
        const IdleStep step = idleStepFor(flags, static_cast<bool>(layout), document != nullptr, links_.size(), pass_);
        switch (step) {
        case IdleStep::Uninstall:
            UninstallTask();
            break;
        case IdleStep::NoDocument:
            links_.clear();
            linksOf_ = nullptr;
            pass_ = CurrencyPass{};
            break;
        case IdleStep::DocumentCheck:
            // Cleared before the check, so one complete pass is answered by one document check.
            pass_.complete = false;
            checkDocument(document);
            break;
        case IdleStep::Slice:
            afterSlice(pass_, slice(document, timeCheck), links_.size());
            break;
        case IdleStep::NotNow:
        case IdleStep::NothingManaged:
            break;
        }
        return static_cast<std::uint32_t>(idleAnswerFor(step));
    }

private:
    void loadLinks(IDataBase* document) {
        links_.clear();
        pass_.position = 0;
        linksOf_ = document;
        const auto workflow = queryUtils<IWorkflowUtils>();
        // Asked twice: first without a buffer for the count, then with one of that size.
        const std::int32_t count = workflow ? workflow->GetManagedStoryLinks(document, nullptr, 0) : 0;
        if (count <= 0) return;
        links_.resize(static_cast<std::size_t>(count));
        const std::int32_t written = workflow->GetManagedStoryLinks(document, links_.data(), count);
        // The second answer is clamped to the buffer. With a count of 5, an answer of 3 keeps 3
        // entries, 7 keeps 5 and -1 keeps none.
        links_.resize(static_cast<std::size_t>(std::max(0, std::min(written, count))));
    }

    std::uint32_t slice(IDataBase* document, IdleTimeCheck* timeCheck) {
        InterfacePtr<IWorkflowManager> manager(GetExecutionContextSession(), UseDefaultIID());
        // Without a workflow manager the position is returned unmoved, so no link is passed over
        // unchecked.
        if (!manager || !document) return pass_.position;
        PanelRows rows(document);
        InterfacePtr<IScrivletBridgeUtils> bridge(this, UseDefaultIID());
        std::uint32_t at = pass_.position;
        while (at < links_.size()) {
            // The index moves on before the link is examined, so links that no longer exist or
            // belong to another manager are stepped over and cannot hold up the pass.
            const UID uid = links_[at++];
            const auto link = instantiate<ILink>(document, uid);
            if (!link) continue;
            const UID resource = link->GetResourceUID();
            if (const auto info = instantiate<ILockInfo>(document, resource);
                info && manager->ManagerFor(info->GetManagerID()) == kWorkflowManagerID)
                checkStory(document, link.get(), resource, info.get(), bridge.get(), rows);
            // Tested after the work, so a slice whose time is already used up still handles one
            // link and the pass advances. Without a time check, the rest of the list is done in
            // one slice.
            if (timeCheck && timeCheck->TimeLeft() == 0) break;
        }
        return at;
    }

    std::vector<UID> links_;
    // Compared with the front document to tell whether links_ still applies; it is never
    // dereferenced.
    IDataBase* linksOf_ = nullptr;
    // pass_.position is an index into links_, so the two must be reset together whenever the list
    // is replaced.
    CurrencyPass pass_;
};

class SVBridgeStartupShutdown final : public CTSUnknown<IStartupShutdownService> {
public:
    using CTSUnknown::CTSUnknown;
    void Startup() override {
        InterfacePtr<IIdleTask> task(static_cast<IIdleTask*>(CreateObject(ClassID(kIdleTaskClass), kIdleTaskIID)));
        if (task) task->InstallTask(static_cast<std::uint32_t>(idle::kFirstDelay));
    }
    void Shutdown() override {}
};

REGISTER_IMPLEMENTATION(SVStoriesCurrentIdleTask, 0x18F16, false);
REGISTER_IMPLEMENTATION(SVBridgeStartupShutdown, 0x18F17, false);
