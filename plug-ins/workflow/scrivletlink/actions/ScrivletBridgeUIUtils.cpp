// The prompt shown when the user starts to edit a managed story that is not
// checked out: offers the check-out, or says why there is none.
#include "ActionSupport.h"
#include "WorkflowLookups.h"

#include "lintel/CAlert.h"
#include "lintel/ITextFrameUtils.h"
#include "lintel/IWorkflowUI.h"
#include "shell/RegisterImplementation.h"

using namespace scrivletlink;

namespace {

// The answer is the position of the button, and Yes is passed first to ModalAlert below.
constexpr std::int16_t kYes = 1;

}  // namespace

class ScrivletBridgeUIUtils final : public CTSUnknown<IScrivletBridgeUIUtils> {
public:
    using CTSUnknown::CTSUnknown;

    // Answers kTrue only when the story has just been checked out. No story, a refusal by the
    // user, a failed check-out and an impossible one all give kFalse, so the caller cannot tell
    // them apart.
    bool16 OfferCheckOut(const UIDRef& item) override {
        const auto stories = queryUtils<IStoryRefUtils>();
        const UIDRef story = stories && item.database ? stories->GetStoryRef(item) : UIDRef{};
        if (!story.database || story.uid == kInvalidUID) return kFalse;
        const bool companion = isCompanionProduct();
        const TSString none;
        if (companion) {
            const auto flag = instantiate<IDocumentWorkflowFlag>(story.database, story.database->GetRootUID());
            // In the companion product the offer is made only for a document whose workflow flag
            // exists and is off.
            if (!flag || flag->Get()) return kFalse;
        }
        const auto workflow = queryUtils<IStoryWorkflowUtils>();
        const auto test = queryUtils<ICheckOutTest>();
        // Comes before CanCheckOut so that the test runs after the workflow has been told of the
        // story.
        if (workflow) workflow->StoryChanged(story, 0);
        if (test && test->CanCheckOut(story)) {
            if (CAlert::ModalAlert(TSString(L"SVShared_WantCheckOut"), TSString(L"Yes"), TSString(L"No"), none, 1,
                                   2) != kYes)
                return kFalse;
            const auto checkOut = queryUtils<IScrivletCheckOutUtils>();
            // CheckOutStory reports success as 0, hence the comparison.
            return checkOut && checkOut->CheckOutStory(story, 1, 0, 1, 2) == 0;
        }
        const auto links = queryUtils<ILinkUtils>();
        // The companion product always explains the refusal; the other product does so only for a
        // story with a link and otherwise stays silent.
        if (companion || (links && links->FindLink(story) != kInvalidUID)) {
            CAlert::ModalAlert(TSString(L"SVShared_AlertCantCheckOut"), TSString(L"OK"), none, none, 1, 2);
        }
        return kFalse;
    }
};

REGISTER_IMPLEMENTATION(ScrivletBridgeUIUtils, 0x18F15, false);
