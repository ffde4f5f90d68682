#include "StatusTips.h"

#include <gtest/gtest.h>

#include <string>

namespace scrivletlink {
namespace {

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

TipFacts withOwnerDocument(TipFacts facts) {
    facts.ownerApplication = "Scrivlet";
    facts.ownerDocument = "News.sv";
    return facts;
}

TipFacts byMe(TipFacts facts) {
    facts.ownerUser = facts.currentUser;
    return facts;
}

TEST(StatusTips, KeyByLockStateOwnerAndFile) {
    TipFacts missingOnly;
    missingOnly.missing = true;
    TipFacts noOwnerName = owned(3);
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
        {"available", owned(2), "ScrivletTipCheckedIn", false},
        {"available out of date", owned(2, false), "ScrivletTipCheckedInOutOfDate", false},
        {"available missing", owned(2, true, true), "ScrivletTipMissing", false},
        {"in use, short", owned(3), "ScrivletTipLocked", true},
        {"in use, short out of date", owned(3, false), "ScrivletTipLockedOutOfDate", true},
        {"in use, long", withOwnerDocument(owned(3)), "ScrivletTipLockedLong", true},
        {"in use, long out of date", withOwnerDocument(owned(3, false)), "ScrivletTipLockedOutOfDateLong", true},
        {"in use by me elsewhere", byMe(withOwnerDocument(owned(3, false))), "ScrivletTipCheckedOutByYouElsewhere",
         true},
        {"in use, missing", owned(3, true, true), "ScrivletTipMissing", false},
        {"in use by nobody named", noOwnerName, "ScrivletTipLocked", true},
        {"editing", owned(4), "ScrivletTipCheckedOutByYou", true},
        {"editing out of date", owned(4, false), "ScrivletTipCheckedOutByYouOutOfDate", true},
        {"editing, missing", owned(4, true, true), "ScrivletTipCheckedOutByYou", true},
        {"unmanaged lock", owned(0, false), nullptr, false},
        {"lock state 7, missing", owned(7, true, true), "ScrivletTipMissing", false},
        {"lock state -3", owned(-3), nullptr, false},
    };
    for (const Case& c : cases) {
        const TipChoice choice = tipForStory(c.facts);
        EXPECT_EQ(std::string(choice.key ? choice.key : "(none)"), std::string(c.key ? c.key : "(none)")) << c.name;
        EXPECT_EQ(choice.ownerParameters, c.ownerParameters) << c.name;
    }
}

TEST(StatusTips, LockTipKeys) {
    struct Case {
        std::int32_t state;
        bool editInPlace, relink;
        const char* key;
    } const cases[] = {
        {2, false, false, "Edit Story In Place"}, {3, false, false, "Embed Story"},
        {4, false, false, "Submit Story"},        {3, true, false, "Edit Story In Place"},
        {3, true, true, "Edit Story In Place"},   {4, false, true, "Relink"},
        {0, true, true, nullptr},                 {5, false, false, nullptr},
        {-1, true, false, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(lockTipKey(c.state, c.editInPlace, c.relink) ? lockTipKey(c.state, c.editInPlace, c.relink)
                                                                            : "(none)"),
                  std::string(c.key ? c.key : "(none)"))
            << c.state << c.editInPlace << c.relink;
}

}  // namespace
}  // namespace scrivletlink
