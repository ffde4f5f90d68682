/*
 * Checks objects made by the factories of Probe.h through the framework's own classes: casts to
 * those classes, an exception caught by its type, and allocations seen by the host. The host's
 * mark, its block count and its armed allocation failure are shared by the whole process. The
 * tests therefore clear the mark or take a starting count before they compare anything.
 */
#include "Probe.h"
#include "marvosa/MVG.h"
#include "marvosa/inspect/MVHost.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(ProbeBoundary, AModuleElementIsReachedAsItsFrameworkClass) {
    std::unique_ptr<Element> element(makeProbeColor());
    auto* color = dynamic_cast<MVGColor*>(element.get());
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(element->GetElementType(), MVGColor::kElementType);
    std::unique_ptr<Value> name(color->GetName());
    auto* text = dynamic_cast<ValueString*>(name.get());
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->GetString().GrabCString(), "Probe");

    // Clearing first proves that this call of GetBaseColor sets the mark.
    mvhost::ClearDefaultMark();
    EXPECT_EQ(color->GetBaseColor(), nullptr);
    EXPECT_TRUE(mvhost::DefaultMarkSet());

    std::unique_ptr<Element> list(makeProbeColorList());
    EXPECT_NE(dynamic_cast<MVGColorList*>(list.get()), nullptr);
    EXPECT_EQ(dynamic_cast<MVGColor*>(list.get()), nullptr);
}

TEST(ProbeBoundary, AGetterExceptionIsCaughtByItsClass) {
    std::unique_ptr<Element> element(makeProbeColor());
    try {
        dynamic_cast<MVGColor&>(*element).GetTint();
        FAIL() << "no exception";
    } catch (const ProbeError& error) {
        EXPECT_EQ(error.code(), 7);
    }
}

TEST(ProbeBoundary, ModuleObjectsLiveOnTheServiceAndTheHostDeletesThem) {
    const uint32_t blocks = mvhost::MemoryLiveBlocks();
    Element* element = makeProbeColor();
    Element* list = makeProbeColorList();
    EXPECT_EQ(mvhost::MemoryLiveBlocks(), blocks + 2);
    // The list owns the element from here on, so deleting the list frees both blocks.
    list->AddChild(element);
    delete list;
    EXPECT_EQ(mvhost::MemoryLiveBlocks(), blocks);
    EXPECT_EQ(mvhost::LiveElementCount(), 0u);
}

TEST(ProbeBoundary, NothrowNewInTheModuleAnswersNullUnderInjection) {
    const uint32_t blocks = mvhost::MemoryLiveBlocks();
    mvhost::FailAllocationAt(1);
    EXPECT_EQ(makeProbeColorOrNull(), nullptr);
    // One failed allocation uses up the injection, so it is armed again here, and the last
    // creation succeeds without a reset.
    mvhost::FailAllocationAt(1);
    EXPECT_THROW(makeProbeColor(), std::bad_alloc);
    EXPECT_EQ(mvhost::MemoryLiveBlocks(), blocks);
    std::unique_ptr<Element> element(makeProbeColorOrNull());
    EXPECT_NE(element, nullptr);
}

}  // namespace
