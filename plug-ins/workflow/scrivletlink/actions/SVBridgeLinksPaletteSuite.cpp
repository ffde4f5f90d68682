// The bridge's suite for the links panel and the assignment panel: the links
// panel's stories are the managed stories of its selected links; the
// assignment panel hands its operations to the host's assignment utilities.
#include "WorkflowLookups.h"

#include "lintel/IAssignmentStories.h"
#include "lintel/ILinksPanel.h"
#include "lintel/ISelection.h"
#include "lintel/IScrivletBridgeSuite.h"
#include "shell/RegisterImplementation.h"
#include "trellis/IWidgetUtilities.h"

#include <algorithm>
#include <vector>

using namespace scrivletlink;

// The operations depend on client_, which a caller sets through SetClient before it calls them;
// until then the suite acts for the links panel. Operations not overridden here run the base
// class's code whichever client is set.
class SVBridgeLinksPaletteSuite final : public CSVBridgeSuite {
public:
    using CSVBridgeSuite::CSVBridgeSuite;

    bool16 EditInPlace() override {
        // The two arguments are the two routes: the base's own edit for the links panel, Edit of
        // the assignment utilities for another client. forClient runs exactly one of them.
        return forClient([this] { return CSVBridgeSuite::EditInPlace(); }, &IAssignmentStoryUtils::Edit);
    }
    bool16 RevertChanges() override {
        return forClient([this] { return CSVBridgeSuite::RevertChanges(); }, &IAssignmentStoryUtils::Revert);
    }
    bool16 Submit() override {
        return forClient([this] { return CSVBridgeSuite::Submit(); }, &IAssignmentStoryUtils::Submit);
    }
    // The links panel updates its stories itself.
    bool16 UpdateStory() override {
        // Answers success without doing any work, so kTrue here does not mean that a story was
        // updated.
        if (client_ == kLinksPanelClient) return kTrue;
        const auto assignments = queryUtils<IAssignmentStoryUtils>();
        return assignments && assignments->Update();
    }
    void SetClient(std::uint32_t client) override { client_ = client; }

    void GetAllStories(BridgeStoryList* stories, bool16 withFramesOnly) override {
        // The list is emptied before the lookups, so without a front document the caller gets an
        // empty list and not the stories of an earlier call.
        if (!stories) return;
        *stories = {};
        const auto layout = queryUtils<ILayoutUtils>();
        const InterfacePtr<ITSUnknown> front(layout ? layout->QueryFrontDocument() : nullptr);
        if (IDataBase* document = front ? GetDataBase(front.get()) : nullptr)
            GetAllDocumentStories(document, stories, withFramesOnly);
    }

    void GetSelectedStories(BridgeStoryList* stories, bool16* allHaveFrames, bool16* second) override {
        // The flags get their answers before the early returns: a hidden panel or an empty
        // selection leaves allHaveFrames at kTrue, so a caller must look at the list as well.
        if (allHaveFrames) *allHaveFrames = kTrue;
        if (second) *second = kFalse;
        if (!stories) return;
        *stories = {};
        const auto panels = queryUtils<IPanelUtils>();
        // The client's number also serves as the panel's ID. Only the links panel, and only while
        // it is shown, yields stories; the assignment client always gets an empty list.
        if (!panels || !panels->IsPanelShown(client_) || client_ != kLinksPanelClient) return;
        const auto selection = queryUtils<ILinksPanelSelection>();
        if (!selection) return;
        IDataBase* document = nullptr;
        // The first call, without a buffer, asks only for the number of links and the document;
        // the second fills a buffer of that size.
        const std::int32_t count = selection->GetSelectedLinks(&document, nullptr, 0);
        if (count <= 0) return;
        std::vector<UID> links(static_cast<std::size_t>(count));
        const std::int32_t written = selection->GetSelectedLinks(&document, links.data(), count);
        // Keeps the entries really written and never more than the buffer holds: with a count of
        // 3, an answer of 2 leaves two links, 5 leaves three and -1 leaves none.
        links.resize(static_cast<std::size_t>(std::max(0, std::min(written, count))));
        for (const UID link : links) {
            const auto linked = instantiate<ILink>(document, link);
            const UID object = linked ? linked->GetObjectUID() : kInvalidUID;
            // Links without an object and objects that are not managed stories are passed over.
            // Nothing removes duplicates: two selected links to one object list it twice.
            if (object == kInvalidUID || !isManaged({document, object})) continue;
            // Set only along with a story, so a list without stories also carries no database from
            // here.
            stories->database = document;
            stories->stories.push_back(object);
            // One story that does not offer the text model interface is enough to turn the flag
            // off for the whole selection; the story itself stays in the list.
            if (allHaveFrames && !instantiate<ITSUnknown>(document, object, kTextModelIID)) *allHaveFrames = kFalse;
        }
    }

private:
    // The base's operation for the links panel (called by name: a pointer to
    // the member would dispatch back here); the assignment utilities' for any other client.
    template <class BaseOperation>
    bool16 forClient(BaseOperation own, bool16 (IAssignmentStoryUtils::*assigned)()) {
        // The client is read at the time of the call, so the route follows the latest SetClient.
        // Without the assignment utilities the operation answers kFalse.
        if (client_ == kLinksPanelClient) return own();
        const auto assignments = queryUtils<IAssignmentStoryUtils>();
        return assignments && (assignments.get()->*assigned)();
    }

    std::uint32_t client_ = kLinksPanelClient;
};

REGISTER_IMPLEMENTATION(SVBridgeLinksPaletteSuite, 0x18F08, false);
