/*
 * Checks the schedule's decisions without a host, since they take plain numbers and flags. Two
 * tests compare tables and single calls with the expected work, step and delay; the third carries
 * one CurrencyPass through successive slices, so the order of its calls matters.
 */
#include "WorkflowSchedule.h"

#include <gtest/gtest.h>

namespace scrivletlink {
namespace {

// 0x8C1D directly follows the listed 0x8C1C and must still give None, which shows that IDs are
// matched singly and not by range.
TEST(WorkflowSchedule, UpdaterWorkBySignal) {
    struct Case {
        std::uint32_t service;
        UpdateWork work;
    } const cases[] = {
        {0x8C0B, UpdateWork::AddLinkedStories},  {0x8C0E, UpdateWork::AddLinkedStories},
        {0x8C17, UpdateWork::AddLinkedStories},  {0x8C18, UpdateWork::AddLinkedStories},
        {0x8C23, UpdateWork::AddLinkedStories},  {0x8C24, UpdateWork::AddLinkedStories},
        {0x8C1C, UpdateWork::RemoveLinkedStories}, {0xA401, UpdateWork::AllDocumentsWhenDone},
        {0x16101, UpdateWork::AllDocuments},     {0x16302, UpdateWork::NamedDocument},
        {0x18F01, UpdateWork::LayoutSignal},     {0x18F02, UpdateWork::StoryLockSignal},
        {0x8C1D, UpdateWork::None},              {0, UpdateWork::None},
    };
    for (const Case& c : cases) EXPECT_EQ(updateWorkFor(c.service), c.work) << std::hex << c.service;

    EXPECT_EQ(layoutSignalWorkFor(0x204), LayoutSignalWork::StoriesOfItems);
    EXPECT_EQ(layoutSignalWorkFor(0x213), LayoutSignalWork::StoriesOfItems);
    EXPECT_EQ(layoutSignalWorkFor(0x2C01), LayoutSignalWork::StoriesOfItems);
    EXPECT_EQ(layoutSignalWorkFor(0x22D), LayoutSignalWork::ItemsRedrawn);
    EXPECT_EQ(layoutSignalWorkFor(0x2C02), LayoutSignalWork::Ignore);
}

// The rows pin the order of the tests in idleStepFor: flag 0x2 with no layout utilities, document
// or links still answers -2. Flags 0x4 and 0x10 lie outside the busy mask and let a slice run.
TEST(WorkflowSchedule, IdleStepAndItsAnswer) {
    // done stands at 3 of 5 links, so it is the complete flag and not the position that leads to
    // DocumentCheck.
    const CurrencyPass fresh, done{3, true};
    struct Case {
        std::uint32_t flags;
        bool layoutUtils, frontDocument;
        std::size_t links;
        CurrencyPass pass;
        IdleStep step;
        std::int32_t answer;
    } const cases[] = {
        {0x1, true, true, 5, fresh, IdleStep::NotNow, -2},
        {0x2, false, false, 0, fresh, IdleStep::NotNow, -2},
        {0x8, true, true, 5, done, IdleStep::NotNow, -2},
        {0x4, true, true, 5, fresh, IdleStep::Slice, 200},
        {0, false, true, 5, fresh, IdleStep::Uninstall, -1},
        {0, true, false, 5, fresh, IdleStep::NoDocument, 5000},
        {0, true, true, 0, fresh, IdleStep::NothingManaged, 8000},
        {0, true, true, 5, done, IdleStep::DocumentCheck, 3000},
        {0x10, true, true, 5, fresh, IdleStep::Slice, 200},
    };
    for (const Case& c : cases) {
        const IdleStep step = idleStepFor(c.flags, c.layoutUtils, c.frontDocument, c.links, c.pass);
        EXPECT_EQ(step, c.step) << std::hex << c.flags;
        // The answer is asked for the step just computed, so a wrong step usually fails here as
        // well.
        EXPECT_EQ(idleAnswerFor(step), c.answer) << std::hex << c.flags;
    }
}

TEST(WorkflowSchedule, APassRunsOverTheLinksAndStartsAgainOnAnotherDocument) {
    CurrencyPass pass;
    EXPECT_FALSE(mustReloadLinks(true, pass, 5));
    EXPECT_TRUE(mustReloadLinks(false, pass, 5));  // the front document changed
    // Stopping at 2 of 5 keeps the pass open; the next slice continues from there and reaches the
    // end.
    afterSlice(pass, 2, 5);
    EXPECT_EQ(pass.position, 2u);
    EXPECT_FALSE(pass.complete);
    afterSlice(pass, 5, 5);
    EXPECT_TRUE(pass.complete);
    EXPECT_TRUE(mustReloadLinks(true, pass, 5));  // past the end: the list is read again
    CurrencyPass wrapped;
    // A next position of 0 means the slice wrapped round to the start, which completes the pass
    // although 0 is below 5.
    afterSlice(wrapped, 0, 5);
    EXPECT_TRUE(wrapped.complete);
    // Even an untouched pass asks for a reload when there are no links.
    EXPECT_TRUE(mustReloadLinks(true, CurrencyPass{}, 0));
}

}  // namespace
}  // namespace scrivletlink
