// The workgroup utilities on the host's utilities: the save alert before a
// document closes, a story's icon, owner and tip, and the refreshes the
// bridge asks for after a lock or link changed.
#include "AskToSave.h"
#include "ScrivletIds.h"
#include "StatusIcons.h"
#include "StoryStatus.h"
#include "WorkflowLookups.h"

#include "lintel/CTSUnknown.h"
#include "lintel/IAdornments.h"
#include "lintel/ILinksPanel.h"
#include "lintel/ISelection.h"
#include "lintel/ISVWorkgroupUIUtils.h"
#include "lintel/ISubject.h"
#include "lintel/IWorkflow.h"
#include "shell/RegisterImplementation.h"

using namespace scrivletlink;

namespace {

ClassID classOf(ITSUnknown* object) {
    InterfacePtr<IBoss> boss(object, UseDefaultIID());
    // An object that cannot name its class gives kInvalidClass, so callers get a usable value
    // either way.
    return boss ? boss->GetClass() : kInvalidClass;
}

// The document the front layout view shows, counted; null for none.
InterfacePtr<ITSUnknown> frontDocument() {
    const auto layout = queryUtils<ILayoutUtils>();
    return layout ? InterfacePtr<ITSUnknown>(layout->QueryFrontDocument()) : InterfacePtr<ITSUnknown>();
}

}  // namespace

class SVWorkgroupUIUtils final : public CTSUnknown<ISVWorkgroupUIUtils> {
public:
    using CTSUnknown::CTSUnknown;

    std::int32_t AskToSaveStories(IDataBase* database, UID document, bool16 cancelAllowed) override {
        return askToSaveStories(database, document, cancelAllowed != kFalse);
    }

    std::uint32_t GetIconForStory(const UIDRef& story) override { return storyIcon(story); }

    bool16 GetStoryOwner(const UIDRef& story, TSString* userName, TSString* documentName,
                         TSString* applicationName) override {
        const auto workflow = queryUtils<IStoryWorkflowUtils>();
        if (!workflow || !story.database) return kFalse;
        InterfacePtr<ILockInfo> info(workflow->QueryLockInfo(story));
        InterfacePtr<ILockState> state(info, UseDefaultIID());
        if (!state) return kFalse;
        bool any = false;
        const struct {
            std::uint32_t key;
            TSString* value;
        } fields[] = {{kLockUserKey, userName}, {kLockDocumentKey, documentName}, {kLockApplicationKey, applicationName}};
        for (const auto& field : fields) {
            TSString value;
            // A property the lock does not have leaves the caller's string untouched. With a user
            // recorded but no document, userName is written, documentName keeps its old content
            // and the result is still kTrue.
            if (!state->GetProperty(field.key, &value)) continue;
            any = true;
            // The caller may pass null for a name it does not want; the property still counts as
            // found.
            if (field.value) *field.value = value;
        }
        return any ? kTrue : kFalse;
    }

    bool16 GetStoryTipText(const UIDRef& story, TSString* text) override {
        return storyTipText(story, text) ? kTrue : kFalse;
    }

    void RefreshStoryAdornments(IDataBase* database, UID story) override {
        for (UID item : storyPageItems(database, story)) {
            const auto list = instantiate<IAdornmentList>(database, item);
            // Page items without the lock adornment are passed over, so only those that show the
            // icon are told to redraw it.
            if (!list || !list->HasAdornment(ClassID(kLockAdornmentClass), kAdornmentDrawOrderMask)) continue;
            // The subject is taken from the item that holds the adornment list, so the change
            // reaches the observers of that page item.
            if (InterfacePtr<ISubject> subject(list, UseDefaultIID()); subject)
                subject->Change(MessageID(kLockAdornmentClass), kAdornmentListIID);
        }
    }

    void NotifyStoryChanged(ITSUnknown* observed, IDataBase* database, UID story) override {
        // The observed object must live in the story's own database. RefreshLinksOfObject relies
        // on this when it passes the front document: links of a document that is not in front
        // notify nobody.
        if (!observed || !database || GetDataBase(observed) != database) return;
        const auto status = instantiate<IBridgeStatus>(database, story);
        if (!status) return;
        const auto storySubject = instantiate<ISubject>(database, story);
        InterfacePtr<ISubject> subject(observed, UseDefaultIID());
        if (!subject) return;
        // The message carries the class of the story's subject, so observers learn what kind of
        // object changed, under the bridge status protocol.
        subject->ModelChange(MessageID(classOf(storySubject.get()).Get()), kBridgeStatusIID);
    }

    void RefreshLinksOfObject(ITSUnknown* object) override {
        IDataBase* database = object ? GetDataBase(object) : nullptr;
        if (!database) return;
        const auto manager = instantiate<ILinkManager>(database, database->GetRootUID());
        if (!manager) return;
        const UID uid = database->GetUID(object);
        // The first call has no buffer and only counts. A negative answer is raised to 0, since
        // converting it to an unsigned size would ask for an enormous vector.
        std::vector<UID> links(static_cast<std::size_t>(std::max(manager->QueryLinksByObject(uid, nullptr, 0), 0)));
        if (!links.empty())
            manager->QueryLinksByObject(uid, links.data(), static_cast<std::int32_t>(links.size()));
        // Fetched once before the loop and held until the panel refresh, so all the links are
        // reported to the same document.
        const auto front = frontDocument();
        for (UID link : links) {
            const auto linkObject = instantiate<ILink>(database, link);
            // A link that cannot be instantiated is skipped, and the others are still refreshed.
            if (!linkObject) continue;
            const UID story = linkObject->GetObjectUID();
            RefreshStoryAdornments(database, story);
            if (front) NotifyStoryChanged(front.get(), database, story);
        }
        // Done once after the loop, not per link, because it rebuilds the whole list. It is the
        // front document's panel that is rebuilt, even when the object belongs to another
        // document.
        if (front) RefreshLinksPanel(GetDataBase(front.get()));
    }

    void RefreshLinksPanel(IDataBase* document) override {
        const auto panels = queryUtils<ILinksPanelUtils>();
        if (!panels || !document) return;
        InterfacePtr<ITSUnknown> panel(panels->QueryPanelData(UIDRef{document, document->GetRootUID()}));
        InterfacePtr<ILinksPanelList> list(panel, UseDefaultIID());
        // Rebuilds every row. The idle task redraws a single row instead when it knows which story
        // changed.
        if (list) list->Rebuild(0, 0);
    }

    void GetIconForState(std::int32_t lockState, std::int32_t resourceState, bool16 outOfDate, std::uint32_t* iconID,
                         PluginID* plugin) override {
        // Works from the given states without a story. Either output may be null if the caller
        // does not want it.
        if (iconID) *iconID = iconForState(lockState, resourceState, outOfDate != kFalse);
        if (plugin) *plugin = PluginID(kPlugInID);
    }
};

REGISTER_IMPLEMENTATION(SVWorkgroupUIUtils, 0x18F1A, false);
