// What the workflow may hand the status display that it cannot show: lock
// states it does not know, lock files without an owner, names full of "^" and
// control characters, a file name no system takes, frames of no size and
// placements no view can draw. Nothing crashes, nothing odd is drawn, and
// names stand in the tips as they were written.
#include "ScrivletFixture.h"
#include "lintel/ISelection.h"
#include "lintel/inspect/DrawingControl.h"
#include "lintel/inspect/LayoutViewPainting.h"
#include "lintel/inspect/WorkflowFiles.h"
#include "support/FileBytes.h"

#include <string>

namespace {

using namespace scrivlet_testing;

// Layer 1 holds what must draw nothing: unknown lock states, and an available
// story's frames of no size, far away and of a transform that is not a number.
// Layer 2 holds what draws a status: odd names, a lock without an owner, a
// missing file, and a plain story beside them.
std::string oddDocument() {
    const std::string longName(100000, 'n');
    return R"({"hostdoc": 1, "name": "Odd.bvnd",
  "layers": [{"uid": 1, "name": "Odd"}, {"uid": 2, "name": "Shown"}],
  "pages": [{"uid": 10, "items": [
    {"uid": 100, "frame": [10, 10, 110, 60], "story": 300, "layer": 1},
    {"uid": 101, "frame": [120, 10, 220, 60], "story": 301, "layer": 1},
    {"uid": 102, "frame": [230, 10, 330, 60], "story": 302, "layer": 1},
    {"uid": 103, "frame": [10, 70, 110, 120], "story": 305, "layer": 1},
    {"uid": 104, "frame": [50, 200, 50, 200], "story": 306, "layer": 1},
    {"uid": 105, "frame": [0, 0, 10, 10], "story": 306, "layer": 1, "matrix": [1e300, 0, 0, 1e300, 0, 0]},
    {"uid": 106, "frame": [0, 0, 10, 10], "story": 306, "layer": 1, "matrix": [1e300, 1e300, 1e300, 1e300, 5, 5]},
    {"uid": 110, "frame": [10, 130, 110, 180], "story": 303, "layer": 2},
    {"uid": 111, "frame": [120, 130, 220, 180], "story": 304, "layer": 2},
    {"uid": 112, "frame": [230, 130, 330, 180], "story": 307, "layer": 2},
    {"uid": 113, "frame": [10, 190, 110, 240], "story": 308, "layer": 2},
    {"uid": 114, "frame": [120, 190, 220, 240], "story": 309, "layer": 2}]}],
  "stories": [{"uid": 300, "paragraphs": ["Seven"]}, {"uid": 301, "paragraphs": ["Below"]},
              {"uid": 302, "paragraphs": ["Huge"]}, {"uid": 303, "paragraphs": ["Carets"]},
              {"uid": 304, "paragraphs": ["Ownerless"]}, {"uid": 305, "paragraphs": ["Nine"]},
              {"uid": 306, "paragraphs": ["Unplaceable"]}, {"uid": 307, "paragraphs": ["Bell"]},
              {"uid": 308, "paragraphs": ["Long"]}, {"uid": 309, "paragraphs": ["Fine"]}],
  "workflow": {"stories": [
    {"story": 300, "file": "Seven.txt", "lock": {"user": "Robin"}, "state": 7},
    {"story": 301, "file": "Below.txt", "lock": {"user": "Robin"}, "state": -3},
    {"story": 302, "file": "Huge.txt", "lock": {"user": "Robin"}, "state": 2147483647},
    {"story": 303, "file": "^1 ^2.txt", "lock": {"user": "^3 Quinn^4", "application": "^2", "document": "^1.bvnd"}},
    {"story": 304, "file": "Ownerless.txt"},
    {"story": 305, "file": "Nine.txt"},
    {"story": 306, "file": "Unplaceable.txt"},
    {"story": 307, "file": "Bell.txt", "lock": {"user": "Ro\u0007b\nin\u001b", "application": "Scrivlet", "document": "Desk.bvnd"}},
    {"story": 308, "file": ")" + longName + R"(.txt"},
    {"story": 309, "file": "Fine.txt"}]}})";
}

struct BadWorkflowInput : ScrivletFixture {
    const char* description() const override { return document_.c_str(); }

    void SetUp() override {
        ScrivletFixture::SetUp();
        // Lock files the bridge did not write: one empty, one with a state and no owner at all.
        const auto lockOf = [&](std::uint32_t story) {
            return workflow_files::lockPathOf(harness::StoryFilePath(built_.database, uid(story)));
        };
        ASSERT_TRUE(workflow_files::writeFile(lockOf(304), ""));
        ASSERT_TRUE(workflow_files::writeFile(lockOf(305), "state=9\n"));
        nextPass();  // the currency task records the states the files give
    }

    // Whether the view's pixels with adornments differ from those without.
    bool adornmentsShow() {
        InterfacePtr<ILayoutUtils> layout(static_cast<ILayoutUtils*>(UtilsBoss::QueryUtils(kLayoutUtilsIID)));
        InterfacePtr<ITSUnknown> view(layout ? layout->QueryFrontView() : nullptr);
        InterfacePtr<ILayoutViewPainter> painter(view.get(), ILayoutViewPainter::kDefaultIID);
        EXPECT_TRUE(painter);
        if (!painter) return false;
        painter->SetViewMatrix(TSMatrix{1, 0, 0, 1, 40, 40});
        const auto picture = [&](std::int32_t flags, const wchar_t* name) {
            painter->Paint(flags);
            const auto png = session_->folder() / name;
            EXPECT_EQ(LintelSaveBitmapPortPNG(painter->GetPixels(), png.wstring().c_str()), 1);
            return testing_support::readFileBytes(png);
        };
        const std::string bare = picture(0, L"bare.png"), adorned = picture(0x800, L"adorned.png");
        EXPECT_FALSE(bare.empty());
        return bare != adorned;
    }

    const std::string document_ = oddDocument();
};

TEST_F(BadWorkflowInput, OddStatesAndNamesGiveKnownIconsAndTipsAsWritten) {
    const struct {
        std::uint32_t story, icon;
        const char* tip;
    } cases[] = {
        {300, 0, "(none)"},
        {301, 0, "(none)"},
        {302, 0, "(none)"},
        {303, 1006, "\"^3 Quinn^4\" is currently editing \"^1 ^2.txt\" in ^2 from document \"^1.bvnd\"."},
        {304, 1006, "\"\" is currently editing \"Ownerless.txt\"."},
        {305, 0, "(none)"},
        {306, 1000, "\"Unplaceable.txt\" is available for anyone to edit."},
        {307, 1006, "\"Ro\ab in\x1b\" is currently editing \"Bell.txt\" in Scrivlet from document \"Desk.bvnd\"."},
        {309, 1000, "\"Fine.txt\" is available for anyone to edit."},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.story);
        EXPECT_EQ(icon(expected.story), expected.icon);
        EXPECT_EQ(tip(expected.story), expected.tip);
    }
    // The name no system takes: managed, its file missing, a place the workflow
    // does not accept, so the tip names no file.
    EXPECT_EQ(icon(308), 1008u);
    const std::string missing = tip(308);
    EXPECT_EQ(missing, "\"[Unknown File]\" cannot be located.");
}

TEST_F(BadWorkflowInput, WhatCannotBeShownDrawsNothing) {
    resetWorkflow();
    for (std::uint32_t item : {100, 101, 102, 103, 104, 105, 106, 110, 111, 112, 113, 114})
        EXPECT_EQ(lockAdornments(uid(item)), 1) << item;
    // The odd names, the ownerless lock and the missing file show their icons...
    EXPECT_TRUE(adornmentsShow());
    // ...and without them nothing is left that draws.
    ASSERT_TRUE(deleteLayer(2));
    EXPECT_FALSE(adornmentsShow());
}

}  // namespace
