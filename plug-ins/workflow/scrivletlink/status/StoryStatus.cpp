/*
 * Turns a story's link, lock and update state into an icon number and a tip text. Both entry
 * points first resolve the story with findStoryLink and give up when that fails, then read the
 * resource state and the lock record through storyLock. The icon comes from iconForState. The tip
 * gathers its facts in a TipFacts, lets tipForStory choose a key and fills the file and owner
 * texts into the translated string.
 */
#include "StoryStatus.h"

#include "ScrivletIds.h"
#include "StatusIcons.h"
#include "StatusTips.h"
#include "WorkflowLookups.h"

#include "lintel/StringUtils.h"

namespace scrivletlink {

std::uint32_t storyIcon(const UIDRef& story) {
    StoryLink link;
    if (!findStoryLink(story, &link)) return kNoIcon;
    const auto resourceState = instantiate<ILinkResourceState>(link.database, link.resource);
    // Without a resource state the resource counts as normal, so the missing icon needs a state
    // that really says so.
    const std::int32_t resource = resourceState ? resourceState->GetState() : kResourceNormal;
    // This is only the fallback: it stays when the lock information or state is null or
    // iconForState answers kNoIcon, and another icon replaces it.
    std::uint32_t icon = resource == kResourceMissing ? kIconMissing : kNoIcon;
    const StoryLock lock = storyLock(link);
    if (lock.info && lock.state) {
        const std::uint32_t byState =
            iconForState(lock.state->GetRecordedState(story.uid), resource, !link.linkObject->IsUpToDate());
        if (byState != kNoIcon) icon = byState;
    }
    return icon;
}

namespace {

// The story file's name as the tip shows it: not translated; a file the
// workflow cannot reach reads as unknown.
TSString fileNameForTip(const StoryLink& link) {
    TSString name;
    const auto workflow = queryUtils<IWorkflowUtils>();
    const auto links = queryUtils<ILinkUtils>();
    if (workflow && links && workflow->AcceptsLocation(UIDRef{link.database, link.resource}))
        name = links->GetResourceFile(UIDRef{link.database, link.resource});
    if (name.IsEmpty()) return Translated(tipkey::kUnknownFile);
    // A file name that happens to equal a translation key must still be shown as it is.
    name.SetTranslatable(kFalse);
    return name;
}

std::string utf8(const TSString& text) {
    return ToUTF8(text);
}

}  // namespace

bool storyTipText(const UIDRef& story, TSString* text) {
    // Cleared before the lookup, so that the early returns below leave an empty text and not the
    // caller's old one.
    if (text) *text = TSString();
    StoryLink link;
    if (!text || !findStoryLink(story, &link)) return false;
    const TSString file = fileNameForTip(link);
    const auto resourceState = instantiate<ILinkResourceState>(link.database, link.resource);

    TipFacts facts;
    facts.missing = resourceState && resourceState->GetState() == kResourceMissing;
    facts.upToDate = link.linkObject->IsUpToDate() != kFalse;
    const StoryLock lock = storyLock(link);
    TSString user, application, document;
    // All three are needed; otherwise the facts keep their defaults and the owner's texts stay
    // empty.
    if (lock.info && lock.state && lock.owner) {
        facts.hasOwnerRecord = true;
        user = lock.owner->GetValue(kLockUserKey);
        application = lock.owner->GetValue(kLockApplicationKey);
        document = lock.owner->GetValue(kLockDocumentKey);
        facts.lockState = lock.state->GetRecordedState(story.uid);
        facts.ownerUser = utf8(user);
        facts.ownerApplication = utf8(application);
        facts.ownerDocument = utf8(document);
        facts.currentUser = utf8(currentUserName());
    }
    const TipChoice choice = tipForStory(facts);
    if (!choice.key) return false;
    *text = Translated(choice.key);
    // The owner's texts are shown as they are, never looked up as keys.
    user.SetTranslatable(kFalse);
    application.SetTranslatable(kFalse);
    document.SetTranslatable(kFalse);
    if (choice.ownerParameters)
        StringUtils::ReplaceStringParameters(text, file, user, application, document);
    else
        StringUtils::ReplaceStringParameters(text, file);
    return true;
}

}  // namespace scrivletlink
