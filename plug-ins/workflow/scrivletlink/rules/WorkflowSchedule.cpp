/*
 * Sorts signal and class numbers into kinds of work, and decides what one run of the idle task
 * does and how long it then sleeps. The functions keep no state of their own: progress lives in
 * the caller's CurrencyPass, which only afterSlice changes here. mustReloadLinks and idleStepFor
 * read that progress, and idleAnswerFor turns the chosen step into the delay.
 */
#include "WorkflowSchedule.h"

namespace scrivletlink {

UpdateWork updateWorkFor(std::uint32_t serviceID) {
    switch (serviceID) {
    case 0x8C0B:
    case 0x8C0E:
    case 0x8C17:
    case 0x8C18:
    case 0x8C23:
    case 0x8C24:
        return UpdateWork::AddLinkedStories;
    case 0x8C1C:
        return UpdateWork::RemoveLinkedStories;
    case 0xA401:
        return UpdateWork::AllDocumentsWhenDone;
    case 0x16101:
        return UpdateWork::AllDocuments;
    case 0x16302:
        return UpdateWork::NamedDocument;
    case 0x18F01:
        return UpdateWork::LayoutSignal;
    case 0x18F02:
        return UpdateWork::StoryLockSignal;
    default:
        return UpdateWork::None;
    }
}

LayoutSignalWork layoutSignalWorkFor(std::uint32_t classID) {
    switch (classID) {
    case 0x204:
    case 0x213:
    case 0x2C01:
        return LayoutSignalWork::StoriesOfItems;
    case 0x22D:
        return LayoutSignalWork::ItemsRedrawn;
    default:
        return LayoutSignalWork::Ignore;
    }
}

// With no links, position 0 already satisfies 0 >= 0, so an empty list is loaded again on each
// run.
bool mustReloadLinks(bool sameDocument, const CurrencyPass& pass, std::size_t linkCount) {
    return !sameDocument || pass.position >= linkCount;
}

IdleStep idleStepFor(std::uint32_t flags, bool hasLayoutUtils, bool hasFrontDocument, std::size_t linkCount,
                     const CurrencyPass& pass) {
    // The mask is 0xB, so flags of 0x4 pass and 0x8 does not. Testing it first keeps a busy run
    // from answering Uninstall.
    if (flags & idle::kBusyFlags) return IdleStep::NotNow;
    if (!hasLayoutUtils) return IdleStep::Uninstall;
    if (!hasFrontDocument) return IdleStep::NoDocument;
    if (linkCount == 0) return IdleStep::NothingManaged;
    // Asked after the empty-list test, so a complete pass over no links sleeps 8000, not 3000.
    if (pass.complete) return IdleStep::DocumentCheck;
    return IdleStep::Slice;
}

std::int32_t idleAnswerFor(IdleStep step) {
    switch (step) {
    case IdleStep::NotNow:
        return idle::kNotNow;
    case IdleStep::Uninstall:
        return idle::kUninstall;
    case IdleStep::NoDocument:
        return idle::kNoDocument;
    case IdleStep::NothingManaged:
        return idle::kNothingManaged;
    case IdleStep::DocumentCheck:
        return idle::kAfterPass;
    case IdleStep::Slice:
        break;
    }
    return idle::kNextSlice;
}

// Sets complete but does not clear it; a new pass needs a reset CurrencyPass. With 5 links,
// stopping at 2 leaves the pass open, while 5 or 0 ends it.
void afterSlice(CurrencyPass& pass, std::uint32_t nextPosition, std::size_t linkCount) {
    pass.position = nextPosition;
    if (nextPosition == 0 || nextPosition >= linkCount) pass.complete = true;
}

}  // namespace scrivletlink
