/*
 * Chooses the translation key of a tip from a story's state. tipForStory describes who holds the
 * story and whether it is current; lockTipKey names the action for a lock state. Both are
 * stateless and return only keys.
 */
#include "StatusTips.h"

#include "ScrivletIds.h"

namespace scrivletlink {

TipChoice tipForStory(const TipFacts& facts) {
    TipChoice choice;
    if (facts.missing) choice = {tipkey::kMissing, false};
    // Without an owner record the lock state is ignored, leaving the missing tip or the default
    // choice.
    if (!facts.hasOwnerRecord) return choice;
    switch (facts.lockState) {
    case kLockAvailable:
        if (!facts.missing) choice = {facts.upToDate ? tipkey::kCheckedIn : tipkey::kCheckedInOutOfDate, false};
        break;
    case kLockInUse:
        if (facts.missing) break;
        // An owner record without a user name is nobody, not this user.
        if (!facts.ownerUser.empty() && facts.ownerUser == facts.currentUser) {
            // This tip has no out-of-date variant, so upToDate is not consulted.
            choice = {tipkey::kCheckedOutByYouElsewhere, true};
        } else if (!facts.ownerApplication.empty() && !facts.ownerDocument.empty()) {
            // The long text needs both names; with either one empty the short one is used.
            choice = {facts.upToDate ? tipkey::kLockedLong : tipkey::kLockedOutOfDateLong, true};
        } else {
            choice = {facts.upToDate ? tipkey::kLocked : tipkey::kLockedOutOfDate, true};
        }
        break;
    case kLockEditing:
        choice = {facts.upToDate ? tipkey::kCheckedOutByYou : tipkey::kCheckedOutByYouOutOfDate, true};
        break;
    default:
        break;
    }
    return choice;
}

const char* lockTipKey(std::int32_t storyState, bool editInPlace, bool relink) {
    const char* key = nullptr;
    switch (storyState) {
    case kLockAvailable:
        key = tipkey::kEditStoryInPlace;
        break;
    case kLockInUse:
        key = tipkey::kEmbedStory;
        break;
    case kLockEditing:
        key = tipkey::kSubmitStory;
        break;
    default:
        // Returns before the flags are read, so neither can produce a tip for an unlisted state.
        return nullptr;
    }
    // In-place editing outranks relinking when both are set.
    if (editInPlace) return tipkey::kEditStoryInPlace;
    if (relink) return tipkey::kRelink;
    return key;
}

}  // namespace scrivletlink
