// The plug-in's procedures over a host graphics-state port: every drawing call
// reaches the capture port with its state (paths in user space, the clip kept
// across GSave and GRestore), a stored error is answered without drawing, and
// nothing a capture port throws unwinds into the host.
#include "vividoc/VividocROVPort.h"

#include "PathPoints.h"
#include "PlugInClientTesting.h"
#include "QuietCapture.h"
#include "kiv/inspect/kivhost.h"
#include "vividoc/BaseVividocPort.h"
#include "vividoc/HostObjects.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <vector>

namespace {

using namespace vividoc;
using vividoc_testing::ReadPath;
using Rows = kivclient::ROVPortRows;
using PortProc = KIVErr(KIV_CALL*)(KIVContainer);
using PointProc = KIVErr(KIV_CALL*)(KIVContainer, float, float);
using RectProc = KIVErr(KIV_CALL*)(KIVContainer, float, float, float, float);
using ConcatProc = KIVErr(KIV_CALL*)(KIVContainer, const KIVMatrix*);
using ShowProc = KIVErr(KIV_CALL*)(KIVContainer, KIVContainer, KIVInt32, const KIVMatrix*);
using GroupProc = KIVErr(KIV_CALL*)(KIVContainer, KIVAtom, KIVContainer);
using EndGroupProc = KIVErr(KIV_CALL*)(KIVContainer, KIVAtom);
using LevelProc = KIVInt32(KIV_CALL*)(KIVContainer);

struct Drawn {
    std::string call;
    std::vector<float> path;
    std::vector<float> clip;
};

// A capture port that keeps what each paint call saw; a test may make Fill throw.
class ProbeCapture : public vividoc_testing::QuietCapture {
public:
    explicit ProbeCapture(std::vector<Drawn>& drawn) : drawn_(drawn) {}
    std::function<void()> onFill;

    KIVErr BeginPage(void*, const KIVInt32 (*bounds)[4], GState*, KIVInt32 passedOn) override {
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
        drawn_.push_back({"Show " + std::to_string(kind) + (matrix ? " " + std::to_string((*matrix)[0]) : "")});
        return nullptr;
    }
    void BeginOtherGroup(const char* name, KIVContainer) override { drawn_.push_back({std::string("Begin ") + name}); }
    void EndOtherGroup(const char* name) override { drawn_.push_back({std::string("End ") + name}); }

private:
    void record(const char* call, GState* gs) {
        Drawn d{call};
        if (CROVPath path = gs->GetPath(); !path.empty()) d.path = ReadPath(path).points;
        if (CROVPath clip = gs->GetClip(); !clip.empty()) d.clip = ReadPath(clip).points;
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
    void TearDown() override {
        port = CROVPort();
        if (container) vividoc_testing::releaseContainer(container);
        capture = {};
        PlugInClientTest::TearDown();
    }
    KIVErr call(Rows::Slot slot) const { return port.proc<PortProc>(slot)(container); }
    void rect(float x0, float y0, float x1, float y1) const {
        call(Rows::NewPath);
        port.proc<RectProc>(Rows::Rect)(container, x0, y0, x1, y1);
    }
    KIVInt32 hostLevel() const {
        const CROVGStatePort state(container);
        return state.proc<LevelProc>(kivclient::ROVGStatePortRows::CurrentGStateLevel)(container);
    }

    std::vector<Drawn> drawn;
    GraphicsSmartPtr<ProbeCapture> capture;
    KIVContainer container = nullptr;
    CROVPort port;
};

std::vector<float> RectPoints(float x0, float y0, float x1, float y1) {
    return {x0, y0, x1, y0, x1, y1, x0, y1, x0, y0};
}

TEST_F(CapturePortProcs, AFillReachesTheCapturePortWithItsPathInUserSpace) {
    const KIVMatrix twice{2, 0, 0, 2, 0, 0};
    port.proc<ConcatProc>(Rows::Concat)(container, &twice);
    rect(1, 1, 3, 4);
    EXPECT_EQ(call(Rows::Fill), nullptr);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].call, "Fill");
    EXPECT_EQ(drawn[0].path, RectPoints(1, 1, 3, 4));
    EXPECT_TRUE(drawn[0].clip.empty());
}

TEST_F(CapturePortProcs, TheClipAfterGRestoreIsTheFirstClipAlone) {
    rect(0, 0, 10, 10);
    call(Rows::Clip);
    call(Rows::GSave);
    rect(5, 5, 20, 20);
    call(Rows::Clip);
    rect(0, 0, 1, 1);
    call(Rows::Fill);
    call(Rows::GRestore);
    rect(0, 0, 1, 1);
    call(Rows::Fill);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_FALSE(drawn[0].clip.empty());
    EXPECT_NE(drawn[0].clip, RectPoints(0, 0, 10, 10)) << "inside the GSave both clips apply";
    EXPECT_EQ(drawn[1].clip, RectPoints(0, 0, 10, 10));
}

TEST_F(CapturePortProcs, AGRestoreWithoutGSaveKeepsNoClipAndStillReachesTheHost) {
    call(Rows::GSave);
    EXPECT_EQ(hostLevel(), 2);
    call(Rows::GRestore);
    call(Rows::GRestore);
    EXPECT_EQ(hostLevel(), 1);
    rect(0, 0, 1, 1);
    call(Rows::Fill);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_TRUE(drawn[0].clip.empty());
}

TEST_F(CapturePortProcs, AStoredErrorIsAnsweredWithoutDrawingWhileGSaveStillReachesTheHost) {
    const CKIVError error(vividoc_testing::newError("stored", "Test", 3));
    CKIVError(capture->SetError(error));
    rect(0, 0, 1, 1);
    const CKIVError first(call(Rows::Fill));
    const CKIVError second(call(Rows::Fill));
    EXPECT_EQ(first.handle(), error.handle());
    EXPECT_EQ(second.handle(), error.handle());
    EXPECT_TRUE(drawn.empty()) << "the capture's Fill is not called";
    call(Rows::GSave);
    EXPECT_EQ(hostLevel(), 2);
    call(Rows::GRestore);
    EXPECT_EQ(hostLevel(), 1);
    const CKIVError answered(port.proc<PortProc>(Rows::GetKIVError)(container));
    EXPECT_EQ(answered.handle(), error.handle());
}

TEST_F(CapturePortProcs, WhateverACapturePortThrowsIsStoredAndAnsweredByLaterCalls) {
    struct Case {
        const char* what;
        std::function<void()> raise;
    };
    const Case cases[] = {
        {"a KIV error", [] { throw CKIVError(vividoc_testing::newError("thrown", "Test", 5)); }},
        {"out of memory", [] { throw std::bad_alloc(); }},
        {"anything else", [] { throw 42; }},
    };
    for (const Case& c : cases) {
        CKIVError(capture->SetError(CKIVError()));
        capture->onFill = c.raise;
        rect(0, 0, 1, 1);
        const CKIVError failed(call(Rows::Fill));
        ASSERT_NE(failed.handle(), nullptr) << c.what;
        const CKIVError held(capture->GetError());
        EXPECT_EQ(held.handle(), failed.handle()) << c.what;
        capture->onFill = nullptr;
        const CKIVError later(call(Rows::Stroke));
        EXPECT_EQ(later.handle(), failed.handle()) << c.what;
    }
}

TEST_F(CapturePortProcs, ShowPassesTheMatrixBeforeTheKind) {
    const CFZTextList list = NewEmptyFZTextList();
    const KIVMatrix m{3, 0, 0, 3, 0, 0};
    EXPECT_EQ(port.proc<ShowProc>(Rows::Show)(container, list.get(), 2, &m), nullptr);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].call, "Show 2 3.000000");
}

TEST_F(CapturePortProcs, GroupsReachTheCapturePortByName) {
    const KIV_NT_NMT::KIVStringAtom name("BV_Vividoc_Unheard");
    const KIVContainerRef dictionary = NewROVDictionary();
    EXPECT_EQ(port.proc<GroupProc>(Rows::BeginGroup)(container, name.atom(), dictionary.get()), nullptr);
    EXPECT_EQ(port.proc<EndGroupProc>(Rows::EndGroup)(container, name.atom()), nullptr);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].call, "Begin BV_Vividoc_Unheard");
    EXPECT_EQ(drawn[1].call, "End BV_Vividoc_Unheard");
}

TEST_F(CapturePortProcs, PageProcsRoundThePageOutwardsAndEndThePageWhenTheyGo) {
    {
        const VividocPageProcs page{CROVGStatePort(container)};
        ASSERT_TRUE(page.bound());
        page.BeginPage(nullptr, TSRect{0.5, -0.5, 611.2, 791.9}, 7);
    }
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].call, "BeginPage 0 -1 612 792 7");
    EXPECT_EQ(drawn[1].call, "EndPage");

    const KIVContainer plain = KIVHost_NewRecordingPort();
    EXPECT_FALSE(VividocPageProcs(CROVGStatePort(plain)).bound()) << "a port that is no capture port";
    vividoc_testing::releaseContainer(plain);
}

TEST_F(CapturePortProcs, OnATracingPortAClipIsTracedInDeviceSpace) {
    ASSERT_EQ(KIVHost_InstallTracingPort(container), nullptr);
    rect(0, 0, 1, 1);
    call(Rows::Clip);
    std::string text(4096, '\0');
    text.resize(KIVHost_TracingPortText(container, text.data(), text.size()));
    EXPECT_EQ(text, "% Vividoc: clip path (device space)\n  dump path\n");
}

TEST_F(CapturePortProcs, ANewPortNeedsACapturePort) { EXPECT_EQ(NewVividocROVPort(nullptr), nullptr); }

}  // namespace
