/*
 * Checks tipForStory and lockTipKey against tables of expected key and flag, one row per
 * situation. Small builders make the facts: owned fills an owner record, and the other two take
 * such facts by value and return a changed copy, so they can be nested inside a table row. The
 * expected keys are written out as literals, so the rows pin the texts themselves and not just the
 * choice of a constant.
 */
#include "StatusTips.h"

#include "lintel/LockStates.h"

#include <gtest/gtest.h>

#include <string>

namespace scrivletlink {
namespace {

// The owner "Ada" and the session user "Grace" differ, so the record belongs to somebody else
// until byMe changes it. Application and document stay empty, which is the case the short lock
// tips are expected for.
TipFacts owned(std::int32_t lock, bool upToDate = true, bool missing = false) {
    TipFacts facts;
    facts.hasOwnerRecord = true;
    facts.lockState = lock;
    facts.upToDate = upToDate;
    facts.missing = missing;
    facts.ownerUser = "Ada";
    facts.currentUser = "Grace";
    return facts;
}

// With both fields filled, the expected key for kLockInUse moves from ScrivletTipLocked to
// ScrivletTipLockedLong.
TipFacts withOwnerDocument(TipFacts facts) {
    facts.ownerApplication = "Scrivlet";
    facts.ownerDocument = "News.sv";
    return facts;
}

// Makes the two names equal. It touches no field that withOwnerDocument sets, so the two can be
// nested in either order.
TipFacts byMe(TipFacts facts) {
    facts.ownerUser = facts.currentUser;
    return facts;
}

// The missing rows fix a precedence: a missing file wins over kLockAvailable, kLockInUse and the
// unlisted state 7, but kLockEditing still expects ScrivletTipCheckedOutByYou.
TEST(StatusTips, KeyByLockStateOwnerAndFile) {
    TipFacts missingOnly;
    missingOnly.missing = true;
    // Owner and session user are both empty here and so compare equal, yet the row expects
    // ScrivletTipLocked: two empty names must not count as the same person.
    TipFacts noOwnerName = owned(kLockInUse);
    noOwnerName.ownerUser.clear();
    noOwnerName.currentUser.clear();
    struct Case {
        const char* name;
        TipFacts facts;
        const char* key;
        bool ownerParameters;
    } const cases[] = {
        {"no record", TipFacts{}, nullptr, false},
        {"missing, no record", missingOnly, "ScrivletTipMissing", false},
        {"available", owned(kLockAvailable), "ScrivletTipCheckedIn", false},
        {"available out of date", owned(kLockAvailable, false), "ScrivletTipCheckedInOutOfDate", false},
        {"available missing", owned(kLockAvailable, true, true), "ScrivletTipMissing", false},
        {"in use, short", owned(kLockInUse), "ScrivletTipLocked", true},
        {"in use, short out of date", owned(kLockInUse, false), "ScrivletTipLockedOutOfDate", true},
        {"in use, long", withOwnerDocument(owned(kLockInUse)), "ScrivletTipLockedLong", true},
        {"in use, long out of date", withOwnerDocument(owned(kLockInUse, false)),
         "ScrivletTipLockedOutOfDateLong", true},
        {"in use by me elsewhere", byMe(withOwnerDocument(owned(kLockInUse, false))),
         "ScrivletTipCheckedOutByYouElsewhere", true},
        {"in use, missing", owned(kLockInUse, true, true), "ScrivletTipMissing", false},
        {"in use by nobody named", noOwnerName, "ScrivletTipLocked", true},
        {"editing", owned(kLockEditing), "ScrivletTipCheckedOutByYou", true},
        {"editing out of date", owned(kLockEditing, false), "ScrivletTipCheckedOutByYouOutOfDate", true},
        {"editing, missing", owned(kLockEditing, true, true), "ScrivletTipCheckedOutByYou", true},
        {"unmanaged lock", owned(0, false), nullptr, false},
        {"lock state 7, missing", owned(7, true, true), "ScrivletTipMissing", false},
        {"lock state -3", owned(-3), nullptr, false},
    };
    for (const Case& c : cases) {
        const TipChoice choice = tipForStory(c.facts);
        // A null key is a valid answer, but std::string cannot be built from null, so "(none)"
        // stands in on both sides.
        EXPECT_EQ(std::string(choice.key ? choice.key : "(none)"), std::string(c.key ? c.key : "(none)")) << c.name;
        EXPECT_EQ(choice.ownerParameters, c.ownerParameters) << c.name;
    }
}

// The flags matter only in some states: editInPlace turns Embed Story into Edit Story In Place
// whatever relink says, and relink turns Submit Story into Relink. States 0, 5 and -1 expect null
// even where a flag is set.
TEST(StatusTips, LockTipKeys) {
    struct Case {
        std::int32_t state;
        bool editInPlace, relink;
        const char* key;
    } const cases[] = {
        {kLockAvailable, false, false, "Edit Story In Place"},
        {kLockInUse, false, false, "Embed Story"},
        {kLockEditing, false, false, "Submit Story"},
        {kLockInUse, true, false, "Edit Story In Place"},
        {kLockInUse, true, true, "Edit Story In Place"},
        {kLockEditing, false, true, "Relink"},
        {0, true, true, nullptr},
        {5, false, false, nullptr},
        {-1, true, false, nullptr},
    };
    // The failure text runs state and flags together, so the row {5, false, false} prints as 500.
    for (const Case& c : cases)
        EXPECT_EQ(std::string(lockTipKey(c.state, c.editInPlace, c.relink) ? lockTipKey(c.state, c.editInPlace, c.relink)
                                                                            : "(none)"),
                  std::string(c.key ? c.key : "(none)"))
            << c.state << c.editInPlace << c.relink;
}

}  // namespace
}  // namespace scrivletlink
