/*
 * Checks the services nodes lean on beside focus and drawing: the checked cast between node
 * classes, the geometry of native windows inside the tree, the manager's access to resources and
 * images, and its size-move counter. Failures are looked for in a recording error manager, whose
 * throwing is switched off where a test wants to see the value returned after a report. The image
 * test makes its own PNG, serves it through a small resource manager and counts how often it is
 * loaded.
 */
#include "canvas_core/ReportError.h"
#include "canvas_nodes/UI_NodeManager.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "testing/DrawbotTesting.h"
#include "testing/RecordingErrorManager.h"
#include "testing/RecordingRootNode.h"

#include <gtest/gtest.h>

namespace {

using namespace zelui::ui;
using nodes_testing::makeView;
using nodes_testing::RecordingRootNode;

// A root that counts as a window node.
class WindowRoot : public RecordingRootNode {
public:
    // Makes this root the end point of the walk from a control up to its window.
    bool IsOSWindow() override { return true; }
};

// One utility-category report with the key and code.
void expectOneReport(const core_testing::RecordingErrorManager& errors, const char* key, int code) {
    // The assertion leaves this helper early when the count is wrong, so the lines below do not
    // index an empty list.
    ASSERT_EQ(errors.reports.size(), 1u);
    EXPECT_EQ(errors.reports[0].messageKey, key);
    EXPECT_EQ(errors.reports[0].category, zelcore::config::kCategoryUtility);
    EXPECT_EQ(errors.reports[0].code, code);
}

TEST(CheckedNodeCasts, ANodeOfAnotherClassIsReportedAndGivesNull) {
    core_testing::ScopedRecordingErrorManager errors;
    // Lets the failing cast return after its report, so that its null result can be checked.
    errors->throwOnReport = false;
    CountedRef<RecordingRootNode> root{new RecordingRootNode};
    CountedRef<UI_SubView> view = makeView<UI_SubView>({0, 0, 5, 5});
    EXPECT_EQ(CheckedNodeCast<UI_SubView>(view.get()), view.get());
    // Null is no failed cast: it comes back as null and adds no report, which the next line relies
    // on.
    EXPECT_EQ(CheckedNodeCast<UI_SubView>(nullptr), nullptr);
    EXPECT_TRUE(errors->reports.empty());
    EXPECT_EQ(CheckedNodeCast<UI_SubView>(root.get()), nullptr);
    expectOneReport(*errors, "$$$/zel/utility/Error/InvalidTypeConversion=Invalid type conversion.", 21);
}

TEST(WindowGeometry, ANativeControlsVisibleAreaIsCutByEveryAncestorOnTheWayUp) {
    CountedRef<WindowRoot> window{new WindowRoot};
    CountedRef<UI_SubView> group = makeView<UI_SubView>({10, 10, 30, 30});
    CountedRef<UI_SubView> scrolled = makeView<UI_SubView>({0, 0, 30, 30});
    // Moves the content 5 to the left, as a scrolled view would, so the control's 25 becomes 20.
    scrolled->SetContentTransform({-5, 0, 1, 1});
    CountedRef<UI_SubView> control = makeView<UI_SubView>({25, 20, 30, 30});
    window->AddChild(group.get());
    group->AddChild(scrolled.get());
    scrolled->AddChild(control.get());
    EXPECT_EQ(control->GetEnclosingOSWindow(), window.get());
    EXPECT_EQ(window->GetEnclosingOSWindow(), nullptr) << "only proper ancestors count";
    // The group below the window is no window node, so there is nothing to find until one window
    // is nested in another further down.
    EXPECT_EQ(window->GetFirstChildWindow(), nullptr);
    CountedRef<WindowRoot> host{new WindowRoot};
    host->AddChild(window.get());
    EXPECT_EQ(host->GetFirstChildWindow(), window.get());
    // The control starts at (20, 20) in the scrolled view and (30, 30) in the window;
    // the group ends at 40.
    EXPECT_EQ(control->GetVisibleRectInOSWindow(), (RectL{30, 30, 10, 10}));
    // Points travel through the same offsets as the visible area: 0 + 25 - 5 + 10 = 30 across and
    // 0 + 20 + 10 = 30 down. The next line takes the way back.
    EXPECT_EQ(control->LocalToRootIntRect({0, 0, 2, 2}), (RectL{30, 30, 2, 2}));
    EXPECT_EQ(control->RootToLocalIntRect({30, 30, 2, 2}), (RectL{0, 0, 2, 2}));

    // Cuts the control off from the window, and without a window the visible area is the empty
    // rectangle, not the control's own bounds.
    group->RemoveChild(scrolled.get());
    EXPECT_EQ(control->GetVisibleRectInOSWindow(), RectL{}) << "no window node above";
}

// Module resources standing in for the canvas's: one PNG under one name.
class OnePngResource : public zelui::utility::ResourceManager {
public:
    explicit OnePngResource(std::vector<std::uint8_t> png) : png_(std::move(png)) {}
    // Counts every request, found or not. For an unknown name the caller's bytes stay as they
    // were.
    void LoadResourceData(const wchar_t* name, const wchar_t*, std::vector<std::uint8_t>& bytes) override {
        ++loads;
        if (std::wstring(name) == L"KW4_Probe") bytes = png_;
    }
    bool HasResource(const wchar_t* name, const wchar_t*) override {
        return std::wstring(name) == L"KW4_Probe";
    }
    void SetCursor(std::int32_t) override {}
    int loads = 0;

private:
    std::vector<std::uint8_t> png_;
};

TEST(NodeManagerResources, WithoutAResourceManagerTheAccessIsReported) {
    core_testing::ScopedRecordingErrorManager errors;
    errors->throwOnReport = false;
    UI_NodeManager manager;
    // The missing manager is reported first and null is returned after it, so callers still have
    // to cope with null when reporting does not throw.
    EXPECT_EQ(manager.GetResourceManager(), nullptr);
    expectOneReport(
        *errors, "$$$/zel/utility/Error/ResourceUtils/UnableToAccessResource=Unable to access resource.", 20);
}

TEST(NodeManagerResources, ImagesComeFromTheCacheAndAreLoadedOnce) {
    drawbot_testing::GdiPlusSession gdiplus;
    core_testing::ScopedRecordingErrorManager errors;
    auto supplier = drawbot_testing::makeSupplier();
    // Width and height differ so that a mix-up of the two would show.
    zelui::utility::SharedPImpl<zelui::drawbot::SurfaceInterface> surface{supplier->MakeBitmapSurface(3, 2)};
    testing_support::TempDir dir(L"nodes-image");
    drawbot_testing::savePng(drawbot_testing::bitmapOf(*surface), dir / L"probe.png");

    UI_NodeManager manager;
    const std::string png = testing_support::readFileBytes(dir / L"probe.png");
    auto resources = std::make_unique<OnePngResource>(std::vector<std::uint8_t>(png.begin(), png.end()));
    // Ownership moves to the manager in the next line; this pointer only serves to read the load
    // count while the manager still holds the object.
    OnePngResource* probe = resources.get();
    manager.SetResourceManager(std::move(resources));
    zelui::drawbot::ImageInterface* image =
        manager.GetImage(*supplier, "KW4_Probe", zelui::drawbot::ImageFileFormat::PNG);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetWidth(), 3u);
    EXPECT_EQ(image->GetHeight(), 2u);
    // The same pointer comes back, so the second request was answered from the cache, and the load
    // count stays at 1.
    EXPECT_EQ(manager.GetImage(*supplier, "KW4_Probe", zelui::drawbot::ImageFileFormat::PNG), image);
    EXPECT_EQ(probe->loads, 1);
}

TEST(NodeManagerResources, TheSizeMoveCounterNests) {
    UI_NodeManager manager;
    manager.BeginSizeMove(nullptr);
    manager.BeginSizeMove(nullptr);
    manager.EndSizeMove(nullptr);
    // Two begins and one end leave one size-move open; the counter reaches zero only with the
    // matching second end.
    EXPECT_EQ(manager.sizeMoveNesting, 1u);
    manager.EndSizeMove(nullptr);
    EXPECT_EQ(manager.sizeMoveNesting, 0u);
}

}  // namespace
