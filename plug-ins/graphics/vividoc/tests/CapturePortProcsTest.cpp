// The plug-in's procedures over a host graphics-state port: every drawing call
// reaches the capture port with its state (paths in user space, the clip kept
// across GSave and GRestore), a stored error is answered without drawing, and
// nothing a capture port throws unwinds into the host.
#include "vividoc_capture/VividocROVPort.h"

#include "FontOutlines.h"
#include "GlyphTexts.h"
#include "PathPoints.h"
#include "PlugInClientTesting.h"
#include "QuietCapture.h"
#include "kiv/inspect/kivhost.h"
#include "vividoc/HostObjects.h"
#include "vividoc_capture/BaseVividocPort.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <vector>

namespace {

using namespace vividoc;
using vividoc_testing::ReadPath;
using Rows = kivclient::ROVPortRows;

// Most calls draw nothing, and are recorded by name alone.
struct Drawn {
    std::string call;
    // Coordinates in the order ReadPath gives them, x and y in turn. Empty for calls recorded by
    // name and for states without a path.
    std::vector<float> path{};
    std::vector<float> clip{};
    std::vector<float> clipBox{};  // the clip's exact bounds in user space, when there is a clip
};

// The box starts with its minimum above its maximum, so one the host left untouched cannot pass
// for a real answer. The result holds the two minimums first, then the two maximums, in the path's
// own space.
std::vector<float> ExactBounds(const CROVPath& path) {
    float box[4] = {1, 1, 0, 0};
    EXPECT_EQ(path.proc<kivclient::ROVPathRows::GetBoundingBox>()(path.get(), nullptr, box), nullptr);
    return {box, box + 4};
}

// A capture port that keeps what each paint call saw; a test may make Fill throw.
class ProbeCapture : public vividoc_testing::QuietCapture {
public:
    // Keeps a reference to the caller's vector, which must therefore outlive this object.
    explicit ProbeCapture(std::vector<Drawn>& drawn) : drawn_(drawn) {}
    // Runs before Fill records anything, so a fill that throws leaves no entry behind.
    std::function<void()> onFill;

    KIVErr BeginPage(void*, const KIVInt32 (*bounds)[4], GState*, KIVInt32 passedOn) override {
        // The bounds and the passed-on number are written into the name, so one string comparison
        // checks the values and their order.
        drawn_.push_back({"BeginPage " + std::to_string((*bounds)[0]) + " " + std::to_string((*bounds)[1]) + " " +
                          std::to_string((*bounds)[2]) + " " + std::to_string((*bounds)[3]) + " " +
                          std::to_string(passedOn)});
        return nullptr;
    }
    KIVErr EndPage(GState*) override {
        drawn_.push_back({"EndPage"});
        return nullptr;
    }
    KIVErr Fill(GState* gs) override {
        if (onFill) onFill();
        record("Fill", gs);
        return nullptr;
    }
    KIVErr Stroke(GState* gs) override {
        record("Stroke", gs);
        return nullptr;
    }
    KIVErr Show(KIVContainer, const float (*matrix)[6], KIVInt32 kind, GState*) override {
        // Only the first matrix entry is recorded, and only when there is a matrix. std::to_string
        // writes six decimals, so 3 appears as 3.000000.
        drawn_.push_back({"Show " + std::to_string(kind) + (matrix ? " " + std::to_string((*matrix)[0]) : "")});
        return nullptr;
    }
    void BeginOtherGroup(const char* name, KIVContainer) override { drawn_.push_back({std::string("Begin ") + name}); }
    void EndOtherGroup(const char* name) override { drawn_.push_back({std::string("End ") + name}); }

private:
    // Reads the path and the clip during the call and keeps plain numbers, since the state belongs
    // to the call. An empty handle leaves its vectors empty, which is how tests recognise that
    // there was no clip.
    void record(const char* call, GState* gs) {
        Drawn d{call};
        if (CROVPath path = gs->GetPath(); !path.empty()) d.path = ReadPath(path).points;
        if (CROVPath clip = gs->GetClip(); !clip.empty()) {
            d.clip = ReadPath(clip).points;
            d.clipBox = ExactBounds(clip);
        }
        drawn_.push_back(d);
    }
    std::vector<Drawn>& drawn_;
};

class CapturePortProcs : public vividoc_testing::PlugInClientTest {
protected:
    void SetUp() override {
        PlugInClientTest::SetUp();
        start();
        capture = GraphicsSmartPtr<ProbeCapture>(new ProbeCapture(drawn));
        container = NewVividocROVPort(capture.get());
        ASSERT_NE(container, nullptr);
        port = CROVPort(container);
        ASSERT_FALSE(port.empty());
    }
    // The handle goes first, then the container, then the capture that the container was made
    // over. The check covers a SetUp that failed before the container was made.
    void TearDown() override {
        port = CROVPort();
        if (container) vividoc_testing::releaseContainer(container);
        capture = {};
        PlugInClientTest::TearDown();
    }
    // For the rows that take the container and nothing else. The return type follows the row, so
    // it also serves those that answer no error.
    template <Rows::Slot Slot>
    auto call() const {
        return port.proc<Slot>()(container);
    }
    void rect(float x0, float y0, float x1, float y1) const {
        // Starts a new path so that the rectangle is the whole of it, whatever an earlier step
        // left behind.
        call<Rows::NewPath>();
        port.proc<Rows::Rect>()(container, x0, y0, x1, y1);
    }
    // Asks the host itself how deep its state stack is, to see whether a GSave or GRestore passed
    // through the plug-in's procedures. The level is 1 when nothing is saved.
    KIVInt32 hostLevel() const {
        const CROVGStatePort state(container);
        return state.proc<kivclient::ROVGStatePortRows::CurrentGStateLevel>()(container);
    }

    // Declared before the capture, which refers to it, so it is destroyed after it.
    std::vector<Drawn> drawn;
    GraphicsSmartPtr<ProbeCapture> capture;
    KIVContainer container = nullptr;
    CROVPort port;
};

// The points ReadPath gives for a closed rectangle: four corners, then the first one again for the
// close.
std::vector<float> RectPoints(float x0, float y0, float x1, float y1) {
    return {x0, y0, x1, y0, x1, y1, x0, y1, x0, y0};
}

TEST_F(CapturePortProcs, AFillReachesTheCapturePortWithItsPathInUserSpace) {
    // In device space the rectangle would run from (2, 2) to (6, 8), so the expected points show
    // that the path was brought back to user space. Scaling by 2 is exact in floating point, which
    // allows a comparison without tolerance.
    const KIVMatrix twice{2, 0, 0, 2, 0, 0};
    port.proc<Rows::Concat>()(container, &twice);
    rect(1, 1, 3, 4);
    EXPECT_EQ(call<Rows::Fill>(), nullptr);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].call, "Fill");
    EXPECT_EQ(drawn[0].path, RectPoints(1, 1, 3, 4));
    EXPECT_TRUE(drawn[0].clip.empty());
}

TEST_F(CapturePortProcs, TheClipAfterGRestoreIsTheFirstClipAlone) {
    rect(0, 0, 10, 10);
    call<Rows::Clip>();
    call<Rows::GSave>();
    // Together the clips leave the square from 5 to 10. The points of a combined clip can be
    // listed in more than one way, so the first fill is only checked to differ from the first
    // clip.
    rect(5, 5, 20, 20);
    call<Rows::Clip>();
    rect(0, 0, 1, 1);
    call<Rows::Fill>();
    call<Rows::GRestore>();
    rect(0, 0, 1, 1);
    // The second clip was made inside the GSave, so after the GRestore only the first may remain,
    // point for point.
    call<Rows::Fill>();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_FALSE(drawn[0].clip.empty());
    EXPECT_NE(drawn[0].clip, RectPoints(0, 0, 10, 10)) << "inside the GSave both clips apply";
    EXPECT_EQ(drawn[1].clip, RectPoints(0, 0, 10, 10));
}

TEST_F(CapturePortProcs, AGRestoreWithoutGSaveKeepsNoClipAndStillReachesTheHost) {
    call<Rows::GSave>();
    EXPECT_EQ(hostLevel(), 2);
    call<Rows::GRestore>();
    // This one has no GSave to match. The plug-in's own record of clips must bear it, and the host
    // stays at level 1.
    call<Rows::GRestore>();
    EXPECT_EQ(hostLevel(), 1);
    rect(0, 0, 1, 1);
    call<Rows::Fill>();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_TRUE(drawn[0].clip.empty());
}

TEST_F(CapturePortProcs, AStoredErrorIsAnsweredWithoutDrawingWhileGSaveStillReachesTheHost) {
    const CKIVError error(vividoc_testing::newError("stored", "Test", 3));
    CKIVError(capture->SetError(error));
    rect(0, 0, 1, 1);
    const CKIVError first(call<Rows::Fill>());
    // The second call shows that answering the error does not clear it.
    const CKIVError second(call<Rows::Fill>());
    EXPECT_EQ(first.handle(), error.handle());
    EXPECT_EQ(second.handle(), error.handle());
    EXPECT_TRUE(drawn.empty()) << "the capture's Fill is not called";
    // Saves and restores go on in spite of the error. If they were skipped, the host's stack would
    // no longer match the caller's pairs.
    call<Rows::GSave>();
    EXPECT_EQ(hostLevel(), 2);
    call<Rows::GRestore>();
    EXPECT_EQ(hostLevel(), 1);
    // The port's own error query answers the stored error too, by the same handle.
    const CKIVError answered(port.proc<Rows::GetKIVError>()(container));
    EXPECT_EQ(answered.handle(), error.handle());
}

TEST_F(CapturePortProcs, WhateverACapturePortThrowsIsStoredAndAnsweredByLaterCalls) {
    struct Case {
        const char* what;
        std::function<void()> raise;
    };
    // One case for each way of catching: the KIV error type, a standard exception, and an int,
    // which only a catch-all handler takes.
    const Case cases[] = {
        {"a KIV error", [] { throw CKIVError(vividoc_testing::newError("thrown", "Test", 5)); }},
        {"out of memory", [] { throw std::bad_alloc(); }},
        {"anything else", [] { throw 42; }},
    };
    for (const Case& c : cases) {
        // Clears the error of the case before. Otherwise Fill would answer that one without
        // reaching the capture, and onFill would never run.
        CKIVError(capture->SetError(CKIVError()));
        capture->onFill = c.raise;
        rect(0, 0, 1, 1);
        const CKIVError failed(call<Rows::Fill>());
        ASSERT_NE(failed.handle(), nullptr) << c.what;
        // The error answered to the caller and the one held by the capture must be the same
        // object, not two with equal text.
        const CKIVError held(capture->GetError());
        EXPECT_EQ(held.handle(), failed.handle()) << c.what;
        // Nothing throws any more, and Stroke never did, so the error it answers can only be the
        // stored one.
        capture->onFill = nullptr;
        const CKIVError later(call<Rows::Stroke>());
        EXPECT_EQ(later.handle(), failed.handle()) << c.what;
    }
}

TEST_F(CapturePortProcs, ShowPassesTheMatrixBeforeTheKind) {
    const CFZTextList list = NewEmptyFZTextList();
    // The procedure takes the kind before the matrix, and the capture takes them the other way
    // round. The values 2 and 3 differ, so an exchange would show in the recorded text.
    const KIVMatrix m{3, 0, 0, 3, 0, 0};
    EXPECT_EQ(port.proc<Rows::Show>()(container, list.get(), 2, &m), nullptr);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].call, "Show 2 3.000000");
}

// Text clips to its glyph outlines, or, when the kind has the stroke bit, to
// the ink their stroke with the port's line width would leave: half the width
// further out on every side of the H's straight outline. The stroke is made in
// user space, so the port's doubling neither halves nor doubles that reach.
TEST_F(CapturePortProcs, TextClipsToItsOutlineOrToItsStrokeByKind) {
    // The glyph's bounds are measured by a separate tool, so the expected outline does not depend
    // on the code being tested.
    const kivhost_testing::FontToolsGlyph h = kivhost_testing::fontToolsGlyph('H');
    ASSERT_TRUE(h.read) << h.failure;
    KIVContainer font = KIVHost_LoadFont(kivhost_testing::kTestFontPath, kivhost_testing::kTestFontFace);
    ASSERT_NE(font, nullptr);
    const float size = 40;
    const CFZText text = vividoc_testing::NewGlyphText(font, size, {{h.glyphId, 0, 0}});
    vividoc_testing::releaseContainer(font);  // the text holds it
    ASSERT_FALSE(text.empty());
    const CFZTextList list = NewFZTextList(text);
    const KIVMatrix placed{1, 0, 0, 1, 10, 50};
    // Scales font units to the text size: at 1000 units per em s is 0.04, so a height of 700
    // becomes 28, and placed it lies at 78.
    const double s = size / h.unitsPerEm;
    const double outline[4] = {h.bounds[0] * s + 10, h.bounds[1] * s + 50, h.bounds[2] * s + 10,
                               h.bounds[3] * s + 50};

    const KIVMatrix twice{2, 0, 0, 2, 0, 0};
    port.proc<Rows::Concat>()(container, &twice);
    const float width = 6;
    port.proc<Rows::SetLineWidth>()(container, width);

    struct Case {
        const char* what;
        // Chooses the procedure that takes the text itself over the one that takes a list. Both
        // must clip alike for the same kind.
        bool noList;
        KIVInt32 kind;
        // How far the clip extends beyond the outline on each side: 0, or 3 for the line width of
        // 6.
        double reach;
    };
    const Case cases[] = {
        {"list, outline", false, kROVShowClip, 0},
        {"text, outline", true, kROVShowClip, 0},
        {"list, filled", false, kROVShowFill, 0},
        {"list, stroke", false, kROVShowClip | kROVShowStroke, width / 2},
        {"text, stroke", true, kROVShowClip | kROVShowStroke, width / 2},
        {"text, stroke alone", true, kROVShowStroke, width / 2},
    };
    for (const Case& c : cases) {
        drawn.clear();
        // Each case clips inside its own save, because clips add up and the next one would
        // otherwise be cut by this one.
        call<Rows::GSave>();
        const KIVErr clipped =
            c.noList ? port.proc<Rows::TextClipNoList>()(container, text.get(), c.kind, &placed)
                     : port.proc<Rows::TextClip>()(container, list.get(), c.kind, &placed);
        EXPECT_EQ(clipped, nullptr) << c.what;
        // The fill only serves to have the capture called with the clip in force. It need not
        // touch the text, which is placed near (10, 50).
        rect(0, 0, 1, 1);
        call<Rows::Fill>();
        call<Rows::GRestore>();
        ASSERT_EQ(drawn.size(), 1u) << c.what;
        ASSERT_EQ(drawn[0].clipBox.size(), 4u) << c.what;
        // The reach moves the two minimums down and the two maximums up.
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(drawn[0].clipBox[i], outline[i] + (i < 2 ? -c.reach : c.reach), 0.02)
                << c.what << ", bound " << i;
    }
}

TEST_F(CapturePortProcs, GroupsReachTheCapturePortByName) {
    // A group name that the port has no special handling for reaches the capture's general begin
    // and end calls with its name unchanged.
    const KIV_NT_NMT::KIVStringAtom name("BV_Vividoc_Unheard");
    const KIVContainerRef dictionary = NewROVDictionary();
    EXPECT_EQ(port.proc<Rows::BeginGroup>()(container, name.atom(), dictionary.get()), nullptr);
    EXPECT_EQ(port.proc<Rows::EndGroup>()(container, name.atom()), nullptr);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].call, "Begin BV_Vividoc_Unheard");
    EXPECT_EQ(drawn[1].call, "End BV_Vividoc_Unheard");
}

TEST_F(CapturePortProcs, PageProcsRoundThePageOutwardsAndEndThePageWhenTheyGo) {
    {
        // Braces again keep this from being read as a function declaration with a parameter named
        // container.
        const VividocPageProcs page{CROVGStatePort(container)};
        ASSERT_TRUE(page.bound());
        // Minimums are rounded down and maximums up: 0.5 gives 0, -0.5 gives -1, 611.2 gives 612
        // and 791.9 gives 792. The 7 is passed on as it is.
        page.BeginPage(nullptr, TSRect{0.5, -0.5, 611.2, 791.9}, 7);
    }
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].call, "BeginPage 0 -1 612 792 7");
    // Nobody calls EndPage here: it comes from the destructor as the scope closes, so the object
    // must live as long as the page.
    EXPECT_EQ(drawn[1].call, "EndPage");

    const KIVContainer plain = KIVHost_NewRecordingPort();
    // An ordinary port does not offer the page procedures. The object can still be made, and
    // bound() is how a caller finds out.
    EXPECT_FALSE(VividocPageProcs(CROVGStatePort(plain)).bound()) << "a port that is no capture port";
    vividoc_testing::releaseContainer(plain);
}

TEST_F(CapturePortProcs, OnATracingPortAClipIsTracedInDeviceSpace) {
    ASSERT_EQ(KIVHost_InstallTracingPort(container), nullptr);
    rect(0, 0, 1, 1);
    call<Rows::Clip>();
    std::string text(4096, '\0');
    text.resize(KIVHost_TracingPortText(container, text.data(), text.size()));
    // The clip call writes a heading and then dumps the path one indent deeper. The length the
    // host answers has already trimmed the buffer, so the whole trace is compared.
    EXPECT_EQ(text, "% Vividoc: clip path (device space)\n  dump path\n");
}

// Without a capture there is nothing to draw into, so the answer is a null container and there is
// nothing to release.
TEST_F(CapturePortProcs, ANewPortNeedsACapturePort) { EXPECT_EQ(NewVividocROVPort(nullptr), nullptr); }

}  // namespace
